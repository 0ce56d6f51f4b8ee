/*
 * Runs a battle at sea round by round. DoRound readies both sides, may move the two centre flanks
 * from bombardment to close combat, lets each side fire, and only then applies the damage. Ships
 * fight in flank 0 alone, which is why phase and damage are handled there. CheckEnd tells when a
 * side is broken, ends the battle and sends that side into retreat.
 */
#include "military/NavalCombat.h"

#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/NavalCombatSide.h"
#include "rules/Defines.h"
#include "script/Keywords.h"

void CNavalCombat::CreateSidesWithoutDice()
{
	SetSides(std::make_unique<CNavalCombatSide>(this, true), std::make_unique<CNavalCombatSide>(this, false));
}

void CNavalCombat::CreateSides()
{
	CreateSidesWithoutDice();
	GetAttacker()->RollDice(0);
	GetDefender()->RollDice(0);
}

int CNavalCombat::GetType() const
{
	return KEYWORD_NAVAL_COMBAT;
}

void CNavalCombat::SetLocation(CProvince* province)
{
	// A province without a template leaves the terrain as it was; the base class takes the
	// location in either case.
	if (province != nullptr && province->GetTemplate() != nullptr)
		SetTerrain(province->GetTemplate()->GetTerrainCategory());
	CCombat::SetLocation(province);
}

bool CNavalCombat::DoRound(bool, int)
{
	auto& attacker = static_cast<CNavalCombatSide&>(*GetAttacker());
	auto& defender = static_cast<CNavalCombatSide&>(*GetDefender());
	// Round -1 marks a battle not yet begun; positions are drawn once, here.
	if (GetRound() == -1)
	{
		SetRound(0);
		attacker.InitPosition();
		defender.InitPosition();
	}
	// Were the frequency 3, new dice would fall in rounds 2, 5 and 8; the first rounds use the
	// dice from CreateSides.
	if ((GetRound() + 1) % NMilitary::COMBAT_DICE_FREQUENCY == 0)
	{
		attacker.RollDice(0);
		defender.RollDice(0);
	}
	for (CCombatSide* side : {static_cast<CCombatSide*>(&attacker), static_cast<CCombatSide*>(&defender)})
	{
		for (int index = 0; index < CCombatSide::NUM_FLANKS; ++index)
			side->GetFlank(index).UpdateRetreat();
	}
	attacker.StartRound();
	defender.StartRound();
	CCombatFlank& attackerCentre = attacker.GetFlank(0);
	CCombatFlank& defenderCentre = defender.GetFlank(0);
	if (attackerCentre.GetPhase() == CCombatFlank::PHASE_BOMBARD &&
		RollNavalPhaseChange(attackerCentre, defenderCentre, CCombatFlank::PHASE_BOMBARD, CCombatFlank::PHASE_COMBAT))
	{
		// Both flanks change together, so the two sides never fire in different phases after a
		// successful roll.
		attackerCentre.SetPhase(CCombatFlank::PHASE_COMBAT);
		defenderCentre.SetPhase(CCombatFlank::PHASE_COMBAT);
	}
	// Hits are only booked on the entries while the sides fire. The damage is applied after both
	// have fired, so the attacker's shots do not weaken the defender's reply.
	attacker.DoSideRound(defender, *this);
	defender.DoSideRound(attacker, *this);
	const int attackerLosses = attackerCentre.ApplyRoundDamage(attackerCentre.GetPhase());
	const int defenderLosses = defenderCentre.ApplyRoundDamage(defenderCentre.GetPhase());
	AddLosses(attackerLosses, defenderLosses);
	if (GetAttackerLosses() != 0)
		ShowLosses(GetAttackerLosses(), true);
	if (GetDefenderLosses() != 0)
		ShowLosses(GetDefenderLosses(), false);
	// Clears the count so that the next round shows its own losses and not a running total.
	ResetLosses();
	return FinishRound(attacker, defender);
}

bool CNavalCombat::CheckEnd()
{
	// The attacker is looked at first, so when both sides are broken the defender wins.
	for (CCombatSide* side : {GetAttacker(), GetDefender()})
	{
		CSubUnitTypeCounts counts;
		side->GetTypeCounts(counts);
		if (!side->HasNoFrontStrength() && counts.GetTotal() >= 1)
			continue;
		EndBattle(!side->IsAttacker());
		side->RetreatAll();
		return true;
	}
	return false;
}
