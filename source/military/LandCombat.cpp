/*
 * Fights a land battle: draws the ground, rolls the dice, plays the rounds and settles the end.
 * The sides are built first, because the dice and the rounds work on them. In a round both sides
 * act before either takes its losses, and the phases move on last. The fort level of an assault
 * shifts the dice at the start and at each later roll.
 */
#include "military/LandCombat.h"

#include "core/SynchedRandom.h"
#include "map/Map.h"
#include "map/Terrain.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/LandCombatSide.h"
#include "rules/CombatStatistics.h"
#include "rules/Defines.h"
#include "script/Keywords.h"

#include <cstdint>
#include <vector>


void CLandCombat::CreateSidesWithoutDice()
{
	SetSides(std::make_unique<CLandCombatSide>(this, true), std::make_unique<CLandCombatSide>(this, false));
}

void CLandCombat::CreateSides()
{
	CreateSidesWithoutDice();
	const int fort = GetAssaultBonus();
	// A fort of level 3 passes -3 to the attacker's roll and 3 to the defender's.
	GetAttacker()->RollDice(-fort);
	GetDefender()->RollDice(fort);
}

int CLandCombat::GetType() const
{
	return KEYWORD_LAND_COMBAT;
}

int CLandCombat::GetAssaultBonus() const
{
	return IsAssault() && GetLocation() != nullptr ? GetLocation()->GetFortLevel() : 0;
}

void CLandCombat::SetLocation(CProvince* province)
{
	const CMap* map = CMap::GetInstance();
	const CTerrainCategory* terrain = nullptr;
	if (IsAssault() && map != nullptr)
		terrain = IsBreach() ? map->GetBreachCategory() : map->GetFortCategory();
	else if (province != nullptr)
	{
		std::vector<CProvince::STerrainShare> shares;
		province->GetTerrainShares(shares, false);
		if (!shares.empty())
		{
			// A weighted draw over the shares: a raw share of 250 gives w = 2500000, so a draw
			// below 2500 takes it and any other goes on to the next share less 2500. The last
			// share is the default, so rounding in the weights never leaves the draw without a
			// terrain.
			int r = CombatRandom(10000);
			int chosen = shares.back().terrain;
			for (size_t i = 0; i + 1 < shares.size(); ++i)
			{
				// The product needs 64 bits: a raw share of 1000 already makes it about 10
				// billion.
				const std::int64_t w = static_cast<std::int64_t>(shares[i].share.GetRaw()) * 10000001 / 1000;
				if (static_cast<std::int64_t>(r) * 1000 < w)
				{
					chosen = shares[i].terrain;
					break;
				}
				r -= static_cast<int>(w / 1000);
			}
			// The shares name terrain types; the battle is fought on the type's category.
			if (map != nullptr && chosen >= 0 && chosen < static_cast<int>(map->GetTerrainTypes().size()))
				terrain = map->GetTerrainTypes()[static_cast<size_t>(chosen)]->GetCategory();
		}
		// Reached without usable shares or without a map, when the province's template decides.
		if (terrain == nullptr && province->GetTemplate() != nullptr)
			terrain = province->GetTemplate()->GetTerrainCategory();
	}
	SetTerrain(terrain);
	CCombat::SetLocation(province);
}

bool CLandCombat::DoRound(bool lastRoundOfHour, int)
{
	CCombatSide& attacker = *GetAttacker();
	CCombatSide& defender = *GetDefender();
	// Round -1 marks a battle not yet begun, so the overrun is tested once, and an overrun ends
	// the battle before any fire.
	if (GetRound() == -1)
	{
		if (!IsAssault() && CheckOverrun(NMilitary::OVERRUN_FACTOR))
			return true;
		SetRound(0);
	}
	if ((GetRound() + 1) % NMilitary::COMBAT_DICE_FREQUENCY == 0)
	{
		const int fort = GetAssaultBonus();
		attacker.RollDice(-fort);
		defender.RollDice(fort);
	}
	if (!IsCombatStatisticsRunning())
		CheckMarchToSoundOfGuns();
	// Reserves stay out of round 0 and otherwise come in only with the hour's last round.
	if (lastRoundOfHour && GetRound() > 0)
	{
		attacker.CommitReserves();
		defender.CommitReserves();
	}
	for (CCombatSide* side : {&attacker, &defender})
	{
		for (int index = 0; index < CCombatSide::NUM_FLANKS; ++index)
			side->GetFlank(index).UpdateRetreat();
	}
	attacker.StartRound();
	defender.StartRound();
	attacker.DoSideRound(defender, *this);
	defender.DoSideRound(attacker, *this);
	AlignPhases(attacker);
	AlignPhases(defender);

	int attackerLosses = 0;
	int defenderLosses = 0;
	// Damage is applied only after both sides have acted, so the attacker's earlier turn does not
	// shrink the defender's strength through this loop first.
	for (int index = 0; index < CCombatSide::NUM_FLANKS; ++index)
	{
		CCombatFlank& ours = attacker.GetFlank(index);
		if (ours.HasStrength())
			attackerLosses += ours.ApplyRoundDamage(ours.GetPhase());
		CCombatFlank& theirs = defender.GetFlank(index);
		if (theirs.HasStrength())
			defenderLosses += theirs.ApplyRoundDamage(theirs.GetPhase());
	}
	AddLosses(attackerLosses, defenderLosses);
	// Losses gather over six rounds and are shown at rounds 0, 6, 12 and so on, then start again
	// from nothing.
	if (GetRound() % 6 == 0)
	{
		if (GetAttackerLosses() > 0)
			ShowLosses(GetAttackerLosses(), true);
		if (GetDefenderLosses() > 0)
			ShowLosses(GetDefenderLosses(), false);
		ResetLosses();
	}

	for (int index = 0; index < CCombatSide::NUM_FLANKS; ++index)
	{
		CCombatFlank& flank = attacker.GetFlank(index);
		CCombatFlank* facing = flank.GetTargetFlank();
		// Only two flanks that target each other close in, and both change phase together on one
		// roll.
		if (facing != nullptr && facing->GetTarget() == index && flank.GetPhase() == CCombatFlank::PHASE_BOMBARD &&
			flank.RollPhaseChange(*facing, CCombatFlank::PHASE_BOMBARD, CCombatFlank::PHASE_COMBAT))
		{
			flank.SetPhase(CCombatFlank::PHASE_COMBAT);
			facing->SetPhase(CCombatFlank::PHASE_COMBAT);
		}
	}
	return FinishRound(attacker, defender);
}

bool CLandCombat::CheckEnd()
{
	// The attacker is tested first, so when both sides are spent it is the attacker that retreats.
	for (CCombatSide* side : {GetAttacker(), GetDefender()})
	{
		CSubUnitTypeCounts counts;
		side->GetTypeCounts(counts);
		// A side without front strength holds on until the minimum length has passed; one with no
		// subunits left is finished at once.
		const bool routed = side->HasNoFrontStrength() && GetRound() > NMilitary::MIN_COMBAT_DAYS;
		if (!routed && counts.GetTotal() != 0)
			continue;
		side->LoseServiceTrain();
		EndBattle(!side->IsAttacker());
		side->RetreatAll();
		return true;
	}
	return false;
}
