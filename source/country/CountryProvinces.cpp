/*
 * Keeps the country's lists of provinces, areas, claims and building counts, and answers questions
 * that walk them, such as ports, cities, cores and building permission. Provinces are stored as
 * ids and looked up on each use, so an id that finds nothing is skipped. The order of the owned
 * list matters, because choices between equals go to the earlier province. A capital that is no
 * longer owned is replaced from that same list.
 */
#include "country/Country.h"

#include "core/Log.h"
#include "core/StringUtils.h"
#include "core/Utilities.h"
#include "country/CountryParts.h"
#include "gamestate/CountryHistory.h"
#include "gamestate/CountryHistoryEntry.h"
#include "gamestate/GameState.h"
#include "map/Construction.h"
#include "map/Map.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/Rule.h"
#include "script/Keywords.h"
#include "script/TextColour.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace
{
// The count of a building in a vector by building index; 0 outside it.
int CountOf(const std::vector<int>& counts, const CBuilding& building)
{
	const int index = building.GetIndex();
	// The range check matters because the vector only grows to the highest building counted so
	// far.
	if (!building.IsValid() || index >= static_cast<int>(counts.size()))
		return 0;
	return counts[static_cast<std::size_t>(index)];
}

// Adds the change to the building's count and lengthens the vector when needed: index 7 in a
// vector of 3 makes it 8 long, with zeros in the gap. The building needs a valid index, as it is
// used without a test.
void ChangeCount(std::vector<int>& counts, const CBuilding& building, int change)
{
	const auto index = static_cast<std::size_t>(building.GetIndex());
	if (counts.size() <= index)
		counts.resize(index + 1, 0);
	counts[index] += change;
}

CProvince* FindMutableProvince(int id)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state != nullptr ? state->FindProvince(id) : nullptr;
}

// A building construction of the province that has not reached its end date yet.
bool IsBuildingUnderConstruction(const CProvince& province)
{
	const CDate& today = CGameState::GetInstance()->GetDate();
	for (const std::unique_ptr<CConstruction>& item : province.GetConstructions())
		if (item->IsBuilding() && today < item->GetEndDate())
			return true;
	return false;
}
}

void CCountry::AddOwnedProvince(int province)
{
	VectorAddOnce(m_OwnedProvinces, province);
}

void CCountry::RemoveOwnedProvince(int province)
{
	// An id that is not in the list changes nothing, and the remaining ids keep their order.
	std::erase(m_OwnedProvinces, province);
}

void CCountry::AddCoreProvince(int province)
{
	VectorAddOnce(m_CoreProvinces, province);
}

int CCountry::GetNumProvincesWithBuilding(const CBuilding& building) const
{
	return CountOf(m_BuildingCounts, building);
}

int CCountry::GetNumBuildingsUnderConstruction(const CBuilding& building) const
{
	return CountOf(m_BuildingConstructionCounts, building);
}

void CCountry::AddBuildingCount(const CBuilding& building)
{
	ChangeCount(m_BuildingCounts, building, 1);
}

void CCountry::RemoveBuildingCount(const CBuilding& building)
{
	ChangeCount(m_BuildingCounts, building, -1);
}

void CCountry::AddBuildingConstructionCount(const CBuilding& building)
{
	ChangeCount(m_BuildingConstructionCounts, building, 1);
}

void CCountry::RemoveBuildingConstructionCount(const CBuilding& building)
{
	ChangeCount(m_BuildingConstructionCounts, building, -1);
}

void CCountry::AddNeighbour(const CCountryTag& tag)
{
	VectorAddOnce(m_Neighbours, tag);
}

CFixedPoint CCountry::GetBuildingCost(const CBuilding& building) const
{
	// A cost of 50 with a modifier of -0.2 becomes 40. A modifier below -1 would turn the cost
	// negative, so it stops at 0.
	return std::max(CFixedPoint(), building.GetCost() * (CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_BUILD_COST)));
}

int CCountry::GetBuildingTime(const CBuilding& building) const
{
	return building.GetTime();
}

void CCountry::SetCapital(int province, bool withHistory)
{
	// An id without a province is stored as 0, meaning no capital.
	m_Capital = CGameState::GetInstance()->FindProvince(province) != nullptr ? province : 0;
	if (withHistory)
	{
		auto* entry = new CCountryHistoryEntry(this, KEYWORD_CAPITAL);
		// Records the value that was stored, not the argument, so a rejected province enters the
		// history as 0.
		entry->SetInt(m_Capital);
		RecordHistory(entry);
	}
}

// Returns the first capital entry in list order, looking at each top entry and then its direct
// children. Without one the present capital is the answer.
int CCountry::GetHistoricalCapital() const
{
	const auto capitalOf = [](const CHistoryEntry* entry) {
		const auto* country = dynamic_cast<const CCountryHistoryEntry*>(entry);
		// The mark for no match is -1 rather than 0, because 0 is a value SetCapital can record.
		return country != nullptr && country->GetType() == KEYWORD_CAPITAL ? country->GetInt() : -1;
	};
	for (const CHistoryEntry* entry : m_History->GetChildren())
	{
		if (const int capital = capitalOf(entry); capital >= 0)
			return capital;
		for (const CHistoryEntry* child : entry->GetChildren())
		{
			if (const int capital = capitalOf(child); capital >= 0)
				return capital;
		}
	}
	return m_Capital;
}

void CCountry::AddArea(CArea* area)
{
	if (std::find(m_Areas.begin(), m_Areas.end(), area) == m_Areas.end())
		m_Areas.push_back(area);
}

void CCountry::RemoveArea(CArea* area)
{
	std::erase(m_Areas, area);
}

void CCountry::AddProvinceMark(CAreaGroup* group)
{
	// A group is listed once however often it is marked, so a single removal takes the mark away.
	if (std::find(m_AreaGroups.begin(), m_AreaGroups.end(), group) == m_AreaGroups.end())
		m_AreaGroups.push_back(group);
}

void CCountry::RemoveProvinceMark(CAreaGroup* group)
{
	std::erase(m_AreaGroups, group);
}

void CCountry::AddControlledProvince(int province)
{
	VectorAddOnce(m_ControlledProvinces, province);
}

void CCountry::RemoveControlledProvince(int province)
{
	std::erase(m_ControlledProvinces, province);
}

void CCountry::RemoveCoreProvince(int province)
{
	std::erase(m_CoreProvinces, province);
}

void CCountry::AddTempClaim(int province)
{
	VectorAddOnce(m_TemporaryClaims, province);
}

void CCountry::RemoveTempClaim(int province)
{
	std::erase(m_TemporaryClaims, province);
}

bool CCountry::HasTempClaim(int province) const
{
	return std::find(m_TemporaryClaims.begin(), m_TemporaryClaims.end(), province) != m_TemporaryClaims.end();
}

int CCountry::GetNumCities() const
{
	return static_cast<int>(std::count_if(m_OwnedProvinces.begin(), m_OwnedProvinces.end(), [](int id) {
		const CProvince* province = NCountryParts::FindProvinceIfStarted(id);
		return province != nullptr && province->IsCity();
	}));
}

int CCountry::GetNumRebelProvinces() const
{
	// Counts provinces the country still owns while rebels control them.
	return static_cast<int>(std::count_if(m_OwnedProvinces.begin(), m_OwnedProvinces.end(), [](int id) {
		const CProvince* province = NCountryParts::FindProvinceIfStarted(id);
		return province != nullptr && province->GetController().IsRebel();
	}));
}

CFixedPoint CCountry::GetSizeFactor() const
{
	// Three cities give 2 + 2 * 3 = 8. Without cities the factor is still 2, never 0.
	return CFixedPoint(2) + CFixedPoint(2) * CFixedPoint(GetNumCities());
}

int CCountry::GetProvinceValueSum() const
{
	int sum = 0;
	for (int id : m_OwnedProvinces)
	{
		if (const CProvince* province = NCountryParts::FindProvinceIfStarted(id))
			sum += province->GetValue();
	}
	return sum;
}

void CCountry::ReturnOccupiedProvinces(const CCountryTag& tag)
{
	// The list shrinks as the provinces go back.
	const std::vector<int> controlled = m_ControlledProvinces;
	for (int id : controlled)
	{
		CProvince* province = FindMutableProvince(id);
		// Only provinces owned by the given country go back to it; those taken from others stay
		// occupied.
		if (province != nullptr && province->GetOwner().GetIndex() == tag.GetIndex())
			province->SetController(tag, NCountryParts::TodaysDate(), true);
	}
}

void CCountry::RecheckAfterDiplomaticChange()
{
	CProvince::RecomputeOwnedBlockades(m_Tag);
}

// Returns the owned province with the best score, or 0 if none can be found. It does not change
// the capital itself.
int CCountry::PickNewCapital() const
{
	int best = 0;
	std::int64_t bestScore = -1;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = NCountryParts::FindProvinceIfStarted(id);
		if (province == nullptr)
			continue;
		// Whole base tax plus one, so that a province without tax still counts. A tax of 3.5
		// scores 4, or 400 as a core, which puts a poor core ahead of a far richer province that
		// is none.
		std::int64_t score = province->GetBaseTax().GetRaw() / 1000 + 1;
		if (province->IsCoreOf(m_Tag))
			score *= 100;
		// A later province must score higher to win, so equals go to the one listed first.
		if (score > bestScore)
		{
			bestScore = score;
			best = id;
		}
	}
	return best;
}

// Lists the countries without land that have a core on an owned province of their primary culture.
// The capital is left out, so a country whose only such core lies there cannot be released.
std::vector<std::pair<CCountry*, int>> CCountry::GetReleasableCountries() const
{
	std::vector<std::pair<CCountry*, int>> releasable;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = NCountryParts::FindProvinceIfStarted(id);
		if (province == nullptr || id == m_Capital)
			continue;
		for (const CCountryTag& core : province->GetCores())
		{
			CCountry* country = core.GetCountry();
			if (country == nullptr || country == this || country->GetNumOwnedProvinces() > 0 ||
				country->GetPrimaryCulture() != province->GetCulture())
				continue;
			// A country with several fitting provinces is listed once, at the place where it was
			// first found.
			const auto listed = [country](const std::pair<CCountry*, int>& entry) { return entry.first == country; };
			if (std::none_of(releasable.begin(), releasable.end(), listed))
				releasable.emplace_back(country, core.GetIndex());
		}
	}
	return releasable;
}

// Measured between the two capitals; without a map the result is 0.
CFixedPoint CCountry::GetDistanceTo(const CCountry& other) const
{
	const CMap* map = CMap::GetInstance();
	return map != nullptr ? map->GetDistance(m_Capital, other.m_Capital) : CFixedPoint();
}

// Returns true only if the capital has moved. Ownership decides, so a capital under enemy
// occupation stays the capital.
bool CCountry::CheckCapital()
{
	const CGameState* state = CGameState::GetInstance();
	const CProvince* capital = m_Capital != 0 ? state->FindProvince(m_Capital) : nullptr;
	if (capital != nullptr && capital->GetOwner() == m_Tag)
		return false;
	if (m_Capital == 0 && m_Tag.IsValid() && !m_Tag.IsRebel() && !m_OwnedProvinces.empty())
		CLog("country", __LINE__, LOG_GAME) << m_Tag.GetText() << " has NO capital defined." << std::endl;
	// A country that has lost all its land keeps its old capital id, as there is nothing to choose
	// from.
	if (m_OwnedProvinces.empty())
		return false;
	const int chosen = PickNewCapital();
	if (chosen == 0)
		return false;
	SetCapital(chosen);
	return true;
}

// Counts ports rather than tax, and a port held by someone else counts as blockaded too. With 4
// ports, 2 blockaded and 1 occupied, the share is 0.75; without ports it is 0.
void CCountry::UpdateBlockadedPortShare()
{
	int ports = 0;
	int blockaded = 0;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = NCountryParts::FindProvinceIfStarted(id);
		if (province == nullptr || !province->IsOwnedPort())
			continue;
		++ports;
		if (province->IsBlockaded() || province->GetController().GetIndex() != m_Tag.GetIndex())
			++blockaded;
	}
	m_BlockadedPortShare = ports > 0 ? CFixedPoint(blockaded) / CFixedPoint(ports) : CFixedPoint();
}

// The tests run in order and the first that fails gives the reason shown. If none fails,
// CanBuildBuildingHere decides about the building itself.
bool CCountry::CanBuildBuilding(const CBuilding& building, const CProvince& province, std::string* tooltip) const
{
	const char* refusal = nullptr;
	if (province.GetController().GetIndex() != province.GetOwner().GetIndex())
		refusal = "BUILD_BUILDING_TIP_NOT_PROVINCE_OWNER";
	else if (IsBuildingUnderConstruction(province))
		refusal = "BUILD_BUILDING_TIP_ALREADY_BUILDING";
	else if (m_RuleSet.IsSet(RULE_CAN_NOT_BUILD_BUILDINGS))
		refusal = "FACTION_CANNOT_BUILD_BUILDINGS";
	if (refusal == nullptr)
		return CanBuildBuildingHere(building, province, tooltip);
	if (tooltip != nullptr)
		*tooltip = Localise(refusal);
	return false;
}

bool CCountry::CanBuildBuildingHere(const CBuilding& building, const CProvince& province, std::string* tooltip) const
{
	const char* refusal = nullptr;
	if (province.HasBuilding(building))
		refusal = "BUILD_BUILDING_TIP_ALREADY_BUILT";
	else if (building.HasRealPrevious() && !province.HasBuilding(*building.GetPrevious()))
		refusal = "BUILD_BUILDING_TIP_PREREQUISITES";
	// Past these tests the building's own conditions decide, and they receive the tooltip as well.
	if (refusal == nullptr)
		return building.IsAllowed(province, tooltip);
	if (tooltip != nullptr)
		*tooltip = Localise(refusal);
	return false;
}

std::string CCountry::GetBlockadedPortsTooltip() const
{
	std::string text = Localise("CV_BLOCKADED_PORTS") + ":\n" + COLOUR_YELLOW;
	int ports = 0;
	int blockaded = 0;
	for (int id : m_OwnedProvinces)
	{
		const CProvince* province = NCountryParts::FindProvinceIfStarted(id);
		if (province == nullptr || province->GetPort() == nullptr)
			continue;
		++ports;
		// Names and count come from the same test, so the number below matches the ports listed.
		// An occupied port is listed like a blockaded one.
		if (province->IsBlockaded() || province->GetController().GetIndex() != province->GetOwner().GetIndex())
		{
			++blockaded;
			text += province->GetName() + "\n";
		}
	}
	return text + COLOUR_END +
		Localise2("PORTS_BLOCKADED", "VALUE", IntToString(blockaded), "MAX", IntToString(ports));
}

int CCountry::GetNumTotalPorts() const
{
	// Uses the same port test as UpdateBlockadedPortShare, so this is the number its share is
	// divided by.
	return static_cast<int>(std::count_if(m_OwnedProvinces.begin(), m_OwnedProvinces.end(), [](int id) {
		const CProvince* province = NCountryParts::FindProvinceIfStarted(id);
		return province != nullptr && province->IsOwnedPort();
	}));
}

int CCountry::GetNumOwnedCores() const
{
	// Asks each owned province for its cores instead of reading m_CoreProvinces, so cores on
	// foreign land are not counted.
	return static_cast<int>(std::count_if(m_OwnedProvinces.begin(), m_OwnedProvinces.end(), [this](int id) {
		const CProvince* province = NCountryParts::FindProvinceIfStarted(id);
		return province != nullptr && province->IsCoreOf(m_Tag);
	}));
}
