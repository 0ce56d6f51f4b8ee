// The sample world's events and decisions in the running game: sixty days of the game loop give a fixed list of
// fired events, and five computer-run years fire events and take decisions alike on one worker thread and on eight.
#include "../../application/MountedFolder.h"
#include "../../rules/RulesTestSupport.h"

#include "application/CommandLine.h"
#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Relation.h"
#include "effects/Decision.h"
#include "effects/DecisionDatabase.h"
#include "effects/EventManager.h"
#include "effects/ExecuteDecisionCommand.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "network/CommandRegistry.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Events beside the sample world's that show the rules of the pulse within sixty days: two exclusive events of
// which a day fires at most one, an event that fires once and then fires a triggered-only event, and a province
// event of FRA's capital.
const char* const kTestEvents =
	"country_event = { id = 9001 title = T desc = D exclusive = yes mean_time_to_happen = { days = 40 } option = { } }\n"
	"country_event = { id = 9002 title = T desc = D exclusive = yes mean_time_to_happen = { days = 40 } option = { } }\n"
	"country_event = { id = 9003 title = T desc = D fire_only_once = yes trigger = { tag = VAL }\n"
	"\tmean_time_to_happen = { days = 10 } immediate = { country_event = 9004 } option = { } }\n"
	"country_event = { id = 9004 title = T desc = D is_triggered_only = yes option = { } }\n"
	"province_event = { id = 9005 title = T desc = D trigger = { province_id = 307 } mean_time_to_happen = { days = 16 }\n"
	"\toption = { } }\n";

void LoadSampleWorld()
{
	InitIds(0, 1);
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	CSettings::GetInstance()->SetAutosave(AUTOSAVE_NEVER);
	ASSERT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
	LoadDefines();
	LoadGameDatabases();
}

void UnloadSampleWorld()
{
	CGameState::DestroyInstance();
	DestroyGameDatabases();
	SetTextDatabase(nullptr);
	ShutdownIds();
}

// Each day's firings as "date: id xcount" lines, from the manager's counts.
std::string DayLines(const std::string& date, const std::map<int, int>& before, const std::map<int, int>& after)
{
	std::string lines;
	for (const auto& [id, count] : after)
	{
		const auto found = before.find(id);
		const int fired = count - (found != before.end() ? found->second : 0);
		if (fired > 0)
			lines += date + ": " + std::to_string(id) + " x" + std::to_string(fired) + "\n";
	}
	return lines;
}

std::string ReadFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	return file ? std::string(std::istreambuf_iterator<char>(file), {}) : std::string();
}
}

TEST(SampleEvents, SixtyDaysOfTheGameLoopFireAFixedListOfEvents)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	LoadSampleWorld();
	CEventManager& manager = *CEventManager::GetInstance();
	manager.ReadFile(*ReaderOver(kTestEvents, "events/test.txt"));
	InitGameState();
	SetSynchedRandomSeed(1700);
	ReseedSynchedRandom();
	CGameState& state = *CGameState::GetInstance();
	state.MonthlyUpdate(false);
	manager.SetCounting(true);
	std::string fired;
	for (int day = 0; day < 60; ++day)
	{
		const std::map<int, int> before = manager.GetFiredCounts();
		state.HourlyTick(state.GetChecksumList(), true);
		fired += DayLines(state.GetDate().ToString(), before, manager.GetFiredCounts());
	}
	UnloadSampleWorld();
	const std::string golden = ReadFile(TEST_DATA_DIR "/sixty_days.txt");
	EXPECT_EQ(fired, golden) << "the list written now is in sixty_days.actual.txt of the build folder";
	if (fired != golden)
		std::ofstream(TALVORA_BINARY_DIR "/sixty_days.actual.txt", std::ios::binary) << fired;
}

// The Brennish Crown's home-rule decision, run as a taken decision runs: Dunmoor is free, the two are closer friends
// and the crown's armies may still march through Dunmoor; then the decision no longer applies.
TEST(SampleEvents, HomeRuleFreesDunmoorAndKeepsItsRoadsOpen)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	LoadSampleWorld();
	InitGameState();
	const CCountryTag gbr = CountryDatabase::GetInstance()->FindTag("GBR");
	const CCountryTag dun = CountryDatabase::GetInstance()->FindTag("DUN");
	const CDecision* homeRule = CDecisionDatabase::GetInstance()->GetCountryDecision("grant_dunmoor_home_rule");
	ASSERT_NE(homeRule, nullptr);
	// What a new game's first day would give: the crown's money and a relation of 0 with its vassal.
	gbr.GetCountry()->SetTreasury(CFixedPoint(50));
	gbr.GetCountry()->SetRelation(dun, CFixedPoint());
	CScriptScope scope;
	scope.SetCountry(gbr);
	EXPECT_EQ(dun.GetCountry()->GetOverlordTag(), gbr);
	EXPECT_TRUE(homeRule->IsPotential(scope));
	EXPECT_TRUE(homeRule->IsAllowed(scope));
	CExecuteDecisionCommand(homeRule->GetName(), scope).Execute();
	EXPECT_FALSE(dun.GetCountry()->GetOverlordTag().IsValid());
	EXPECT_EQ(gbr.GetCountry()->GetRelation(dun.GetIndex())->GetValue(), CFixedPoint(50));
	EXPECT_EQ(dun.GetCountry()->GetRelation(gbr.GetIndex())->GetValue(), CFixedPoint(50));
	EXPECT_EQ(gbr.GetCountry()->GetTreasury(), CFixedPoint(30));
	EXPECT_TRUE(gbr.GetCountry()->GetRelation(dun.GetIndex())->HasMilitaryAccess());
	EXPECT_FALSE(homeRule->IsPotential(scope));
	UnloadSampleWorld();
}

namespace
{
struct SPlayed
{
	std::string save;
	std::map<int, int> fired;
	std::vector<std::string> decisions;
};

// Five years of the sample world from 1700.1.1, every country the computer's, on that many worker threads.
SPlayed PlayFiveYears(std::size_t threads)
{
	const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
	const CMountedFolder data(TALVORA_DATA_DIR);
	EXPECT_TRUE(data.IsStarted());
	SetSystemInterface(new CPosixSystemInterface);
	CommandRegistryDeleteAll();
	RegisterGameCommands();
	LoadSampleWorld();
	InitGameState();
	CEventManager::GetInstance()->SetCounting(true);
	const char* words[] = {"talvora", "start=1700.1.1", "until=1705.1.1", "seed=1453", "save=five_years"};
	const CCommandLine commandLine(5, words);
	CHeadlessGame::SSettings settings;
	std::string error;
	EXPECT_TRUE(CHeadlessGame::ReadSettings(commandLine, settings, error)) << error;
	SPlayed played;
	{
		CHeadlessGame game;
		EXPECT_TRUE(game.Run(settings, error)) << error;
		played.fired = CEventManager::GetInstance()->GetFiredCounts();
		for (const CCountry* country : CGameState::GetInstance()->GetCountries())
		{
			for (const std::string& decision : country->GetHistoryDecisions())
				played.decisions.push_back(country->GetTag().GetText() + " " + decision);
		}
		played.save = ReadFile(std::string(std::getenv("XDG_DATA_HOME")) + "/Kestrun/Probe/save games/five_years.vrn");
	}
	UnloadSampleWorld();
	CommandRegistryDeleteAll();
	DestroySystemInterface();
	return played;
}
}

TEST(SampleEvents, FiveComputerRunYearsFireEventsAndTakeDecisionsAlikeOnOneOrEightThreads)
{
	const SPlayed eight = PlayFiveYears(8);
	EXPECT_FALSE(eight.fired.empty());
	EXPECT_NE(eight.save.find("decision"), std::string::npos) << "a taken decision is in the history";
	EXPECT_NE(eight.save.find("admiralty_founded"), std::string::npos);
	const SPlayed one = PlayFiveYears(1);
	EXPECT_EQ(one.fired, eight.fired);
	EXPECT_TRUE(one.save == eight.save) << "the saved games differ";
}
