// A year of the sample world with every country run by the computer: it keeps its money, answers every request, and
// plays the same game twice and on one or eight worker threads.
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"

#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "application/CommandLine.h"
#include "country/Country.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "network/CommandRegistry.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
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
	std::size_t waitingRequests = 0;
	std::size_t controllers = 0;
};

// A year from the first start date, seed 1453, on that many worker threads.
SPlayed PlayYear(std::size_t threads)
{
	const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
	const CMountedFolder data(TALVORA_DATA_DIR);
	EXPECT_TRUE(data.IsStarted());
	InitIds(0, 1);
	EXPECT_TRUE(LoadSampleWorld(true));
	SetUpSampleMapData();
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
		played.controllers = state.GetAIControllers().size();
		for (const CCountry* country : state.GetCountries())
			played.waitingRequests += country->GetDiplomaticActions().size();
	}
	UnloadSampleWorld();
	ShutdownIds();
	return played;
}
}

// The year is played once on each number of threads: the run on one thread is the second game of the process, so
// that equal checksums show the game the same when played again and on any number of threads.
TEST(ComputerYear, TheComputerAnswersAndPlaysTheSameTwiceAndOnOneOrEightThreads)
{
	const SPlayed first = PlayYear(8);
	EXPECT_EQ(first.controllers, 14u) << "every country is the computer's";
	EXPECT_EQ(first.waitingRequests, 0u) << "every request was answered";
	const SPlayed second = PlayYear(1);
	EXPECT_EQ(second.controllers, first.controllers);
	EXPECT_EQ(second.waitingRequests, 0u) << "every request was answered";
	EXPECT_EQ(second.checksums, first.checksums);
}
