/*
 * Keeps a country's units, leaders and rally points, and works out what new brigades cost, how
 * long they take and what they are called. Costs and build times start from the brigade's
 * definition and are scaled by one shared factor; upkeep and the check for building rest on the
 * same cost. Names are tried against those already in use, with a fallback that ends the search.
 * Queued military constructions store a rally point by its index in the country's list, so the
 * methods that change that list finish by assigning the points again.
 */
#include "country/Country.h"

#include "core/Log.h"
#include "core/SynchedRandom.h"
#include "core/VirtualFileSystem.h"
#include "gamestate/GameState.h"
#include "map/Construction.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "military/PathSearch.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Brigade.h"
#include "rules/DataFile.h"
#include "rules/Defines.h"
#include "rules/DirectorySettings.h"
#include "rules/Localise.h"
#include "rules/SubUnitDefinition.h"
#include "rules/SubUnitType.h"
#include "script/ScriptReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace
{
// Morale never drops below this.
constexpr CFixedPoint MIN_MORALE = CFixedPoint::FromRaw(500);

// The size a brigade's cost counts: thousands of men for a land brigade, ships for a naval one.
CFixedPoint BrigadeSize(const CBrigade& brigade)
{
	// Fixed-point values hold thousandths, so 1000 men read as a raw value give 1, while 3 ships
	// give 3.
	return brigade.IsNaval() ? CFixedPoint(brigade.GetCount()) : CFixedPoint::FromRaw(brigade.GetCount());
}

// The text of a numbered name pattern for n, with NUM, ORDER and, when given, HOME bound.
std::string NumberedName(const char* key, int n, const std::string* home)
{
	const std::string number = std::to_string(n);
	const std::string order = Localise(OrdinalSuffixKey(n));
	if (home == nullptr)
		return Localise2(key, "NUM", number, "ORDER", order);
	return Localise3(key, "NUM", number, "ORDER", order, "HOME", *home);
}
}

// Unlike AppendUnit, this also marks the unit as belonging to this country.
void CCountry::AddUnit(CUnit* unit)
{
	AppendUnit(unit);
	unit->SetCountry(m_Tag);
}

void CCountry::AppendUnit(CUnit* unit)
{
	m_Units.InsertById(unit);
}

void CCountry::RemoveUnit(CUnit* unit)
{
	m_Units.RemoveValue(unit);
}

void CCountry::BuildUnitGraphics(const CUnitGraphics::EntityTypeLookup& entityTypes)
{
	m_UnitGraphics.Build(m_Tag.GetText(), m_GraphicalCulture, entityTypes);
}

CFixedPoint CCountry::GetBrigadeCost(const CBrigade& brigade, const CProvince* province, bool withModifiers) const
{
	const CSubUnitDefinition& definition = brigade.GetDefinition();
	const bool naval = brigade.IsNaval();
	CFixedPoint divider = naval ? NMilitary::BUILD_COST_DIVIDER_NAVAL_UNIT : NMilitary::BUILD_COST_DIVIDER_LAND_UNIT;
	// A zero or negative divider from the defines would break the division or turn the cost
	// negative, so 1 replaces it.
	if (divider <= CFixedPoint())
		divider = CFixedPoint(1);
	CFixedPoint cost = definition.GetBuildCost() * BrigadeSize(brigade) / divider;
	if (withModifiers)
	{
		cost = cost * GetBrigadeFactor(naval ? MODIFIER_GLOBAL_SHIP_COST : MODIFIER_GLOBAL_REGIMENT_COST,
						  GetBuildCostModifierKey(definition.GetType()), province,
						  naval ? MODIFIER_LOCAL_SHIP_COST : MODIFIER_LOCAL_REGIMENT_COST);
	}
	// The floor of 1 is applied after the modifiers, so strong discounts cannot make a brigade
	// free. GetBrigadeUpkeep builds on this floored value too.
	return std::max(cost, CFixedPoint(1));
}

CFixedPoint CCountry::GetBrigadeFactor(int globalKey, int typeKey, const CProvince* province, int localKey) const
{
	CFixedPoint factor = CFixedPoint(1) + m_Modifier.GetValue(globalKey);
	if (typeKey != NO_MODIFIER_KEY)
		factor += m_Modifier.GetValue(typeKey);
	if (province != nullptr)
		factor += province->GetModifier().GetValue(localKey);
	return factor;
}

CFixedPoint CCountry::GetBrigadeUpkeep(const CBrigade& brigade, bool withModifiers) const
{
	const CFixedPoint factor = brigade.IsNaval() ? NMilitary::NAVAL_MAINTENANCE_FACTOR : NMilitary::LAND_MAINTENANCE_FACTOR;
	// Upkeep is not tied to a place, so no province is passed and local cost modifiers stay out of
	// it.
	return GetBrigadeCost(brigade, nullptr, withModifiers) * brigade.GetDefinition().GetMaintenance() * factor;
}

CFixedPoint CCountry::GetBrigadeManpowerCost(const CBrigade& brigade) const
{
	return brigade.GetDefinition().GetManpowerCost() * CFixedPoint(brigade.GetCount());
}

int CCountry::GetBrigadeBuildTime(const CBrigade& brigade, const CProvince* province, bool withModifiers) const
{
	const CSubUnitDefinition& definition = brigade.GetDefinition();
	CFixedPoint days = definition.GetBuildTime();
	if (withModifiers)
	{
		const bool naval = brigade.IsNaval();
		days = days * GetBrigadeFactor(naval ? MODIFIER_GLOBAL_SHIP_RECRUIT_SPEED : MODIFIER_GLOBAL_REGIMENT_RECRUIT_SPEED,
						  GetBuildTimeModifierKey(definition.GetType()), province,
						  naval ? MODIFIER_SHIP_RECRUIT_SPEED : MODIFIER_REGIMENT_RECRUIT_SPEED);
	}
	// Dividing the raw thousandths drops the part of a day: 30 days at a factor of 0.95 are 28.5
	// and become 28. The result is at least one day.
	return std::max(1, days.GetRaw() / 1000);
}

bool CCountry::CanBuildBrigade(const CProvince& province, const CBrigade& brigade) const
{
	// Tags compare by index alone, so without the validity test a country with index 0 would match
	// a province whose owner is "---".
	if (!m_Tag.IsValid() || !(province.GetOwner() == m_Tag) || !(province.GetController() == m_Tag))
		return false;
	// The price includes the province's local modifiers, so the same brigade may be affordable in
	// one province and not in another. Having exactly the needed amount is enough.
	if (m_Manpower < GetBrigadeManpowerCost(brigade) || m_Treasury < GetBrigadeCost(brigade, &province, true))
		return false;
	if (province.GetBattle() != nullptr)
		return false;
	return !brigade.IsNaval() || province.GetHarborLevel() != 0;
}

std::string CCountry::GetNewUnitName(bool navy, const CProvince& province) const
{
	const auto taken = [this](const std::string& name) {
		for (const CUnit* unit : m_Units)
		{
			if (unit->GetName() == name)
				return true;
		}
		return false;
	};
	// The listed names come first, in their order. Each may contain the province's name, so one
	// entry can yield different names in different provinces.
	for (const std::string& entry : navy ? m_FleetNames : m_ArmyNames)
	{
		const std::string name = Localise1Key(entry, "PROVINCE", province.GetName());
		if (!taken(name))
			return name;
	}
	// Every unit holds one name, so at most one more number than there are units is needed.
	for (int n = 1;; ++n)
	{
		const std::string name = NumberedName(navy ? "NAVY_NAME" : "ARMY_NAME", n, nullptr);
		// The limit also ends the loop when the pattern ignores its number: with 3 units the name
		// for n = 4 is returned even if it is taken.
		if (!taken(name) || n > m_Units.GetCount())
			return name;
	}
}

std::string CCountry::GetNewRegimentName(const CBrigade& brigade, const CProvince& province, bool rebel) const
{
	std::vector<const CSubUnit*> named;
	for (const CUnit* unit : m_Units)
	{
		// Only units of the brigade's own kind are searched, so a ship and a regiment may share a
		// name.
		if (unit->IsNavy() == brigade.IsNaval())
			named.insert(named.end(), unit->GetSubUnits().begin(), unit->GetSubUnits().end());
	}
	const auto taken = [&named](const std::string& name) {
		return std::any_of(named.begin(), named.end(), [&name](const CSubUnit* subUnit) { return subUnit->GetName() == name; });
	};
	// Ships are handled before the rebel case, so rebel ships are also named from the ship list.
	if (brigade.IsNaval())
		return GetNewShipName(brigade, taken);
	// Rebel names are not checked against those in use, so two regiments of one type from one
	// province get the same name.
	if (rebel)
		return Localise2("REBEL_REGIMENT_NAME", "HOME", province.GetName(), "TYPE", brigade.GetLocalisedName());
	for (int n = 1;; ++n)
	{
		const std::string name = NumberedName("REGIMENT_NAME", n, &province.GetName());
		// A pattern the localisation lacks is used as it is rather than numbered for ever.
		if (name == "REGIMENT_NAME" || name.empty() || name == "aa" || !taken(name) ||
			n > static_cast<int>(named.size()))
			return name;
	}
}

std::string CCountry::GetNewShipName(const CBrigade& brigade, const std::function<bool(const std::string&)>& taken) const
{
	const auto count = static_cast<std::uint32_t>(m_ShipNames.size());
	// With an empty list the limit is 0 and the loop is not entered, which also keeps the modulo
	// below from dividing by zero.
	for (std::uint32_t attempt = 0; attempt < std::min<std::uint32_t>(10, count); ++attempt)
	{
		// The cast to unsigned keeps the index from going negative. Each try takes one number from
		// the synched generator, so changing the number of tries changes what later callers draw.
		const std::string& pick = m_ShipNames[static_cast<std::uint32_t>(GetSynchedRandom()) % count];
		if (!taken(pick))
			return pick;
	}
	// Random picks can miss a free name, so the list is then searched in order.
	for (const std::string& name : m_ShipNames)
	{
		if (!taken(name))
			return name;
	}
	const CGameState* state = CGameState::GetInstance();
	// Once the ship names are used up, the names of owned provinces serve. If those are taken as
	// well, the brigade's own name is returned, even if other ships bear it.
	for (int id : m_OwnedProvinces)
	{
		const CProvince* owned = state->FindProvince(id);
		if (owned != nullptr && !taken(owned->GetName()))
			return owned->GetName();
	}
	return brigade.GetLocalisedName();
}

void CCountry::LoadOrderOfBattle()
{
	// Ownership must be set before this runs: a country without provinces loads nothing, except
	// for rebels.
	if (m_OrderOfBattleFile.empty() || (m_OwnedProvinces.empty() && !m_Tag.IsRebel()))
		return;
	std::string path = CDirectorySettings::GetCurrent().GetFilePath(CONTENT_HISTORY, "/oob/" + m_OrderOfBattleFile);
	if (!CVirtualFileSystem::FileExists(path))
	{
		// A file missing from the history folder is looked for once more with its name taken as
		// the full path.
		path = m_OrderOfBattleFile;
		if (!CVirtualFileSystem::FileExists(path))
		{
			CLog("country", __LINE__, LOG_ERROR) << "WARNING!!! OOB file doesn't exist: " << path << std::endl;
			return;
		}
	}
	ReadDataFile(path, "country", [this](CScriptReader& reader) { Read(reader); });
	// Strength is filled up only after reading, when the units exist. The loop covers all units in
	// the list, including those present before the file was read.
	for (CUnit* unit : m_Units)
	{
		for (CSubUnit* subUnit : unit->GetSubUnits())
			subUnit->SetStrength(subUnit->GetMaxStrength());
	}
}

// The pointer leads into the vector, so adding or removing a rally point can invalidate it.
CRallyPoint* CCountry::FindRallyPoint(int province, bool naval)
{
	const auto found = std::find_if(m_RallyPoints.begin(), m_RallyPoints.end(), [province, naval](const CRallyPoint& point) {
		return point.GetProvince() == province && point.IsNaval() == naval;
	});
	return found != m_RallyPoints.end() ? &*found : nullptr;
}

void CCountry::SetRallyPoint(int province, bool naval, bool merge)
{
	// Province and kind together identify a point. Setting the same pair again only changes its
	// merge flag, while a land and a naval point may share a province.
	if (CRallyPoint* point = FindRallyPoint(province, naval))
		point->SetMerging(merge);
	else
		m_RallyPoints.emplace_back(province, merge, naval);
	AssignRallyPoints();
}

bool CCountry::RemoveRallyPoint(int province, bool naval)
{
	const auto removed = std::erase_if(m_RallyPoints, [province, naval](const CRallyPoint& point) {
		if (point.GetProvince() != province || point.IsNaval() != naval)
			return false;
		// Units are stopped while the point still exists, because erase_if discards it afterwards.
		point.StopUnitsHeadingHere();
		return true;
	});
	// Nothing was erased, so the stored indexes still fit and need no new assignment.
	if (removed == 0)
		return false;
	// Erasing moves later points down: after index 0 goes, the former index 2 is 1, and
	// constructions holding the old number would lead to another point.
	AssignRallyPoints();
	return true;
}

void CCountry::RemoveRallyPointsOfKind(bool naval)
{
	std::erase_if(m_RallyPoints, [naval](const CRallyPoint& point) {
		if (point.IsNaval() != naval)
			return false;
		point.StopUnitsHeadingHere();
		return true;
	});
	AssignRallyPoints();
}

// Returns the index of the matching point with the cheapest route, or -1 if none can be reached.
// The cost is given back in raw thousandths.
int CCountry::FindRallyPointByRoute(bool naval, const CProvince& province, bool bySea, int& cost,
	std::vector<int>* path) const
{
	const CGameState* state = CGameState::GetInstance();
	int best = -1;
	CFixedPoint bestCost;
	CList<int> bestRoute;
	for (std::size_t i = 0; i < m_RallyPoints.size(); ++i)
	{
		const CRallyPoint& point = m_RallyPoints[i];
		const CProvince* target = state->FindProvince(point.GetProvince());
		if (point.IsNaval() != naval || target == nullptr)
			continue;
		CList<int> route;
		CFixedPoint routeCost;
		const bool found = bySea ? FindSeaPathForCountry(&province, target, route, &routeCost)
								 : FindLandPathForCountry(*this, &province, target, route, false, &routeCost);
		// Until a route is found bestCost is still zero, so the first one is accepted without
		// comparison. Later ones must be strictly cheaper: costs of 12, 9 and 9 select the second
		// point.
		if (!found || (best >= 0 && !(routeCost < bestCost)))
			continue;
		best = static_cast<int>(i);
		bestCost = routeCost;
		bestRoute = std::move(route);
	}
	// Without a route the cost is the largest int, so it loses any comparison for the lowest cost.
	cost = best >= 0 ? bestCost.GetRaw() : std::numeric_limits<int>::max();
	if (path != nullptr)
	{
		path->clear();
		for (int id : bestRoute)
			path->push_back(id);
	}
	return best;
}

int CCountry::FindNearestRallyPoint(bool naval, const CProvince& province, int& cost) const
{
	return FindRallyPointByRoute(naval, province, false, cost, nullptr);
}

void CCountry::AssignRallyPoint(CConstruction& item) const
{
	auto* military = dynamic_cast<CMilitaryConstruction*>(&item);
	// Other kinds of construction, and items without a province to start from, are left as they
	// are.
	if (military == nullptr || item.GetProvince() == nullptr)
		return;
	int cost = 0;
	std::vector<int> path;
	// Naval items look for naval points by sea, and the others for land points overland.
	const int index = FindRallyPointByRoute(military->IsNaval(), *item.GetProvince(), military->IsNaval(), cost, &path);
	military->SetRallyPoint(index);
	// When no point can be reached, the old path is cleared and its cost set to 0, so the item
	// does not keep a route to a point that is gone.
	if (index >= 0)
		military->SetPath(path, cost);
	else
		military->SetPath({}, 0);
}

void CCountry::AssignRallyPoints()
{
	// A country may recruit in a province it does not own, so every queue is looked at.
	for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
	{
		if (province == nullptr)
			continue;
		for (const auto& item : province->GetConstructions())
		{
			if (item->GetCountry() == m_Tag)
				AssignRallyPoint(*item);
		}
	}
}

CFixedPoint CCountry::GetLandMorale() const
{
	// The floor is a raw 500, or 0.5, so a modifier sum of 0.3 still gives 0.5.
	return std::max(m_Modifier.GetValue(MODIFIER_LAND_MORALE), MIN_MORALE);
}

CFixedPoint CCountry::GetNavalMorale() const
{
	return std::max(m_Modifier.GetValue(MODIFIER_NAVAL_MORALE), MIN_MORALE);
}

std::string CCountry::GetLandMoraleText() const
{
	return m_Modifier.GetKeyBreakdownText(MODIFIER_LAND_MORALE, CFixedPoint(1), 2, -1, false);
}

std::string CCountry::GetNavalMoraleText() const
{
	return m_Modifier.GetKeyBreakdownText(MODIFIER_NAVAL_MORALE, CFixedPoint(1), 2, -1, false);
}

CFixedPoint CCountry::GetNavalRangeFactor() const
{
	return CFixedPoint(1) + m_Modifier.GetValue(MODIFIER_RANGE);
}

void CCountry::AddLeader(CLeader* leader, bool record, bool announce)
{
	// A leader already in the list is ignored, so adding one twice neither duplicates the entry
	// nor repeats the message.
	if (leader == nullptr || std::find(m_Leaders.begin(), m_Leaders.end(), leader) != m_Leaders.end())
		return;
	leader->SetCountry(m_Tag);
	m_Leaders.push_back(leader);
	// The leader has joined by this point; only the message is held back, unless the game is
	// running and the country is the local player's.
	if (record || !announce || !CGameState::GetInstance()->IsGameRunning() || !IsLocalPlayerCountry())
		return;
	CMessageParameterList parameters;
	parameters.Add("LEADERNAME", leader->GetName());
	DisplayCountryMessage("LEADER_ARRIVED", parameters, CMessageAction());
}

void CCountry::RemoveLeader(const CLeader* leader)
{
	// Only the pointer leaves the list; the leader object itself is not deleted here.
	std::erase(m_Leaders, leader);
}

// Goes further than RemoveLeader: the present and earlier monarchs may also point to the leader,
// and those links are cleared so that none is left pointing at it.
void CCountry::ForgetLeader(const CLeader* leader)
{
	RemoveLeader(leader);
	if (m_Monarch && m_Monarch->GetLeader() == leader)
		m_Monarch->SetLeader(nullptr);
	for (const auto& monarch : m_PreviousMonarchs)
	{
		if (monarch->GetLeader() == leader)
			monarch->SetLeader(nullptr);
	}
}

int CCountry::GetNumLeaders(int type) const
{
	return static_cast<int>(
		std::count_if(m_Leaders.begin(), m_Leaders.end(), [type](const CLeader* leader) { return leader->GetLeaderType() == type; }));
}
