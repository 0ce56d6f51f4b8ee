#include "GameStateTestSupport.h"

#include "CapturedLog.h"
#include "core/LogChannels.h"
#include "core/MersenneTwister.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "script/KeywordRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace
{
	// The list a host would send after the same hour with one more random draw.
	std::vector<int32_t> WithOneMoreDraw(std::vector<int32_t> list)
	{
		++list[list.size() - 2];
		return list;
	}

	std::vector<std::string> Lines(const std::vector<std::string>& texts)
	{
		std::vector<std::string> lines;
		for (std::string text : texts)
		{
			while (!text.empty() && text.back() == '\n')
				text.pop_back();
			lines.push_back(text);
		}
		return lines;
	}
}

class COutOfSyncTest : public CGameStateTest
{
protected:
	void SetUp() override
	{
		CGameStateTest::SetUp();
		// A machine of a multiplayer game: its list carries the state's sums.
		m_Idler.multiplayer = true;
		m_State->AddPlayer(CPlayerInfo("Host", 1));
		m_State->SetDate(CDate::FromString("1444.11.11.7"));
		// The first tick agrees with the list the state starts with and builds the first real one.
		Tick(m_State->GetChecksumList());
	}

	void Tick(const std::vector<int32_t>& hostList)
	{
		m_State->HourlyTick(hostList, false);
		RunCommands();
	}
};

// A game already paused when it falls out of sync stays paused: the pause asked for only pauses (the running game's
// pause is in the test of the first mismatch below).
TEST_F(COutOfSyncTest, FallingOutOfSyncLeavesAPausedGamePaused)
{
	m_Idler.paused = true;
	Tick(WithOneMoreDraw(m_State->GetChecksumList()));
	ASSERT_TRUE(m_State->IsOutOfSync());
	EXPECT_EQ(m_Idler.popups, (std::vector<std::string>{"OOS_TITLE"}));
	for (const SPauseRequest& request : m_Idler.pausesRun)
		EXPECT_TRUE(request.pause) << "a request that lifts the pause would resume it";
}

TEST_F(COutOfSyncTest, TheListEndsWithTheRandomStreamsDrawCountAndSeed)
{
	SetSynchedRandomSeed(77);
	ReseedSynchedRandom();
	std::vector<int32_t> before;
	m_State->BuildChecksumList(before);
	ASSERT_EQ(before.size(), 3u) << "the state's sum, the draw count, the seed";
	EXPECT_EQ(before[1], 0);
	EXPECT_EQ(before[2], 77);

	GetSynchedRandom();
	std::vector<int32_t> after;
	m_State->BuildChecksumList(after);
	EXPECT_EQ(after, (std::vector<int32_t>{before[0], 1, 77}));

	m_State->GetGlobalFlags().SetFlag("reformation", m_State->GetDate());
	m_State->BuildChecksumList(after);
	EXPECT_NE(after[0], before[0]) << "a flag is part of the state";
	EXPECT_EQ(after[1], 1);
}

TEST_F(COutOfSyncTest, AReseedShowsInTheListAndAResetForgetsIt)
{
	const int32_t stateSum = m_State->GetChecksumList()[0];
	SetSynchedRandomSeed(1234);
	SetSynchedRandomDrawCount(9);
	m_State->SetChecksumRandomState();
	EXPECT_EQ(m_State->GetChecksumList(), (std::vector<int32_t>{stateSum, 9, 1234}));
	m_State->Reset();
	EXPECT_EQ(m_State->GetChecksumList(), (std::vector<int32_t>{0, 0})) << "as a machine that never played";
}

TEST_F(COutOfSyncTest, ASinglePlayGameListsOnlyTheRandomStreamUntilAnotherMachineCompares)
{
	m_Idler.multiplayer = false;
	SetSynchedRandomSeed(55);
	SetSynchedRandomDrawCount(4);
	Tick(m_State->GetChecksumList());
	EXPECT_EQ(m_State->GetChecksumList(), (std::vector<int32_t>{4, 55})) << "a local session builds no sums";
	EXPECT_FALSE(m_State->IsOutOfSync());

	m_Idler.multiplayer = true;
	Tick(m_State->GetChecksumList());
	EXPECT_EQ(m_State->GetChecksumList().size(), 3u) << "the state's sum, the draw count, the seed";
}

TEST_F(COutOfSyncTest, WithTheRandomLogTheSumsComeByCountry)
{
	EXPECT_EXIT(
		{
			EnableRandomLog();
			CCountry none(CCountryTag("---", 0));
			CCountry sweden(CCountryTag("SWE", 1));
			m_State->SetCountries({&none, &sweden});
			std::vector<int32_t> list;
			m_State->BuildChecksumList(list);
			// Two countries, the provinces, the rest, the draw count and the seed.
			std::exit(list.size() == 6 && list[3] != list[0] ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "");
}

namespace
{
// Sums the state of a multiplayer machine with two countries, one with stale figures, on the worker threads. Exits
// with 0 when no keyword came into being while they wrote and the log named exactly the words given as used before
// they were registered; else says what differed.
[[noreturn]] void SumAndCheckTheKeywords(CGameState& state, const std::vector<std::string>& missing)
{
	CCountry none(CCountryTag("---", 0));
	CCountry sweden(CCountryTag("SWE", 1));
	sweden.SetCachedDataDirty();
	state.SetCountries({&none, &sweden});
	CCapturedLog log;
	const int nextFree = GetNextFreeKeywordNumber();
	std::vector<int32_t> list;
	state.BuildChecksumList(list);
	std::vector<std::string> named;
	for (const std::string& line : Lines(log.On(LOG_VANTOR_ERROR)))
		named.push_back(line.substr(line.find(": ") + 2));
	std::sort(named.begin(), named.end());
	const bool made = GetNextFreeKeywordNumber() != nextFree;
	if (made)
		std::cerr << "keywords made while the state was summed\n";
	if (named != missing)
		std::cerr << "named as missing: " << ::testing::PrintToString(named) << "\n";
	std::exit(!made && named == missing ? 0 : 1);
}
}

// What the state's writers reach from the worker threads is made with the game state: its keywords and the country
// database. The sums on a game state made afresh make no keyword and miss none.
TEST_F(COutOfSyncTest, AStateMadeAfreshHasTheKeywordsItsSumsWrite)
{
	EXPECT_EXIT(
		{
			CGameState::DestroyInstance();
			CountryDatabase::DestroyInstance();
			ResetKeywordRegistry();
			m_State = CGameState::GetInstance();
			m_State->SetIdler(&m_Idler);
			if (CountryDatabase::GetInstanceIfCreated() == nullptr)
				std::exit(2);
			SumAndCheckTheKeywords(*m_State, {});
		},
		::testing::ExitedWithCode(0), "");
}

// A worker that misses a keyword of the saved state never makes it: the fault is named in the log, once.
TEST_F(COutOfSyncTest, AKeywordMissingOnTheWorkerThreadsIsNamedAndNotMade)
{
	EXPECT_EXIT(
		{
			ResetKeywordRegistry();
			EnsureKeywordLookup();
			SumAndCheckTheKeywords(*m_State, {"figures_stale", "summed_modifier"});
		},
		::testing::ExitedWithCode(0), "");
}

TEST_F(COutOfSyncTest, AMismatchIsLoggedTheRandomStreamTakenOverAndThePlayerToldOnce)
{
	const std::vector<int32_t> own = m_State->GetChecksumList();
	const std::vector<int32_t> host = WithOneMoreDraw(own);
	CCapturedLog log;
	Tick(host);

	const std::vector<std::string> expected = {"Games out of sync:",
		"Checksum: 0 " + std::to_string(own[0]) + " : " + std::to_string(host[0]),
		"Checksum: 1 " + std::to_string(own[1]) + " : " + std::to_string(host[1]) + " *",
		"Checksum: 2 " + std::to_string(own[2]) + " : " + std::to_string(host[2]), "---"};
	EXPECT_EQ(Lines(log.On(LOG_ERROR)), expected);
	EXPECT_EQ(Lines(log.On(LOG_RANDOM)), expected);
	EXPECT_TRUE(m_State->IsOutOfSync());
	EXPECT_EQ(m_Idler.popups, (std::vector<std::string>{"OOS_TITLE"}));
	EXPECT_EQ(m_Idler.pauses, std::vector<std::string>{"Host"})
		<< "a pause in the local player's name";

	// The local stream now goes on as the host's does from the host's draw count.
	CMersenneTwister hostStream;
	hostStream.Seed(host[2]);
	for (int32_t draw = 0; draw < host[1]; ++draw)
		hostStream.Next();
	EXPECT_EQ(GetSynchedRandomDrawCount(), static_cast<uint32_t>(host[1]));
	EXPECT_EQ(GetSynchedRandom(), hostStream.Next());

	// Agreeing again ends the report; a second drift is logged and repaired again, but told no more.
	Tick(m_State->GetChecksumList());
	EXPECT_FALSE(m_State->IsOutOfSync());
	Tick(WithOneMoreDraw(m_State->GetChecksumList()));
	EXPECT_EQ(log.CountOn(LOG_RANDOM), 2 * expected.size());
	EXPECT_EQ(m_Idler.popups.size(), 1u);
	EXPECT_EQ(m_Idler.pauses.size(), 1u);
}

TEST_F(COutOfSyncTest, StatesThatStayApartAreReportedUntilTheyAgree)
{
	CCapturedLog log;
	for (int tick = 0; tick < 3; ++tick)
	{
		std::vector<int32_t> host = m_State->GetChecksumList();
		host[0] ^= 1;
		Tick(host);
		EXPECT_TRUE(m_State->IsOutOfSync()) << tick;
	}
	EXPECT_EQ(Lines(log.On(LOG_ERROR))[0], "Games out of sync:");
	EXPECT_EQ(log.CountOn(LOG_ERROR), 5u) << "logged once while the games stay apart";

	Tick(m_State->GetChecksumList());
	EXPECT_FALSE(m_State->IsOutOfSync());
	EXPECT_EQ(Lines(log.On(LOG_ERROR)).back(), "Games in sync again");
}

TEST_F(COutOfSyncTest, AShortHostListIsNeverReadPastItsEnd)
{
	const uint32_t draws = GetSynchedRandomDrawCount();
	CCapturedLog log;
	Tick({5});
	EXPECT_TRUE(m_State->IsOutOfSync());
	const std::vector<std::string> lines = Lines(log.On(LOG_ERROR));
	ASSERT_EQ(lines.size(), 5u);
	EXPECT_EQ(lines[2].substr(lines[2].size() - 4), " - *");
	EXPECT_EQ(GetSynchedRandomDrawCount(), draws) << "a list without the random entries repairs nothing";
}
