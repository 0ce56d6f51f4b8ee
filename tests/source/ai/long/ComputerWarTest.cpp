// Two years of the sample world from 1805.3.4, the Straits War, every country run by the computer: the countries
// recruit, their plans lead their armies, and the game ends the same on one worker thread or eight.
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"

#include "ai/AIController.h"
#include "application/CommandLine.h"
#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "country/Country.h"
#include "country/Ledger.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "network/CommandRegistry.h"
#include "platform/PosixSystemInterface.h"
#include "script/IdRegistry.h"
#include "script/KeywordRegistry.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

namespace
{
struct SWarPlayed
{
	std::vector<int32_t> checksums;
	float recruitment = 0.0f;
	int sieges = 0;
	int occupied = 0;
	// The keywords of the commands the session refused, by the country that posted them.
	std::vector<std::string> refused;
};

// Two years from 1805.3.4, seed 1805, on that many worker threads.
SWarPlayed PlayWar(std::size_t threads)
{
	const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
	const CMountedFolder data(TALVORA_DATA_DIR);
	EXPECT_TRUE(data.IsStarted());
	InitIds(0, 1);
	EXPECT_TRUE(LoadSampleWorld());
	SWarPlayed played;
	const std::vector<const char*> words = {"talvora", "start=1805.3.4", "days=730", "seed=1805", "save=computer_war"};
	const CCommandLine commandLine(static_cast<int>(words.size()), words.data());
	CHeadlessGame::SSettings settings;
	std::string error;
	EXPECT_TRUE(CHeadlessGame::ReadSettings(commandLine, settings, error)) << error;
	{
		CHeadlessGame game;
		EXPECT_TRUE(game.Run(settings, error)) << error;
		const CGameState& state = *CGameState::GetInstance();
		state.BuildChecksumList(played.checksums);
		for (const auto& controller : state.GetAIControllers())
		{
			for (int type : controller->GetRefusedCommands())
				played.refused.push_back(controller->GetCountryTag().GetText() + " " + GetKeywordText(type));
		}
		// What recruiting cost in the last year and this one.
		for (const CCountry* country : state.GetCountries())
		{
			if (country == nullptr)
				continue;
			const CLedger& ledger = country->GetLedger();
			played.recruitment += (ledger.GetLastYearExpense()[EXPENSE_LAND_RECRUITMENT] +
									  ledger.GetThisYearExpense()[EXPENSE_LAND_RECRUITMENT])
									  .ToFloat();
		}
		for (const CProvince* province : state.GetProvinces())
		{
			if (province == nullptr || !province->IsLand())
				continue;
			played.sieges += province->HasSiege() ? 1 : 0;
			// Held by another country's army: rebels do not count.
			if (province->GetOwner().IsValid() && province->GetOwner().GetIndex() != 0 &&
				!province->GetController().IsRebel() &&
				province->GetController().GetIndex() != province->GetOwner().GetIndex())
				++played.occupied;
		}
	}
	UnloadSampleWorld();
	ShutdownIds();
	return played;
}
}

TEST(ComputerWar, TwoYearsOfWarRecruitAndPlayTheSameOnAnyNumberOfThreads)
{
	const SWarPlayed eight = PlayWar(8);
	EXPECT_GT(eight.recruitment, 0.0f) << "regiments were recruited";
	// No order of the plans' armies and navies was refused.
	const std::vector<std::string> orders = {"move_order", "cancel_movement", "hide_in_fortress", "evading",
		"march_to_guns", "load_unit", "create_unit", "transfer_subunit", "merge_units", "assault"};
	for (const std::string& refused : eight.refused)
	{
		const std::string keyword = refused.substr(refused.find(' ') + 1);
		EXPECT_EQ(std::find(orders.begin(), orders.end(), keyword), orders.end()) << refused;
	}
	// Sieges and occupations at the end, for the log: the plans' choice of targets decides them.
	std::cout << "recruitment " << eight.recruitment << ", sieges " << eight.sieges << ", occupied " << eight.occupied
			  << std::endl;
	const SWarPlayed single = PlayWar(1);
	EXPECT_EQ(single.checksums, eight.checksums);
}
