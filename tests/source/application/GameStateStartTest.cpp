#include "SampleGameTest.h"

#include "application/GameDatabases.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Map.h"
#include "map/Province.h"
#include "rules/Defines.h"
#include "rules/LeaderDatabase.h"
#include "rules/Settings.h"
#include "script/KeywordRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace
{
// The sample world's databases loaded and its new game set up, as start-up does.
class GameStateStart : public CSampleGameTest
{
};

// The leaders each country should have: the database's enabled leaders of that country, in the database's order.
std::map<std::string, std::vector<CLeader*>> LeadersTheDatabaseGives()
{
	std::map<std::string, std::vector<CLeader*>> served;
	for (const auto& leader : CLeaderDatabase::GetInstance()->GetLeaders())
	{
		if (leader->IsEnabled())
			served[leader->GetCountry().GetText()].push_back(leader.get());
	}
	return served;
}
}

// After the databases of the sample world load, the new game runs on the map's provinces and the countries.
TEST_F(GameStateStart, ANewGameTakesTheMapsProvincesAndTheCountries)
{
	const CGameState& state = *CGameState::GetInstance();
	const CMap& map = *CMap::GetInstance();
	EXPECT_EQ(state.GetDate(), CDate::FromString("1700.1.1")) << "the define START_DATE";
	ASSERT_EQ(state.GetProvinces(), map.GetProvinces());
	ASSERT_EQ(state.GetProvince(307), map.GetProvince(307));
	EXPECT_EQ(state.GetProvince(307)->GetId(), 307);
	EXPECT_EQ(state.GetCountries(), CountryDatabase::GetInstance()->GetCountries());
	EXPECT_TRUE(state.IsAIControlled(CountryDatabase::GetInstance()->FindTag("FRA").GetIndex()));
}

// A new game empties the countries, leader lists included; the leaders of the sample world still serve once it starts.
TEST_F(GameStateStart, ANewGameKeepsTheLeadersTheDatabaseGave)
{
	const std::map<std::string, std::vector<CLeader*>> served = LeadersTheDatabaseGives();
	ASSERT_EQ(served.count("FRA"), 1U);
	const auto expectServed = [&served](const char* when)
	{
		const std::vector<CLeader*> none;
		for (const CCountry* country : CGameState::GetInstance()->GetCountries())
		{
			const auto found = served.find(country->GetTag().GetText());
			EXPECT_EQ(country->GetLeaders(), found != served.end() ? found->second : none)
				<< country->GetTag().GetText() << " " << when;
		}
	};
	expectServed("at start-up");

	// What the game's reset does to every country before a new game; the new game gives the leaders back.
	for (CCountry* country : CGameState::GetInstance()->GetCountries())
		country->Reset();
	ASSERT_TRUE(CountryDatabase::GetInstance()->FindTag("FRA").GetCountry()->GetLeaders().empty());
	InitGameState();
	expectServed("in a new game after the countries' reset");
}

// The checksum writes the state on worker threads: every keyword a writer uses is registered while the databases load
// on the main thread, and building the checksum adds none. The keywords are forgotten and the databases loaded again
// first, as a fresh program finds them, so no earlier test has registered any of them.
TEST_F(GameStateStart, TheStatesChecksumWritesRegisterNoKeyword)
{
	CGameState::DestroyInstance();
	DestroyGameDatabases();
	ResetKeywordRegistry();
	LoadDefines();
	LoadGameDatabases();
	InitGameState();

	const char* const written[] = {"summed_modifier", "value_fraction", "accumulated_casualties", "dominance_standing",
		"land_share", "naval_share", "overall_share", "figures_stale", "guard", "infantry"};
	for (const char* text : written)
		EXPECT_NE(FindKeyword(text), 0) << text;

	CGameState& state = *CGameState::GetInstance();
	for (int day = 0; day < 3; ++day)
		state.HourlyTick(state.GetChecksumList(), true);
	const int nextFree = GetNextFreeKeywordNumber();
	const std::uint32_t generation = GetKeywordGeneration();
	std::vector<int32_t> sums;
	state.BuildChecksumList(sums);
	EXPECT_FALSE(sums.empty());
	EXPECT_EQ(GetNextFreeKeywordNumber(), nextFree);
	EXPECT_EQ(GetKeywordGeneration(), generation);
}
