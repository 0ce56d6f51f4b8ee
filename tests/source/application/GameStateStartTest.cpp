#include "MountedFolder.h"

#include "application/GameDatabases.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Map.h"
#include "map/Province.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>

// After the databases of the sample world load, the new game runs on the map's provinces and the countries.
TEST(GameStateStart, ANewGameTakesTheMapsProvincesAndTheCountries)
{
	CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	ASSERT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
	LoadDefines();
	LoadGameDatabases();
	InitGameState();

	const CGameState& state = *CGameState::GetInstance();
	const CMap& map = *CMap::GetInstance();
	EXPECT_EQ(state.GetDate(), CDate::FromString("1700.1.1")) << "the define START_DATE";
	ASSERT_EQ(state.GetProvinces(), map.GetProvinces());
	ASSERT_EQ(state.GetProvince(307), map.GetProvince(307));
	EXPECT_EQ(state.GetProvince(307)->GetId(), 307);
	EXPECT_EQ(state.GetCountries(), CountryDatabase::GetInstance()->GetCountries());
	EXPECT_TRUE(state.IsAIControlled(CountryDatabase::GetInstance()->FindTag("FRA").GetIndex()));

	CGameState::DestroyInstance();
	DestroyGameDatabases();
	SetTextDatabase(nullptr);
}
