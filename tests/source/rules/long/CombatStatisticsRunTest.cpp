// The combat statistics run over the sample world: 35 pairings of a hundred battles each.
#include "../../application/MountedFolder.h"
#include "CapturedLog.h"

#include "application/GameDatabases.h"
#include "core/LogChannels.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "rules/CombatStatistics.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>

TEST(CombatStatisticsRun, TheSampleWorldLogsOneLinePerPairingFromOneAgainstOneToNineAgainstNine)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	InitIds(0, 1);
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	EXPECT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
	LoadDefines();
	LoadGameDatabases();
	InitGameState();
	// Seeding after the world is loaded gives the battles the same start however many numbers the
	// loading drew.
	SetSynchedRandomSeed(1805);
	ReseedSynchedRandom();
	CGameState& state = *CGameState::GetInstance();
	// Counted before the run, to compare with the count after it: the armies raised for the
	// battles must not stay in the world.
	std::size_t units = 0;
	for (const CCountry* country : state.GetCountries())
		units += country->GetUnits().GetCount();

	std::vector<std::string> lines;
	{
		// The capture lives just for this block, so the wanted lines are copied out before it
		// ends.
		const CCapturedLog log;
		EXPECT_TRUE(RunCombatStatistics());
		for (const SLoggedLine& line : log.Lines())
		{
			// Other messages may arrive on the same channel, so the source name is compared as
			// well.
			if (line.channel == LOG_AI && line.sourceFile == "combatstatistic")
				lines.push_back(line.text);
		}
	}
	EXPECT_FALSE(IsCombatStatisticsRunning());
	// Fatal on a mismatch, because front and back below need lines to exist.
	ASSERT_EQ(lines.size(), 35u);
	EXPECT_NE(lines.front().find(" a:1 d:1, "), std::string::npos) << lines.front();
	EXPECT_NE(lines.back().find(" a:9 d:9, "), std::string::npos) << lines.back();
	for (const std::string& line : lines)
	{
		int attackerWins = -1;
		int defenderWins = -1;
		ASSERT_EQ(std::sscanf(line.c_str(), "%d - %d", &attackerWins, &defenderWins), 2) << line;
		EXPECT_LE(attackerWins, 100) << line;
		EXPECT_LE(defenderWins, 100) << line;
		// A result of 60 - 40 passes and 60 - 39 fails, as one battle would have no winner. The
		// sum may exceed 100, while neither side alone may.
		EXPECT_GE(attackerWins + defenderWins, 100) << "every battle is decided: " << line;
	}
	std::size_t after = 0;
	for (const CCountry* country : state.GetCountries())
		after += country->GetUnits().GetCount();
	EXPECT_EQ(after, units) << "the test armies are gone";

	// Taken down in the reverse order of the set-up: state, databases, texts, ids.
	CGameState::DestroyInstance();
	DestroyGameDatabases();
	SetTextDatabase(nullptr);
	ShutdownIds();
}
