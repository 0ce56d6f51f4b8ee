// Ten game years of the sample world with its provinces restless: rebels rise and march, the same on two runs, and a
// save taken halfway loads back to the same game.
#include "../../application/MountedFolder.h"

#include "application/GameDatabases.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/SaveGameFiles.h"
#include "map/Area.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Defines.h"
#include "rules/RebelFaction.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int DAYS = 10 * 365;
// Revolt risk added to every province, as a restless mod would.
constexpr int EXTRA_REVOLT_RISK = 4;

struct SPlayed
{
	std::vector<int32_t> checksums;
	std::uint32_t factionsRaised = 0;
	std::size_t factionsLeft = 0;
	int daysWithMarchingRebels = 0;
};

bool AnyRebelArmyMarches(const CGameState& state)
{
	for (const auto& faction : state.GetRebelFactions())
	{
		for (const CIdPair& id : faction->GetArmies())
		{
			const auto* army = dynamic_cast<const CUnit*>(FindObjectById(id));
			if (army != nullptr && army->IsMoving())
				return true;
		}
	}
	return false;
}

// The sample world from 1700.1.1, set up as a new game and played for the days; with a save day, the game is saved
// that day, loaded back and played on from the loaded state.
SPlayed Play(int days, int saveDay)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	EXPECT_TRUE(data.IsStarted());
	InitIds(0, 1);
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	EXPECT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
	LoadDefines();
	LoadGameDatabases();
	InitGameState();
	SetSynchedRandomSeed(1700);
	ReseedSynchedRandom();
	CGameState& state = *CGameState::GetInstance();
	for (CProvince* province : state.GetProvinces())
	{
		if (province != nullptr && province->IsLand())
			province->SetRevoltRisk(province->GetStoredRevoltRisk() + CFixedPoint(EXTRA_REVOLT_RISK), false);
	}
	for (CCountry* country : state.GetCountries())
	{
		if (country->GetTag().GetIndex() != 0)
			country->SetupAtGameStart();
	}
	// As a game's start builds them: the armies march over the supply areas.
	BuildAllAreas();
	state.MonthlyUpdate(false);
	SPlayed played;
	for (int day = 0; day < days; ++day)
	{
		if (day == saveDay)
		{
			const std::string saved = CSaveGameFiles::WriteText(state);
			std::string error;
			EXPECT_TRUE(state.LoadSaveGame(saved, "rebels.vrn", error)) << error;
			EXPECT_EQ(CSaveGameFiles::WriteText(state), saved);
			// A loaded game builds its areas anew, as a new one does.
			if (!AreAreasBuilt())
				BuildAllAreas();
		}
		state.HourlyTick(state.GetChecksumList(), true);
		if (AnyRebelArmyMarches(state))
			++played.daysWithMarchingRebels;
	}
	state.BuildChecksumList(played.checksums);
	played.factionsRaised = CRebelFaction::PeekNextRebelFactionId() - 1;
	played.factionsLeft = state.GetRebelFactions().size();
	DestroyAllAreas();
	CGameState::DestroyInstance();
	DestroyGameDatabases();
	SetTextDatabase(nullptr);
	ShutdownIds();
	return played;
}
}

TEST(RebelYears, RebelsRiseAndMarchTheSameOnTwoRunsAndASaveLoadsBack)
{
	const SPlayed first = Play(DAYS, -1);
	EXPECT_GT(first.factionsRaised, 0u);
	EXPECT_GT(first.daysWithMarchingRebels, 0);
	const SPlayed second = Play(DAYS, -1);
	EXPECT_EQ(second.checksums, first.checksums);
	EXPECT_EQ(second.factionsRaised, first.factionsRaised);
	EXPECT_EQ(second.factionsLeft, first.factionsLeft);
	// The save of the game halfway reads back to the same save (checked inside).
	Play(DAYS / 2 + 1, DAYS / 2);
}
