/*
 * Runs a siege day by day. The daily check drops besiegers who are no longer there, weighs the
 * rest against the defence and makes a roll once enough days have passed. Outcomes are kept partly
 * in the siege, as the last result, and partly in the province, as progress, breach and garrison,
 * and both feed later days. CheckEnd then decides whether either side is finished and passes a won
 * siege to EndBattle, which settles capture, prestige and news. The province points at its siege
 * without owning it, so creation, daily check and destructor keep that pointer in step.
 */
#include "military/Siege.h"

#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "core/Utilities.h"
#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageParameterList.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/GarrisonCombatSide.h"
#include "military/LandCombatSide.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "rules/OnActionDatabase.h"
#include "rules/RebelFaction.h"
#include "rules/SubUnitType.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// The places of the siege's draws in the random log.
constexpr int ROLL_DRAW_SITE = 8;
constexpr int SIEGE_WON_DRAW_SITE = 5;
// The most ratio steps a siege roll counts.
constexpr int MAX_RATIO_STEPS = 6;
// A fortress with fewer defending men gives up at its next check day.
constexpr CFixedPoint MIN_DEFENCE = CFixedPoint(10);
// Takes the place of the worked-out roll when the defence is below MIN_DEFENCE; it has to stay at
// or above NSiege::SURRENDER for the surrender to be sure.
constexpr int SURE_SURRENDER_ROLL = 99;
// The least factor of the check interval.
constexpr CFixedPoint MIN_INTERVAL_FACTOR = CFixedPoint::FromRaw(250);
// Supply factors below which the besiegers roll worse.
constexpr CFixedPoint LOW_SUPPLY = CFixedPoint::FromRaw(800);
// The two penalties add up: a supply factor of 0.7 costs 1 on the roll, one of 0.55 costs 1 + 2 =
// 3.
constexpr CFixedPoint VERY_LOW_SUPPLY = CFixedPoint::FromRaw(600);
// Days an owned port that is not blockaded holds out longer.
constexpr int OPEN_PORT_DAYS = 2;
// What a breach and a lack of supplies cost the defence: a share of every strength and some men more.
constexpr CFixedPoint BREACH_LOSS_SHARE = CFixedPoint::FromRaw(50);
constexpr CFixedPoint BREACH_LOSS_MEN = CFixedPoint(10);
constexpr CFixedPoint STARVING_LOSS_SHARE = CFixedPoint::FromRaw(20);
constexpr CFixedPoint STARVING_LOSS_MEN = CFixedPoint(5);
// The siege progress a breach and a lack of supplies leave in the walls.
constexpr int BREACH_PROGRESS = 2;
constexpr int STARVING_PROGRESS = 1;
// The garrison a taken fortress starts with (the fort's limit applies).
constexpr CFixedPoint GARRISON_AFTER_SIEGE = CFixedPoint(100);
}

CSiege::~CSiege()
{
	// The province holds a bare pointer, which would dangle after this. It is cleared only when it
	// still names this siege, so that a newer siege of the same province keeps its place.
	if (GetLocation() != nullptr && GetLocation()->GetSiege() == this)
		GetLocation()->SetSiege(nullptr);
}

// The caller owns the siege, and the province only points at it. The location must be set before
// the sides are made, because CreateSides takes the defender from the province's controller.
std::unique_ptr<CSiege> CSiege::Begin(CProvince& province, CUnit& besieger)
{
	auto siege = std::make_unique<CSiege>();
	siege->SetLocation(&province);
	siege->CreateSides();
	siege->AddAttackingUnit(&besieger);
	province.SetSiege(siege.get());
	return siege;
}

void CSiege::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_TOTAL, m_Total);
	writer.WriteFixedPoint(KEYWORD_MORALE, m_Morale);
	writer.WriteInt(KEYWORD_LAST_RESULT, m_LastResult);
	CCombat::WriteMembers(writer);
}

void CSiege::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_MORALE:
		reader.ReadFixedPoint(m_Morale);
		return;
	case KEYWORD_TOTAL:
		reader.ReadInt(m_Total);
		return;
	case KEYWORD_LAST_RESULT:
		reader.ReadInt(m_LastResult);
		// A value outside the known outcomes is pulled to the nearest one, so 7 in a file becomes
		// 3, a surrender. The result has to survive saving because SumDefence and CheckEnd both
		// act on it.
		m_LastResult = std::clamp(m_LastResult, static_cast<int>(RESULT_TOO_WEAK), static_cast<int>(RESULT_SURRENDER));
		return;
	// A loaded siege has its walls whole; the result is worked out anew.
	case KEYWORD_BREACH:
	case KEYWORD_RESULT:
		reader.SkipValue();
		return;
	default:
		CCombat::ReadMember(reader, keyword);
		return;
	}
}

void CSiege::CreateSidesForLoading()
{
	SetSides(std::make_unique<CLandCombatSide>(this, true), std::make_unique<CGarrisonCombatSide>(this, false));
}

void CSiege::CreateSides()
{
	CreateSidesForLoading();
	// A controller with index 0 adds no defender tag; the garrison side exists all the same.
	if (GetLocation() != nullptr && GetLocation()->GetController().GetIndex() != 0)
		AddDefenderTag(GetLocation()->GetController());
}

int CSiege::GetType() const
{
	return KEYWORD_SIEGE_COMBAT;
}

void CSiege::SetLocation(CProvince* province)
{
	SetTerrain(nullptr);
	CCombat::SetLocation(province);
}

// The daily check

bool CSiege::DailyCheck()
{
	CProvince* province = GetLocation();
	if (province == nullptr)
		return true;
	if (province->GetSiege() != this)
		province->SetSiege(this);
	SetRound(GetRound() + 1);
	// The total runs on for the whole siege and is the length told in the news, while the round
	// starts again from 0 on each check day.
	++m_Total;
	// A battle in the province puts off the check, but the day has already been counted above, so
	// the roll may fall due as soon as the battle is over.
	if (province->GetBattle() != nullptr)
		return false;
	// Walls that are gone hold nobody out: the siege ends and the besiegers take the province as they stand.
	if (province->GetFortLevel() <= 0)
		return true;

	std::vector<CCountryTag> present;
	// The units are copied first, because RemoveUnit takes them out of the very list that would
	// otherwise be walked.
	std::vector<CUnit*> units;
	for (CUnit* unit : GetAttackerUnits())
		units.push_back(unit);
	for (CUnit* unit : units)
	{
		if (unit->CanSiege() && unit->GetLocation() == province)
		{
			if (!VectorContains(present, unit->GetCountry()))
				present.push_back(unit->GetCountry());
		}
		else
			RemoveUnit(unit);
	}
	KeepAttackerTags(present);

	const CFixedPoint besiegers = GetAttackerUnits().GetTotalStrength();
	// This has to come before the last result is changed below: SumDefence reads the earlier
	// outcome to decide whether the defenders' morale is still held up.
	const CFixedPoint defence = SumDefence();
	if (besiegers <= CFixedPoint() || GetAttackerUnits().GetCount() == 0)
	{
		m_LastResult = RESULT_TOO_WEAK;
		return true;
	}
	// Too few besiegers do not end the siege, they only make no roll. The days still count, so a
	// siege that is reinforced later can come to its check day at once.
	if (besiegers < defence * NSiege::DEFENDER_MULTIPLIER)
	{
		m_LastResult = RESULT_TOO_WEAK;
		return false;
	}
	// Only lifts "too weak" back to "nothing"; an earlier breach or lack of supplies stays until
	// the next roll.
	m_LastResult = std::max(m_LastResult, static_cast<int>(RESULT_NOTHING));

	int bonus = 0;
	const int interval = GetCheckInterval(bonus);
	// With an interval of 36 days, round 35 leaves 1 day missing and only CheckEnd runs; round 36
	// leaves 0 and the roll is made. An interval that has shrunk below the round also gives 0.
	const int missing = std::max(interval - GetRound(), 0);
	SetEvent(missing);
	if (missing >= 1)
		return CheckEnd();

	SetRound(0);
	const CCountry* controller = province->GetController().GetCountry();
	const CFixedPoint landMorale = controller != nullptr ? controller->GetLandMorale() : CFixedPoint(1);
	// Each check day gives back a third of the controller's land morale, up to that morale: with
	// 3.0, a siege at 1.5 rises to 2.5 and next time stops at 3.0. Without a controller country, 1
	// stands in for the land morale.
	m_Morale = std::min(m_Morale + CFixedPoint::FromRaw(landMorale.GetRaw() * 1000 / 3000), landMorale);
	if (IsRandomLogEnabled())
		CLog("siege", __LINE__, LOG_RANDOM) << "Land morale " << m_Morale.GetRaw() << std::endl;
	return Roll(besiegers, defence, bonus);
}

// More than a sum: while there is no breach and the last result is below a lack of supplies, it
// also raises the morale of defenders who have sunk under the floor. Once either condition fails,
// their strength still counts but their morale is left alone.
CFixedPoint CSiege::SumDefence()
{
	const CProvince* province = GetLocation();
	CFixedPoint defence = province->GetGarrison();
	const bool holdMorale = m_LastResult < RESULT_LACK_OF_SUPPLIES && province->GetBreach() <= 0;
	const CCountry* controller = province->GetController().GetCountry();
	const CFixedPoint floor =
		controller != nullptr ? controller->GetLandMorale() * NSiege::BEHIND_WALL_MIN_MORALE : CFixedPoint();
	for (const CFlankEntry& entry : GetDefender()->GetFlank(0).GetEntries())
	{
		defence += entry.subUnit->GetStrength();
		if (!holdMorale)
			continue;
		if (entry.subUnit->GetMorale() < floor)
			entry.subUnit->SetMorale(floor);
		if (IsRandomLogEnabled())
			CLog("siege", __LINE__, LOG_RANDOM) << "MinMorale: " << floor.ToScriptString() << std::endl;
	}
	const CFixedPoint limit = CFixedPoint(province->GetFortLevel() * NSiege::MAX_GARRISON_PER_LEVEL);
	// The inner max keeps the upper bound from falling below the lower one, which std::clamp does
	// not allow. Men beyond the fort's limit add nothing to the defence.
	return std::clamp(defence, CFixedPoint(), std::max(limit, CFixedPoint()));
}

int CSiege::GetCheckInterval(int& bonus)
{
	const CProvince* province = GetLocation();
	int days = NSiege::SIEGE_CHECK_DAYS;
	bonus = 0;
	const bool blockaded = province->IsBlockaded();
	if (province->GetTemplate() != nullptr && province->GetTemplate()->IsIslandFort() && !blockaded)
	{
		days = NSiege::ISLAND_FORT_CHECK_DAYS;
		bonus = NSiege::ISLAND_FORT_BONUS;
	}
	// The supply factor is brought up to date here, and both the interval below and the penalties
	// in Roll read it, so this method has to run before Roll on a check day.
	GetAttacker()->UpdateSupplyFactor(*this);
	days += province->GetDepotLevel();
	if (province->IsOwnedPort() && !blockaded)
		days += OPEN_PORT_DAYS;
	// Poor supply of the besiegers makes the wait longer. With 30 days, a supply factor of 0.8 and
	// no modifiers, the factor is 1 + 0.2 = 1.2 and the interval 36 days; fractions of a day are
	// dropped.
	CFixedPoint factor = CFixedPoint(1) + (CFixedPoint(1) - GetAttacker()->GetSupplyFactor()) +
		province->GetModifier().GetValue(MODIFIER_LOCAL_DEFENSIVENESS);
	if (const CCountry* controller = province->GetController().GetCountry())
		factor += controller->GetModifier().GetValue(MODIFIER_DEFENSIVENESS);
	factor = std::max(factor, MIN_INTERVAL_FACTOR);
	return (factor * CFixedPoint(days)).GetRaw() / 1000;
}

int CSiege::GetRatioSteps(CFixedPoint besiegers, CFixedPoint defence)
{
	// One is taken off the whole quotient before the halving, so new steps come at 2, 3, 5, 9, 17
	// and 33 times the defence. For 9000 men against 1000 the ratio is 8, halved to 4, 2 and 1,
	// which gives 4 steps.
	int ratio = FixedQuotient(besiegers, defence).GetRaw() / 1000 - 1;
	if (ratio <= 0)
		return 0;
	int steps = 1;
	while (ratio > 1 && steps < MAX_RATIO_STEPS)
	{
		ratio /= 2;
		++steps;
	}
	return steps;
}

int CSiege::GetArtilleryBonus(int artilleryMen, int fortLevel)
{
	if (fortLevel <= 0)
		return 0;
	// The divisions drop fractions: 7000 men against level 2 give 3500 per level and so 3 steps,
	// already the most that level allows; 1900 men give 0.
	return std::clamp(artilleryMen / fortLevel / 1000, 0, fortLevel + 1);
}

bool CSiege::Roll(CFixedPoint besiegers, CFixedPoint defence, int bonus)
{
	CProvince* province = GetLocation();
	const int fort = province->GetFortLevel();
	int modifier = GetRatioSteps(besiegers, defence) - fort - bonus;
	const CFixedPoint supply = GetAttacker()->GetSupplyFactor();
	if (supply < LOW_SUPPLY)
		modifier -= 1;
	if (supply < VERY_LOW_SUPPLY)
		modifier -= 2;
	const int artillery = GetArtilleryBonus(GetAttackerUnits().GetStrengthOfType(SUBUNIT_ARTILLERY), fort);
	// The dice are drawn even when the thin defence below makes the outcome sure.
	const int dice = GetSynchedRandomLogged(ROLL_DRAW_SITE, 0) % 10;
	// For example, 4 ratio steps against level 2 give a modifier of 2; with dice 5, no artillery
	// and a progress of 1 the roll is 5 + 0 + 2 + 1 + 1 = 9. Progress stays in the province, so
	// later rolls get easier.
	int roll = dice + artillery + modifier + 1 + province->GetSiegeResult();
	if (defence < MIN_DEFENCE)
		roll = SURE_SURRENDER_ROLL;

	if (roll >= NSiege::SURRENDER)
	{
		m_LastResult = RESULT_SURRENDER;
		// The defenders leave first; CheckEnd then ends the siege on the surrender result, however
		// many men are left.
		GetDefender()->RetreatAll();
		return CheckEnd();
	}
	// Without an artillery bonus there is no breach, however high the roll; it goes on to the test
	// for a lack of supplies.
	if (roll >= NSiege::BREACH && artillery > 0)
	{
		m_LastResult = RESULT_BREACH;
		province->SetSiegeResult(province->GetSiegeResult() + BREACH_PROGRESS);
		province->SetBreach(province->GetBreach() + 1);
		ApplyLosses(BREACH_LOSS_SHARE, BREACH_LOSS_MEN);
	}
	else if (roll >= NSiege::LACK_OF_SUPPLIES)
	{
		m_LastResult = RESULT_LACK_OF_SUPPLIES;
		province->SetSiegeResult(province->GetSiegeResult() + STARVING_PROGRESS);
		// Only hidden armies, those sheltering in the fortress, use up supply here.
		for (CUnit* unit : province->GetUnits())
		{
			const CArmy* army = unit->AsArmy();
			if (army != nullptr && army->IsHidden())
				unit->ConsumeSupply();
		}
		ApplyLosses(STARVING_LOSS_SHARE, STARVING_LOSS_MEN);
	}
	else
	{
		m_LastResult = RESULT_NOTHING;
		return CheckEnd();
	}
	// The dead have to be cleared away before CheckEnd counts who is left.
	RemoveDestroyedSubUnits();
	RemoveDestroyedUnits();
	return CheckEnd();
}

void CSiege::ApplyLosses(CFixedPoint fraction, CFixedPoint men)
{
	CProvince* province = GetLocation();
	const CFixedPoint garrison = province->GetGarrison();
	// A breach costs 5% and 10 men: a garrison of 1000 falls to 940, and a regiment of 800 to 750.
	// The flat part lets small remnants run out, where a share alone would only shrink them.
	province->SetGarrison(garrison - (fraction * garrison + men));
	for (const CFlankEntry& entry : GetDefender()->GetFlank(0).GetEntries())
		entry.subUnit->AddStrength(CFixedPoint() - fraction * entry.subUnit->GetStrength() - men);
}

// The end

bool CSiege::CheckEnd()
{
	CSubUnitTypeCounts besiegers;
	GetAttacker()->GetTypeCounts(besiegers);
	// The besiegers are tested before the defenders, so when both sides are spent the siege is
	// abandoned and not won.
	if (GetAttacker()->HasNoFrontStrength() || besiegers.GetTotal() == 0)
	{
		if (GetAttackerUnits().GetCount() == 0)
			return true;
		EndBattle(false);
		// The country is copied before the retreat, so the news does not depend on which units the
		// retreat leaves in the list.
		const CCountryTag attacker = GetAttackerUnits().GetHead()->m_Value->GetCountry();
		GetAttacker()->RetreatAll();
		PostAbandonNews(attacker);
		return true;
	}
	CSubUnitTypeCounts defenders;
	GetDefender()->GetTypeCounts(defenders);
	// The garrison counts in whole men, so a remnant of 0.9 is 0 and cannot hold the fortress by
	// itself.
	const int defence = GetLocation()->GetGarrison().GetRaw() / 1000 + defenders.GetTotal();
	if (defence >= 1 && m_LastResult != RESULT_SURRENDER)
		return false;
	EndBattle(true);
	if (!GetAttackers().empty())
		GetLocation()->ResolveCapture(GetAttackers().front());
	return true;
}

void CSiege::PostAbandonNews(const CCountryTag& attacker)
{
	CProvince* province = GetLocation();
	CMessageParameterList parameters;
	parameters.Add("SETTLEMENT", province->GetName());
	parameters.Add("ATTACKER", attacker.GetName());
	parameters.Add("DEFENDER", province->GetController().GetName());
	CMessageHandler* handler = CMessageHandler::GetInstance();
	const CMessageValue message(handler->GetMessageType("SIEGEOVER_ABANDON"), parameters, province->GetOwner(), 0,
		province, CCountryTag(), 0, std::string());
	handler->DisplayMessage(message, GotoMessageLocation);
}

void CSiege::EndBattle(bool attackerWon)
{
	// An ended siege is not settled a second time, and nothing is settled while the game is not
	// running.
	if (IsEnded() || !CGameState::GetInstance()->IsGameRunning())
		return;
	// A siege makes no battle result or report: its end is the settlement alone.
	SetEnded();
	if (!attackerWon)
		return;
	CProvince* province = GetLocation();
	province->SetGarrison(GARRISON_AFTER_SIEGE);
	// Both tags are copied before the capture below changes the province's controller.
	const CCountryTag attacker = GetMainAttacker();
	const CCountryTag defender = GetMainDefender();
	if (attacker.IsValid())
		province->ResolveCapture(attacker);
	// Has to follow the capture, since it looks at the new controller: only a province now held by
	// rebels has a faction to tell.
	TellRebelFaction();
	GetDefender()->RetreatAll();
	AddBattlePrestige(province->GetValueFor(attacker), KIND_SIEGE, true);
	AddBattlePrestige(CFixedPoint() - province->GetValueFor(defender), KIND_SIEGE, false);

	CScriptScope scope(GetSynchedRandomLogged(SIEGE_WON_DRAW_SITE, 0));
	scope.SetCountry(attacker);
	scope.SetProvinceId(province->GetId());
	COnActionDatabase::GetInstance()->Fire("on_siege_won", scope);
	PostSettlementNews();
}

void CSiege::TellRebelFaction()
{
	CProvince* province = GetLocation();
	if (!province->GetController().IsRebel())
		return;
	const CGameState* state = CGameState::GetInstance();
	for (const CUnit* unit : GetAttackerUnits())
	{
		if (!unit->GetCountry().IsRebel())
			continue;
		// The first faction found to own one of the rebel armies is told, and the search ends
		// there.
		for (const auto& faction : state->GetRebelFactions())
		{
			if (faction->HasArmy(unit->GetPair()))
			{
				faction->OnSiegeWon(province->GetId());
				return;
			}
		}
	}
}

void CSiege::PostSettlementNews()
{
	CGameState* state = CGameState::GetInstance();
	const CCountryTag& player = state->GetPlayerTag();
	CCountry* country = player.GetCountry();
	const bool defended = player == GetMainDefender();
	if (country == nullptr || !(VectorContains(GetAttackers(), player) || defended))
		return;
	CProvince* province = GetLocation();
	// The winner's name is read from the controller, so this news must come after the capture.
	// Rebels go by the name of their faction when one is found in the province.
	std::string winner = province->GetController().GetName();
	if (province->GetController().IsRebel())
	{
		if (const CRebelFaction* faction = state->GetRebelFactionInProvince(*province))
			winner = faction->GetName();
	}
	CMessageParameterList parameters;
	parameters.Assign(country->GetMessageParameters());
	parameters.Add("MESSENGER", Localise("MESSAGE_HEAD_MARS"));
	parameters.Add("NAME", GetCombatName());
	parameters.Add("TIME", std::to_string(m_Total));
	parameters.Add("WINNER", winner);
	parameters.Add("REASON", Localise("SIEGE_DEFEAT"));
	parameters.Add("RESDESC", Localise("SIEGE_REASON_DESC_LIVE"));
	parameters.Add("RESULT", Localise(defended ? "RESULT_LOSS" : "RESULT_WON"));
	CMessageHandler* handler = CMessageHandler::GetInstance();
	const CMessageValue message(handler->GetMessageType("SIEGEOVER"), parameters, GetMainAttacker(), 0, province,
		GetMainDefender(), 0, std::string());
	handler->DisplayMessage(message, GotoMessageLocation);
}

// Joining

bool CSiege::TryJoin(CUnit* unit)
{
	if (unit == nullptr || GetLocation() == nullptr || unit->IsInSiege() || unit->IsMoving())
		return false;
	const CCountryTag& controller = GetLocation()->GetController();
	const CCountry* controllerCountry = controller.GetCountry();
	const CCountryTag& tag = unit->GetCountry();
	if (controllerCountry != nullptr && controllerCountry->IsAtWarWith(tag))
	{
		const CCountry* country = tag.GetCountry();
		for (const CUnit* besieger : GetAttackerUnits())
		{
			const CCountryTag& other = besieger->GetCountry();
			// Units of the same country are passed over before the rebel test, so two units under
			// one rebel tag can besiege together, while rebels do not join another country's
			// siege.
			if (other == tag)
				continue;
			if (tag.IsRebel() || other.IsRebel() || (country != nullptr && country->GetWarWith(other) != nullptr))
				return false;
		}
		AddAttackingUnit(unit);
		return true;
	}
	const CArmy* army = unit->AsArmy();
	if (tag == controller && army != nullptr && army->IsHidden())
		AddDefendingUnit(unit);
	return false;
}

bool CSiege::IsValid() const
{
	// With no location the reference binds to an empty tag, whose life it extends to the end of
	// the method.
	const CCountryTag& controller = GetLocation() != nullptr ? GetLocation()->GetController() : CCountryTag();
	for (const CUnit* unit : GetAttackerUnits())
	{
		// Besiegers who are leaving or belong to the controller do not keep the siege alive; one
		// other enemy is enough.
		if (unit->IsLeaving() || unit->GetCountry() == controller)
			continue;
		const CCountry* country = unit->GetCountry().GetCountry();
		if (controller.IsRebel() || unit->GetCountry().IsRebel() || (country != nullptr && country->IsAtWarWith(controller)))
			return true;
	}
	return false;
}

int CSiege::GetAssaultBlockers(const CCountryTag& country) const
{
	const CProvince* province = GetLocation();
	if (province == nullptr)
		return BLOCKED_NOT_LEADING;
	if (province->GetController().GetIndex() == country.GetIndex())
		return BLOCKED_DEFENDING;
	// From here the reasons add up: too little infantry and low morale together give 1 + 8 = 9.
	// The two answers above stand alone.
	int blockers = 0;
	if (GetAttacker()->GetUnits().GetInfantryStrength() < CFixedPoint(100))
		blockers |= BLOCKED_FORCES;
	if (GetMainAttacker().GetIndex() != country.GetIndex())
		blockers |= BLOCKED_NOT_LEADING;
	if (GetAttacker()->GetMorale() < CFixedPoint::FromRaw(500))
		blockers |= BLOCKED_MORALE;
	if (province->GetTemplate() != nullptr && province->GetTemplate()->IsIslandFort() && !province->IsBlockaded())
		blockers |= BLOCKED_ISLAND_FORT;
	return blockers;
}
