/*
 * Owns the sub-unit definitions and finds them by name. Load empties the database and then runs
 * ReadFile on each unit file, so definitions from all files gather in one list and one name table.
 * The list owns the objects and the table only points at them, so both must change together.
 * GetDefinition falls back to a shared null object, so callers need no null check.
 */
#include "rules/SubUnitDatabase.h"

#include "core/Log.h"
#include "rules/DataFile.h"
#include "rules/DirectorySettings.h"
#include "rules/SubUnitType.h"
#include "script/ScriptReader.h"

namespace
{
// Returned by reference, so that creation and destruction change the same pointer.
CSubUnitDatabase*& SubUnitDatabaseInstance()
{
	static CSubUnitDatabase* instance = nullptr;
	return instance;
}
}

CSubUnitDatabase* CSubUnitDatabase::GetInstance()
{
	CSubUnitDatabase*& instance = SubUnitDatabaseInstance();
	if (instance == nullptr)
		instance = new CSubUnitDatabase();
	return instance;
}

void CSubUnitDatabase::DestroyInstance()
{
	CSubUnitDatabase*& instance = SubUnitDatabaseInstance();
	delete instance;
	instance = nullptr;
}

const CSubUnitDefinition* CSubUnitDatabase::GetNullDefinition()
{
	static const CNullSubUnitDefinition nullDefinition;
	return &nullDefinition;
}

CSubUnitDatabase::CSubUnitDatabase()
	: m_Table(BUCKET_COUNT)
{
}

void CSubUnitDatabase::Load()
{
	InitSubUnitTypeTables();
	// Cleared once, before the loop, because ReadFile only appends.
	Clear();
	std::vector<std::string> files;
	CDirectorySettings::GetCurrent().GetFiles(CONTENT_COMMON, "units", ".txt", files);
	for (const std::string& path : files)
	{
		ReadDataFile(path, "subunitdefinition", [this, &path](CScriptReader& reader) {
			const int count = ReadFile(reader);
			CLog("subunitdefinition", __LINE__, LOG_SETUP) << "UNITS loaded " << path << "' #" << count << std::endl;
		});
	}
}

int CSubUnitDatabase::ReadFile(CScriptReader& reader)
{
	int count = 0;
	while (reader.ReadStatement())
	{
		// A key that is itself an opening brace marks a block without a name, which is rejected
		// too.
		if (reader.GetValue().type != TOKEN_OPEN_BRACE || reader.GetKey().type == TOKEN_OPEN_BRACE)
		{
			CLog("subunitdefinition", __LINE__, LOG_ERROR) << "Unit '" << reader.GetKey().text << "' without a block in file: "
														   << reader.GetFileName() << " near line: " << reader.GetLine()
														   << std::endl;
			reader.SkipValue();
			continue;
		}
		// The index is the list's current size; after a dropped definition, the next one gets the
		// same index, so indices stay equal to list positions.
		auto definition =
			std::make_unique<CSubUnitDefinition>(reader.GetKey().text, static_cast<int>(m_Definitions.size()));
		reader.ReadObject(*definition);
		// A definition of no known type would index past the per-type tables: it is dropped.
		if (definition->HasUnknownType())
			continue;
		// Inserted only after the type check, so the table never points at a dropped definition.
		m_Table.Insert(definition.get());
		m_Definitions.push_back(std::move(definition));
		++count;
	}
	return count;
}

void CSubUnitDatabase::Clear()
{
	// The table goes first, while the objects it points at still exist.
	m_Table.Clear();
	m_Definitions.clear();
}

const CSubUnitDefinition* CSubUnitDatabase::GetDefinition(const std::string& name) const
{
	const CSubUnitDefinition* definition = m_Table.FindByKey(name);
	return definition != nullptr ? definition : GetNullDefinition();
}
