// The end of a land or naval battle: the record for the war, the countries' gains and losses, leader experience,
// the player's report, and the retreat of a side from the field.
#include "military/Combat.h"

#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "core/Utilities.h"
#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageParameterList.h"
#include "gamestate/MessageValue.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/BattleReport.h"
#include "military/CombatSide.h"
#include "military/Leader.h"
#include "military/MoveOrderCommand.h"
#include "military/NavalCombatSide.h"
#include "military/Navy.h"
#include "rules/BattleResult.h"
#include "rules/CombatEvent.h"
#include "rules/CombatStatistics.h"
#include "rules/DateTexts.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"

#include <algorithm>
#include <cstdint>

namespace
{
// The smallest share of a side's losses in its idea points.
constexpr CFixedPoint MIN_LOSS_RATIO = CFixedPoint::FromRaw(10);
// The side that lost learns half as much again.
constexpr CFixedPoint LOSER_LEARNS = CFixedPoint::FromRaw(1500);
// Naval ideas count twelve hundred times the define.
constexpr std::int64_t NAVAL_IDEAS_FACTOR = 1200;
// At sea every country's manpower counts as this much.
const CFixedPoint NAVAL_MANPOWER = CFixedPoint(10);
// Factors for the score of a land battle. WeighLandScore applies at most one of the two, so a
// capital that is also an objective counts four times, not eight.
const CFixedPoint CAPITAL_SCORE_FACTOR = CFixedPoint(4);
const CFixedPoint OBJECTIVE_SCORE_FACTOR = CFixedPoint(2);

// The icons of the report's factor entries: support, supply, frontage, and prowess of the stronger or weaker side.
constexpr int FACTOR_ICONS[] = {1, 2, 3, 5};
constexpr int WEAKER_PROWESS_ICON = 6;

CFixedPoint Abs(CFixedPoint value)
{
	return value < CFixedPoint() ? value.Negate() : value;
}

// The losses of a side's record over what the main country can lose.
CFixedPoint LossRatio(const CSubUnitTypeCounts& losses, const CCountryTag& main)
{
	const CCountry* country = main.GetCountry();
	return CCombat::GetLossRatio(losses.GetTotal(), country != nullptr ? country->GetNumCities() : 0);
}

// How far a fleet can get into position; a land side has no such bound.
CFixedPoint PositionCap(const CCombatSide& side)
{
	const auto* naval = dynamic_cast<const CNavalCombatSide*>(&side);
	return naval != nullptr ? naval->GetMaxPosition() : CFixedPoint(1);
}

// The value travels as raw thousandths in the first word while the text stays empty: 1.5 is sent
// as 1500. A reader has to turn it back with FromRaw.
void AddNumber(CMessageParameterList& parameters, const char* key, CFixedPoint value)
{
	CMessageParameter parameter(key, std::string());
	parameter.m_FirstWord = value.GetRaw();
	parameters.Add(parameter);
}

// Whole numbers go in the second word, unlike the fixed point values of AddNumber, so a reader
// must know by key which word to look at.
void AddSecondNumber(CMessageParameterList& parameters, const std::string& key, int value)
{
	CMessageParameter parameter(key, std::string());
	parameter.m_SecondWord = value;
	parameters.Add(parameter);
}

// A factor as a whole percentage above or below 1.000.
int Percentage(CFixedPoint factor)
{
	// A factor of 1.25 gives 25 and 0.9 gives -10. A factor of exactly 1 gives 0, which
	// AddFactorEntries takes as nothing to report.
	return (CFixedPoint(100) * factor - CFixedPoint(100)).ToInt();
}

// The record's counts of a side: its flanks' losses, and its strength at the start in the second row.
void CountSide(const CCombatSide& side, CSubUnitTypeCounts& counts)
{
	// The order matters: the losses are summed first, because the starting strength is then worked
	// out as the strength still present plus those losses. With 300 lost and 700 standing, the
	// second row becomes 1000.
	for (int flank = 0; flank < CCombatSide::NUM_FLANKS; ++flank)
		counts.Add(side.GetFlank(flank).GetLosses());
	CSubUnitTypeCounts now;
	side.GetTypeCounts(now);
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		counts.SetMaximum(type, now.GetCurrent(type) + counts.GetCurrent(type));
	// An overrun side loses all it brought, but its units are still standing when the record is
	// made, as CheckOverrun destroys them only after EndBattle. The losses are therefore raised to
	// the starting strength, 1000 of 1000 in a side that had 700 left.
	if (side.IsOverrun())
	{
		for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
			counts.SetCurrent(type, counts.GetMaximum(type));
	}
}

void SetCommander(CBattleResultSide& record, const CCombatSide& side)
{
	// A side without a commander, or with only the placeholder leader, leaves the record's
	// commander fields untouched.
	CLeader* commander = side.GetCommander();
	if (commander == nullptr || !commander->IsReal())
		return;
	record.SetCommander(commander->GetName());
	record.SetLeader(commander);
}
}

// Gives each country the full value, not a share of it, and returns what was given for the report.
// Only the upper end is capped, and the value is returned even if a tag has no country.
CFixedPoint CCombat::AddIdeaPoints(const std::vector<CCountryTag>& countries, CFixedPoint value)
{
	const CFixedPoint capped = std::min(value, NMilitary::IDEAS_GAIN_MAX);
	for (const CCountryTag& tag : countries)
	{
		if (CCountry* country = tag.GetCountry())
			country->AddIdeaPoints(capped);
	}
	return capped;
}

// Each city adds 2000 to the divisor, on top of a first 2000, and the result is raw thousandths.
// 4000 lost with one city is 4000 * 1000000 / 4000, raw 1000000 or 1000.000. One lost with 499
// cities gives raw 1, which is lifted to the minimum of 10. The product needs 64 bits, since 3000
// losses already exceed 32, and a large quotient is clamped before it is narrowed.
CFixedPoint CCombat::GetLossRatio(int losses, int cities)
{
	const std::int64_t divisor = std::int64_t{2000} * (std::max(cities, 0) + 1);
	const std::int64_t raw = static_cast<std::int64_t>(losses) * 1000000 / divisor;
	return std::max(CFixedPoint::FromRaw(static_cast<std::int32_t>(std::min<std::int64_t>(raw, INT32_MAX))), MIN_LOSS_RATIO);
}

// Each country is charged for the losses of its whole side, measured against its own manpower. The
// returned share is that of the first country listed, the one the report shows; it stays zero if
// that tag has no country.
CFixedPoint CCombat::AddWarExhaustion(const std::vector<CCountryTag>& countries, const CSubUnitTypeCounts& losses) const
{
	const std::int64_t lost = static_cast<std::int64_t>(losses.GetTotal()) * 1000;
	CFixedPoint first;
	for (size_t index = 0; index < countries.size(); ++index)
	{
		CCountry* country = countries[index].GetCountry();
		if (country == nullptr)
			continue;
		CFixedPoint manpower = GetKind() == KIND_NAVAL ? NAVAL_MANPOWER : country->GetMaxManpower();
		// Keeps the divisor at one or more, so a country without manpower causes no division by
		// zero.
		manpower = std::max(manpower, FIXED_1);
		// Both the count and the manpower are in thousandths, and the extra 1000 keeps the
		// quotient in thousandths too. 5000 lost against a manpower of 50 gives 5000000 * 1000 /
		// 50000, raw 100000 or 100.000. At sea, 20 lost against 10 gives 2.000.
		const std::int64_t ratio = lost * 1000 / manpower.GetRaw();
		const CFixedPoint share =
			NMilitary::WAR_EXHAUSTION_BASE_VALUE * CFixedPoint::FromRaw(static_cast<std::int32_t>(std::min<std::int64_t>(ratio, INT32_MAX)));
		country->AddWarExhaustion(share);
		if (index == 0)
			first = share;
	}
	return first;
}

// Changes the prestige of every country on one side and returns the change of the first one
// listed, for the report. The caller passes a negative value for the side that lost.
CFixedPoint CCombat::AddBattlePrestige(CFixedPoint value, int kind, bool attackers) const
{
	const std::vector<CCountryTag>& countries = attackers ? m_Attackers : m_Defenders;
	CFixedPoint first;
	for (size_t index = 0; index < countries.size(); ++index)
	{
		CCountry* country = countries[index].GetCountry();
		if (country == nullptr)
			continue;
		const int key = kind == KIND_NAVAL ? MODIFIER_PRESTIGE_FROM_NAVAL : MODIFIER_PRESTIGE_FROM_LAND;
		CFixedPoint factor = FIXED_1 + country->GetModifier().GetValue(key);
		// A loss is divided by the country's factor, so that a bonus softens it rather than
		// deepening it. With a bonus of a quarter, a gain of 4 becomes 5 and a loss of 4 becomes
		// 3.2.
		if (value < CFixedPoint())
			factor = FixedQuotient(FIXED_1, factor);
		// Applied after the inversion above, so the siege factor scales gains and losses in the
		// same way.
		if (kind == KIND_SIEGE)
			factor = factor * NSiege::SIEGE_PRESTIGE_FACTOR;
		const CFixedPoint change = value * factor;
		country->AddPrestige(change);
		if (IsRandomLogEnabled())
			CLog("combat", __LINE__, LOG_RANDOM) << "p " << change.ToFloat() << std::endl;
		if (index == 0)
			first = change;
	}
	return first;
}

// Must run while the units are still on their sides, because the starting strengths are counted
// from them. Score, commanders and the war's view of the winner are filled in later by EndBattle.
std::unique_ptr<CBattleResult> CCombat::MakeResult() const
{
	auto result = std::make_unique<CBattleResult>();
	result->SetName(GetCombatName());
	result->SetLocation(m_Location);
	result->SetDate(CGameState::GetInstance()->GetDate());
	result->GetAttackerCountries() = m_Attackers;
	result->GetDefenderCountries() = m_Defenders;
	CountSide(*m_AttackerSide, result->GetAttacker().GetLosses());
	CountSide(*m_DefenderSide, result->GetDefender().GetLosses());
	result->GetAttacker().SetCountry(GetMainAttacker());
	result->GetDefender().SetCountry(GetMainDefender());
	return result;
}

// Settles the battle once: later calls return at the m_Ended test. That matters because an overrun
// calls this before destroying the losers, and RemoveUnit calls it when the last unit of a side
// leaves. The units must still be in place on both sides.
void CCombat::EndBattle(bool attackerWon)
{
	CGameState* state = CGameState::GetInstance();
	if (!state->IsGameRunning() || m_Ended || IsCombatStatisticsRunning())
		return;
	// Set before the test for empty sides, so a battle that has nobody left on one side also
	// counts as ended, though it yields no record, gains or report.
	m_Ended = true;
	CMessageParameterList parameters;
	if (CCountry* player = state->GetPlayerTag().GetCountry())
		parameters.Assign(player->GetMessageParameters());
	if (m_AttackerSide == nullptr || m_AttackerSide->GetUnits().IsEmpty() || m_DefenderSide->GetUnits().IsEmpty())
		return;

	const CCountryTag mainAttacker = GetMainAttacker();
	const CCountryTag mainDefender = GetMainDefender();
	CWar* war = nullptr;
	if (CCountry* attacker = mainAttacker.GetCountry())
	{
		if (const CRelation* relation = attacker->GetRelation(mainDefender.GetIndex()))
			war = relation->GetWar();
	}
	// The reference outlives the move into the war: score and commanders are written through it
	// further down, so the war has to keep the same object alive. Without a war the record belongs
	// to this function and is gone when it returns.
	std::unique_ptr<CBattleResult> owned = MakeResult();
	CBattleResult& result = *owned;
	if (war != nullptr)
	{
		// The war stores the result from the view of its own attackers, who need not be the
		// attackers in this battle. If the war's defenders attack here and win, attackerWon is
		// true and the stored result is false.
		result.SetResult(VectorContains(war->GetAttackers(), mainAttacker) ? attackerWon : !attackerWon);
		war->AddBattle(std::move(owned));
	}

	// A side whose main opponent is the rebels gets no war exhaustion, whatever it lost.
	const CFixedPoint exhaustionA =
		mainDefender.IsRebel() ? CFixedPoint() : AddWarExhaustion(m_Attackers, result.GetAttacker().GetLosses());
	const CFixedPoint exhaustionD =
		mainAttacker.IsRebel() ? CFixedPoint() : AddWarExhaustion(m_Defenders, result.GetDefender().GetLosses());

	CFixedPoint gain = NMilitary::IDEAS_GAIN;
	if (GetKind() == KIND_NAVAL)
		gain = CFixedPoint::FromRaw(static_cast<std::int32_t>(gain.GetRaw() * NAVAL_IDEAS_FACTOR));
	CFixedPoint ideasA = LossRatio(result.GetAttacker().GetLosses(), mainAttacker) * gain;
	CFixedPoint ideasD = LossRatio(result.GetDefender().GetLosses(), mainDefender) * gain;
	// Taken before the loser's bonus, so that bonus does not move prestige. With ideas of 4 and 6
	// the base is 10 / 20 = 0.5; if the attackers win, the defenders' ideas rise to 9, while
	// prestige stays at plus 0.5 for the attackers and minus 0.5 for the defenders.
	const CFixedPoint base = (ideasA + ideasD) / CFixedPoint(20);
	(attackerWon ? ideasD : ideasA) = (attackerWon ? ideasD : ideasA) * LOSER_LEARNS;
	const CFixedPoint prestige = attackerWon ? base : base.Negate();

	CFixedPoint pointsA;
	CFixedPoint prestigeA;
	// Each side's branch looks at its opponent: against rebels the idea points are scaled by the
	// rebel factor and prestige is left at zero.
	if (mainDefender.IsRebel())
		pointsA = AddIdeaPoints(m_Attackers, NMilitary::REBEL_IDEAS_GAIN * ideasA);
	else
	{
		pointsA = AddIdeaPoints(m_Attackers, ideasA);
		prestigeA = AddBattlePrestige(prestige, GetKind(), true);
	}
	CFixedPoint pointsD;
	CFixedPoint prestigeD;
	if (mainAttacker.IsRebel())
		pointsD = AddIdeaPoints(m_Defenders, NMilitary::REBEL_IDEAS_GAIN * ideasD);
	else
	{
		pointsD = AddIdeaPoints(m_Defenders, ideasD);
		prestigeD = AddBattlePrestige(prestige.Negate(), GetKind(), false);
	}

	// The score has to exist before WeighLandScore multiplies it below.
	result.ComputeScore(GetKind() == KIND_NAVAL, attackerWon);
	// Absolute values are added because the two sides normally move in opposite directions: plus
	// 0.5 and minus 0.5 make 1.0 here, where a plain sum would leave the leaders no chance.
	const CFixedPoint moved = Abs(prestigeA) + Abs(prestigeD);
	m_AttackerSide->RollLeaderLevelUps(moved);
	m_DefenderSide->RollLeaderLevelUps(moved);

	const CCountryTag& player = state->GetPlayerTag();
	// A player who is not among the attackers is treated as a defender. For a player on neither
	// side the texts are built but not shown, as Report is then not called.
	const bool won = VectorContains(m_Attackers, player) ? attackerWon : !attackerWon;
	parameters.Add("RESULT", Localise(won ? "RESULT_WON" : "RESULT_LOSS"));
	parameters.Add("WINORLOSE", Localise(won ? "VICTORY" : "DEFEAT"));
	AddNumber(parameters, "A_IDEAPOINT", pointsA);
	AddNumber(parameters, "A_EXHAUSTION", exhaustionA);
	AddNumber(parameters, "A_PRESTIGE", prestigeA);
	AddNumber(parameters, "D_IDEAPOINT", pointsD);
	AddNumber(parameters, "D_EXHAUSTION", exhaustionD);
	AddNumber(parameters, "D_PRESTIGE", prestigeD);
	parameters.Add("NAME", GetCombatName());
	if (GetKind() == KIND_LAND)
		WeighLandScore(result, attackerWon);
	// The commanders must be in the record before Report, which copies them from there into the
	// message.
	SetCommander(result.GetAttacker(), *m_AttackerSide);
	SetCommander(result.GetDefender(), *m_DefenderSide);
	if (VectorContains(m_Attackers, player) || VectorContains(m_Defenders, player))
		Report(parameters, result);
}

// Raises the score when the losers fought over something dear to them. One loser's capital settles
// it at once, even if an earlier loser only had an objective here; a score of 10 becomes 40 for a
// capital, or 20 for an objective.
void CCombat::WeighLandScore(CBattleResult& result, bool attackerWon) const
{
	if (m_Location == nullptr)
		return;
	const std::vector<CCountryTag>& losers = attackerWon ? m_Defenders : m_Attackers;
	const int id = m_Location->GetId();
	bool objective = false;
	for (const CCountryTag& tag : losers)
	{
		const CCountry* country = tag.GetCountry();
		if (country == nullptr)
			continue;
		if (country->GetCapital() == id)
		{
			result.SetScore(result.GetScore() * CAPITAL_SCORE_FACTOR);
			return;
		}
		objective = objective || country->IsDominanceObjective(id);
	}
	if (objective)
		result.SetScore(result.GetScore() * OBJECTIVE_SCORE_FACTOR);
}

void CCombat::Report(CMessageParameterList& parameters, const CBattleResult& result) const
{
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	// The position entries below use "A_" for the player's own side and "D_" for the other,
	// whichever of them attacked. All the remaining entries use the same prefixes for the battle's
	// attacker and defender.
	const bool playerDefends = !VectorContains(m_Attackers, player);
	const CCombatSide& own = playerDefends ? *m_DefenderSide : *m_AttackerSide;
	const CCombatSide& other = playerDefends ? *m_AttackerSide : *m_DefenderSide;
	const bool naval = GetKind() == KIND_NAVAL;
	if (naval)
	{
		AddNumber(parameters, "A_POS", own.GetPosition());
		AddNumber(parameters, "A_POS_CAP", PositionCap(own));
		AddNumber(parameters, "D_POS", other.GetPosition());
		AddNumber(parameters, "D_POS_CAP", PositionCap(other));
	}
	// The factors speak of the battle's attacker and defender, as the gains do; the popup routes both by the
	// side its receiver fought on.
	AddFactorEntries(parameters, *m_AttackerSide, *m_DefenderSide);
	if (!naval)
		AddEventLines(parameters, result);
	// Has to come before the message is built, since the popup rebuilds the record from these
	// parameters with ReadBattleReport.
	AddBattleReportParameters(parameters, result);
	CMessageHandler* messages = CMessageHandler::GetInstance();
	const CMessageType* type = messages->GetMessageType(naval ? "NAVALBATTLEOVER" : "LANDBATTLEOVER");
	messages->DisplayMessage(CMessageValue(type, parameters, player, 0, m_Location, CCountryTag(), 0, std::string()));
}

void CCombat::AddFactorEntries(CMessageParameterList& parameters, const CCombatSide& attacker, const CCombatSide& defender) const
{
	const bool naval = GetKind() == KIND_NAVAL;
	// On equal prowess this is false, so the defender is given the icon of the weaker side.
	const bool attackerWeaker = attacker.GetProwess() < defender.GetProwess();
	for (const CCombatSide* side : {&attacker, &defender})
	{
		const bool first = side == &attacker;
		// The position in this list is the index into FACTOR_ICONS and is also sent as "MOD_IDX".
		// The first three are percentages, while prowess is a plain whole number. Fleets have no
		// frontage entry, as its zero is skipped below.
		const int entries[] = {Percentage(side->GetSupportFactor()), Percentage(side->GetSupplyFactor()),
			naval ? 0 : Percentage(side->GetFrontageFactor()), side->GetProwess().ToInt()};
		const std::string prefix = first ? "A_" : "D_";
		for (int index = 0; index < 4; ++index)
		{
			if (entries[index] == 0)
				continue;
			int icon = FACTOR_ICONS[index];
			if (index == 3 && (first ? attackerWeaker : !attackerWeaker))
				icon = WEAKER_PROWESS_ICON;
			// The three keys repeat for each factor and are appended together, so a reader can
			// match them by order: the second icon belongs to the second index and the second
			// value.
			AddSecondNumber(parameters, prefix + "MOD_ICON", icon);
			AddSecondNumber(parameters, prefix + "MOD_IDX", index);
			AddSecondNumber(parameters, prefix + "MOD_VALUE", entries[index]);
		}
	}
}

void CCombat::AddEventLines(CMessageParameterList& parameters, const CBattleResult& result) const
{
	std::vector<CCombatSide::SEventLogEntry> events;
	const auto& attackerLog = m_AttackerSide->GetEventLog();
	const auto& defenderLog = m_DefenderSide->GetEventLog();
	// Merging relies on both logs already being in date order. For equal dates the attackers'
	// entry comes first.
	std::merge(attackerLog.begin(), attackerLog.end(), defenderLog.begin(), defenderLog.end(), std::back_inserter(events),
		[](const CCombatSide::SEventLogEntry& a, const CCombatSide::SEventLogEntry& b) { return a.date < b.date; });
	CDate shown = CDate::InitNull();
	bool any = false;
	for (const CCombatSide::SEventLogEntry& entry : events)
	{
		const CDate date(entry.date);
		// An event without a text for its leader (a flank without a commander) leaves no line of its own.
		const std::string text = entry.event != nullptr ? entry.event->GetMessage(entry.leader, entry.flank, date) : "";
		if (text.empty())
			continue;
		// A heading is written only when time has moved on, and names the day only when that
		// changed. Two events in one hour share a heading, and a third two hours later on the same
		// day gets one with the hour alone.
		if (shown < date)
		{
			std::string header = "\xA7Y";
			if (date.GetDay() != shown.GetDay() || date.GetMonth() != shown.GetMonth() || date.GetYear() != shown.GetYear())
				header += DateToDayMonthText(date) + ": ";
			header += Localise("HOUR") + std::to_string(date.GetHourOfDay());
			parameters.Add("EVENT_DATE", header);
			shown = date;
		}
		parameters.Add("EVENT_TEXT", text);
		any = true;
	}
	// Below this point no event produced a text, so the report gets a single line instead: the
	// overrun if there was one, else a remark that the battle was dull.
	if (any)
		return;
	const CDate& date = result.GetDate();
	parameters.Add("EVENT_DATE", "\xA7Y" + DateToDayMonthText(date) + ": " + Localise("HOUR") + std::to_string(date.GetHourOfDay()));
	const CCombatSide* overrun = m_AttackerSide->IsOverrun() ? m_AttackerSide.get() : m_DefenderSide->IsOverrun() ? m_DefenderSide.get() : nullptr;
	if (overrun == nullptr)
	{
		parameters.Add("EVENT_TEXT", Localise("COMBAT_WAS_DULL_EVENT_TEXT"));
		return;
	}
	// The overrun side is the beaten one, so the main country of the opposite side is the victor.
	const CCountryTag beaten = overrun == m_AttackerSide.get() ? GetMainAttacker() : GetMainDefender();
	const CCountryTag victor = overrun == m_AttackerSide.get() ? GetMainDefender() : GetMainAttacker();
	std::string text = Localise1("OVERRUN_EVENT_TEXT", "COUNTRY", beaten.GetName()) + " ";
	const CLeader* commander = overrun->GetCommander();
	if (commander != nullptr && commander->IsReal())
		text += Localise1("OVERRUN_LEADER_EVENT_TEXT", "LEADER", commander->GetName());
	else
		text += Localise2("OVERRUN_NO_LEADER_EVENT_TEXT", "NATIONALITY", victor.GetAdjective(), "NATIONALITY2", beaten.GetAdjective());
	parameters.Add("EVENT_TEXT", text);
}

void CCombatSide::RollLeaderLevelUps(CFixedPoint prestige)
{
	// Clamped to the range 0 to 1, so a large swing of prestige cannot give more than certainty.
	const CFixedPoint chance = std::clamp(NMilitary::PRESTIGE_LEADER_LEVEL_UP_CHANCE * prestige, CFixedPoint(), FIXED_1);
	// Starting from the placeholder gives the comparison something to measure against from the
	// first unit on. If no leader commands more, the placeholder remains and gains nothing.
	CLeader* best = CLeader::GetNoLeader();
	for (const CUnit* unit : m_Units)
	{
		CLeader* leader = unit->GetLeader();
		if (leader != nullptr && leader->CommandsMoreThan(*best))
			best = leader;
	}
	if (best->IsReal())
		best->GainExperience(chance);
	for (CCombatFlank& flank : m_Flanks)
	{
		CLeader* leader = flank.ResolveLeader();
		// The leader chosen above may also lead a flank; the comparison keeps him from gaining a
		// second time for it.
		if (leader != nullptr && leader->IsReal() && leader != best)
			leader->GainExperience(chance);
	}
}

// Takes each unit off this side and decides its fate: it stays, it marches away, or it is removed
// from the game. The destination is chosen while the unit is still tied to the combat; the ties
// are cut next, and only then is the move ordered.
void CCombatSide::RetreatAll()
{
	CGameState* state = CGameState::GetInstance();
	CProvince* location = m_Combat->GetLocation();
	// The units are copied first because RemoveUnit changes m_Units while the loop runs.
	std::vector<CUnit*> units;
	for (CUnit* unit : m_Units)
		units.push_back(unit);
	for (CUnit* unit : units)
	{
		CProvince* destination = nullptr;
		CArmy* army = unit->AsArmy();
		if (!m_Combat->IsAssault())
		{
			const CCountry* controller = location != nullptr ? location->GetController().GetCountry() : nullptr;
			// A defending army may shelter in the fortress when the province has one and its
			// controller grants the army's country access. Its destination is then the province
			// itself, which later means it stays.
			if (!m_IsAttacker && army != nullptr && location != nullptr && location->GetFortLevel() > 0 && controller != nullptr &&
				controller->HasAccessTo(unit->GetCountry(), true))
			{
				destination = location;
				army->SetHidden(true);
			}
			else
				destination = unit->FindRetreatProvince(true);
		}
		else if (m_IsAttacker)
			destination = location;
		else if (army != nullptr && !army->IsHidden() && !army->IsGarrison())
			destination = unit->FindRetreatProvince(true);

		// Only a tie to this very combat is cut, since the unit may be linked to a different
		// battle or siege.
		if (unit->GetCombat() == m_Combat)
			unit->ClearCombat();
		else if (unit->GetSiege() == m_Combat)
			unit->ClearSiege();
		if (CNavy* navy = unit->AsNavy())
		{
			for (CArmy* carried : navy->GetArmies())
			{
				// Armies aboard lose their own movement when the fleet carrying them has to leave.
				if (carried->IsMoving())
					carried->StopMovement();
			}
		}
		RemoveUnit(unit);
		// A unit that is no longer in the province of the combat needs no retreat; being released
		// from the side is enough.
		if (unit->GetLocation() != location)
			continue;
		// Who holds the field or shelters in its fortress stays where it stands.
		if (destination == location && destination != nullptr)
			continue;
		// With nowhere to go the unit is lost, and rebels are lost even if a way out was found.
		// After a lost assault this also takes the garrison and hidden armies, for which no
		// destination was sought.
		if (destination == nullptr || unit->GetCountry().IsRebel())
		{
			state->RemoveUnit(unit);
			continue;
		}
		CMoveOrderCommand order(*unit, {destination->GetId()}, true, false, true);
		// A route that the move order refuses counts as no route at all, so the unit is removed.
		if (!order.IsValid())
		{
			state->RemoveUnit(unit);
			continue;
		}
		order.Execute();
		// From here on CCancelMovementCommand refuses to halt the unit, unless it is a hidden
		// army.
		unit->SetRetreating(true);
	}
}
