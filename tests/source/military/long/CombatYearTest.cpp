// A game year of the sample world from 1805.3.4 with French and British armies placed against each other: the
// battles are fought under the game's ticks, reach the war's record, and the year ends in the same state when it
// is played twice and when it is saved and loaded halfway, in the middle of a battle.
#include "../../application/MountedFolder.h"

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
#include "military/CombatManager.h"
#include "military/UnitCommands.h"
#include "network/CommandRegistry.h"
#include "platform/PosixSystemInterface.h"
#include "rules/BattleResult.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int DAYS = 365;
// Fresh armies meet on this day; the game is saved and loaded on the next, while they fight.
constexpr int SECOND_BATTLE_DAY = 181;
constexpr int SAVE_DAY = 182;

CCountryTag Tag(const char* letters)
{
	return CountryDatabase::GetInstance()->FindTag(letters);
}

const std::vector<const char*> FRENCH = {"FRA_Line_Infantry_Brigade_1805", "FRA_Line_Infantry_Brigade_1805",
	"FRA_Cuirassiers_1805", "FRA_Line_Infantry_Brigade_1805"};
const std::vector<const char*> BRITISH = {"GBR_Line_Infantry_Brigade_1805", "GBR_Rifles_Brigade_1805", "GBR_Dragoons_1805"};

// A French army in the first province of FRA, and a British one that marches in on it.
void PlaceArmies(CGameState& state)
{
	CProvince& province = *state.GetProvince(Tag("FRA").GetCountry()->GetOwnedProvinces().front());
	RaiseUnit<CArmy>(*Tag("FRA").GetCountry(), province, FRENCH, "Armee de l'Ouest");
	CArmy* british = RaiseUnit<CArmy>(*Tag("GBR").GetCountry(), province, BRITISH, "Expeditionary Army");
	state.GetCombatManager().CheckUnit(*british, &province);
}

int CountBattles(const CGameState& state)
{
	int battles = 0;
	for (const auto* wars : {&state.GetActiveWars(), &state.GetPreviousWars()})
	{
		for (const auto& war : *wars)
			battles += static_cast<int>(war->GetBattles().size());
	}
	return battles;
}

struct SPlayed
{
	std::vector<int32_t> checksums;
	int battles = 0;
	bool foughtAtSave = false;
};

SPlayed PlayYear(bool reload)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	EXPECT_TRUE(data.IsStarted());
	SetSystemInterface(new CPosixSystemInterface);
	CommandRegistryDeleteAll();
	RegisterGameCommands();
	RegisterUnitCommands();
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	CSettings::GetInstance()->SetAutosave(AUTOSAVE_NEVER);
	EXPECT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
	LoadDefines();
	LoadGameDatabases();
	InitGameState();
	{
		CHeadlessGame::SSettings settings;
		settings.startDate = CDate::FromString("1805.3.4");
		settings.seeded = true;
		settings.seed = 1805;
		settings.save = "combatyear";
		std::string error;
		CHeadlessGame setUp;
		EXPECT_TRUE(setUp.Run(settings, error)) << error;
	}
	CGameState& state = *CGameState::GetInstance();
	state.SetGameRunning(true);
	EXPECT_TRUE(Tag("FRA").GetCountry()->IsAtWarWith(Tag("GBR")));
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
				const std::string text = CSaveGameFiles::WriteText(state);
				std::string error;
				EXPECT_TRUE(state.LoadSaveGame(text, "combatyear.vrn", error)) << error;
				state.SetGameRunning(true);
			}
		}
		state.HourlyTick(state.GetChecksumList(), true);
	}
	state.BuildChecksumList(played.checksums);
	played.battles = CountBattles(state);
	CGameState::DestroyInstance();
	DestroyGameDatabases();
	SetTextDatabase(nullptr);
	CommandRegistryDeleteAll();
	DestroySystemInterface();
	return played;
}
}

TEST(CombatYear, BattlesOfAYearPlayAlikeTwiceAndAcrossASaveInTheMiddleOfAFight)
{
	const SPlayed first = PlayYear(false);
	EXPECT_GE(first.battles, 2) << "both battles reached the war's record";
	EXPECT_TRUE(first.foughtAtSave);
	const SPlayed second = PlayYear(false);
	EXPECT_EQ(second.checksums, first.checksums);
	const SPlayed reloaded = PlayYear(true);
	EXPECT_TRUE(reloaded.foughtAtSave);
	EXPECT_EQ(reloaded.checksums, first.checksums);
	EXPECT_EQ(reloaded.battles, first.battles);
}
