// The buildings of "buildings.txt" by name and by index, grouped into the upgrade chains that share a province slot.
#pragma once

#include "core/HashTable.h"
#include "rules/Building.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CScriptReader;

class BuildingDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;

	static BuildingDatabase* GetInstance();
	static BuildingDatabase* GetInstanceIfCreated();
	static void DestroyInstance();
	// "nobuilding": no building, in empty province slots, at the bottom of every chain and in failed lookups.
	// Index 0, slot 0, level 0; it lives until the program ends.
	static const CBuilding* GetNoBuilding();

	~BuildingDatabase();
	BuildingDatabase(const BuildingDatabase&) = delete;
	BuildingDatabase& operator=(const BuildingDatabase&) = delete;

	// Replaces the buildings with those of the file, in file order from index 1, then links each to the
	// building below it, gives every chain its slot and every building its level and the chain's category.
	// A chain of "previous" links that comes back to itself is cut, with an error line, where the walk from
	// the lowest index first meets a building again. Buildings of an earlier load stay alive until the
	// database goes.
	void Load(CScriptReader& reader);

	// The building of exactly that name (the later of two alike), else the placeholder.
	const CBuilding* GetBuilding(const std::string& name) const;
	// The building at an index; the placeholder for an index outside the list.
	const CBuilding* GetByIndex(int index) const;
	int GetNumBuildings() const { return static_cast<int>(m_Buildings.size()); }
	// Every building by index, the placeholder first.
	const std::vector<const CBuilding*>& GetBuildings() const { return m_Buildings; }
	// The number of slots a province has, slot 0 (the placeholder's) included; 0 before the first load.
	int GetNumSlots() const { return m_NumSlots; }
	// The highest level of a slot, the lower index of two of equal level; the placeholder for a slot no
	// building has.
	const CBuilding* GetTopBuildingOfSlot(int slot) const;

private:
	struct SNameKey
	{
		using Key = std::string;
		static const std::string& GetKey(const CBuilding& building) { return building.GetName(); }
		static std::uint32_t Hash(const std::string& key) { return StringHash(key); }
	};

	BuildingDatabase();
	static CBuilding& NoBuilding();
	// Links every building of the load to the one its "previous" names and cuts the links that close a loop.
	void LinkChains(const std::vector<CBuilding*>& loaded, const std::string& fileName);
	void AssignSlotsAndLevels(const std::vector<CBuilding*>& loaded);

	CHashTable<CBuilding, SNameKey> m_Table;
	std::vector<const CBuilding*> m_Buildings;
	std::vector<std::unique_ptr<CBuilding>> m_Owned;
	int m_NumSlots = 0;
};
