/*
 * Drives the game state through its speeds, players, controllers, clock and calendar, and through
 * the start of a new game. AdvanceTime only collects time and posts a tick as a command, so the
 * date moves once RunCommands updates the session; the calendar tests call HourlyTick directly and
 * need no session for the date. The recording idler counts the new days, months and years that the
 * ticks announce. The last test works without the fixture, because it has to set the clock before
 * the game state is created.
 */
#include "GameStateTestSupport.h"
#include "TestValues.h"

#include "CapturedLog.h"
#include "HandClock.h"
#include "core/InterfaceClock.h"
#include "core/MersenneTwister.h"
#include "core/SystemInterface.h"
#include "core/LogChannels.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"

#include <cmath>
#include <limits>
#include <memory>

TEST_F(CGameStateTest, SpeedStaysWithinTheFiveSpeeds)
{
	struct
	{
		int asked;
		int stored;
	} cases[] = {{7, 4}, {-1, 0}, {0, 0}, {4, 4}, {2, 2}};
	for (auto c : cases)
	{
		m_State->SetSpeed(c.asked);
		EXPECT_EQ(m_State->GetSpeed(), c.stored) << c.asked;
	}
}

TEST_F(CGameStateTest, PlayersAreFoundByMachine)
{
	const CPlayerInfo unknown = m_State->GetPlayer(7);
	EXPECT_EQ(unknown.GetMachineId(), CPlayerInfo::NO_MACHINE);
	EXPECT_STREQ(unknown.GetTag().GetLetters(), "---");
	EXPECT_TRUE(unknown.GetName().empty());
	// Asking for machine 7 returns an empty player and must not add one, so the changed mark stays
	// clear.
	EXPECT_FALSE(m_State->TakePlayersChanged());

	m_State->AddPlayer(CPlayerInfo("Host", 1));
	m_State->AddPlayer(CPlayerInfo("Guest", 2));
	EXPECT_TRUE(m_State->TakePlayersChanged());
	EXPECT_FALSE(m_State->TakePlayersChanged()) << "taking the mark clears it";
	EXPECT_EQ(m_State->GetLocalPlayer().GetName(), "Host") << "the single-play session is machine 1";
	EXPECT_EQ(m_State->GetPlayer(2).GetName(), "Guest");

	m_State->MarkPlayerDisconnected(2);
	EXPECT_EQ(m_State->GetPlayer(2).GetMachineId(), CPlayerInfo::NO_MACHINE);
	EXPECT_EQ(m_State->FindPlayer(CPlayerInfo::NO_MACHINE), nullptr) << "a player without a machine is nobody's";

	// The name is empty, so the host is found by its machine alone. The guest lost its machine but
	// keeps its entry, which is the one player left in the count below.
	m_State->RemovePlayer(CPlayerInfo("", 1));
	EXPECT_EQ(m_State->GetPlayers().GetCount(), 1);
	EXPECT_EQ(m_State->GetLocalPlayer().GetMachineId(), CPlayerInfo::NO_MACHINE);
}

TEST_F(CGameStateTest, OnlyALocalPlayerBecomesThePlayerTag)
{
	CCountry none(CCountryTag("---", 0));
	CCountry sweden(CCountryTag("SWE", 1));
	// The placeholder fills position 0, so Sweden's tag index 1 is also its position in the list,
	// the number the controller calls are given.
	m_State->SetCountries({&none, &sweden});
	// Clears a mark that may be set already, so that the next check answers for SetController
	// alone.
	m_State->TakePlayersChanged();

	m_State->SetController(sweden.GetTag(), 1, CGameState::CONTROLLER_REMOTE_PLAYER);
	EXPECT_TRUE(m_State->TakePlayersChanged());
	EXPECT_STREQ(m_State->GetPlayerTag().GetLetters(), "---");
	EXPECT_FALSE(m_State->IsAIControlled(1));

	m_State->SetController(sweden.GetTag(), 1, CGameState::CONTROLLER_LOCAL_PLAYER);
	EXPECT_STREQ(m_State->GetPlayerTag().GetLetters(), "SWE");

	m_State->ClearPlayers();
	EXPECT_TRUE(m_State->IsAIControlled(1));
	EXPECT_STREQ(m_State->GetPlayerTag().GetLetters(), "---");
}

TEST_F(CGameStateTest, APlayedCountryWithoutItsPlayerGoesToTheComputer)
{
	CCountry none(CCountryTag("---", 0));
	CCountry sweden(CCountryTag("SWE", 1));
	CCountry denmark(CCountryTag("DAN", 2));
	m_State->SetCountries({&none, &sweden, &denmark});
	m_State->SetController(sweden.GetTag(), 1, CGameState::CONTROLLER_REMOTE_PLAYER);
	m_State->SetController(denmark.GetTag(), 2, CGameState::CONTROLLER_LOCAL_PLAYER);
	CPlayerInfo dane("Dane", 1);
	dane.SetTag(denmark.GetTag());
	// Only Denmark gets a player entry. Sweden is marked as played by a remote human but no player
	// has its tag, so it alone goes to the computer and is logged.
	m_State->AddPlayer(dane);

	CCapturedLog log;
	m_State->DropAbsentHumanControllers();
	EXPECT_TRUE(m_State->IsAIControlled(1));
	EXPECT_EQ(m_State->GetController(2), CGameState::CONTROLLER_LOCAL_PLAYER);
	EXPECT_EQ(log.On(LOG_ERROR), (std::vector<std::string>{"Human controller set for SWE, human does not exist. AI takes over\n"}));
}

TEST_F(CGameStateTest, FramesThatReachTheThresholdPostExactlyOneTick)
{
	for (int speed = CGameState::MIN_SPEED; speed <= CGameState::MAX_SPEED; ++speed)
	{
		// The round before ends with half a threshold unspent, which must not count towards this
		// speed's first tick.
		m_State->Reset();
		m_State->SetSpeed(speed);
		m_State->SetDate(Date("1444.11.11.7"));
		const float threshold = CGameState::TICK_THRESHOLDS[speed];

		m_State->AdvanceTime(threshold / 2);
		RunCommands();
		EXPECT_EQ(m_State->GetDate(), Date("1444.11.11.7")) << "speed " << speed << ": half the time posts nothing";
		m_State->AdvanceTime(threshold / 2);
		RunCommands();
		EXPECT_EQ(m_State->GetDate(), Date("1444.11.11.8")) << "speed " << speed << ": the threshold posts one tick";

		// The excess over the threshold is dropped, not carried to the next tick.
		m_State->AdvanceTime(threshold * 1.75f);
		// If the 0.75 of a threshold left over were kept, the next half would bring it to 1.25 and
		// post another tick, ending at hour 10 instead of 9.
		RunCommands();
		m_State->AdvanceTime(threshold / 2);
		RunCommands();
		EXPECT_EQ(m_State->GetDate(), Date("1444.11.11.9")) << "speed " << speed;
	}
}

TEST_F(CGameStateTest, TimeThatIsNotPositiveChangesNothing)
{
	m_State->SetSpeed(CGameState::MAX_SPEED);
	m_State->SetDate(Date("1444.11.11.7"));
	// NaN compares false with every number, so a test for seconds <= 0 alone would let it through.
	for (float seconds : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN()})
		m_State->AdvanceTime(seconds);
	RunCommands();
	// Half a threshold posts nothing only if the calls above left no time behind that would
	// complete it.
	m_State->AdvanceTime(CGameState::TICK_THRESHOLDS[CGameState::MAX_SPEED] / 2);
	RunCommands();
	EXPECT_EQ(m_State->GetDate(), Date("1444.11.11.7"));
}

TEST_F(CGameStateTest, WhileATickIsOnItsWayTimeOnlyAddsUp)
{
	m_State->SetDate(Date("1444.11.11.7"));
	const float threshold = CGameState::TICK_THRESHOLDS[0];
	m_State->AdvanceTime(threshold);
	m_State->AdvanceTime(threshold);
	RunCommands();
	EXPECT_EQ(m_State->GetDate(), Date("1444.11.11.8")) << "the second frame waited for the first tick";
	// The second frame's full threshold is still held, so the smallest positive time is enough to
	// post. A frame of zero seconds would not do, since it changes nothing.
	m_State->AdvanceTime(0.001f);
	RunCommands();
	EXPECT_EQ(m_State->GetDate(), Date("1444.11.11.9")) << "the time kept posts at the next frame";
}

TEST_F(CGameStateTest, TicksPlayTheHoursSevenToEighteen)
{
	struct
	{
		// A day has the twelve hours 7 to 18: from hour 7, eleven ticks reach 18 and the twelfth
		// reaches 7 of the next day. A start at hour 0 jumps to 7 without a new day, because the
		// date does not change.
		const char* from;
		int ticks;
		const char* to;
		int newDays;
		int newMonths;
		int newYears;
	} cases[] = {
		{"1444.11.11.18", 1, "1444.11.12.7", 1, 0, 0},
		{"1444.11.11.0", 1, "1444.11.11.7", 0, 0, 0},
		{"1444.11.11.7", 11, "1444.11.11.18", 0, 0, 0},
		{"1444.11.11.7", 12, "1444.11.12.7", 1, 0, 0},
		{"1444.11.30.18", 1, "1444.12.1.7", 1, 1, 0},
		{"1444.12.31.18", 1, "1445.1.1.7", 1, 1, 1},
	};
	for (auto c : cases)
	{
		// Assigning a new idler zeroes the counters for this case, while the object keeps its
		// address and the game state's pointer to it stays good.
		m_Idler = CRecordingIdler(&m_Session);
		m_State->SetDate(Date(c.from));
		// With false each call plays a single hour, so the loop count is the number of hours
		// played.
		for (int tick = 0; tick < c.ticks; ++tick)
			m_State->HourlyTick(m_State->GetChecksumList(), false);
		EXPECT_EQ(m_State->GetDate().ToString(), c.to) << c.from << " + " << c.ticks;
		EXPECT_EQ(m_Idler.newDays, c.newDays) << c.from << " + " << c.ticks;
		EXPECT_EQ(m_Idler.newMonths, c.newMonths) << c.from << " + " << c.ticks;
		EXPECT_EQ(m_Idler.newYears, c.newYears) << c.from << " + " << c.ticks;
	}
}

TEST_F(CGameStateTest, ARepeatedTickPlaysToTheNextDayAndReportsItsFirstHourOnce)
{
	m_State->AddPlayer(CPlayerInfo("Host", 1));
	m_State->SetDate(Date("1444.11.11.10"));
	// One call plays hours 11 to 18 and then 7 of the next day, nine hours in all.
	m_State->HourlyTick(m_State->GetChecksumList(), true);
	EXPECT_EQ(m_State->GetDate().ToString(), "1444.11.12.7");
	EXPECT_EQ(m_Idler.newDays, 1);
	// The report is a command as well, so the player's date is set only here, after the game has
	// reached the next day. It still reads hour 11, not the current hour.
	RunCommands();
	EXPECT_EQ(m_State->GetPlayer(1).GetReportedDate().ToString(), "1444.11.11.11")
		<< "one report, with the date of the tick's first hour";
}

TEST_F(CGameStateTest, ANewGameTakesTheCountryDatabaseAndStartsEmpty)
{
	CCountry sweden(CCountryTag("SWE", 1));
	// This two-entry list, with null in the placeholder's position, must give way to the
	// database's countries.
	m_State->SetCountries({nullptr, &sweden});
	m_State->SetSpeed(3);
	m_State->GetGlobalFlags().SetFlag("reformation", m_State->GetDate());
	m_State->GetNationSizeStatistics().AddPoint("SWE", 4, 1444);
	m_State->InitNewGame();
	EXPECT_NE(m_State->GetIdler(), &m_Idler) << "no main-loop state runs the new game yet";
	EXPECT_EQ(m_State->GetSpeed(), CGameState::MIN_SPEED);
	EXPECT_FALSE(m_State->GetGlobalFlags().HasFlag("reformation"));
	EXPECT_TRUE(m_State->GetIncomeStatistics().GetSeries().empty()) << "the placeholder points are gone";
	EXPECT_TRUE(m_State->GetNationSizeStatistics().GetSeries().empty());
	EXPECT_EQ(m_State->GetNumCountries(), CountryDatabase::GetInstance()->GetCount());
	// The fixture's TearDown destroys the game state but not the country database, which would
	// otherwise stay for later tests.
	CountryDatabase::DestroyInstance();
}

// The unsynced stream, which seeds the decisions the player takes, starts from the clock's seed: the calendar's
// seconds of the system interface kept to their low 32 bits, or the frames counted while a frame script drives the
// program; never the machine's own time.
TEST(GameStateSeeds, TheUnsyncedStreamStartsFromTheClocksSeed)
{
	SetSystemInterface(new CHandClockSystem);
	// The stream is seeded when the game state is created, so each draw needs a new instance to
	// pick up the current clock.
	const auto firstDraw = [] {
		CGameState::DestroyInstance();
		return CGameState::GetInstance()->GetUnsyncedRandom();
	};
	CHandClock::Seconds() = 4000000077.0;
	// The value is above the signed maximum of 2147483647 but fits 32 unsigned bits; as int32_t
	// the same bits read -294967219.
	EXPECT_EQ(firstDraw(), CMersenneTwister::FirstDraw(static_cast<int32_t>(4000000077u)));
	CInterfaceClock::FollowFrames(0.5);
	for (int frame = 0; frame < 7; ++frame)
		CInterfaceClock::AdvanceFrame();
	// Seven frames of 0.5 seconds make 3.5, and the seed keeps the whole 3. The hand clock still
	// shows its large value, which must no longer matter.
	EXPECT_EQ(firstDraw(), CMersenneTwister::FirstDraw(3));
	// The frame setting, the hand clock and the system interface are shared by the whole process,
	// so they are put back for the tests that follow.
	CInterfaceClock::FollowFrames(0.0);
	CHandClock::Seconds() = 0.0;
	CGameState::DestroyInstance();
	DestroySystemInterface();
}
