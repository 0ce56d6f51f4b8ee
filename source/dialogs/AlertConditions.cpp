// The fifteen tests of the alert row, their texts and the clicks that step through what they list.
#include "dialogs/AlertManager.h"

#include <algorithm>

#include "application/Idler.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "country/IdeaGroup.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/Relation.h"
#include "effects/Decision.h"
#include "effects/DecisionDatabase.h"
#include "dialogs/ViewContext.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Area.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"
#include "rules/RebelTypeDatabase.h"
#include "script/ValueText.h"

namespace
{
// Both thresholds are exclusive: a risk of exactly 20 or a progress of exactly 0.9 raises no
// alert.
const CFixedPoint ALERT_REVOLT_THRESHOLD(20);
const CFixedPoint ALERT_VICTORY_THRESHOLD = CFixedPoint::FromRaw(900);
// Each text that opens a colour closes it with ALERT_COLOUR_END. A hex escape swallows every hex
// digit after it, so a code with a letter from A to F would need its literal split in two.
const char* const ALERT_COLOUR_RED = "\xA7R";
const char* const ALERT_COLOUR_GREEN = "\xA7G";
const char* const ALERT_COLOUR_END = "\xA7!";

// Index 0 counts as no country, as does an index outside the list, so callers can pass a stored
// index without checking it first.
const CCountry* AlertCountryAt(int index)
{
	const auto& countries = CGameState::GetInstance()->GetCountries();
	return index > 0 && index < static_cast<int>(countries.size()) ? countries[index] : nullptr;
}

// A relation's other country when it is a real one.
const CCountry* AlertOther(const CRelation& relation)
{
	const CCountry* other = AlertCountryAt(relation.GetOtherIndex());
	return other != nullptr && other->GetTag().IsValid() ? other : nullptr;
}

std::string AlertProvinceList(const std::vector<CProvince*>& provinces)
{
	std::string text;
	for (const CProvince* province : provinces)
		text += province->GetName() + "\n";
	return text;
}

// Replaces the cache only when the fresh list differs, so an unchanged situation keeps its storage.
template<class T>
void AlertKeep(std::vector<T>& cache, std::vector<T>&& fresh)
{
	if (cache != fresh)
		cache = std::move(fresh);
}

// Units without sub-units are left out. A hidden army in a siege is left out as well, while a unit
// that is not an army needs only a supply value of 0.
bool AlertIsOutOfSupply(const CUnit& unit)
{
	if (unit.GetSupplyValue() != 0 || unit.GetSubUnits().empty())
		return false;
	const auto* army = dynamic_cast<const CArmy*>(&unit);
	return army == nullptr || !(army->IsHidden() && army->IsInSiege());
}

// Tells whether the unit could use an idle leader of the given kind. A navy needs one when its
// leader is not a real one. An army needs one when a flank with men in it has the shared "no
// leader" object, or when the reserves have it, whatever their size.
bool AlertLacksLeader(const CUnit& unit, bool admiral)
{
	if (unit.IsGarrison())
		return false;
	if (admiral)
		return unit.IsNavy() && !unit.GetLeader()->IsReal();
	if (!unit.IsArmy())
		return false;
	const CLeader* none = CLeader::GetNoLeader();
	for (const int flank : {CUnit::FLANK_LEFT, CUnit::FLANK_CENTRE, CUnit::FLANK_RIGHT})
	{
		if (unit.GetFlankSize(flank) > 0 && unit.GetFlankLeader(flank) == none)
			return true;
	}
	return unit.GetFlankLeader(CUnit::FLANK_RESERVES) == none;
}

// Names the land and naval dominant countries that stand in this country's way. A title nobody
// holds, or that the country holds itself, gives no line. The prefix goes before each line, so the
// caller decides how the lines are set apart.
std::string AlertDominanceLines(const CCountry& country, const char* prefix)
{
	std::string text;
	const CGameState& state = *CGameState::GetInstance();
	const std::pair<const CCountryTag*, const char*> dominants[] = {
		{&state.GetLandDominantTag(), "AM_OCV_NOTLANDDOMINANT"}, {&state.GetNavalDominantTag(), "AM_OCV_NOTNAVALDOMINANT"}};
	for (const auto& [tag, key] : dominants)
	{
		if (tag->IsValid() && !(*tag == country.GetTag()))
			text += prefix + Localise2(key, "COUNTRY", country.GetName(), "DOMINATOR", tag->GetName());
	}
	return text;
}
}

// The date is written whenever the balance is below the threshold, even if the answer is then
// false. A treasury of 50 losing 20 a month lasts 50 / 20 = 2 whole months: from October that is
// December and true, from November it is January and false. The division relies on a negative
// balance, so DEFICIT_THRESHOLD must not be above 0.
bool CAlertManager::RunsDryThisYear(float monthlyBalance, float treasury, const CDate& today, CDate& emptyDate)
{
	if (!(monthlyBalance < DEFICIT_THRESHOLD))
		return false;
	emptyDate = today;
	emptyDate.AddMonths(static_cast<int>(treasury / -monthlyBalance));
	return emptyDate.GetYear() == today.GetYear();
}

bool CAlertManager::IsRevoltRiskListed(CFixedPoint risk)
{
	return risk > ALERT_REVOLT_THRESHOLD;
}

bool CAlertManager::IsNearVictory(CFixedPoint progress)
{
	return progress > ALERT_VICTORY_THRESHOLD;
}

bool CAlertManager::HasIdeaPointsToSpend(CFixedPoint points)
{
	// Integer division drops the fraction, so 2.9 points count as 2.
	return points.GetRaw() / 1000 >= IDEA_POINTS_NEEDED;
}

// The count may exceed the number of lines, as callers stop collecting names at the cap but go on
// counting. With a cap of 10 and a count of 13, ten lines are followed by "... +3".
std::string CAlertManager::MakeCappedList(const std::vector<std::string>& lines, int count)
{
	std::string text;
	for (std::size_t i = 0; i < lines.size() && i < MAX_LIST_LINES; ++i)
		text += lines[i] + "\n";
	if (count > MAX_LIST_LINES)
		text += "... +" + std::to_string(count - MAX_LIST_LINES);
	return text;
}

std::string CAlertManager::MakeLeaderList(const std::vector<std::string>& generals, int generalCount,
	const std::vector<std::string>& admirals, int admiralCount)
{
	// Generals first claim up to half of the lines, admirals take what they need of the rest, and
	// generals then get back whatever is left over. With a cap of 10, 8 generals and 3 admirals
	// give 5, then 3, then 7 generals and "... +1"; 8 and 9 give 5 of each. Each name list must
	// hold at least as many names as its share.
	const int firstGenerals = std::min(generalCount, MAX_LIST_LINES / 2);
	const int a = std::min(admiralCount, MAX_LIST_LINES - firstGenerals);
	const int g = std::min(generalCount, MAX_LIST_LINES - a);
	std::string text;
	if (generalCount > 0)
	{
		text += "\n" + Localise("GENERALS_ALERT") + "\n";
		for (int i = 0; i < g; ++i)
			text += generals[i] + "\n";
		if (generalCount > g)
			text += "... +" + std::to_string(generalCount - g) + "\n";
	}
	if (a > 0)
	{
		text += "\n" + Localise("ADMIRALS_ALERT") + "\n";
		for (int i = 0; i < a; ++i)
			text += admirals[i] + "\n";
		if (admiralCount > a)
			text += "... +" + std::to_string(admiralCount - a);
	}
	return text;
}

std::string CAlertManager::MakeSupplyRun(const std::string& header, const std::vector<std::string>& unitLines)
{
	const int count = static_cast<int>(unitLines.size());
	// One unit too many is still listed, because the line that counts it would take the same room.
	// With SUPPLY_RUN_LINES at 5, 6 units give 6 lines, and 7 give 5 lines and a count of 2.
	const int listed = count == SUPPLY_RUN_LINES + 1 ? count : std::min(count, SUPPLY_RUN_LINES);
	std::string text = header + "\n";
	for (int i = 0; i < listed; ++i)
		text += unitLines[i] + "\n";
	if (count > SUPPLY_RUN_LINES + 1)
		text += Localise1("OUT_OF_SUPPLY_UNIT_COUNT", "COUNT", std::to_string(count - SUPPLY_RUN_LINES)) + "\n";
	return text;
}

// Lists, once each and in the order of the units, the foreign provinces where the country's armies
// stand without a right to be there.
std::vector<CProvince*> CAlertManager::FindTroopsAbroad(const CCountry& country)
{
	std::vector<CProvince*> provinces;
	for (const CUnit* unit : country.GetUnits())
	{
		CProvince* location = unit->GetLocation();
		if (!unit->IsArmy() || location == nullptr)
			continue;
		const CCountryTag& owner = location->GetOwner();
		const CRelation* relation = country.GetRelation(owner.GetIndex());
		// War, a shared coalition, granted access and a vassal tie in either direction all excuse
		// the presence. Unowned provinces and anything involving rebels are passed over, and so is
		// an owner the country has no relation with.
		if (!owner.IsValid() || owner == country.GetTag() || country.IsAtWarWith(owner) || owner.IsRebel() ||
			country.GetTag().IsRebel() || country.IsInCoalitionWith(owner) || relation == nullptr || relation->HasAccess() ||
			relation->IsVassal() || relation->IsOverlord())
			continue;
		if (std::find(provinces.begin(), provinces.end(), location) == provinces.end())
			provinces.push_back(location);
	}
	return provinces;
}

// Runs every test and switches each alert by its fixed index. The tests also store the lists and
// numbers that the tooltips and clicks use afterwards, so this has to run before those are asked
// for. The indexes must match the order of m_Alerts.
void CAlertManager::Evaluate(const CCountry& country)
{
	SetShown(0, TestDeficit(country));
	SetShown(1, TestWar(country));
	SetShown(2, TestTruces(country));
	AlertKeep(m_TroopsAbroad, FindTroopsAbroad(country));
	SetShown(3, !m_TroopsAbroad.empty());
	SetShown(4, TestRevoltRisk(country));
	SetShown(5, TestDecisions(country));
	SetShown(6, TestBlockade(country));
	SetShown(7, TestLeaders(country));
	SetShown(8, TestOtherVictory(country));
	SetShown(9, TestOwnVictory(country));
	SetShown(10, TestIdeas(country));
	// This search goes through m_Country rather than the argument, so both must be the same
	// country here.
	SetShown(11, !FindUnitsOutOfSupply().empty());
	// Sets alerts 12 and 13 itself, since both depend on one list.
	TestMissingCores(country);
	const CCountryTag target = CCoalition::FindCoalitionTarget(country);
	m_CoalitionTarget = target.GetIndex();
	SetShown(14, target.IsValid());
}

bool CAlertManager::TestDeficit(const CCountry& country)
{
	// Raw values are thousandths. The balance and the date stay in members for DeficitTooltip.
	m_MonthlyBalance = static_cast<float>(country.GetMonthlyBalance().GetRaw()) / 1000.0f;
	const float treasury = static_cast<float>(country.GetTreasury().GetRaw()) / 1000.0f;
	return RunsDryThisYear(m_MonthlyBalance, treasury, CGameState::GetInstance()->GetDate(), m_TreasuryEmpty);
}

// The war state alone decides whether the alert shows. The list of enemies is kept for the tooltip
// and for GoToEnemyCapital, and holds country indexes rather than pointers.
bool CAlertManager::TestWar(const CCountry& country)
{
	if (!country.IsAtWar())
		return false;
	std::vector<int> enemies;
	for (const CRelation& relation : country.GetRelations())
	{
		if (AlertOther(relation) != nullptr && relation.GetWar() != nullptr)
			enemies.push_back(relation.GetOtherIndex());
	}
	AlertKeep(m_Enemies, std::move(enemies));
	return true;
}

bool CAlertManager::TestTruces(const CCountry& country)
{
	std::vector<int> partners;
	for (const CRelation& relation : country.GetRelations())
	{
		const CCountry* other = AlertOther(relation);
		// A partner without provinces is left out, so a truce with a country that has lost all its
		// land raises no alert.
		if (other != nullptr && relation.HasTruce() && !other->GetOwnedProvinces().empty())
			partners.push_back(relation.GetOtherIndex());
	}
	AlertKeep(m_TrucePartners, std::move(partners));
	return !m_TrucePartners.empty();
}

bool CAlertManager::TestRevoltRisk(const CCountry& country)
{
	std::vector<CProvince*> provinces;
	for (const int id : country.GetControlledProvinces())
	{
		CProvince* province = CGameState::GetInstance()->FindProvince(id);
		// A high risk is not enough: a province that no rebel type fits at present is not listed.
		if (province != nullptr && IsRevoltRiskListed(province->GetRevoltRisk()) &&
			CRebelTypeDatabase::GetInstance()->PickRebelType(*province) != nullptr)
			provinces.push_back(province);
	}
	// The lowest risk comes first and the highest last; provinces of equal risk keep the order of
	// the controlled list.
	std::stable_sort(provinces.begin(), provinces.end(),
		[](const CProvince* a, const CProvince* b) { return a->GetRevoltRisk() < b->GetRevoltRisk(); });
	AlertKeep(m_RevoltProvinces, std::move(provinces));
	return !m_RevoltProvinces.empty();
}

bool CAlertManager::TestDecisions(const CCountry& country)
{
	CScriptScope scope;
	scope.SetCountry(country.GetTag());
	std::vector<std::string> titles;
	for (const auto& decision : CDecisionDatabase::GetInstance()->GetCountryDecisions())
	{
		// Only decisions that the country could take right now are listed, so both conditions must
		// hold. The finished titles are cached, which means a changed title also refreshes the
		// list.
		if (decision->IsPotential(scope) && decision->IsAllowed(scope))
			titles.push_back(decision->GetTitle(scope));
	}
	AlertKeep(m_Decisions, std::move(titles));
	return !m_Decisions.empty();
}

// Collects the blockaded provinces and counts the ports in the same walk. The two are independent:
// the count covers controlled provinces that have an owner and a harbour, blockaded or not, and
// gives the tooltip its total.
bool CAlertManager::TestBlockade(const CCountry& country)
{
	m_PortCount = 0;
	std::vector<CProvince*> provinces;
	for (const int id : country.GetControlledProvinces())
	{
		CProvince* province = CGameState::GetInstance()->FindProvince(id);
		if (province == nullptr)
			continue;
		if (province->IsBlockaded())
			provinces.push_back(province);
		if (province->GetOwner().IsValid() && province->GetHarborLevel() > 0)
			++m_PortCount;
	}
	AlertKeep(m_Blockaded, std::move(provinces));
	return !m_Blockaded.empty();
}

// Lists enabled leaders who have no unit. Names are collected only up to the cap while the counts
// run on, so the heading and the "... +" remainder stay exact. The texts are written into the
// alert at once, as the names are not kept for a later tooltip.
bool CAlertManager::TestLeaders(const CCountry& country)
{
	std::vector<std::string> generals;
	std::vector<std::string> admirals;
	int generalCount = 0;
	int admiralCount = 0;
	for (const CLeader* leader : country.GetLeaders())
	{
		if (!leader->IsEnabled() || leader->GetUnit() != nullptr)
			continue;
		std::vector<std::string>& names = leader->IsGeneral() ? generals : admirals;
		(leader->IsGeneral() ? generalCount : admiralCount) += 1;
		if (names.size() < MAX_LIST_LINES)
			names.push_back(leader->GetName());
	}
	if (generalCount + admiralCount == 0)
		return false;
	CAlertEntry& alert = m_Alerts[7];
	alert.m_Tooltip.text = Localise1Key(alert.m_Name + "_instant", "NUMBER", std::to_string(generalCount + admiralCount));
	SetDescription(7, "LIST", MakeLeaderList(generals, generalCount, admirals, admiralCount));
	return true;
}

bool CAlertManager::TestOtherVictory(const CCountry& country)
{
	std::string lines;
	int count = 0;
	for (const CCountry* other : CGameState::GetInstance()->GetCountries())
	{
		// The list of countries can have empty slots, and the country's own progress belongs to
		// alert 9.
		if (other == nullptr || other == &country || !IsNearVictory(other->GetOverallDominance()))
			continue;
		++count;
		// The raw value is in thousandths, so dividing by 10 gives whole percent: 957 shows as
		// 95%.
		lines += other->GetName() + " " + ALERT_COLOUR_RED + std::to_string(other->GetOverallDominance().GetRaw() / 10) + "%" +
			ALERT_COLOUR_END + "\n";
	}
	if (count == 0)
		return false;
	SetDescription(8, "LIST", lines + AlertDominanceLines(country, ""));
	return true;
}

bool CAlertManager::TestOwnVictory(const CCountry& country)
{
	if (!IsNearVictory(country.GetOverallDominance()))
		return false;
	const std::string progress =
		ALERT_COLOUR_GREEN + std::to_string(country.GetOverallDominance().GetRaw() / 10) + "%" + ALERT_COLOUR_END;
	CAlertEntry& alert = m_Alerts[9];
	// The line break as prefix puts every dominance line below the text before it.
	alert.m_Tooltip.description = Localise2(("alert_ourcountry_victory_delayed"), "PROGRESS", progress, "LIST",
		AlertDominanceLines(country, "\n"));
	return true;
}

bool CAlertManager::TestIdeas(const CCountry& country)
{
	if (!HasIdeaPointsToSpend(country.GetIdeaPoints()))
		return false;
	std::vector<std::string> lines;
	int count = 0;
	for (const CIdeaGroup* group : IdeaDatabase::GetInstance()->GetIdeaGroups())
	{
		if (!group->IsAllowed(country.GetTag()))
			continue;
		for (const CIdea* idea : group->GetIdeas())
		{
			// An idea is open when the one before it is owned. The first of a chain has no
			// predecessor, or one that is not real, and needs nothing.
			const CIdea* preceding = idea->GetPrecedingIdea();
			if (!idea->IsReal() || country.HasIdea(*idea) ||
				(preceding != nullptr && preceding->IsReal() && !country.HasIdea(*preceding)))
				continue;
			// Counted before the cap is looked at, so MakeCappedList can tell how many were left
			// out.
			++count;
			if (lines.size() < MAX_LIST_LINES)
				lines.push_back(LocaliseKey(idea->GetName()) + " (" + ALERT_COLOUR_GREEN + std::to_string(IDEA_POINTS_NEEDED) +
					ALERT_COLOUR_END + ")");
		}
	}
	if (count == 0)
		return false;
	SetDescription(10, "LIST", MakeCappedList(lines, count));
	return true;
}

void CAlertManager::TestMissingCores(const CCountry& country)
{
	const CGameState& state = *CGameState::GetInstance();
	const bool naval = state.GetNavalDominantTag() == country.GetTag();
	const bool land = state.GetLandDominantTag() == country.GetTag();
	// The list is refreshed only while the country dominates at sea or on land. It may be old
	// otherwise, but both alerts below are then off.
	if (naval || land)
	{
		std::vector<CProvince*> missing;
		for (const int id : country.GetCoreProvinces())
		{
			CProvince* province = CGameState::GetInstance()->FindProvince(id);
			// A core counts as missing by its controller, so a province the country owns but that
			// is occupied by another is listed too.
			if (province != nullptr && !(province->GetController() == country.GetTag()))
				missing.push_back(province);
		}
		AlertKeep(m_MissingCores, std::move(missing));
	}
	SetShown(12, naval && !m_MissingCores.empty());
	SetShown(13, land && !m_MissingCores.empty());
}

// Searches afresh on each call, so the tooltip shows the units as they are when it is opened and
// not as they were at the last evaluation. Gives an empty list without a country.
std::vector<CUnit*> CAlertManager::FindUnitsOutOfSupply() const
{
	std::vector<CUnit*> units;
	if (m_Country == nullptr)
		return units;
	for (CUnit* unit : m_Country->GetUnits())
	{
		if (AlertIsOutOfSupply(*unit))
			units.push_back(unit);
	}
	return units;
}

// Writes the description into the stored alert, for tests that finish their text during the
// evaluation. Described is the counterpart that leaves the alert as it is and returns a changed
// copy.
void CAlertManager::SetDescription(int index, const std::string& name, const std::string& value)
{
	CAlertEntry& alert = m_Alerts[index];
	alert.m_Tooltip.description = Localise1Key(alert.m_Name + "_delayed", name, value);
}

CTooltipInfo CAlertManager::Described(int index, const std::string& name, const std::string& value) const
{
	CTooltipInfo tooltip = m_Alerts[index].m_Tooltip;
	tooltip.description = Localise1Key(m_Alerts[index].m_Name + "_delayed", name, value);
	return tooltip;
}

CTooltipInfo CAlertManager::DeficitTooltip() const
{
	char balance[32];
	// The balance is negative when this alert shows, so the sign is turned to print a loss of
	// 12.34 as "12.3".
	std::snprintf(balance, sizeof(balance), "%.1f", -m_MonthlyBalance);
	return Described(0, "BALANCE", balance + Localise1("DEFICIT_WHEN", "WHEN", DateToLongText(m_TreasuryEmpty)));
}

CTooltipInfo CAlertManager::WarTooltip() const
{
	std::string list;
	for (const int index : m_Enemies)
	{
		if (const CCountry* enemy = AlertCountryAt(index))
			list += enemy->GetName() + "\n";
	}
	return Described(1, "LIST", list);
}

CTooltipInfo CAlertManager::TruceTooltip() const
{
	std::string list;
	for (const int index : m_TrucePartners)
	{
		const CCountry* partner = AlertCountryAt(index);
		// Only the partner's index is stored; the end of the truce is read from the relation now,
		// and a partner whose relation is not found is skipped.
		const CRelation* relation = m_Country != nullptr ? m_Country->GetRelation(index) : nullptr;
		if (partner != nullptr && relation != nullptr)
			list += partner->GetName() + " (" + partner->GetTag().GetText() + ") " +
				Localise1("EXPIRES_ON", "DATE", DateToLongText(relation->GetTruceEnd())) + "\n";
	}
	return Described(2, "LIST", list);
}

CTooltipInfo CAlertManager::TroopsTooltip() const
{
	return Described(3, "LIST", AlertProvinceList(m_TroopsAbroad));
}

CTooltipInfo CAlertManager::RevoltTooltip() const
{
	return Described(4, "LIST", AlertProvinceList(m_RevoltProvinces));
}

CTooltipInfo CAlertManager::DecisionsTooltip() const
{
	std::string list;
	for (const std::string& title : m_Decisions)
		list += title + "\n";
	return Described(5, "LIST", list);
}

CTooltipInfo CAlertManager::BlockadeTooltip() const
{
	CTooltipInfo tooltip = m_Alerts[6].m_Tooltip;
	tooltip.description = Localise3("alert_blockade_delayed", "NUMBER", std::to_string(m_Blockaded.size()), "LIST",
		AlertProvinceList(m_Blockaded), "TOTAL", std::to_string(m_PortCount));
	return tooltip;
}

// Groups the units by area and writes one block for each. Sorting by area key brings the units of
// an area together, and the loop then cuts the sorted list into runs of equal keys.
CTooltipInfo CAlertManager::SupplyTooltip() const
{
	std::vector<CUnit*> units = FindUnitsOutOfSupply();
	// An area is known by the id of its first province. A unit without a location or area gets -1,
	// so such units sort to the front and share the sea heading.
	const auto areaKey = [](const CUnit* unit) {
		const CArea* area = unit->GetLocation() != nullptr ? unit->GetLocation()->GetArea() : nullptr;
		return area == nullptr || area->GetProvinces().empty() ? -1 : area->GetProvinces().front()->GetId();
	};
	std::stable_sort(units.begin(), units.end(), [&](const CUnit* a, const CUnit* b) { return areaKey(a) < areaKey(b); });
	std::string text;
	for (std::size_t start = 0; start < units.size();)
	{
		std::size_t end = start;
		std::vector<std::string> lines;
		// The first unit always matches itself, so each run holds at least one unit and the outer
		// loop moves on.
		for (; end < units.size() && areaKey(units[end]) == areaKey(units[start]); ++end)
		{
			const CProvince* location = units[end]->GetLocation();
			lines.push_back(Localise2("OUT_OF_SUPPLY_UNIT", "UNIT", units[end]->GetName(), "LOCATION",
				location != nullptr ? location->GetName() : std::string()));
		}
		const CArea* area = units[start]->GetLocation() != nullptr ? units[start]->GetLocation()->GetArea() : nullptr;
		std::string header = Localise("OUT_OF_SUPPLY_SEA");
		if (areaKey(units[start]) >= 0)
		{
			// A key of 0 or more means the area exists and has provinces, so it is used without a
			// test. Multiplying comes before dividing: a supply of 30 with a capacity of 40 gives
			// 3000 / 40 = 75. A capacity below 1 shows 0 instead of dividing by zero.
			const int percent = area->GetCapacity() < 1 ? 0 : area->GetSupply() * 100 / area->GetCapacity();
			header = Localise2("OUT_OF_SUPPLY_AREA", "CITY", area->GetProvinces().front()->GetName(), "CURRENT",
				FormatPercentColoured(CFixedPoint(percent) / CFixedPoint(100), 0, true));
		}
		text += MakeSupplyRun(header, lines);
		start = end;
	}
	CTooltipInfo tooltip;
	tooltip.text = Localise("OUT_OF_SUPPLY_INSTANT");
	tooltip.description = text;
	return tooltip;
}

CTooltipInfo CAlertManager::NavalCoresTooltip() const
{
	return Described(12, "LIST", AlertProvinceList(m_MissingCores));
}

CTooltipInfo CAlertManager::LandCoresTooltip() const
{
	return Described(13, "LIST", AlertProvinceList(m_MissingCores));
}

CTooltipInfo CAlertManager::CoalitionTooltip() const
{
	const CCountry* target = AlertCountryAt(m_CoalitionTarget);
	const bool atWar = std::find(m_Enemies.begin(), m_Enemies.end(), m_CoalitionTarget) != m_Enemies.end();
	CTooltipInfo tooltip = m_Alerts[14].m_Tooltip;
	// A target index that no longer leads to a country leaves the name empty.
	tooltip.description = Localise2("alert_create_coalition_delayed", "ENEMY", target != nullptr ? target->GetName() : std::string(),
		"CONDITION", Localise(atWar ? "COALITION_CREATE_CONDITION_WAR" : "COALITION_CREATE_CONDITION_DOMINANT"));
	return tooltip;
}

// Steps through the enemies' capitals, one for each click. The owner of the province now shown
// marks the current place in the list, so no position has to be stored between clicks.
void CAlertManager::GoToEnemyCapital()
{
	const CProvince* shown = GetShownProvince();
	const int current = shown != nullptr ? shown->GetOwner().GetIndex() : 0;
	std::vector<const CCountry*> enemies;
	for (const int index : m_Enemies)
		enemies.push_back(AlertCountryAt(index));
	const CCountry* enemy = PreviousOf(enemies, AlertCountryAt(current));
	CProvince* capital = enemy != nullptr && enemy->GetTag().IsValid() ? CGameState::GetInstance()->FindProvince(enemy->GetCapital()) : nullptr;
	// Nothing is deselected until a capital has been found, so a click without a result leaves the
	// selection alone.
	if (capital == nullptr)
		return;
	CIdler& state = m_Context.GetState();
	state.ClearSelection();
	state.AddToSelection(capital);
	state.CenterCameraOn(*capital);
}

void CAlertManager::CycleLeaderless()
{
	if (m_Country == nullptr)
		return;
	const auto& leaders = m_Country->GetLeaders();
	// The first idle leader decides which units are offered: an admiral at the front means navies
	// only, a general means armies only. The test is the same as in TestLeaders, so a shown alert
	// has a leader to find here.
	const auto idle = std::find_if(leaders.begin(), leaders.end(),
		[](const CLeader* leader) { return leader->IsEnabled() && leader->GetUnit() == nullptr; });
	if (idle == leaders.end())
		return;
	std::vector<CUnit*> candidates;
	for (CUnit* unit : m_Country->GetUnits())
	{
		if (AlertLacksLeader(*unit, (*idle)->IsAdmiral()))
			candidates.push_back(unit);
	}
	SelectPreviousUnit(candidates);
}
