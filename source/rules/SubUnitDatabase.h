// Every sub-unit definition of the "units" folders, in load order and by name; unknown names find the null definition.
#pragma once

#include "core/HashTable.h"
#include "rules/SubUnitDefinition.h"

#include <memory>
#include <string>
#include <vector>

class CScriptReader;

class CSubUnitDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;

	static CSubUnitDatabase* GetInstance();
	static void DestroyInstance();
	// Stands for every unknown name; lives for the whole run.
	static const CSubUnitDefinition* GetNullDefinition();

	~CSubUnitDatabase() = default;
	CSubUnitDatabase(const CSubUnitDatabase&) = delete;
	CSubUnitDatabase& operator=(const CSubUnitDatabase&) = delete;

	// Replaces the definitions with those of the ".txt" files of "units" in the common folder (the mod's
	// first, as the directory settings give them).
	void Load();
	// Reads the definitions of one file; returns how many it added.
	int ReadFile(CScriptReader& reader);
	void Clear();

	// The definition of that name loaded last, else the null definition.
	const CSubUnitDefinition* GetDefinition(const std::string& name) const;
	const std::vector<std::unique_ptr<CSubUnitDefinition>>& GetDefinitions() const { return m_Definitions; }

private:
	CSubUnitDatabase();

	CHashTable<CSubUnitDefinition, SNameKeyRule<CSubUnitDefinition>> m_Table;
	std::vector<std::unique_ptr<CSubUnitDefinition>> m_Definitions;
};
