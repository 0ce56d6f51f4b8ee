// The province groups of the map: which city each land province belongs to, read at start-up from
// "city_connections.txt" and computed anew from the game's owners and cities on a developer's request.
#pragma once

#include "script/Persistent.h"

#include <memory>
#include <vector>

class CCountryTag;
class CProvince;
class CProvinceGroup;

class CCityConnectionDatabase : public CPersistent
{
public:
	static CCityConnectionDatabase* GetInstance();
	static void DestroyInstance();

	CCityConnectionDatabase();
	~CCityConnectionDatabase() override;
	CCityConnectionDatabase(const CCityConnectionDatabase&) = delete;
	CCityConnectionDatabase& operator=(const CCityConnectionDatabase&) = delete;

	// Reads a whole file in place of what the database held; the city index is built when it reads without errors.
	void Read(CScriptReader& reader) override;
	// "province_group" blocks, then "orphans" when there are any.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void WriteMembers(CScriptWriter& writer) const override;
	// Builds the city index over the map's provinces: every member under its group's city (a later group wins),
	// every city under itself; a land province no group covers is logged and becomes its own city.
	void PostRead() override;

	// The city of the province's group; -1 for a province without one, an id outside the map, or while the
	// index is not built.
	int GetCityOf(int id) const;
	// The first group of that city; null when none.
	const CProvinceGroup* FindGroup(int city) const;
	// Whether a province attached to the city of the province's group (the city itself not counted) is an
	// owned port; false when no group has that city.
	bool GroupHasOwnedPort(int id) const;
	// Whether a province attached to the city of the province's group borders a province the country owns.
	bool GroupBordersCountry(const CCountryTag& tag, int id) const;

	void Clear();
	// Groups the map's land provinces around the cities of their own owner from the game provinces as they stand.
	void Generate();

	const std::vector<std::unique_ptr<CProvinceGroup>>& GetGroups() const { return m_Groups; }
	// Provinces the generation left without a group.
	const std::vector<int>& GetOrphans() const { return m_Orphans; }

private:
	// The attached provinces of the group of the province's city; null when no group has it.
	const std::vector<int>* FindMembersOf(int id) const;
	CProvinceGroup* FindGroupOf(int city);
	// Appends the province to the group with the fewest members among those of the cities, the earliest on a tie;
	// false when none of the cities heads a group.
	bool JoinSmallestGroup(int id, const std::vector<int>& cities);
	// The generation's later passes over the land provinces still without a city.
	void GenerateLaterPasses(int firstPassOrphans);

	std::vector<std::unique_ptr<CProvinceGroup>> m_Groups;
	std::vector<int> m_Orphans;
	std::vector<int> m_CityIndex;
};
