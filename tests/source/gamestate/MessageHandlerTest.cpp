/*
 * Follows messages from their type's settings to what the player sees. ReadTypes fills the
 * handler, News builds a message, and DisplayMessage passes it to the recording main-loop state
 * m_Idler and to the game log; a pause goes out as a command that RunCommands carries out.
 * Messages from worker threads wait until the hourly tick delivers them. Other tests cover how
 * type files are read, overridden and written, and how a type settles on one way of showing
 * itself.
 */
#include "MessageTestSupport.h"

#include "core/LogChannels.h"
#include "gamestate/MessageLogEntry.h"

#include <thread>

// What a message shows, by its type's settings and the state of the game, in one table.
TEST_F(CMessageTest, DisplayShowsWhatTheTypeAndTheGameAllow)
{
	// One row is one message in one game state. For "a pausing popup while paused" the settings
	// ask for a pause, but paused is true, so one popup and no pause are expected, with one log
	// entry and one game log line.
	struct SCase
	{
		const char* name;
		const char* settings;
		// The first country of the message. It matters to the map text when no province is given:
		// GBR has a capital to fall back on, KES has none and so shows nothing on the map.
		const char* first;
		bool province;
		bool multiplayer;
		bool paused;
		bool displayEnabled;
		// Switches messages off for all handlers, while displayEnabled concerns the one handler of
		// the case.
		bool messagesEnabled;
		bool idler;
		// What shows: icons, popups, pauses posted, map texts, log entries, lines on the game log.
		int icons, popups, pauses, mapTexts, logEntries, gameLogLines;
	} cases[] = {
		{"only logged", "", "FRA", true, false, false, true, true, true, 0, 0, 0, 0, 1, 1},
		{"not logged still on the game log", "log = no", "FRA", true, false, false, true, true, true, 0, 0, 0, 0, 0, 1},
		{"an icon", "icon = yes", "FRA", true, false, false, true, true, true, 1, 0, 0, 0, 1, 1},
		{"a popup", "popup = yes", "FRA", true, false, false, true, true, true, 0, 1, 0, 0, 1, 1},
		{"a pausing popup", "pausepopup = yes", "FRA", true, false, false, true, true, true, 0, 1, 1, 0, 1, 1},
		{"a pausing popup while paused", "pausepopup = yes", "FRA", true, false, true, true, true, true, 0, 1, 0, 0, 1, 1},
		{"a pausing popup in multiplayer", "pausepopup = yes", "FRA", true, true, false, true, true, true, 0, 1, 0, 0, 1, 1},
		{"an icon never pops up or pauses", "icon = yes pausepopup = yes", "FRA", true, false, false, true, true, true, 1, 0, 0, 0, 1, 1},
		{"a map text at the province", "onmap = yes", "KES", true, false, false, true, true, true, 0, 0, 0, 1, 1, 1},
		{"a map text at the capital", "onmap = yes", "GBR", false, false, false, true, true, true, 0, 0, 0, 1, 1, 1},
		{"no map text without a place", "onmap = yes", "KES", false, false, false, true, true, true, 0, 0, 0, 0, 1, 1},
		{"display disabled", "icon = yes onmap = yes", "FRA", true, false, false, false, true, true, 0, 0, 0, 0, 0, 0},
		{"messages switched off", "pausepopup = yes onmap = yes", "FRA", true, false, false, true, false, true, 0, 0, 0, 0, 0, 0},
		{"no main-loop state", "popup = yes onmap = yes", "FRA", true, false, false, true, true, false, 0, 0, 0, 0, 0, 0},
	};
	for (const SCase& c : cases)
	{
		// DisableDisplay and the types read belong to the handler, so each case gets a new one.
		// The fixture's pointer must be fetched again, as the old handler is gone.
		CMessageHandler::DestroyInstance();
		m_Handler = CMessageHandler::GetInstance();
		ReadTypes(std::string("NEWS = { ") + c.settings + " }");
		// The recorder outlives the cases, so its lists are emptied or the counts would add up
		// from row to row.
		m_Idler.icons.clear();
		m_Idler.messagePopups.clear();
		m_Idler.pauses.clear();
		m_Idler.mapTexts.clear();
		m_Idler.logEntries.clear();
		m_Idler.multiplayer = c.multiplayer;
		m_Idler.paused = c.paused;
		if (!c.displayEnabled)
			m_Handler->DisableDisplay();
		CMessageHandler::SetMessagePopupsEnabled(c.messagesEnabled);
		m_State->SetIdler(c.idler ? &m_Idler : nullptr);
		// Capturing begins after the types are read, so the count below is of lines from the
		// message itself.
		CCapturedLog log;

		m_Handler->DisplayMessage(News("NEWS", c.first, c.province ? Province(1) : nullptr));
		RunCommands();

		// This switch is static and would stay off for later cases and tests.
		CMessageHandler::SetMessagePopupsEnabled(true);
		m_State->SetIdler(&m_Idler);
		EXPECT_EQ(static_cast<int>(m_Idler.icons.size()), c.icons) << c.name;
		EXPECT_EQ(static_cast<int>(m_Idler.messagePopups.size()), c.popups) << c.name;
		EXPECT_EQ(static_cast<int>(m_Idler.pauses.size()), c.pauses) << c.name;
		EXPECT_EQ(static_cast<int>(m_Idler.mapTexts.size()), c.mapTexts) << c.name;
		EXPECT_EQ(static_cast<int>(m_Idler.logEntries.size()), c.logEntries) << c.name;
		EXPECT_EQ(static_cast<int>(log.CountOn(LOG_GAME)), c.gameLogLines) << c.name;
	}
}

TEST_F(CMessageTest, APausingPopupPausesInTheLocalPlayersNameOnlyToPause)
{
	ReadTypes("NEWS = { pausepopup = yes }");
	m_Handler->DisplayMessage(News("NEWS"));
	RunCommands();
	// Anna is the player the fixture adds under this machine's own id.
	EXPECT_EQ(m_Idler.pauses, std::vector<std::string>{"Anna"});
	// The command asks to pause, so a game that paused meanwhile stays paused: it never lifts a pause.
	m_Handler->DisplayMessage(News("NEWS"));
	// Set between posting the request and running it. A command that toggled the pause would
	// resume the game here.
	m_Idler.paused = true;
	RunCommands();
	// The count also makes sure that the loop below has requests to look at.
	ASSERT_EQ(m_Idler.pausesRun.size(), 2u);
	for (const SPauseRequest& request : m_Idler.pausesRun)
		EXPECT_TRUE(request.pause);
}

// The first message has its own province 2. The second has none and an unknown first country, so
// it lands in province 5, the capital of GBR. The value GLORY is a text key, and NEWS_MAP adds the
// exclamation mark.
TEST_F(CMessageTest, TheMapTextIsTheTypesMapTextWithTheParametersAtTheMessagesPlace)
{
	ReadTypes("NEWS = { onmap = yes }");
	m_Handler->DisplayMessage(News("NEWS", "FRA", Province(2)));
	m_Handler->DisplayMessage(News("NEWS", "XXX", nullptr, "GBR"));
	EXPECT_EQ(m_Idler.mapTexts,
		(std::vector<std::pair<int, std::string>>{{2, "Glory and honour!"}, {5, "Glory and honour!"}}));
}

TEST_F(CMessageTest, ALogEntryKeepsTheActionAfterTheMessageIsGone)
{
	ReadTypes("NEWS = { }");
	int runs = 0;
	{
		// The message ends with this block, so the log entry must hold what it needs by itself.
		const CMessageValue message = News("NEWS");
		m_Handler->DisplayMessage(message, [&runs](const CMessageValue& shown) {
			// A wrong type would add 100, which tells it apart from an action that ran twice.
			runs += shown.GetType()->GetName() == "NEWS" ? 1 : 100;
			return true;
		});
		m_Handler->DisplayMessage(message);
	}
	ASSERT_EQ(m_Idler.logEntries.size(), 2u);
	// The action has to survive copying too: the original entries are dropped before the copy runs
	// it.
	const auto copy = m_Idler.logEntries[0]->Clone();
	m_Idler.logEntries.clear();
	copy->RunAction();
	// Exactly one run also shows that displaying the message did not run the action.
	EXPECT_EQ(runs, 1);
	EXPECT_NE(dynamic_cast<CMessageLogEntry*>(copy.get()), nullptr);
}

// The setting log = no keeps a message out of the message log on screen, but its line still goes
// to the game log.
TEST_F(CMessageTest, TheGameLogGetsEveryMessagesLogText)
{
	ReadTypes("NEWS = { log = no icon = yes }");
	CCapturedLog log;
	m_Handler->DisplayMessage(News("NEWS"));
	EXPECT_EQ(log.On(LOG_GAME), (std::vector<std::string>{" 9:00, 1 January, 1805 Frankmark hears of Glory and honour in Calvaran.\n"}));
}

// The game log is a text file: the money picture is written out and the colour codes are left out, while the
// message log on screen keeps both.
TEST_F(CMessageTest, TheGameLogCarriesNoMoneyPictureNorColourCodes)
{
	// Replaces the fixture's texts. The byte \xA4 is the money picture, and \xA7Y and \xA7! are
	// colour codes. PLAIN_MONEY begins with a blank, so 250 followed by the picture becomes "250
	// ducats".
	CTextDatabase::Create("January;January;\nFRA;Frankmark;\nPLAIN_MONEY; ducats;\n"
						  "LOAN_LOG;We have borrowed \xA7Y$VALUE$\xA4\xA7! at $INTEREST$% interest.;\n",
		1);
	ReadTypes("LOAN = { log = yes }");
	CMessageParameterList parameters;
	parameters.Add("VALUE", "250");
	parameters.Add("INTEREST", "4.00");
	const CMessageValue loan(m_Handler->GetMessageType("LOAN"), parameters, Tag("FRA"), 0, nullptr, Tag("---"), 0, "");
	CCapturedLog log;
	m_Handler->DisplayMessage(loan);
	EXPECT_EQ(log.On(LOG_GAME),
		(std::vector<std::string>{" 9:00, 1 January, 1805 We have borrowed 250 ducats at 4.00% interest.\n"}));
	EXPECT_NE(loan.GetLogText().find("250\xA4"), std::string::npos) << loan.GetLogText();
}

TEST_F(CMessageTest, TheCustomFileOverridesTheBaseEntryByEntry)
{
	ReadTypes("A = { popup = yes categories = cat_combat }\n"
			  "B = { icon = yes onmap = yes }\n"
			  "C = { pausepopup = yes }\n");
	ReadTypes("B = { log = no }\n"
			  "D = { popup = yes }\n"
			  "B = { onmap = yes categories = cat_trade }\n",
		"messagetypes_custom.txt");

	// An overridden type keeps its place: B stays second although it is read three times, and the
	// new D is added at the end.
	EXPECT_EQ(TypeNames(m_Handler->GetTypes()), (std::vector<std::string>{"A", "B", "C", "D"}));
	const CMessageType* a = m_Handler->GetMessageType("A");
	EXPECT_TRUE(a->IsPopup());
	EXPECT_EQ(a->GetCategory(), 0);
	// The second entry of B wins, whole: what it leaves out takes the defaults.
	const CMessageType* b = m_Handler->GetMessageType("B");
	EXPECT_TRUE(b->IsOnMap());
	EXPECT_TRUE(b->IsLogged());
	EXPECT_FALSE(b->IsIcon());
	EXPECT_STREQ(b->GetCategoryInfo().iconGroup, "diplo");
	EXPECT_EQ(b->GetCategoryInfo().iconFrame, 4);
	EXPECT_TRUE(m_Handler->GetMessageType("C")->IsPausePopup());
	EXPECT_TRUE(m_Handler->GetMessageType("D")->IsPopup());
}

TEST_F(CMessageTest, TheCustomFileWritesTheSettingsAsYesAndNoThenTheCategory)
{
	ReadTypes("NEWS = { onmap = yes categories = cat_event }");
	CMemoryWriter out;
	out.Writer().WriteNamedObject("NEWS", *m_Handler->GetMessageType("NEWS"));
	// All settings are written, in a fixed order and whether set or not: log=yes stands here
	// although the input left it out, since that is its default.
	EXPECT_EQ(out.Bytes(), "NEWS=\n{\nlog=yes\nonmap=yes\npopup=no\nidle=no\noption=no\npausepopup=no\nicon=no\n"
						   "categories=\"cat_event\"\n}\n");
}

TEST_F(CMessageTest, BrokenTypeFilesKeepWhatWasReadAndSayWhy)
{
	CCapturedLog log;
	ReadTypes("A = { popup = yes colour = red }\n"
			  "B = yes\n"
			  "C = { icon = yes }\n");
	// An unknown key is skipped and reported; a statement that is no block ends the file.
	EXPECT_EQ(TypeNames(m_Handler->GetTypes()), (std::vector<std::string>{"A"}));
	EXPECT_TRUE(m_Handler->GetMessageType("A")->IsPopup());
	EXPECT_EQ(log.On(LOG_ERROR).front(), "Failed to read message types\n");
	// The general failure goes to one channel and the reader's details to another: first the
	// unknown key, then the malformed statement with the file's name.
	const auto errors = log.On(LOG_VANTOR_ERROR);
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_NE(errors[0].find("colour"), std::string::npos);
	EXPECT_NE(errors[1].find("Malformed"), std::string::npos);
	EXPECT_NE(errors[1].find("messagetypes.txt"), std::string::npos);
}

TEST_F(CMessageTest, AnUnknownTypeIsTheNullTypeThatOnlyLogs)
{
	CCapturedLog log;
	const CMessageType* type = m_Handler->GetMessageType("NO_SUCH_NEWS");
	EXPECT_EQ(type, m_Handler->GetNullMessageType());
	EXPECT_EQ(type->GetName(), "NULL_MESSAGE");
	EXPECT_TRUE(type->IsLogged());
	EXPECT_FALSE(type->IsPopup() || type->IsPausePopup() || type->IsIcon() || type->IsOnMap());
	EXPECT_EQ(log.On(LOG_ERROR), (std::vector<std::string>{"Failed to find message type: NO_SUCH_NEWS\n"}));
	// The null type is not part of the list, so a failed lookup adds nothing to it.
	EXPECT_TRUE(m_Handler->GetTypes().empty());
}

TEST_F(CMessageTest, PopupsCascadeTenStepsThenStartAgain)
{
	std::vector<int> offsets;
	for (int i = 0; i < 12; ++i)
		offsets.push_back(m_Handler->NextPopupOffset());
	// The offset is stepped before it is given out, so the first call gives 1. After 10 comes 0,
	// which makes a cycle of eleven values.
	EXPECT_EQ(offsets, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
}

// Pausing goes before popup and popup before icon when several are set.
TEST_F(CMessageTest, TheSettingsWindowShowsOneOfPausePopupAndIcon)
{
	struct
	{
		const char* settings;
		CMessageType::EExclusiveDisplay shown;
		bool popup, pausePopup, icon;
	} cases[] = {
		{"popup = yes pausepopup = yes icon = yes", CMessageType::DISPLAY_PAUSE, false, true, false},
		{"popup = yes icon = yes", CMessageType::DISPLAY_POPUP, true, false, false},
		{"icon = yes", CMessageType::DISPLAY_ICON, false, false, true},
		{"", CMessageType::DISPLAY_NONE, false, false, false},
	};
	for (const auto& c : cases)
	{
		CMessageType type("NEWS");
		// Read starts inside the block, so the text holds the settings and the closing brace but
		// no opening one.
		auto reader = ReaderOver(std::string(c.settings) + " }");
		type.Read(*reader);
		// This call also clears the settings that lost, so it must come before the three checks:
		// with all three set, just the pausing popup remains.
		EXPECT_EQ(type.SettleExclusiveDisplay(), c.shown) << c.settings;
		EXPECT_EQ(type.IsPopup(), c.popup) << c.settings;
		EXPECT_EQ(type.IsPausePopup(), c.pausePopup) << c.settings;
		EXPECT_EQ(type.IsIcon(), c.icon) << c.settings;
	}
	CMessageType type("NEWS");
	type.ApplySettings(false, true, CMessageType::DISPLAY_ICON);
	EXPECT_FALSE(type.IsLogged());
	EXPECT_TRUE(type.IsOnMap() && type.IsIcon());
	EXPECT_FALSE(type.IsPopup() || type.IsPausePopup());
}

TEST_F(CMessageTest, TheSetupTextNamesTheType)
{
	ReadTypes("NEWS = { }");
	EXPECT_EQ(CMessageHandler::GetSetupText(*m_Handler->GetMessageType("NEWS")), "News of the realm");
}

// Worker threads post in any order; the main thread shows their messages task by task.
TEST_F(CMessageTest, MessagesOfWorkerThreadsAreDeliveredInTaskOrder)
{
	ReadTypes("NEWS = { }");
	std::vector<std::thread> workers;
	// Started from the last task to the first, so that delivery in order of posting would tend to
	// come out wrong.
	for (int task = 3; task >= 1; --task)
	{
		workers.emplace_back([this, task] {
			// Marks the thread with its task number, by which its messages are sorted later.
			CMessageHandler::SetWorkerTask(task);
			for (int i = 0; i < 2; ++i)
			{
				CMessageParameterList parameters;
				// The value tells task and position: task 2 posts 20 and then 21.
				parameters.Add("EVENT", std::to_string(task * 10 + i));
				m_Handler->DisplayMessage(
					CMessageValue(m_Handler->GetMessageType("NEWS"), parameters, Tag("FRA"), 0, nullptr, Tag("---"), 0, ""));
			}
		});
	}
	for (std::thread& worker : workers)
		worker.join();
	EXPECT_TRUE(m_Idler.logEntries.empty()) << "nothing shows before the main thread delivers";

	// The end of the hour delivers.
	const std::vector<int32_t> checksums = m_State->GetChecksumList();
	// The state is given its own checksums, so the tick finds no mismatch to report.
	m_State->HourlyTick(checksums, false);
	std::vector<std::string> events;
	for (const auto& entry : m_Idler.logEntries)
		events.push_back(entry->GetParameters().GetValue("EVENT"));
	// Tasks come in rising order, and within a task the order of posting is kept.
	EXPECT_EQ(events, (std::vector<std::string>{"10", "11", "20", "21", "30", "31"}));
}
