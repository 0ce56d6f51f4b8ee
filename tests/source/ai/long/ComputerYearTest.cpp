// A year of the sample world with every country run by the computer: it builds, answers, and plays the same game
// twice and on one or eight worker threads.
#include "../../application/MountedFolder.h"

#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "application/CommandLine.h"
#include "country/Country.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "network/CommandRegistry.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <string>
#include <vector>

namespace
{
struct SPlayed
{
	std::vector<int32_t> checksums;
	int buildings = 0;
	std::size_t waitingRequests = 0;
};

int CountBuildings(const CGameState& state)
{
	int count = 0;
	for (const CProvince* province : state.GetProvinces())
	{
		if (province == nullptr)
			continue;
		for (const CBuilding* building : BuildingDatabase::GetInstance()->GetBuildings())
			count += building->IsValid() && province->HasBuilding(*building) ? 1 : 0;
	}
	return count;
}

// A year from the first start date, with the seed given, on that many worker threads.
SPlayed PlayYear(std::size_t threads, int& startBuildings)
{
	const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
	const CMountedFolder data(TALVORA_DATA_DIR);
	EXPECT_TRUE(data.IsStarted());
	SetSystemInterface(new CPosixSystemInterface);
	CommandRegistryDeleteAll();
	RegisterGameCommands();
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	CSettings::GetInstance()->SetAutosave(AUTOSAVE_NEVER);
	EXPECT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
	LoadDefines();
	LoadGameDatabases();
	InitGameState();
	startBuildings = CountBuildings(*CGameState::GetInstance());
	const std::vector<const char*> words = {"talvora", "days=365", "seed=1453", "save=computer_year"};
	const CCommandLine commandLine(static_cast<int>(words.size()), words.data());
	CHeadlessGame::SSettings settings;
	std::string error;
	EXPECT_TRUE(CHeadlessGame::ReadSettings(commandLine, settings, error)) << error;
	SPlayed played;
	{
		CHeadlessGame game;
		EXPECT_TRUE(game.Run(settings, error)) << error;
		const CGameState& state = *CGameState::GetInstance();
		state.BuildChecksumList(played.checksums);
		played.buildings = CountBuildings(state);
		for (const CCountry* country : state.GetCountries())
			played.waitingRequests += country->GetDiplomaticActions().size();
	}
	CGameState::DestroyInstance();
	DestroyGameDatabases();
	SetTextDatabase(nullptr);
	CommandRegistryDeleteAll();
	DestroySystemInterface();
	return played;
}
}

TEST(ComputerYear, TheComputerBuildsAndAnswersAndPlaysTheSameOnOneOrEightThreads)
{
	int startBuildings = 0;
	const SPlayed first = PlayYear(8, startBuildings);
	EXPECT_GT(first.buildings, startBuildings) << "the computer built";
	EXPECT_EQ(first.waitingRequests, 0u) << "every request was answered";
	const SPlayed second = PlayYear(8, startBuildings);
	EXPECT_EQ(second.checksums, first.checksums);
	const SPlayed single = PlayYear(1, startBuildings);
	EXPECT_EQ(single.checksums, first.checksums);
	EXPECT_EQ(single.buildings, first.buildings);
}
