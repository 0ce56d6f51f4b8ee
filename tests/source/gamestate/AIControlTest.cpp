#include "../country/CountryTestSupport.h"

#include "ai/AIController.h"
#include "CapturedLog.h"
#include "core/LogChannels.h"
#include "gamestate/GameCommands.h"
#include "gamestate/NullIdlerServices.h"
#include "gamestate/SetControllerCommand.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"

#include <string>
#include <vector>

namespace
{
class AIControlTest : public CCountryTest
{
protected:
	// The placeholder, the rebels and count - 2 countries, all run by the computer, in a single-play session.
	void LoadWorld(int count)
	{
		std::string countries;
		for (int i = 0; i < count - 2; ++i)
		{
			const char tag[] = {'Q', static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26), '\0'};
			countries.append(tag).append(" = { graphical_culture = latingfx }\n");
		}
		LoadCountries(countries);
		m_State = CGameState::GetInstance();
		m_State->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		m_State->SetIdler(&m_Idler);
	}

	// The positions of the pass after each frame of a day, until it stands still.
	std::vector<int> FramesOfADay()
	{
		m_State->DailyUpdate();
		std::vector<int> positions;
		for (int previous = m_State->GetAIPassPosition();;)
		{
			m_State->RunAIPass();
			if (m_State->GetAIPassPosition() == previous)
				return positions;
			previous = m_State->GetAIPassPosition();
			positions.push_back(previous);
		}
	}

	CSession m_Session{CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
	CNullIdlerServices m_Idler{&m_Session};
	CGameState* m_State = nullptr;
};
}

// A fifth of the players a frame after the frame that sees the new day; with fewer than five, one a frame.
TEST_F(AIControlTest, EachPlayerThinksOnceADayAFifthOrAtLeastOneAFrame)
{
	const struct
	{
		int controllers;
		std::vector<int> positions;
	} cases[] = {
		{12, {0, 2, 4, 6, 8, 10, 12}},
		{3, {0, 1, 2, 3}},
		{10, {0, 2, 4, 6, 8, 10}},
	};
	for (const auto& c : cases)
	{
		LoadWorld(c.controllers);
		m_State->StartAI();
		ASSERT_EQ(static_cast<int>(m_State->GetAIControllers().size()), c.controllers);
		EXPECT_EQ(FramesOfADay(), c.positions) << c.controllers;
		EXPECT_EQ(FramesOfADay(), c.positions) << "the next day starts over";
		DestroyCountryWorld();
		BuildModifierKeys();
	}
}

// The players' countries stay theirs; the computer takes the rest, and a country handed over later once.
TEST_F(AIControlTest, TheComputerTakesTheCountriesNoPlayerLeads)
{
	LoadWorld(5);
	const CCountryTag player = CountryDatabase::GetInstance()->FindTag("QAA");
	m_State->SetController(player, player.GetIndex(), CGameState::CONTROLLER_LOCAL_PLAYER);
	const CCapturedLog log;
	m_State->StartAI();
	const std::vector<std::string> lines = log.On(LOG_AI);
	ASSERT_EQ(lines.size(), 6u);
	EXPECT_EQ(lines[0], "Starting AI\n");
	EXPECT_EQ(lines[2], "Human takes control or " + player.GetName() + "\n");
	EXPECT_EQ(Country("QAA").GetAIController(), nullptr);
	EXPECT_EQ(Country("QAB").GetAIController()->GetCountryTag(), Country("QAB").GetTag());
	m_State->HandOverToAI(player);
	m_State->HandOverToAI(player);
	EXPECT_EQ(m_State->GetAIControllers().size(), 5u);
	EXPECT_TRUE(m_State->IsAIControlled(player.GetIndex()));
	EXPECT_EQ(Country("QAA").GetAIController(), m_State->GetAIControllers().back().get());
	m_State->Reset();
	EXPECT_TRUE(m_State->GetAIControllers().empty());
	EXPECT_EQ(Country("QAB").GetAIController(), nullptr);
}

// Only the host runs computer players; another machine of the game leaves them to it.
TEST_F(AIControlTest, OnlyTheHostStartsTheComputerPlayers)
{
	LoadWorld(4);
	CNullIdlerServices noSession;
	m_State->SetIdler(&noSession);
	m_State->StartAI();
	EXPECT_TRUE(m_State->GetAIControllers().empty());
	m_State->SetIdler(nullptr);
}

// The host's clock never waits for the computer players: a tick every frame at the top speed, and the players that
// have not had their turn of the day by its last hour have it before the tick that begins the next day.
TEST_F(AIControlTest, TheClockNeverWaitsAndTheDaysPassEndsBeforeTheNextDay)
{
	CommandRegistryDeleteAll();
	RegisterGameCommands();
	LoadWorld(12);
	m_State->StartAI();
	m_State->SetSpeed(CGameState::MAX_SPEED);
	m_State->SetDate(CDate::FromString("1805.3.4.7"));
	m_State->DailyUpdate();
	const float threshold = CGameState::TICK_THRESHOLDS[CGameState::MAX_SPEED];
	for (int hour = CGameState::FIRST_PLAYED_HOUR + 1; hour <= CGameState::LAST_PLAYED_HOUR; ++hour)
	{
		m_State->AdvanceTime(threshold);
		m_Session.Update();
		EXPECT_EQ(m_State->GetDate().GetHourOfDay(), hour) << "a tick every frame, with no player's turn taken";
		EXPECT_EQ(m_State->GetAIPassPosition(), -1) << hour;
	}
	m_State->RunAIPass();
	m_State->RunAIPass();
	ASSERT_EQ(m_State->GetAIPassPosition(), 2);
	m_State->AdvanceTime(threshold);
	EXPECT_TRUE(m_State->IsAIPassComplete()) << "the rest of the day's pass ran before the tick of the new day";
	m_Session.Update();
	EXPECT_EQ(m_State->GetDate(), CDate::FromString("1805.3.5.7"));
	EXPECT_EQ(m_State->GetAIPassPosition(), -1) << "the new day starts a new pass";
	CommandRegistryDeleteAll();
}

// A seat handed to a player takes the country from its computer player, on the host; a country the player gives up
// gets one back. Another machine of the game runs the same commands and agrees on who leads every country, with no
// computer player of its own.
TEST_F(AIControlTest, ASeatedCountryLosesItsComputerPlayerAndAGivenUpOneGetsItBack)
{
	const std::vector<std::string> tags = {"QAA", "QAB", "QAC", "QAD", "QAE", "QAF", "QAG"};
	const auto play = [&](bool host) {
		LoadWorld(9);
		CNullIdlerServices client;
		if (!host)
			m_State->SetIdler(&client);
		const int32_t own = m_Session.GetOwnMachineId();
		m_State->AddPlayer(CPlayerInfo("Host", own));
		m_State->AddPlayer(CPlayerInfo("Guest", own + 1));
		m_State->StartAI();
		EXPECT_EQ(m_State->GetAIControllers().size(), host ? 9u : 0u);
		const CCountryTag first = CountryDatabase::GetInstance()->FindTag("QAA");
		const CCountryTag second = CountryDatabase::GetInstance()->FindTag("QAB");
		const CCountryTag third = CountryDatabase::GetInstance()->FindTag("QAC");
		// The day's pass has run past the first and stands before the third when the seats change.
		int passed = 0;
		if (host)
		{
			m_State->DailyUpdate();
			while (m_State->GetAIPassPosition() < 0 ||
				   m_State->GetAIControllers()[static_cast<std::size_t>(m_State->GetAIPassPosition())]->GetCountryTag().GetIndex() !=
					   third.GetIndex())
				m_State->RunAIPass();
			passed = m_State->GetAIPassPosition();
		}
		CSetControllerCommand(first, CCountryTag(), own).Execute();
		CSetControllerCommand(third, CCountryTag(), own + 1).Execute();
		if (host)
		{
			EXPECT_EQ(Country("QAA").GetAIController(), nullptr);
			EXPECT_EQ(Country("QAC").GetAIController(), nullptr);
			EXPECT_EQ(m_State->GetAIControllers().size(), 7u);
			EXPECT_EQ(m_State->GetAIPassPosition(), passed - 1) << "the pass goes on with the player it would have run next";
			for (const auto& controller : m_State->GetAIControllers())
			{
				EXPECT_NE(controller->GetCountryTag().GetIndex(), first.GetIndex());
				EXPECT_NE(controller->GetCountryTag().GetIndex(), third.GetIndex());
			}
		}
		// The host's player moves on to another country: the one it leaves is the computer's again.
		CSetControllerCommand(second, first, own).Execute();
		EXPECT_TRUE(m_State->IsAIControlled(first.GetIndex()));
		EXPECT_FALSE(m_State->IsAIControlled(second.GetIndex()));
		if (host)
		{
			EXPECT_EQ(m_State->GetAIControllers().size(), 7u);
			EXPECT_EQ(Country("QAA").GetAIController(), m_State->GetAIControllers().back().get());
			EXPECT_EQ(Country("QAB").GetAIController(), nullptr);
		}
		else
			EXPECT_TRUE(m_State->GetAIControllers().empty()) << "no computer player off the host";
		std::vector<bool> computer;
		for (const std::string& tag : tags)
			computer.push_back(m_State->IsAIControlled(CountryDatabase::GetInstance()->FindTag(tag).GetIndex()));
		m_State->Reset();
		m_State->ClearPlayers();
		m_State->SetIdler(&m_Idler);
		DestroyCountryWorld();
		BuildModifierKeys();
		return computer;
	};
	const std::vector<bool> onHost = play(true);
	EXPECT_EQ(onHost, (std::vector<bool>{true, false, false, true, true, true, true}));
	EXPECT_EQ(play(false), onHost) << "both machines agree on the countries the computer runs";
}

// A tag change between two countries of the computer: each country keeps a computer player, now of the tag it
// carries, and the computer's memory of it follows it too.
TEST_F(AIControlTest, AfterATagChangeEachCountrysComputerPlayerLeadsItUnderItsNewTag)
{
	LoadWorld(5);
	m_State->StartAI();
	CCountry& continuing = Country("QAA");
	CCountry& other = Country("QAB");
	const CCountryTag from = continuing.GetTag();
	const CCountryTag to = other.GetTag();
	m_State->ChangeTag(from, to);
	ASSERT_EQ(m_State->GetAIControllers().size(), 5u);
	for (const CCountry* country : {&continuing, &other})
	{
		ASSERT_NE(country->GetAIController(), nullptr);
		EXPECT_EQ(country->GetAIController()->GetCountryTag(), country->GetTag());
		EXPECT_EQ(country->GetCountryAI().GetCountry(), country->GetTag());
	}
	EXPECT_EQ(continuing.GetTag(), to);
	EXPECT_EQ(other.GetTag(), from);
	int controllers = 0;
	for (const auto& controller : m_State->GetAIControllers())
		controllers += controller->GetCountryTag() == to || controller->GetCountryTag() == from ? 1 : 0;
	EXPECT_EQ(controllers, 2) << "one computer player for each of the two tags";
}
