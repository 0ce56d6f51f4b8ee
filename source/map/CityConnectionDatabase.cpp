/*
 * Sorts land provinces into groups around cities and tells which city a province belongs to. The
 * groups are either read from script or built by Generate from ownership and borders. PostRead
 * turns them into m_CityIndex, a table from province id to city id with -1 for none, which the
 * lookups by province rely on. It has to run again after the groups change, or those lookups
 * answer from the old state.
 */
#include "map/CityConnectionDatabase.h"

#include "core/Log.h"
#include "core/Utilities.h"
#include "country/CountryTag.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceGroup.h"
#include "map/ProvinceTemplate.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
// Created by the first GetInstance and kept until DestroyInstance, after which another GetInstance
// starts with an empty database. Group and member pointers handed out earlier are dead by then.
CCityConnectionDatabase* g_CityConnectionDatabase = nullptr;

// The game province of an id of the map; null for an id outside it.
const CProvince* ProvinceAt(const CMap& map, int id)
{
	return id >= 0 && id < map.GetNumProvinces() ? map.GetProvinces()[id] : nullptr;
}
}

CCityConnectionDatabase* CCityConnectionDatabase::GetInstance()
{
	if (g_CityConnectionDatabase == nullptr)
		g_CityConnectionDatabase = new CCityConnectionDatabase();
	return g_CityConnectionDatabase;
}

void CCityConnectionDatabase::DestroyInstance()
{
	delete g_CityConnectionDatabase;
	g_CityConnectionDatabase = nullptr;
}

CCityConnectionDatabase::CCityConnectionDatabase() = default;

CCityConnectionDatabase::~CCityConnectionDatabase() = default;

void CCityConnectionDatabase::Read(CScriptReader& reader)
{
	// Reading replaces what was there instead of adding to it. The table is emptied too, so
	// GetCityOf gives -1 until PostRead has run.
	Clear();
	CPersistent::Read(reader);
}

void CCityConnectionDatabase::ReadMember(CScriptReader& reader, int keyword)
{
	// Both known keywords are taken only when a block follows; with a plain value they go to the
	// base class like an unknown one.
	const bool block = reader.GetValue().type == TOKEN_OPEN_BRACE;
	if (keyword == KEYWORD_PROVINCE_GROUP && block)
	{
		auto group = std::make_unique<CProvinceGroup>();
		reader.ReadObject(*group);
		m_Groups.push_back(std::move(group));
	}
	else if (keyword == KEYWORD_ORPHANS && block)
		reader.ReadIntList(m_Orphans);
	else
		CPersistent::ReadMember(reader, keyword);
}

void CCityConnectionDatabase::WriteMembers(CScriptWriter& writer) const
{
	for (const auto& group : m_Groups)
		writer.WriteObject(KEYWORD_PROVINCE_GROUP, *group);
	writer.WriteIntList(KEYWORD_ORPHANS, m_Orphans, true);
}

void CCityConnectionDatabase::PostRead()
{
	const CMap* map = CMap::GetInstance();
	const int count = map != nullptr ? map->GetNumProvinces() : 0;
	// Without a map the count is 0: the table is empty, each group is logged as off the map, and
	// the loop over templates below does not run, so the null map is not touched.
	m_CityIndex.assign(static_cast<std::size_t>(count), -1);
	auto onMap = [count](int id) { return id >= 0 && id < count; };
	for (const auto& group : m_Groups)
	{
		const int city = group->GetCity();
		if (!onMap(city))
		{
			CLog("cityconnectiondatabase", __LINE__, LOG_ERROR) << "City group of province " << city
																<< " names a city the map does not have" << std::endl;
			continue;
		}
		for (int member : group->GetMembers())
		{
			if (onMap(member))
				m_CityIndex[member] = city;
			else
				CLog("cityconnectiondatabase", __LINE__, LOG_ERROR)
					<< "City group of province " << city << " names province " << member << ", which the map does not have" << std::endl;
		}
		// Set after the members, so the city maps to itself whether or not its own list names it.
		// Between groups the later one wins: if the groups of cities 10 and 20, in that order,
		// both name province 7, its entry ends as 20.
		m_CityIndex[city] = city;
	}
	// Passable land left without a group becomes its own city: province 12 gets entry 12. No group
	// is made for it, so FindMembersOf still returns null there. Sea and impassable land keep -1.
	for (int id = 1; id < count; ++id)
	{
		const CProvinceTemplate& province = *map->GetTemplate(id);
		if (m_CityIndex[id] != -1 || !province.IsLand() || province.IsImpassable())
			continue;
		CLog("cityconnectiondatabase", __LINE__, LOG_ERROR) << "No city group for province " << id << std::endl;
		m_CityIndex[id] = id;
	}
}

int CCityConnectionDatabase::GetCityOf(int id) const
{
	return id >= 0 && id < static_cast<int>(m_CityIndex.size()) ? m_CityIndex[id] : -1;
}

const CProvinceGroup* CCityConnectionDatabase::FindGroup(int city) const
{
	for (const auto& group : m_Groups)
	{
		if (group->GetCity() == city)
			return group.get();
	}
	return nullptr;
}

CProvinceGroup* CCityConnectionDatabase::FindGroupOf(int city)
{
	// The cast is sound because this method is not const and the groups are held as non-const
	// objects.
	return const_cast<CProvinceGroup*>(FindGroup(city));
}

const std::vector<int>* CCityConnectionDatabase::FindMembersOf(int id) const
{
	const int city = GetCityOf(id);
	const CProvinceGroup* group = city >= 0 ? FindGroup(city) : nullptr;
	return group != nullptr ? &group->GetMembers() : nullptr;
}

bool CCityConnectionDatabase::GroupHasOwnedPort(int id) const
{
	const std::vector<int>* members = FindMembersOf(id);
	const CMap* map = CMap::GetInstance();
	if (members == nullptr || map == nullptr)
		return false;
	// Member ids outside the map can occur here, since PostRead logs them but leaves them in the
	// group's list; ProvinceAt turns them into null and they are passed over.
	return std::any_of(members->begin(), members->end(), [map](int member) {
		const CProvince* province = ProvinceAt(*map, member);
		return province != nullptr && province->IsOwnedPort();
	});
}

bool CCityConnectionDatabase::GroupBordersCountry(const CCountryTag& tag, int id) const
{
	const std::vector<int>* members = FindMembersOf(id);
	const CMap* map = CMap::GetInstance();
	if (members == nullptr || map == nullptr)
		return false;
	for (int member : *members)
	{
		const CProvinceTemplate* province = map->GetTemplate(member);
		if (province == nullptr)
			continue;
		// Neighbours inside the group count as well, so the answer is also true for the owner of
		// two adjoining members.
		for (const CAdjacency& adjacency : province->GetAdjacencies())
		{
			const CProvince* neighbour = ProvinceAt(*map, adjacency.neighbour);
			if (neighbour != nullptr && neighbour->GetOwner() == tag)
				return true;
		}
	}
	return false;
}

void CCityConnectionDatabase::Clear()
{
	m_Groups.clear();
	m_Orphans.clear();
	m_CityIndex.clear();
}

bool CCityConnectionDatabase::JoinSmallestGroup(int id, const std::vector<int>& cities)
{
	CProvinceGroup* smallest = nullptr;
	for (int city : cities)
	{
		CProvinceGroup* group = FindGroupOf(city);
		// The strict comparison keeps the earlier city on a tie: with sizes 4, 3 and 3 the second
		// is chosen. A city listed twice changes nothing, and one without a group is ignored.
		if (group != nullptr && (smallest == nullptr || group->GetMembers().size() < smallest->GetMembers().size()))
			smallest = group;
	}
	if (smallest == nullptr)
		return false;
	smallest->AddMember(id);
	return true;
}

void CCityConnectionDatabase::Generate()
{
	Clear();
	const CMap* map = CMap::GetInstance();
	if (map == nullptr)
		return;
	const int count = map->GetNumProvinces();
	// All city groups have to exist before the next loop, because a province can join only a group
	// that FindGroupOf finds.
	for (int id = 1; id < count; ++id)
	{
		if (ProvinceAt(*map, id)->IsCity())
		{
			m_Groups.push_back(std::make_unique<CProvinceGroup>());
			m_Groups.back()->SetCity(id);
		}
	}
	// First pass: land joins a city it touches directly and shares an owner with. Sizes grow as
	// provinces join, so the ascending order of ids affects who goes where.
	for (int id = 1; id < count; ++id)
	{
		const CProvinceTemplate& province = *map->GetTemplate(id);
		const CProvince& game = *ProvinceAt(*map, id);
		if (!province.IsLand() || game.IsCity())
			continue;
		std::vector<int> cities;
		for (const CAdjacency& adjacency : province.GetAdjacencies())
		{
			const CProvince* neighbour = ProvinceAt(*map, adjacency.neighbour);
			if (neighbour != nullptr && neighbour->IsCity() && neighbour->GetOwner() == game.GetOwner())
				cities.push_back(adjacency.neighbour);
		}
		if (!JoinSmallestGroup(id, cities))
			m_Orphans.push_back(id);
	}
	// The later passes read m_CityIndex, which is still empty up to here. This call gives passable
	// orphans their own id, which leaves impassable land for those passes to visit.
	PostRead();
	if (!m_Orphans.empty())
		GenerateLaterPasses(static_cast<int>(m_Orphans.size()));
}

void CCityConnectionDatabase::GenerateLaterPasses(int firstPassOrphans)
{
	const CMap& map = *CMap::GetInstance();
	const int count = map.GetNumProvinces();
	// One more than the first pass left, so the first round cannot match it: with 5 orphans this
	// is 6, while the round leaves 5 at most.
	std::size_t previous = static_cast<std::size_t>(firstPassOrphans) + 1;
	// Provinces with no land neighbour or no neighbour of the same owner; further passes skip
	// them, as their surroundings do not change during generation.
	std::vector<int> setAside;
	// A pass that neither joins nor sets a province aside repeats the orphan count of the pass before, which
	// ends the generation; any other pass shrinks the set of provinces the next one visits.
	while (true)
	{
		m_Orphans.clear();
		for (int id = 1; id < count; ++id)
		{
			const CProvinceTemplate& province = *map.GetTemplate(id);
			if (!province.IsLand() || m_CityIndex[id] >= 0 || VectorContains(setAside, id))
				continue;
			const int owner = ProvinceAt(map, id)->GetOwner().GetIndex();
			bool landNeighbour = false;
			bool ownNeighbour = false;
			std::vector<int> cities;
			for (const CAdjacency& adjacency : province.GetAdjacencies())
			{
				const CProvinceTemplate* neighbour = map.GetTemplate(adjacency.neighbour);
				if (neighbour == nullptr)
					continue;
				landNeighbour = landNeighbour || neighbour->IsLand();
				if (ProvinceAt(map, adjacency.neighbour)->GetOwner().GetIndex() != owner)
					continue;
				ownNeighbour = true;
				// The neighbour's city is taken, not the neighbour itself, so a group can reach
				// provinces that do not touch its city.
				if (m_CityIndex[adjacency.neighbour] >= 0)
					cities.push_back(m_CityIndex[adjacency.neighbour]);
			}
			if (!landNeighbour || !ownNeighbour)
				setAside.push_back(id);
			// A neighbour that PostRead made its own city heads no group: it is passed over.
			if (!JoinSmallestGroup(id, cities))
				m_Orphans.push_back(id);
		}
		if (m_Orphans.size() == previous)
			return;
		previous = m_Orphans.size();
		m_Orphans = setAside;
		// Provinces that joined in this pass enter the table here, so their neighbours can follow
		// them in the next pass at the earliest, not within the same one.
		PostRead();
		if (setAside.empty())
			return;
	}
}
