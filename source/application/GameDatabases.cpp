#include "application/GameDatabases.h"

#include "core/FileException.h"
#include "core/Log.h"
#include "rules/BrigadeDatabase.h"
#include "rules/DataFile.h"
#include "rules/DirectorySettings.h"
#include "rules/ModifierDatabase.h"
#include "rules/ModifierKey.h"
#include "rules/Rule.h"
#include "rules/SubUnitDatabase.h"
#include "rules/TraitDatabase.h"
#include "script/ScriptReader.h"

#include <functional>
#include <string>

namespace
{
// Hands a reader over a data file of the common folder (the mod's copy where the mod has one) to the
// database; a file that cannot be opened is skipped.
void ReadCommonFile(const std::string& name, const std::function<void(CScriptReader&)>& read)
{
	ReadDataFile(CDirectorySettings::GetCurrent().GetFilePath(CONTENT_COMMON, "/" + name), "gameapplication", read);
}

void LoadModifiers()
{
	CModifierDatabase* database = CModifierDatabase::GetInstance();
	for (const char* name : {"static_modifiers.txt", "event_modifiers.txt"})
		ReadCommonFile(name, [database](CScriptReader& reader) { database->ReadFile(reader); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "Static Modifiers Initialized" << std::endl;
}

void LoadTraits()
{
	CTraitDatabase* database = CTraitDatabase::GetInstance();
	ReadCommonFile("traits.txt", [database](CScriptReader& reader) { database->ReadFile(reader); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "Traits Modifiers Initialized" << std::endl;
}

void LoadUnits()
{
	CSubUnitDatabase::GetInstance()->Load();
	// No army can be raised without a unit: the game cannot start.
	if (CSubUnitDatabase::GetInstance()->GetDefinitions().empty())
		throw CFileException("gameapplication", __LINE__,
			"no unit definitions in " + CDirectorySettings::GetCurrent().GetBasePath(CONTENT_COMMON) +
				"/units: the folder is missing or none of its files holds a unit");
	CLog("gameapplication", __LINE__, LOG_SETUP) << "Subunit database Initialized" << std::endl;
	CBrigadeDatabase::GetInstance()->Load();
	CLog("gameapplication", __LINE__, LOG_SETUP) << "Brigade database Initialized" << std::endl;
}
}

void LoadGameDatabases()
{
	BuildModifierKeys();
	InitRules();
	LoadModifiers();
	LoadTraits();
	LoadUnits();
}

void DestroyGameDatabases()
{
	CBrigadeDatabase::DestroyInstance();
	CSubUnitDatabase::DestroyInstance();
	CTraitDatabase::DestroyInstance();
	CModifierDatabase::DestroyInstance();
	ClearRules();
	DestroyModifierKeys();
}
