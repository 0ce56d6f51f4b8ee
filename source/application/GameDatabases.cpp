#include "application/GameDatabases.h"

#include "application/LoadScreen.h"
#include "core/FileException.h"
#include "core/Log.h"
#include "core/VirtualFileSystem.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/GovernmentDatabase.h"
#include "country/IdeaDatabase.h"
#include "country/Monarch.h"
#include "effects/DecisionDatabase.h"
#include "effects/EventManager.h"
#include "gamestate/BookmarkList.h"
#include "graphics/Graphics.h"
#include "gamestate/GameState.h"
#include "gamestate/HistoryDatabase.h"
#include "gamestate/MessageHandler.h"
#include "map/CityConnectionDatabase.h"
#include "map/Map.h"
#include "maprender/GameGraphics.h"
#include "rules/BrigadeDatabase.h"
#include "rules/BuildingDatabase.h"
#include "rules/CultureDatabase.h"
#include "rules/DataFile.h"
#include "rules/Defines.h"
#include "rules/DirectorySettings.h"
#include "rules/GraphicalCultureTypeDatabase.h"
#include "rules/LeaderDatabase.h"
#include "rules/ModifierDatabase.h"
#include "rules/ModifierKey.h"
#include "rules/OnActionDatabase.h"
#include "rules/RebelTypeDatabase.h"
#include "rules/Rule.h"
#include "rules/SubUnitDatabase.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/TraitDatabase.h"
#include "rules/TriggeredModifierDatabase.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <chrono>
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

// The timing line of a load step: its name and the seconds since it began, between "<" and ">".
void LogLoadSeconds(const char* step, std::chrono::steady_clock::time_point start)
{
	const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
	CLog("gameapplication", __LINE__, LOG_TIMING) << step << " <" << seconds.count() << ">" << std::endl;
}

void LoadModifiers()
{
	CModifierDatabase* database = CModifierDatabase::GetInstance();
	for (const char* name : {"static_modifiers.txt", "event_modifiers.txt"})
		ReadCommonFile(name, [database](CScriptReader& reader) { database->ReadFile(reader); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "Static Modifiers Initialized" << std::endl;
}

void LoadGovernments()
{
	GovernmentDatabase* database = GovernmentDatabase::GetInstance();
	ReadCommonFile("governments.txt", [database](CScriptReader& reader) { database->Load(reader); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "GovernmentDatabase Initialized" << std::endl;
}

void LoadBuildings()
{
	BuildingDatabase* database = BuildingDatabase::GetInstance();
	ReadCommonFile("buildings.txt", [database](CScriptReader& reader) { database->Load(reader); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "BuildingDatabase Initialized" << std::endl;
}

// The game cannot run without its countries: a "countries.txt" that cannot be read, or that has no rebels,
// ends the start-up.
void LoadCountries()
{
	CountryDatabase* database = CountryDatabase::GetInstance();
	const std::string path = CDirectorySettings::GetCurrent().GetFilePath(CONTENT_COMMON, "/countries.txt");
	CScriptReader reader(new CTextLexer(path), "UNNAMED_SESSION", true);
	// Regiments and ships are drawn with the object types of the interface art that the graphics object read.
	database->Load(reader, [](const std::string& name) {
		const CGraphics* graphics = GetGraphics();
		return graphics != nullptr && graphics->GetObjectType(name) != nullptr;
	});
	ReadCommonFile("country_colors.txt", [database](CScriptReader& colors) { database->ReadCountryColors(colors); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "CountryDatabase Initialized" << std::endl;
}

void LoadIdeas()
{
	IdeaDatabase* database = IdeaDatabase::GetInstance();
	ReadCommonFile("ideas.txt", [database](CScriptReader& reader) { database->Load(reader); });
	CountryDatabase::GetInstance()->ResolveHistoricalIdeas();
	CLog("gameapplication", __LINE__, LOG_SETUP) << "IdeaDatabase Initialized" << std::endl;
}

void LoadCultures()
{
	CultureDatabase* database = CultureDatabase::GetInstance();
	ReadCommonFile("cultures.txt", [database](CScriptReader& reader) { database->Load(reader); });
	ReadCommonFile("cot_colors.txt", [database](CScriptReader& reader) { database->ApplyGroupColors(reader); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "CultureDatabase Initialized" << std::endl;
}

void LoadTriggeredModifiers()
{
	CTriggeredModifierDatabase* database = CTriggeredModifierDatabase::GetInstance();
	ReadCommonFile("triggered_modifiers.txt", [database](CScriptReader& reader) { database->ReadFile(reader); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "Triggered Modifiers Initialized" << std::endl;
}

void LoadRevoltTriggers()
{
	CountryDatabase* database = CountryDatabase::GetInstance();
	ReadCommonFile("revolt_triggers.txt", [database](CScriptReader& reader) { database->ReadRevoltTriggers(reader); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "Revolt Triggers Initialized" << std::endl;
}

void LoadRebelTypes()
{
	CRebelTypeDatabase::GetInstance()->Load();
	CLog("gameapplication", __LINE__, LOG_SETUP) << "Rebel Types Initialized" << std::endl;
}

void LoadTraits()
{
	CTraitDatabase* database = CTraitDatabase::GetInstance();
	ReadCommonFile("traits.txt", [database](CScriptReader& reader) { database->ReadFile(reader); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "Traits Modifiers Initialized" << std::endl;
}

// The flag atlas of the countries, when there is a screen to draw it on.
void LoadFlagAtlas()
{
	CGameGraphics* graphics = GetGameGraphics();
	if (graphics == nullptr || !graphics->HasDevice())
		return;
	const auto start = std::chrono::steady_clock::now();
	graphics->LoadFlags();
	LogLoadSeconds("Loading Flags", start);
}

// The map of default.map in the map folder; a map file that is missing or broken ends start-up.
void LoadMap()
{
	CMap::CreateMap()->InitMapLogic();
	CLog("gameapplication", __LINE__, LOG_SETUP) << "Map Initialized" << std::endl;
}

// The province groups; without the file every land province is logged and counts as its own city.
void LoadCityConnections()
{
	CCityConnectionDatabase* database = CCityConnectionDatabase::GetInstance();
	ReadDataFile(CDirectorySettings::GetCurrent().GetFilePath(CONTENT_MAP, "/city_connections.txt"), "gameapplication",
		[database](CScriptReader& reader) { database->Read(reader); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "CCityConnectionDatabase Modifiers Initialized" << std::endl;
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

// The history folder, once the map and the countries it speaks of are there.
void LoadHistory()
{
	const auto start = std::chrono::steady_clock::now();
	// The rulers of the history are numbered from 1 on every load of the databases, as in a new run.
	CMonarch::SetNextId(1);
	CHistoryDatabase::GetInstance()->LoadHistory();
	CLog("gameapplication", __LINE__, LOG_SETUP) << "History Initialized" << std::endl;
	LogLoadSeconds("Loading History Database", start);
}

// Every undated statement first, then everything dated up to the game's date.
void ApplyHistoryToDate()
{
	CHistoryDatabase* history = CHistoryDatabase::GetInstance();
	const CDate early = CDate::FromString("-1.1.1");
	const CDate late = CDate::FromString("2.1.1");
	history->ExecuteHistory(early, late);
	history->ExecuteHistory(late, CGameState::GetInstance()->GetDate());
}

// The events first: the commands name them.
void LoadCombatCommands()
{
	CCombatCommandDatabase* database = CCombatCommandDatabase::GetInstance();
	ReadCommonFile("combat_events.txt", [database](CScriptReader& reader) { database->ReadEvents(reader); });
	ReadCommonFile("combat_commands.txt", [database](CScriptReader& reader) { database->ReadCommands(reader); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "CCombatCommandDatabase Modifiers Initialized" << std::endl;
}

void LoadLeaders()
{
	CLeaderDatabase::GetInstance()->Load();
	CLog("gameapplication", __LINE__, LOG_SETUP) << "Military Leaders database Initialized" << std::endl;
}

void LoadOnActions()
{
	COnActionDatabase* database = COnActionDatabase::GetInstance();
	ReadCommonFile("on_actions.txt", [database](CScriptReader& reader) { database->Read(reader); });
	CLog("gameapplication", __LINE__, LOG_SETUP) << "On Actions Initialized" << std::endl;
}

void LoadEvents()
{
	const auto start = std::chrono::steady_clock::now();
	CEventManager::GetInstance()->LoadEvents();
	LogLoadSeconds("Loading Events", start);
}

// The start dates the game-setup screen offers; a world without the file offers none.
void LoadBookmarks()
{
	const std::string path = CDirectorySettings::GetCurrent().GetFilePath(CONTENT_COMMON, "/bookmarks.txt");
	if (!CVirtualFileSystem::FileExists(path))
		return;
	ReadDataFile(path, "gameapplication", [](CScriptReader& reader) { GetBookmarks().ReadFile(reader); });
}
}

void LoadGameDatabases()
{
	const auto start = std::chrono::steady_clock::now();
	CLoadScreen::ShowStatusKey("LOADING_DATABASES", true);
	BuildModifierKeys();
	CGameState::RegisterSavedKeywords();
	InitRules();
	LoadModifiers();
	LoadGovernments();
	LoadBuildings();
	ReadCommonFile("graphicalculturetype.txt", [](CScriptReader& reader) { CGraphicalCultureTypeDatabase::GetInstance().Load(reader); });
	LoadCountries();
	LoadFlagAtlas();
	LoadIdeas();
	LoadCultures();
	LoadTraits();
	LoadOnActions();
	LoadBookmarks();
	// The message types, then the player's own settings over them; a game runs without either.
	CMessageHandler::GetInstance()->LoadMessageTypes();
	LogLoadSeconds("Loading Databases", start);
	CLoadScreen::ShowStatusKey("INIT_MAP_LOGIC", false);
	LoadMap();
	LoadCityConnections();
	LoadUnits();
	LoadLeaders();
	LoadTriggeredModifiers();
	LoadRevoltTriggers();
	LoadRebelTypes();
	LoadCombatCommands();
	CDecisionDatabase::GetInstance()->Load();
	CLoadScreen::ShowStatusKey("LOADING_HISTORY", true);
	LoadHistory();
	CLoadScreen::ShowStatusKey("LOAD_EVENTS", false);
	LoadEvents();
}

void InitGameState()
{
	CGameState* state = CGameState::GetInstance();
	state->SetDate(NBase::START_DATE);
	state->InitNewGame();
	ApplyHistoryToDate();
}

void ReloadHistory(bool dropPlayers, bool resetDate)
{
	CGameState* state = CGameState::GetInstance();
	// The provinces and countries are emptied, and let go of the history's blocks, before the history goes.
	state->ResetGame(dropPlayers);
	CHistoryDatabase* history = CHistoryDatabase::GetInstance();
	history->Clear();
	// The rulers of the history are numbered anew, as at start-up.
	CMonarch::SetNextId(1);
	history->LoadHistory();
	if (resetDate)
		state->SetDate(NBase::START_DATE);
	ApplyHistoryToDate();
}

void DestroyGameDatabases()
{
	CHistoryDatabase::GetInstance()->Clear();
	CHistoryDatabase::DeleteInstance();
	CMessageHandler::DestroyInstance();
	DeleteBookmarks();
	// Events and decisions hold conditions and effects that name the map's groups and the countries.
	CEventManager::DestroyInstance();
	CDecisionDatabase::DestroyInstance();
	COnActionDatabase::DestroyInstance();
	// Leaders leave their countries and units as they go.
	CLeaderDatabase::DestroyInstance();
	// Countries point at governments, ideas and cultures: they go first.
	CountryDatabase::DestroyInstance();
	IdeaDatabase::DestroyInstance();
	GovernmentDatabase::DestroyInstance();
	// Rebel types point at brigades and hold conditions.
	CRebelTypeDatabase::DestroyInstance();
	CBrigadeDatabase::DestroyInstance();
	// Conditions may hold the map's regions and continents.
	CTriggeredModifierDatabase::DestroyInstance();
	CCityConnectionDatabase::DestroyInstance();
	// Provinces point at buildings and cultures.
	CMap::DestroyMap();
	BuildingDatabase::DestroyInstance();
	CultureDatabase::DestroyInstance();
	CSubUnitDatabase::DestroyInstance();
	CCombatCommandDatabase::DestroyInstance();
	CTraitDatabase::DestroyInstance();
	CModifierDatabase::DestroyInstance();
	ClearRules();
	DestroyModifierKeys();
}
