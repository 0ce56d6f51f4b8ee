// A month of the sample world from 1805.3.4, the Straits War, with every country run by the computer: each country
// with armies keeps a capital defence plan, its plans hold its armies up to their room and the King the rest, and
// nothing the plans order is refused.
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"
#include "../../rules/RulesTestSupport.h"

#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "ai/AIPlanDefend.h"
#include "application/CommandLine.h"
#include "application/HeadlessGame.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "network/Session.h"
#include "script/IdRegistry.h"
#include "script/KeywordRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Beside the army the sample history gives each country in its capital, each country with land gets an order of
// battle at the start, a regiment in its capital and one in the first other province it owns: more than its
// defence plans have room for in some countries.
void RaiseArmies()
{
	int id = 980000;
	for (CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		if (country == nullptr || country->GetTag().GetIndex() == 0 || country->GetTag().IsRebel() ||
			country->GetCapital() == 0)
			continue;
		const std::string tag = country->GetTag().GetText();
		const std::string infantry = tag == "FRA" || tag == "GBR" ? tag + "_Line_Infantry_Brigade_1805"
																  : tag + "_Infantry_Brigade";
		int other = 0;
		for (int province : country->GetOwnedProvinces())
		{
			if (province != country->GetCapital() && other == 0)
				other = province;
		}
		std::string text;
		for (const auto& [where, brigades] : {std::pair{country->GetCapital(), 1}, std::pair{other, 1}})
		{
			if (where == 0)
				continue;
			text += "army = { id = { id = " + std::to_string(++id) + " type = 41 } name = \"" + tag +
				" Army\" location = " + std::to_string(where);
			for (int brigade = 0; brigade < brigades; ++brigade)
				text += " center = { id = { id = " + std::to_string(++id) + " type = 41 } country = \"" + tag +
					"\" template = \"" + infantry + "\" }";
			text += " }\n";
		}
		const int before = country->GetUnits().GetCount();
		country->Read(*ReaderOver(text, "oob.txt"));
		EXPECT_GT(country->GetUnits().GetCount(), before) << tag;
		// At full strength and the country's morale.
		const CFixedPoint morale = std::max(country->GetLandMorale(), CFixedPoint(1));
		for (CUnit* unit : country->GetUnits())
		{
			if (!unit->IsArmy())
				continue;
			for (CSubUnit* regiment : unit->GetSubUnits())
			{
				regiment->SetStrength(regiment->GetMaxStrength());
				regiment->SetMorale(morale);
			}
		}
	}
}

// A headless game that raises the armies once the computer players have started.
class CArmedGame : public CHeadlessGame
{
public:
	void StartGame() override
	{
		CHeadlessGame::StartGame();
		RaiseArmies();
	}
};

// What the defence plans order their armies and navies, through the King's services too.
const char* const PLAN_COMMANDS[] = {"move_order", "cancel_movement", "hide_in_fortress", "evading", "march_to_guns",
	"load_unit", "unload_unit", "create_unit", "transfer_subunit", "merge_units", "assault"};

bool IsPlanCommand(const std::string& keyword)
{
	return std::find(std::begin(PLAN_COMMANDS), std::end(PLAN_COMMANDS), keyword) != std::end(PLAN_COMMANDS);
}
}

TEST(DefenceMonth, EveryCountryWithArmiesKeepsACapitalPlanThatHoldsThemAndNoOrderIsRefused)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	InitIds(0, 1);
	// The armies' orders are registered so that the session runs them, and the map knows its ports.
	EXPECT_TRUE(LoadSampleWorld(true));
	SetUpSampleMapData();
	const std::vector<const char*> words = {"talvora", "start=1805.3.4", "days=30", "seed=1453"};
	const CCommandLine commandLine(static_cast<int>(words.size()), words.data());
	CHeadlessGame::SSettings settings;
	std::string error;
	EXPECT_TRUE(CHeadlessGame::ReadSettings(commandLine, settings, error)) << error;
	{
		CArmedGame game;
		EXPECT_TRUE(game.Run(settings, error)) << error;
		const CGameState& state = *CGameState::GetInstance();
		int countriesWithArmies = 0;
		int countriesWithPlannedArmies = 0;
		for (const auto& controller : state.GetAIControllers())
		{
			const CAIKing* king = controller->GetCountryKing();
			const CCountry* country = controller->GetCountryTag().GetCountry();
			if (king == nullptr || country == nullptr || !king->IsActive())
				continue;
			const std::string tag = country->GetTag().GetText();
			int armies = 0;
			int held = 0;
			int kept = 0;
			for (const CUnit* unit : country->GetUnits())
			{
				if (!unit->IsArmy())
					continue;
				++armies;
				// A plan's split made today is the King's until the plan adopts it at its next tick.
				const bool planned = (unit->GetAgent() != nullptr && unit->GetAgent()->IsDefendPlan()) ||
					king->IsPendingUnitOfPlan(unit->GetPair());
				held += planned ? 1 : 0;
				kept += !planned && unit->GetAgent() == king ? 1 : 0;
			}
			if (armies == 0)
				continue;
			++countriesWithArmies;
			countriesWithPlannedArmies += held > 0 ? 1 : 0;
			EXPECT_NE(king->GetCapitalPlan(), nullptr) << tag;
			// The King keeps what no plan has room for, and leaves no army without a holder.
			EXPECT_EQ(held + kept, armies) << tag << ": armies held by defence plans or the King";
			// Refused as they were posted: the controller keeps those (its money matters are no plan's).
			for (int type : controller->GetRefusedCommands())
				EXPECT_FALSE(IsPlanCommand(GetKeywordText(type))) << tag << " refused " << GetKeywordText(type);
		}
		EXPECT_GT(countriesWithArmies, 1);
		EXPECT_GT(countriesWithPlannedArmies * 2, countriesWithArmies) << "most countries' plans hold armies";
		// Refused as they were run, after an earlier order of the same day changed the game.
		for (const char* keyword : PLAN_COMMANDS)
			EXPECT_EQ(game.GetSession()->GetRefusedCount(FindKeyword(keyword)), 0) << keyword;
	}
	UnloadSampleWorld();
	ShutdownIds();
}
