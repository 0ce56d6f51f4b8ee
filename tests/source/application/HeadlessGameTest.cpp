#include "CapturedLog.h"
#include "MountedFolder.h"
#include "SampleGameDatabases.h"
#include "RaisedUnits.h"
#include "SampleWorld.h"
#include "TempDir.h"

#include "application/CommandLine.h"
#include "application/GameDatabases.h"
#include "application/HeadlessGame.h"
#include "core/LogChannels.h"
#include "ai/CountryAI.h"
#include "core/LogChannels.h"
#include "core/SynchedRandom.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "gamestate/SaveGameFiles.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/Leader.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/DirectorySettings.h"
#include "rules/LeaderDatabase.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/TextDatabase.h"

#include <gtest/gtest.h>
#include <tbb/global_control.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

// The sample world loaded as the program loads it, with a user folder of its own; each game starts from the
// first start date.
class CHeadlessGameTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_Data.IsStarted());
		SetSystemInterface(new CPosixSystemInterface);
		LoadSampleGameDatabases();
	}
	void TearDown() override
	{
		CGameState::DestroyInstance();
		DestroyGameDatabases();
		SetTextDatabase(nullptr);
		CommandRegistryDeleteAll();
		DestroySystemInterface();
	}

	// Plays a game of its own from the words of a command line, after the set-up given; false with the reason
	// in error.
	bool Play(const std::vector<const char*>& words, std::string& error, const std::function<void()>& setUp = {})
	{
		// A new run of the program: the countries and provinces start as the data files give them, not as the
		// game before left them.
		CGameState::DestroyInstance();
		DestroyGameDatabases();
		LoadGameDatabases();
		InitGameState();
		if (setUp)
			setUp();
		std::vector<const char*> line = {"talvora"};
		line.insert(line.end(), words.begin(), words.end());
		const CCommandLine commandLine(static_cast<int>(line.size()), line.data());
		CHeadlessGame::SSettings settings;
		if (!CHeadlessGame::ReadSettings(commandLine, settings, error))
			return false;
		CHeadlessGame game;
		return game.Run(settings, error);
	}

	std::string SaveFile(const std::string& name) const
	{
		std::ifstream file(std::string(std::getenv("XDG_DATA_HOME")) + "/Kestrun/Probe/save games/" + name + ".vrn", std::ios::binary);
		return file ? std::string(std::istreambuf_iterator<char>(file), {}) : "missing";
	}

	CMountedFolder m_Data{TALVORA_DATA_DIR};
};

namespace
{
CCountry& Country(const char* tag)
{
	return *CountryDatabase::GetInstance()->FindTag(tag).GetCountry();
}

// The first leader of the country's service that is an admiral, or a general.
CLeader* FirstLeader(const CCountry& country, bool admiral)
{
	for (CLeader* leader : country.GetLeaders())
	{
		if (leader->IsAdmiral() == admiral)
			return leader;
	}
	return nullptr;
}

// The sea province of the lowest id.
CProvince& FirstSeaProvince()
{
	for (CProvince* province : CGameState::GetInstance()->GetProvinces())
	{
		if (province != nullptr && province->GetId() != 0 && !province->GetTemplate()->IsLand())
			return *province;
	}
	throw std::runtime_error("the sample map has no sea");
}

// The land province of the lowest id other than the one given.
CProvince& FirstLandProvinceBut(int id)
{
	for (CProvince* province : CGameState::GetInstance()->GetProvinces())
	{
		if (province != nullptr && province->GetId() != 0 && province->GetId() != id && province->GetTemplate()->IsLand())
			return *province;
	}
	throw std::runtime_error("the sample map has no land");
}

// A new game with forces, after a full reset that takes the units and leaders of the game before away: FRA's
// army under its first general in province 307, its navy under its first admiral carrying a second army in its
// transports (a navy without transports loses the army's regiments at sea), and
// GBR's army beside FRA's. Both countries own land, which a country needs to keep its units.
void RaiseForces()
{
	CGameState& state = *CGameState::GetInstance();
	state.ResetGame(false);
	CCountry& france = Country("FRA");
	CProvince& home = *state.GetProvince(307);
	home.SetOwner(france.GetTag(), state.GetDate(), false, true, false);
	FirstLandProvinceBut(307).SetOwner(Country("GBR").GetTag(), state.GetDate(), false, true, false);
	auto* army = RaiseUnit<CArmy>(france, home, {"FRA_Line_Infantry_Brigade_1805", "FRA_Cuirassiers_1805"}, "Armee du Nord");
	ASSERT_TRUE(army->SetFlankLeader(CUnit::SLOT_COMMANDER, FirstLeader(france, false)));
	auto* navy = RaiseUnit<CNavy>(france, FirstSeaProvince(), {"FRA_Ships_of_the_Line_1805", "CAS_Transport_Squadron"}, "Escadre");
	ASSERT_TRUE(navy->SetFlankLeader(CUnit::SLOT_COMMANDER, FirstLeader(france, true)));
	navy->AddArmy(RaiseUnit<CArmy>(france, FirstSeaProvince(), {"FRA_Line_Infantry_Brigade_1805"}, "Marines"));
	RaiseUnit<CArmy>(Country("GBR"), home, {"GBR_Line_Infantry_Brigade_1805"}, "Expeditionary Army");
}
}

// N days, a save and a load, then M days: the same game as N + M days in one go, save for save.
TEST_F(CHeadlessGameTest, ALoadedGamePlaysOnAsTheUnbrokenGame)
{
	std::string error;
	// A loaded game builds its computer players anew, so only a game without their turns goes on identically.
	ASSERT_TRUE(Play({"days=40", "seed=11", "save=unbroken", "ai=off"}, error, RaiseForces)) << error;
	std::vector<int32_t> unbroken;
	CGameState::GetInstance()->BuildChecksumList(unbroken);
	ASSERT_TRUE(Play({"days=15", "seed=11", "save=first", "ai=off"}, error, RaiseForces)) << error;
	ASSERT_TRUE(Play({"load=first", "days=25", "save=second", "ai=off"}, error)) << error;
	std::vector<int32_t> continued;
	CGameState::GetInstance()->BuildChecksumList(continued);
	EXPECT_EQ(continued, unbroken);
	EXPECT_EQ(SaveFile("second"), SaveFile("unbroken"));
	EXPECT_NE(SaveFile("second").find("date=\"1700.2.10.7\""), std::string::npos);
	EXPECT_NE(SaveFile("first").find("date=\"1700.1.16.7\""), std::string::npos);
	// The forces went through the save and the load.
	for (const char* piece : {"name=\"Armee du Nord\"", "name=\"Escadre\"", "name=\"Marines\"", "name=\"Expeditionary Army\"",
			 "name=\"LEADER_FRA_AUBERT_CLERMAINE\"", "unit=11\n"})
		EXPECT_NE(SaveFile("second").find(piece), std::string::npos) << piece;
	EXPECT_EQ(Country("FRA").GetUnits().GetCount(), 3);
}

// Monthly drift leaves relations with fractions of a point; a game saved after it plays on exactly as before (the
// computer players' trees are rebuilt on a load, so they are off here as in every save-and-continue comparison).
TEST_F(CHeadlessGameTest, ALoadedGameAfterRelationDriftPlaysOnAsTheUnbrokenGame)
{
	std::string error;
	ASSERT_TRUE(Play({"days=40", "seed=5", "save=unbroken", "ai=off"}, error)) << error;
	std::vector<int32_t> unbroken;
	CGameState::GetInstance()->BuildChecksumList(unbroken);
	ASSERT_TRUE(Play({"days=35", "seed=5", "save=drifted", "ai=off"}, error)) << error;
	EXPECT_NE(SaveFile("drifted").find("value_fraction="), std::string::npos);
	ASSERT_TRUE(Play({"load=drifted", "days=5", "save=continued", "ai=off"}, error)) << error;
	std::vector<int32_t> continued;
	CGameState::GetInstance()->BuildChecksumList(continued);
	EXPECT_EQ(continued, unbroken);
	EXPECT_EQ(SaveFile("continued"), SaveFile("unbroken"));
}

// A game saved with a player leading FRA loads with the same player seated there to the state it was saved in,
// checksum for checksum and byte for byte; the seat is logged with that checksum, and a tag of no country is refused.
TEST_F(CHeadlessGameTest, ASeatedGameLoadsWithTheChecksumItWasSavedWith)
{
	std::string error;
	ASSERT_TRUE(Play({"country=FRA", "days=2", "seed=3", "save=seated", "ai=off"}, error)) << error;
	const std::string saved = CSaveGameFiles::GetStateChecksumText();
	EXPECT_NE(SaveFile("seated").find("human=yes"), std::string::npos);
	CCapturedLog log;
	ASSERT_TRUE(Play({"load=seated", "country=FRA", "days=0", "save=again", "ai=off"}, error)) << error;
	EXPECT_EQ(CSaveGameFiles::GetStateChecksumText(), saved);
	EXPECT_EQ(SaveFile("again"), SaveFile("seated"));
	const std::vector<std::string> lines = log.On(LOG_GAME);
	EXPECT_NE(std::find(lines.begin(), lines.end(), "Seated Talvora at FRA with the state checksum " + saved + "\n"), lines.end());

	EXPECT_FALSE(Play({"load=seated", "country=XYZ", "days=0"}, error));
	EXPECT_EQ(error, "country=XYZ names no country of the game");
}

// A new start date after a loaded game resets the game: the leaders are those of the leader files again, none
// that only the save had is left, and the save's units are gone.
TEST_F(CHeadlessGameTest, ANewStartDateLeavesNoLeaderOrUnitOfALoadedSave)
{
	const std::size_t fileLeaders = CLeaderDatabase::GetInstance()->GetLeaders().size();
	std::string error;
	ASSERT_TRUE(Play({"days=1", "save=volunteers"}, error, [] {
		RaiseForces();
		auto volunteer = std::make_unique<CLeader>();
		volunteer->SetName("LEADER_FRA_VOLUNTEER");
		volunteer->SetCountry(Country("FRA").GetTag());
		volunteer->AssignNewId();
		Country("FRA").AddLeader(CLeaderDatabase::GetInstance()->AddLeader(std::move(volunteer)), false, false);
	})) << error;
	ASSERT_TRUE(Play({"load=volunteers", "days=1", "save=loaded"}, error)) << error;
	ASSERT_NE(CLeaderDatabase::GetInstance()->FindLeaderByName("LEADER_FRA_VOLUNTEER"), nullptr);

	ASSERT_TRUE(Play({"start=1805.3.4", "days=1", "save=fresh"}, error)) << error;
	const CLeaderDatabase& leaders = *CLeaderDatabase::GetInstance();
	EXPECT_EQ(leaders.FindLeaderByName("LEADER_FRA_VOLUNTEER"), nullptr);
	EXPECT_EQ(leaders.GetLeaders().size(), fileLeaders);
	std::size_t enabled = 0;
	for (const auto& leader : leaders.GetLeaders())
		enabled += leader->IsEnabled() ? 1 : 0;
	std::size_t serving = 0;
	// The only units are the forces of the history's orders of battle; the unit counter goes on after their ids.
	std::uint32_t highestId = 0;
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		for (const CUnit* unit : country->GetUnits())
		{
			for (const char* raised : {"Armee du Nord", "Escadre", "Marines", "Expeditionary Army"})
				EXPECT_NE(unit->GetName(), raised);
			highestId = std::max(highestId, unit->GetPair().id);
			for (const CSubUnit* ship : unit->GetSubUnits())
				highestId = std::max(highestId, ship->GetPair().id);
		}
		for (const CLeader* leader : country->GetLeaders())
			EXPECT_EQ(leader, leaders.FindLeaderByName(leader->GetNameKey())) << country->GetTag().GetText();
		serving += country->GetLeaders().size();
	}
	EXPECT_EQ(serving, enabled);
	EXPECT_EQ(SaveFile("fresh").find("VOLUNTEER"), std::string::npos);
	EXPECT_NE(SaveFile("fresh").find("unit=" + std::to_string(highestId + 1) + "\n"), std::string::npos);
}

// A new game at either start date finds every country with land armed: an army of its own in its capital.
namespace
{
// The system of the machine, with a calendar past the range of 32 bits.
class CFarCalendarSystem : public CPosixSystemInterface
{
public:
	static constexpr int64_t SECONDS = 9460800007;
	int64_t GetCalendarSeconds() override { return SECONDS; }
};
}

// A game given no seed takes the clock's, as the menus' new game does: the system interface's calendar seconds, kept
// to their low 32 bits.
TEST_F(CHeadlessGameTest, AGameGivenNoSeedTakesTheCalendarsSeconds)
{
	DestroySystemInterface();
	SetSystemInterface(new CFarCalendarSystem);
	InitGameState();
	CSession session(CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL));
	std::string error;
	ASSERT_TRUE(CHeadlessGame::SetUpGame(session, CHeadlessGame::SSettings(), error)) << error;
	EXPECT_EQ(GetSynchedRandomSeed(), static_cast<int32_t>(static_cast<uint32_t>(CFarCalendarSystem::SECONDS)));
}

TEST_F(CHeadlessGameTest, EveryCountryStartsWithAnArmyInItsCapital)
{
	for (const char* start : {"start=1700.1.1", "start=1805.3.4"})
	{
		std::string error;
		ASSERT_TRUE(Play({start, "days=0", "save=armed"}, error)) << error;
		std::vector<std::string> unarmed;
		EXPECT_EQ(CountArmedCapitals(unarmed), std::make_pair(12, 12)) << start;
		EXPECT_TRUE(unarmed.empty()) << start << " " << unarmed.front();
	}
}

TEST_F(CHeadlessGameTest, EveryCountryIsTheComputersAndTheGameRunsFromItsStartDate)
{
	std::string error;
	ASSERT_TRUE(Play({"start=1805.3.4", "until=1805.4.1", "save=straits"}, error)) << error;
	const CGameState& state = *CGameState::GetInstance();
	EXPECT_EQ(state.GetStartDate(), CDate::FromString("1805.3.4"));
	EXPECT_EQ(state.GetDate(), CDate::FromString("1805.4.1.7"));
	for (int index = 0; index < state.GetNumCountries(); ++index)
		EXPECT_TRUE(state.IsAIControlled(index)) << index;
	EXPECT_EQ(static_cast<int>(state.GetAIControllers().size()), state.GetNumCountries()) << "each has a computer player";
	EXPECT_EQ(state.GetAIPassPosition(), state.GetNumCountries()) << "all of them ran on the last day";
	EXPECT_NE(SaveFile("straits").find("start_date=\"1805.3.4.0\""), std::string::npos);
}

// With monthly autosaves the game keeps the last three months, the newest as "autosave".
TEST_F(CHeadlessGameTest, AutosavesFollowThePlayersSetting)
{
	CSettings::GetInstance()->SetAutosave(AUTOSAVE_MONTHLY);
	std::string error;
	ASSERT_TRUE(Play({"until=1700.5.2", "seed=3"}, error)) << error;
	EXPECT_NE(SaveFile("autosave").find("date=\"1700.5.1.7\""), std::string::npos);
	EXPECT_NE(SaveFile("oldautosave").find("date=\"1700.4.1.7\""), std::string::npos);
	EXPECT_NE(SaveFile("olderautosave").find("date=\"1700.3.1.7\""), std::string::npos);
	EXPECT_NE(SaveFile(CHeadlessGame::DEFAULT_SAVE), "missing");
}

// What run.sh does without a display: a year of the sample world from the first start date, saved. The
// program is run whole.
TEST(HeadlessProgram, PlaysAYearAndSavesIt)
{
	CTempDir home;
	const std::string command = std::string("cd '") + TALVORA_DATA_DIR + "' && XDG_DATA_HOME='" + home.Str() + "' " + TALVORA_EXE +
								" days=365 > '" + home.Str() + "/out.txt' 2> /dev/null";
	const int status = std::system(command.c_str());
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0);
	const std::string save = home.Str() + "/Kestrun/Talvora/save games/headless.vrn";
	EXPECT_EQ(home.ReadFile("out.txt"), "Played 365 days up to 1701.1.1.7; the game is saved as " + save + "\n");
	EXPECT_EQ(home.ReadFile("Kestrun/Talvora/save games/headless.vrn").rfind("date=\"1701.1.1.7\"", 0), 0u);
}

// The computer's memory of every country with land is evaluated when the game starts and again each month, and
// goes through a save and a load unchanged.
TEST_F(CHeadlessGameTest, EveryCountryButTheRebelsHasAnEvaluatedAIMemory)
{
	std::string error;
	// The memory is evaluated for a country whose capital lies in a supply area: the game builds the areas as it
	// starts, nothing here does.
	ASSERT_TRUE(Play({"until=1700.2.2", "seed=5", "save=memory"}, error)) << error;
	int evaluated = 0;
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		const CCountryAI& ai = country->GetCountryAI();
		if (country->GetTag().IsRebel() || country->GetOwnedProvinces().empty())
		{
			EXPECT_FALSE(ai.IsInitialized()) << country->GetTag().GetText();
			continue;
		}
		++evaluated;
		EXPECT_TRUE(ai.IsInitialized()) << country->GetTag().GetText();
		EXPECT_EQ(ai.GetLastEvaluation(), CDate::FromString("1700.2.1.7")) << country->GetTag().GetText();
	}
	EXPECT_EQ(evaluated, 12);
	EXPECT_NE(SaveFile("memory").find("initialized=yes"), std::string::npos);
	ASSERT_TRUE(Play({"load=memory", "days=0", "save=again"}, error)) << error;
	EXPECT_EQ(SaveFile("again"), SaveFile("memory"));
}

// The first day of a game sets up every computer player's memory, which reads the figures of the other countries.
// Here the day also rebuilds every country's figures, as a day does after provinces changed hands that morning,
// with a claim of Castellane on Frankmark's capital that only the rebuild shows. Every memory weighs the figures of
// that day, as when they were rebuilt before it, and the game plays the same on one worker thread and on eight.
TEST_F(CHeadlessGameTest, AFirstDayThatRebuildsTheFiguresPlaysTheSameOnOneAndOnEightThreads)
{
	struct SPlayed
	{
		std::vector<std::string> threats;
		std::vector<int32_t> sums;
	};
	const auto play = [](std::size_t threads, bool rebuiltBefore) {
		const tbb::global_control control(tbb::global_control::max_allowed_parallelism, threads);
		CGameState::DestroyInstance();
		DestroyGameDatabases();
		LoadGameDatabases();
		InitGameState();
		const std::vector<const char*> words = {"talvora", "seed=9"};
		const CCommandLine commandLine(static_cast<int>(words.size()), words.data());
		CHeadlessGame::SSettings settings;
		std::string error;
		EXPECT_TRUE(CHeadlessGame::ReadSettings(commandLine, settings, error)) << error;
		CHeadlessGame game;
		EXPECT_TRUE(game.Start(settings, error)) << error;
		CGameState& state = *CGameState::GetInstance();
		state.GetProvince(Country("FRA").GetCapital())->AddCore(Country("CAS").GetTag(), false);
		for (CCountry* country : state.GetCountries())
		{
			country->SetCachedDataDirty();
			if (rebuiltBefore)
				country->RefreshStaleFigures();
		}
		state.DailyUpdate();
		SPlayed played;
		for (const CCountry* country : state.GetCountries())
			for (const CCountryAI::SCountryWish& threat : country->GetCountryAI().GetThreatCountries())
				played.threats.push_back(country->GetTag().GetText() + " fears " + threat.country.GetText() + " " +
										 std::to_string(threat.value));
		CDate end = state.GetDate();
		end.AddHours(2 * CDate::HOURS_PER_DAY);
		game.PlayUntil(end);
		state.BuildChecksumList(played.sums);
		return played;
	};
	const SPlayed before = play(8, true);
	ASSERT_FALSE(before.threats.empty());
	for (const std::size_t threads : {1, 8})
	{
		const SPlayed played = play(threads, false);
		EXPECT_EQ(played.threats, before.threats) << threads;
		EXPECT_EQ(played.sums, before.sums) << threads;
	}
}

// A reset that keeps the players and the date builds the world anew from the history up to that date: a
// province given away returns to its historical owner; a full reset drops the players, leaves no country the
// player's and goes back to the first start date.
TEST_F(CHeadlessGameTest, AResetReplaysTheHistoryUpToTheDateItKeeps)
{
	InitGameState();
	CGameState& state = *CGameState::GetInstance();
	const CDate start = state.GetDate();
	CProvince& home = *state.GetProvince(307);
	const CCountryTag owner = home.GetOwner();
	const CCountryTag other = Country(owner == Country("GBR").GetTag() ? "FRA" : "GBR").GetTag();
	const CDate later = CDate::FromString("1700.6.1");
	state.SetDate(later);
	home.SetOwner(other, later, false, true, false);
	state.AddPlayer(CPlayerInfo("Probe", 1));
	state.SetPlayerTag(other);

	CHeadlessGame game;
	game.ResetGame(false, false);
	EXPECT_EQ(state.GetPlayers().GetCount(), 1);
	EXPECT_EQ(state.GetPlayerTag(), other);
	EXPECT_EQ(state.GetDate(), later);
	EXPECT_EQ(state.GetProvince(307)->GetOwner(), owner);

	game.ResetGame(true, true);
	EXPECT_EQ(state.GetPlayers().GetCount(), 0);
	EXPECT_EQ(state.GetPlayerTag(), CCountryTag());
	EXPECT_EQ(state.GetDate(), start);
}

// A mod that extends "common" with its own country list and no colour list: the mod's list is read in place of the
// game's, and the countries take their colours from the game's colour list.
TEST_F(CHeadlessGameTest, AModsCountryListIsReadWithTheGamesColours)
{
	const CCountry& before = Country("FRA");
	const std::uint32_t colours[] = {before.GetColorSlot(0).ToARGB(), before.GetColorSlot(1).ToARGB(), before.GetColorSlot(2).ToARGB()};
	std::ifstream base(TALVORA_DATA_DIR "/common/countries.txt", std::ios::binary);
	const std::string list(std::istreambuf_iterator<char>(base), {});
	const CTempDir& home = m_Data.GetHome();
	home.WriteFile("Kestrun/Probe/mod/newland.mod", "name = \"New Land\"\nextend = common\n");
	home.WriteFile("Kestrun/Probe/mod/newland/common/countries.txt", list + "NEW = \"countries/Frankmark.txt\"\n");
	CGameState::DestroyInstance();
	DestroyGameDatabases();
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod("newland")) << CDirectorySettings::GetCurrent().GetLoadProblem();
	LoadGameDatabases();
	EXPECT_NE(CountryDatabase::GetInstance()->FindTag("NEW").GetCountry(), nullptr);
	const CCountry& after = Country("FRA");
	for (int slot = 0; slot < 3; ++slot)
		EXPECT_EQ(after.GetColorSlot(slot).ToARGB(), colours[slot]) << slot;
	CDirectorySettings::DestroyInstance();
}
