// Twenty years of the sample world from 1700.1.1 with every country run by the computer: every country starts with an
// army in its capital, the game runs to its end, the computer goes to war, and the game is the same on one worker
// thread as on eight.
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"

#include "application/CommandLine.h"
#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "diplomacy/War.h"
#include "gamestate/WarHistory.h"
#include "gamestate/WarHistoryEntry.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "network/CommandRegistry.h"
#include "platform/PosixSystemInterface.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <chrono>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace
{
const CDate START = CDate::FromString("1700.1.1");
const CDate END = CDate::FromString("1720.1.1");

struct SPlayedGame
{
	std::vector<int32_t> checksums;
	CDate date = CDate::InitNull();
	// Wars that began during the game, and those of them that ended.
	int declared = 0;
	int ended = 0;
	// Ended wars whose original attacker left by a peace treaty, and those of them with a victor (a peace with
	// terms rather than a white peace).
	int peace = 0;
	int won = 0;
	// The countries that own land at the start, and those of them with an army in their capital.
	std::pair<int, int> armedCapitals;
	std::vector<std::string> unarmed;
};

// Whether the war's history records the country leaving the attackers: only a peace treaty, or a vassal following
// its overlord out, records it; a war that runs out on its own empties its sides unrecorded.
bool RecordsLeaving(const CHistoryEntry& entry, const CCountryTag& attacker)
{
	for (const CHistoryEntry* child : entry.GetChildren())
	{
		if (child->GetFamily() == CHistoryEntry::FAMILY_WAR && child->GetType() == KEYWORD_REM_ATTACKER &&
			static_cast<const CWarHistoryEntry*>(child)->GetTag() == attacker)
			return true;
		if (RecordsLeaving(*child, attacker))
			return true;
	}
	return false;
}

// The twenty years, seed 1700, on that many worker threads.
SPlayedGame PlayGame(std::size_t threads)
{
	const auto began = std::chrono::steady_clock::now();
	const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
	const CMountedFolder data(TALVORA_DATA_DIR);
	EXPECT_TRUE(data.IsStarted());
	InitIds(0, 1);
	// As the program starts: the unit commands registered and the map's ports, sea distances and seasons set up.
	EXPECT_TRUE(LoadSampleWorld(true));
	SetUpSampleMapData();
	const std::vector<const char*> words = {"talvora", "start=1700.1.1", "until=1720.1.1", "seed=1700"};
	const CCommandLine commandLine(static_cast<int>(words.size()), words.data());
	CHeadlessGame::SSettings settings;
	std::string error;
	EXPECT_TRUE(CHeadlessGame::ReadSettings(commandLine, settings, error)) << error;
	SPlayedGame played;
	{
		CHeadlessGame game;
		EXPECT_TRUE(game.Start(settings, error)) << error;
		played.armedCapitals = CountArmedCapitals(played.unarmed);
		game.PlayUntil(settings.until);
		const CGameState& state = *CGameState::GetInstance();
		state.BuildChecksumList(played.checksums);
		played.date = state.GetDate();
		for (const auto& war : state.GetActiveWars())
			played.declared += war->GetStartDate() >= START ? 1 : 0;
		for (const auto& war : state.GetPreviousWars())
		{
			if (war->GetStartDate() < START)
				continue;
			++played.declared;
			++played.ended;
			if (RecordsLeaving(war->GetHistory(), war->GetOriginalAttacker()))
			{
				++played.peace;
				played.won += war->GetVictor().IsValid() ? 1 : 0;
			}
		}
	}
	UnloadSampleWorld();
	ShutdownIds();
	const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
	std::cout << "Twenty years on " << threads << " thread(s): " << seconds << " s, " << played.declared
			  << " wars declared, " << played.ended << " ended, " << played.peace << " of them by peace (" << played.won
			  << " with a victor)" << std::endl;
	return played;
}
}

// One run on one thread and one on eight: equal runs on different thread counts also show two runs equal. The wars
// the computer declares and ends are counted and must agree between the runs. The sample world's history holds no war
// in these twenty years, and no country has a player, so every war begun in them was declared by a computer player,
// and a war its attacker left by a peace treaty was ended by a peace that computer players proposed and accepted.
TEST(ComputerGame, TwentyComputerYearsEndAndPlayTheSameOnOneOrEightThreads)
{
	const SPlayedGame single = PlayGame(1);
	EXPECT_EQ(single.armedCapitals.first, 12);
	EXPECT_EQ(single.armedCapitals.second, single.armedCapitals.first) << "no army in the capital of " << single.unarmed.front();
	EXPECT_GE(single.date, END) << "the game ran to its end";
	EXPECT_LT(single.date.GetYear(), END.GetYear() + 1);
	EXPECT_LE(single.ended, single.declared);
	EXPECT_GE(single.declared, 1) << "the computer declares wars";
	EXPECT_GE(single.peace, 1) << "the computer ends wars by peace";
	const SPlayedGame eight = PlayGame(8);
	EXPECT_EQ(eight.date, single.date);
	EXPECT_EQ(eight.declared, single.declared);
	EXPECT_EQ(eight.ended, single.ended);
	EXPECT_EQ(eight.peace, single.peace);
	EXPECT_EQ(eight.won, single.won);
	EXPECT_EQ(eight.checksums, single.checksums);
}
