// A month of the sample world with every country run by the computer: each country keeps a capital defence plan, and
// its plans hold whatever armies it has.
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"

#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "ai/AIPlanDefend.h"
#include "application/CommandLine.h"
#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "country/Country.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "military/Unit.h"
#include "network/CommandRegistry.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(DefenceMonth, EveryCountryKeepsACapitalPlanThatHoldsItsArmies)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	InitIds(0, 1);
	EXPECT_TRUE(LoadSampleWorld());
	const std::vector<const char*> words = {"talvora", "days=30", "seed=1453"};
	const CCommandLine commandLine(static_cast<int>(words.size()), words.data());
	CHeadlessGame::SSettings settings;
	std::string error;
	EXPECT_TRUE(CHeadlessGame::ReadSettings(commandLine, settings, error)) << error;
	{
		CHeadlessGame game;
		EXPECT_TRUE(game.Run(settings, error)) << error;
		const CGameState& state = *CGameState::GetInstance();
		int kings = 0;
		for (const auto& controller : state.GetAIControllers())
		{
			const CAIKing* king = controller->GetCountryKing();
			const CCountry* country = controller->GetCountryTag().GetCountry();
			if (king == nullptr || country == nullptr || !king->IsActive())
				continue;
			++kings;
			const std::string tag = country->GetTag().GetText();
			EXPECT_NE(king->GetCapitalPlan(), nullptr) << tag;
			int armies = 0;
			int held = 0;
			for (const CUnit* unit : country->GetUnits())
			{
				if (!unit->IsArmy())
					continue;
				++armies;
				held += unit->GetAgent() != nullptr && unit->GetAgent()->IsDefendPlan() ? 1 : 0;
			}
			EXPECT_EQ(held, armies) << tag;
		}
		EXPECT_GT(kings, 0);
	}
	UnloadSampleWorld();
	ShutdownIds();
}
