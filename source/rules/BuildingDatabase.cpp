/*
 * Loads the buildings and links them into upgrade chains. Load reads the whole file first, then
 * LinkChains resolves the "previous" names and breaks loops, then AssignSlotsAndLevels gives each
 * chain a slot and each building its level; this last step follows the links to the bottom and
 * would not end on a loop. A placeholder at index 0 stands for no building, and lookups that fail
 * return it instead of null.
 */
#include "rules/BuildingDatabase.h"

#include "core/Log.h"
#include "script/ScriptReader.h"

#include <vector>

namespace
{
BuildingDatabase*& BuildingDatabaseInstance()
{
	static BuildingDatabase* instance = nullptr;
	return instance;
}

// The building that stands for none.
class CNoBuilding : public CBuilding
{
public:
	CNoBuilding() : CBuilding("nobuilding", 0) {}
	bool IsValid() const override { return false; }
	int GetLevel() const override { return 0; }
};
}

BuildingDatabase* BuildingDatabase::GetInstance()
{
	BuildingDatabase*& instance = BuildingDatabaseInstance();
	if (instance == nullptr)
		instance = new BuildingDatabase();
	return instance;
}

BuildingDatabase* BuildingDatabase::GetInstanceIfCreated()
{
	return BuildingDatabaseInstance();
}

void BuildingDatabase::DestroyInstance()
{
	BuildingDatabase*& instance = BuildingDatabaseInstance();
	delete instance;
	instance = nullptr;
}

// A function static, not a member of the database, so pointers to it stay valid after
// DestroyInstance.
CBuilding& BuildingDatabase::NoBuilding()
{
	static CNoBuilding noBuilding;
	return noBuilding;
}

const CBuilding* BuildingDatabase::GetNoBuilding()
{
	// At the bottom of its own chain, in slot 0.
	static CBuilding* const placeholder = [] {
		CBuilding& building = NoBuilding();
		building.SetPrevious(&building);
		return &building;
	}();
	return placeholder;
}

BuildingDatabase::BuildingDatabase()
	: m_Table(BUCKET_COUNT)
{
}

BuildingDatabase::~BuildingDatabase()
{
	m_Table.Clear();
}

void BuildingDatabase::Load(CScriptReader& reader)
{
	m_Table.Clear();
	m_Buildings.clear();
	m_Table.Insert(&NoBuilding());
	m_Buildings.push_back(GetNoBuilding());
	std::vector<CBuilding*> loaded;
	while (reader.ReadStatement())
	{
		if (reader.GetValue().type != TOKEN_OPEN_BRACE || reader.GetKey().type == TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			continue;
		}
		// The placeholder already takes index 0, so the first building gets 1. LinkChains relies
		// on this: the building with index i is loaded[i - 1].
		auto building = std::make_unique<CBuilding>(reader.GetKey().text, static_cast<int>(m_Buildings.size()));
		m_Table.Insert(building.get());
		m_Buildings.push_back(building.get());
		loaded.push_back(building.get());
		reader.ReadObject(*building);
		m_Owned.push_back(std::move(building));
	}
	if (!reader.IsOk())
		reader.ReportErrors();
	LinkChains(loaded, reader.GetFileName());
	AssignSlotsAndLevels(loaded);
	for (const CBuilding* building : m_Buildings)
	{
		CLog("buildingdatabase", __LINE__, LOG_SETUP) << "Building #" << building->GetIndex() << " tag = " << building->GetName()
													  << " name = " << building->GetLocalisedName() << " slot = " << building->GetSlot()
													  << " level = " << building->GetLevel() << std::endl;
	}
}

void BuildingDatabase::LinkChains(const std::vector<CBuilding*>& loaded, const std::string& fileName)
{
	// Names are resolved only now, so a building may name one that comes later in the file. A name
	// that matches nothing gives the placeholder and starts a chain.
	for (CBuilding* building : loaded)
		building->SetPrevious(GetBuilding(building->GetPreviousName()));
	// A walk down from each building in index order; the first building the walk meets twice closes a loop,
	// and its link is cut.
	std::vector<std::size_t> walkOf(m_Buildings.size(), 0);
	// Marks hold the number of the walk, from 1 because 0 means not yet visited, so they need no
	// reset between walks. If A (index 1) names B (index 2) and B names A, walk 1 marks A, then B,
	// meets A again and cuts A's link; A then has level 1 and B level 2.
	for (std::size_t walk = 1; walk <= loaded.size(); ++walk)
	{
		for (CBuilding* current = loaded[walk - 1]; current->HasRealPrevious();
			 current = loaded[static_cast<std::size_t>(current->GetPrevious()->GetIndex()) - 1])
		{
			std::size_t& seen = walkOf[static_cast<std::size_t>(current->GetIndex())];
			if (seen == walk)
			{
				CLog("buildingdatabase", __LINE__, LOG_ERROR) << "Building " << current->GetName() << " in " << fileName
															  << " comes back to itself through 'previous'; it starts a chain of its own"
															  << std::endl;
				current->SetPrevious(GetNoBuilding());
				break;
			}
			seen = walk;
		}
	}
}

void BuildingDatabase::AssignSlotsAndLevels(const std::vector<CBuilding*>& loaded)
{
	// The placeholder holds slot 0; each chain start takes the next slot in index order.
	m_NumSlots = 1;
	for (CBuilding* building : loaded)
	{
		if (!building->HasRealPrevious())
			building->SetSlot(m_NumSlots++);
	}
	// Each step down overwrites slot and category, so the values of the chain's bottom remain,
	// whatever order the file has. For the third building of a chain the inner loop runs twice and
	// gives level 3.
	for (CBuilding* building : loaded)
	{
		int level = 1;
		for (const CBuilding* below = building->GetPrevious(); below->IsValid(); below = below->GetPrevious())
		{
			++level;
			building->SetSlot(below->GetSlot());
			building->SetCategory(below->GetCategory());
		}
		building->SetLevel(level);
	}
}

const CBuilding* BuildingDatabase::GetBuilding(const std::string& name) const
{
	const CBuilding* building = m_Table.FindByKey(name);
	return building != nullptr ? building : GetNoBuilding();
}

const CBuilding* BuildingDatabase::GetByIndex(int index) const
{
	if (index < 0 || index >= GetNumBuildings())
		return GetNoBuilding();
	return m_Buildings[static_cast<std::size_t>(index)];
}

const CBuilding* BuildingDatabase::GetTopBuildingOfSlot(int slot) const
{
	const CBuilding* top = GetNoBuilding();
	for (const CBuilding* building : m_Buildings)
	{
		// Where chains branch, two buildings can share slot and level; the strict comparison keeps
		// the one with the lower index. The placeholder has level 0, so a slot without buildings
		// returns it.
		if (building->IsValid() && building->GetSlot() == slot && building->GetLevel() > top->GetLevel())
			top = building;
	}
	return top;
}
