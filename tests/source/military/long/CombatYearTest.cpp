// A game year of the sample world from 1805.3.4 with French and British armies placed against each other: the
// battles are fought under the game's ticks and reach the war's record, and the year ends in the same state when it
// is played twice and when it is saved and loaded in the middle of a battle.
#include "CountryTagOf.h"
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"

#include "RaisedUnits.h"
#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/War.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "gamestate/SaveGameFiles.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "military/CombatManager.h"
#include "military/UnitList.h"
#include "military/UnitCommands.h"
#include "network/CommandRegistry.h"
#include "platform/PosixSystemInterface.h"
#include "rules/BattleResult.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"
#include "../../country/CountryTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int DAYS = 365;
// Fresh armies meet on this day; the game is saved and loaded on the next, while they fight.
constexpr int SECOND_BATTLE_DAY = 181;
constexpr int SAVE_DAY = 182;

const std::vector<const char*> FRENCH = {"FRA_Line_Infantry_Brigade_1805", "FRA_Line_Infantry_Brigade_1805",
	"FRA_Cuirassiers_1805", "FRA_Line_Infantry_Brigade_1805"};
const std::vector<const char*> BRITISH = {"GBR_Line_Infantry_Brigade_1805", "GBR_Rifles_Brigade_1805", "GBR_Dragoons_1805"};

// A French army in the first province of FRA, and a British one that marches in on it.
void PlaceArmies(CGameState& state)
{
	CProvince& province = *state.GetProvince(TagOf("FRA").GetCountry()->GetOwnedProvinces().front());
	RaiseUnit<CArmy>(*TagOf("FRA").GetCountry(), province, FRENCH, "Armee de l'Ouest");
	CArmy* british = RaiseUnit<CArmy>(*TagOf("GBR").GetCountry(), province, BRITISH, "Expeditionary Army");
	state.GetCombatManager().CheckUnit(*british, &province);
}

// Every war's battle records as they are saved.
std::vector<std::string> Battles(const CGameState& state)
{
	std::vector<std::string> battles;
	for (const auto* wars : {&state.GetActiveWars(), &state.GetPreviousWars()})
	{
		for (const auto& war : *wars)
		{
			for (const CBattleResult* battle : war->GetBattles())
				battles.push_back(WrittenMembers(*battle));
		}
	}
	return battles;
}

struct SPlayed
{
	std::vector<int32_t> checksums;
	std::vector<std::string> battles;
	bool foughtAtSave = false;
	// The save taken with the fight running, and the save of the game loaded from it.
	std::string saved;
	std::string resaved;
};

SPlayed PlayYear(bool reload)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	EXPECT_TRUE(data.IsStarted());
	EXPECT_TRUE(LoadSampleWorld(true));
	{
		std::string error;
		EXPECT_TRUE(SetUpSampleGame(CDate::FromString("1805.3.4"), 1805, "combatyear", error)) << error;
	}
	CGameState& state = *CGameState::GetInstance();
	state.SetGameRunning(true);
	// The wars of the start date go on through the year: their last action is today.
	for (const auto& war : state.GetActiveWars())
		war->SetActionDate(state.GetDate());
	EXPECT_TRUE(TagOf("FRA").GetCountry()->IsAtWarWith(TagOf("GBR")));
	PlaceArmies(state);
	EXPECT_FALSE(state.GetCombatManager().IsEmpty()) << "the armies meet at once";
	SPlayed played;
	for (int day = 0; day < DAYS; ++day)
	{
		if (day == SECOND_BATTLE_DAY)
			PlaceArmies(state);
		if (day == SAVE_DAY)
		{
			played.foughtAtSave = !state.GetCombatManager().IsEmpty();
			if (reload)
			{
				// Saved and loaded as the program does it, with the computer players' turns off.
				played.saved = CSaveGameFiles::WriteText(state);
				std::string path;
				std::string error;
				EXPECT_TRUE(CSaveGameFiles::Save("combatyear_half", path, error)) << error;
				{
					CHeadlessGame::SSettings settings;
					settings.load = "combatyear_half";
					settings.save = "combatyear_loaded";
					settings.ai = false;
					CHeadlessGame loader;
					EXPECT_TRUE(loader.Run(settings, error)) << error;
				}
				state.SetGameRunning(true);
				played.resaved = CSaveGameFiles::WriteText(state);
			}
		}
		state.HourlyTick(state.GetChecksumList(), true);
	}
	state.BuildChecksumList(played.checksums);
	played.battles = Battles(state);
	UnloadSampleWorld();
	return played;
}
}

TEST(CombatYear, BattlesOfAYearPlayAlikeTwiceAndAcrossASaveInTheMiddleOfAFight)
{
	const SPlayed first = PlayYear(false);
	EXPECT_GE(first.battles.size(), 2u) << "both battles reached the war's record";
	EXPECT_TRUE(first.foughtAtSave);
	const SPlayed second = PlayYear(false);
	EXPECT_EQ(second.checksums, first.checksums);
	EXPECT_EQ(second.battles, first.battles);
	const SPlayed reloaded = PlayYear(true);
	EXPECT_TRUE(reloaded.foughtAtSave);
	EXPECT_NE(reloaded.saved.find("combat="), std::string::npos);
	EXPECT_TRUE(reloaded.resaved == reloaded.saved) << "the running battle went through the save and the load";
	// The loaded game goes on as the unbroken one: the same state at the year's end and the same battles.
	EXPECT_EQ(reloaded.checksums, first.checksums);
	EXPECT_EQ(reloaded.battles, first.battles);
}
