// The developer console: its command table and dispatcher, the commands and their refusals over the sample world at
// 1805.3.4 played by FRA, and the console window with its history in the user folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CapturedLog.h"
#include "DialogWorldFixture.h"
#include "application/Idler.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"
#include "core/LogChannels.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "dialogs/ConsoleCommandList.h"
#include "dialogs/ConsoleHandlers.h"
#include "dialogs/ConsoleWindow.h"
#include "dialogs/EditorDialogs.h"
#include "gamestate/MessageHandler.h"
#include "map/Province.h"
#include "rules/CombatStatistics.h"
#include "rules/MapRenderingOptions.h"
#include "rules/Settings.h"

namespace
{
// Tests the console at two levels: the bare command list, which looks up a word and returns a
// success flag with a text, and the console window, which adds history, coloured output and the
// refusal in multiplayer. In the fixture, Run hands split words straight to the window's command
// list, while Type goes through the edit line as a user would. The commands act on the one global
// game state and reach the main loop through the idler registered there, so the fixture registers
// its own and removes it afterwards.
CConsoleCommandList MakeConsoleList()
{
	CConsoleCommandList list;
	list.RegisterCommands();
	return list;
}

// The usage text is the name, then the aliases in round brackets, then the arguments; a part that
// a command lacks is left out, as with "cash". Indices run from 0 to 36, so 37 is the first one
// past the end and gives null.
TEST(ConsoleCommands, UsageShowsAliasesAndArguments)
{
	const CConsoleCommandList list = MakeConsoleList();
	EXPECT_EQ(FormatConsoleUsage(*list.FindCommand("window")), "window(wnd) [Arguments: open/close] [window gui name]");
	EXPECT_EQ(FormatConsoleUsage(*list.FindCommand("morehumans")), "morehumans(humans) [num]");
	EXPECT_EQ(FormatConsoleUsage(*list.FindCommand("cash")), "cash");
	EXPECT_EQ(GetConsoleCommandCount(), 37u);
	EXPECT_EQ(GetConsoleCommand(37), nullptr);
}

// The lookup respects case: "Help" is unknown although "help" exists, and so are both spellings of
// "TestCombat" here. An unknown or empty word gives null from FindCommand, and Execute turns that
// into a failed reply.
TEST(ConsoleCommands, WordsAreFoundByExactNameOrAlias)
{
	const CConsoleCommandList list = MakeConsoleList();
	EXPECT_STREQ(list.FindCommand("wnd")->name, "window");
	EXPECT_STREQ(list.FindCommand("humans")->name, "morehumans");
	for (const char* unknown : {"Help", "testcombat", "TESTCOMBAT", ""})
	{
		EXPECT_EQ(list.FindCommand(unknown), nullptr) << unknown;
		const CConsoleResult reply = list.Execute({unknown});
		EXPECT_FALSE(reply.success) << unknown;
		EXPECT_EQ(reply.text, "Unknown command") << unknown;
	}
}

TEST(ConsoleCommands, DeveloperCommandsAreRefusedAndUnlistedButHelped)
{
	const CConsoleCommandList list = MakeConsoleList();
	const CConsoleResult reply = list.Execute({"test_retreat", "5"});
	EXPECT_FALSE(reply.success);
	EXPECT_EQ(reply.text, "Command available only for developers.");
	const std::string listing = list.ListCommands();
	EXPECT_EQ(listing.find("test_retreat"), std::string::npos);
	// The listing has 36 lines for the 37 commands, test_retreat being the one left out. The next
	// check rules out a final line feed, so the text after the last one is the last command.
	EXPECT_EQ(StringSplit(listing, '\n').size(), 36u);
	EXPECT_NE(listing.back(), '\n');
	EXPECT_EQ(listing.substr(listing.rfind('\n') + 1), "help [command name]");
	EXPECT_EQ(list.PrintHelp("test_retreat"), "test_retreat [From (province id)]\n - Test retreat from province");
	EXPECT_EQ(list.PrintHelp("nothing"), "Command not found");
}

// A main-loop state that owns a console, as the game's states do.
class CConsoleTestIdler : public CIdler
{
public:
	CConsoleWindow* GetConsole() const override { return m_Console; }
	bool IsMultiplayer() const override { return m_Multiplayer; }
	void ToggleSimulation() override { ++m_SimulationSwitches; }

	// Not owned. The fixture holds the window and must set this again whenever it makes a new one.
	CConsoleWindow* m_Console = nullptr;
	bool m_Multiplayer = false;
	int m_SimulationSwitches = 0;
};

// Puts a console over the sample world, with m_State as the running state that the commands ask
// about multiplayer and simulation.
class ConsoleTest : public CDialogWorldFixture
{
protected:
	void SetUp() override
	{
		// The file has to be in the list before SetUpDialogs reads the interface, or the console
		// window would have no layout to be built from.
		m_InterfaceFiles.push_back("console.gui");
		SetUpDialogs(false);
		if (IsSkipped() || HasFatalFailure())
			return;
		CGameState::GetInstance()->SetIdler(&m_State);
		m_Console = std::make_unique<CConsoleWindow>(*m_Manager, nullptr);
		m_State.m_Console = m_Console.get();
	}

	void TearDown() override
	{
		// The order matters: a window left open by a "window open" line goes first, then the
		// console, while the manager it was built on still exists. The idler is cleared because
		// m_State dies with the test, and the game state would keep a dangling pointer.
		CConsoleHandlers::CloseCommandWindow();
		m_Console.reset();
		CGameState::GetInstance()->SetIdler(nullptr);
		CDialogWorldFixture::TearDown();
	}

	// Splits at single blanks and bypasses the window, so nothing is trimmed, recorded or refused
	// for multiplayer, and two blanks in a row give an empty word.
	CConsoleResult Run(const std::string& line) const { return m_Console->GetCommandList().Execute(StringSplit(line, ' ')); }

	// Takes the window's whole path: the line is trimmed, put in the history, run or refused, and
	// the reply is shown.
	void Type(const std::string& line)
	{
		m_Console->SetEditText(line);
		m_Console->OnCommand();
	}

	std::filesystem::path UserFile(const char* name) const { return m_Data.GetHome().Path() / "Kestrun" / "Probe" / name; }

	CConsoleTestIdler m_State;
	std::unique_ptr<CConsoleWindow> m_Console;
};

TEST_F(ConsoleTest, CommandsReplyAndChangeTheGame)
{
	CCountry& france = *Player().GetCountry();
	// The names and values up to the table are taken before the first row runs, because the checks
	// compare against them: the treasury must grow by exactly 5000, and the player count by 2
	// after "humans 2".
	const std::string franceName = Player().GetName();
	const std::string provinceName = Province(PROVINCE).GetName();
	const CFixedPoint treasury = france.GetTreasury();
	const int players = CGameState::GetInstance()->GetPlayers().GetCount();
	// The other render flags are masked out, so the check sees the rivers bit alone. The command
	// toggles it, and the row that follows runs it once more to put the bit back.
	const std::uint32_t rivers = CSettings::GetInstance()->GetMapRenderingOptions().GetRenderFlags() & RENDER_RIVERS;
	const std::string monarch = france.GetMonarch().GetName();
	// The rows run from top to bottom in one game, and later ones build on earlier ones. "own 307
	// GBR" gives the province to GBR, after which "control 307" without a tag hands its control to
	// the player; the global flag is found unset, set, found set and cleared. A new row has to be
	// placed with that state in mind.
	struct
	{
		// Blanks count: "set_global_flag  console_flag" has two, so it splits into three words
		// with an empty one in the middle. The command answers with its usage and sets no flag.
		const char* line;
		// Tells whether the command accepted the line, not whether it had an effect: "help
		// nothing" succeeds with "Command not found", and a second "wnd close" succeeds with an
		// empty reply.
		bool success;
		std::string reply;
		// Looks at the game right after its own row, before the next row can change it again. Null
		// where the reply alone is checked.
		std::function<bool()> changed;
	} cases[] = {
		{"reload", false, "Please specify a file name", nullptr},
		{"reload DEFINES", false, "Failed to reload file.", nullptr},
		{"reload ../x.gui", false, "Failed to reload file.", nullptr},
		{"reload /etc/x.gui", false, "Failed to reload file.", nullptr},
		{"mapmode", false, "Please specify a mapmode.", nullptr},
		{"mapmode Political", true, "Mapmode changed to political", nullptr},
		{"mapmode 1", false, "Unknown mapmode", nullptr},
		{"debug", false, "Please specify some arguments.", nullptr},
		{"debug Lines", false, "Unknown argument", nullptr},
		{"debug render rivers", true, "",
			[&] { return (CSettings::GetInstance()->GetMapRenderingOptions().GetRenderFlags() & RENDER_RIVERS) != rivers; }},
		{"debug render rivers", true, "", nullptr},
		{"debug yesmen", true, "AI now always responds favorably", nullptr},
		{"debug yesmen", true, "AI now uses normal responses.", nullptr},
		{"debug simulate", true, "Switching simulation mode.", [&] { return m_State.m_SimulationSwitches == 1; }},
		{"view_ai", true, "AI view enabled.", [] { return CGameState::GetInstance()->IsAIView(); }},
		{"view_ai", true, "AI view enabled.", [] { return CGameState::GetInstance()->IsAIView(); }},
		{"government FRA absolute_monarchy extra", false, "Too few arguments.", nullptr},
		{"government QQQ absolute_monarchy", false, "Invalid country tag.", nullptr},
		{"government FRA no_such_government", false, "Invalid government type.", nullptr},
		{"morehumans", false, "Please specify the amount of humans", nullptr},
		{"morehumans 0", true, "Humans added", [&] { return CGameState::GetInstance()->GetPlayers().GetCount() == players; }},
		{"humans 2", true, "Humans added", [&] { return CGameState::GetInstance()->GetPlayers().GetCount() == players + 2; }},
		{"has_global_flag", false, "No flag specified.", nullptr},
		{"has_global_flag never_set", true, "Flag never_set is NOT set.", nullptr},
		{"set_global_flag  console_flag", false, "set_global_flag [flag]\n - Sets a global flag.",
			[] { return !CGameState::GetInstance()->GetGlobalFlags().HasFlag("console_flag"); }},
		{"set_global_flag console_flag", true, "Flag set.", nullptr},
		{"has_global_flag console_flag", true, "Flag console_flag is set.", nullptr},
		{"clr_global_flag console_flag", true, "Flag Cleared.", nullptr},
		{"own", false, "Please specify a province ID.", nullptr},
		{"own 0", false, "Please specify a province ID.", nullptr},
		{"own 99999", false, "There is no province with ID 99999.", nullptr},
		{"own 307 ZZZ", false, "Invalid owner: ZZZ", nullptr},
		{"own 307 GBR", true, provinceName + " is now owned by " + Tag("GBR").GetName(),
			[&] { return Province(PROVINCE).GetOwner() == Tag("GBR") && Province(PROVINCE).GetController() == Tag("GBR"); }},
		{"control 99999", false, "There is no province with ID 99999.", nullptr},
		{"control 307", true, provinceName + " is now controlled by " + franceName,
			[&] { return Province(PROVINCE).GetController() == Player(); }},
		{"revolt 99999", false, "There is no province with ID 99999.", nullptr},
		{"die", false, "Please specify a country tag.", nullptr},
		{"die QQQ", false, "Invalid country tag.", nullptr},
		{"die FRA", true, "The monarch of " + franceName + " is dead.", [&] { return france.GetMonarch().GetName() != monarch; }},
		{"cash", true, "Cash Added!", [&] { return france.GetTreasury() == treasury + CFixedPoint(5000); }},
		{"insta_build", true, "Building instantly", [] { return CIdler::IsBuildingInstantlyEnabled(); }},
		{"insta_build", true, "Building normally", [] { return !CIdler::IsBuildingInstantlyEnabled(); }},
		{"annex", false, "Too few arguments", nullptr},
		{"annex QQQ", false, "bad country tag", nullptr},
		{"event", false, "Please specify event id", nullptr},
		{"event 999999", false, "There is no event with ID #999999", nullptr},
		{"decision", false, "Please specify a decision tag.", nullptr},
		{"decision no_such_decision", false, "No decision found with the tag no_such_decision", nullptr},
		{"tag", false, "Please specify the country tag", nullptr},
		{"tag QQQ", false, "No such country exists.", nullptr},
		{"onaction", false, "Invalid arguments count.", nullptr},
		{"view", false, "Please specify a country tag.", nullptr},
		{"calculateandwriteprovinceconnections x", false, "Invalid number of arguments.", nullptr},
		{"calculateandwriteprovinceconnections", true, "Wrote city_connections.txt",
			[&] { return std::filesystem::exists(UserFile("city_connections.txt")); }},
		{"window", false, "Please specify the option (open/close)", nullptr},
		{"wnd open", false, "Please specify the window name.", nullptr},
		{"wnd open no_such_window", false, "Couldn't find such window name.", nullptr},
		{"wnd open console_entry_wnd", true, "Window opened", nullptr},
		{"wnd close", true, "Window closed", nullptr},
		{"wnd close", true, "", nullptr},
		{"wnd shut", false, "Invalid option", nullptr},
		{"crash", false, "Command available only for developers.", nullptr},
		{"test_retreat 307", false, "Command available only for developers.", nullptr},
		{"help a b", false, "Invalid arguments count.", nullptr},
		{"help test_retreat", true, "test_retreat [From (province id)]\n - Test retreat from province", nullptr},
		{"help nothing", true, "Command not found", nullptr},
	};
	for (const auto& row : cases)
	{
		const CConsoleResult reply = Run(row.line);
		// These checks do not stop the loop, so one wrong reply still lets the remaining rows run,
		// and the line printed with it tells which row failed.
		EXPECT_EQ(reply.success, row.success) << row.line;
		EXPECT_EQ(reply.text, row.reply) << row.line;
		if (row.changed)
			EXPECT_TRUE(row.changed()) << row.line;
	}
}

TEST_F(ConsoleTest, TypedLinesAreRecordedAndAnswered)
{
	// An empty line is not ignored: it takes a place in the history and is answered as an unknown
	// command.
	Type("");
	ASSERT_EQ(m_Console->GetHistory().size(), 1u);
	EXPECT_EQ(m_Console->GetHistory().front(), "");
	// Byte A7 with a letter opens a colour and A7 with "!" ends it: R for a failed reply, W for a
	// successful one. The hex escape stops before R and W, as neither is a hex digit; a letter
	// from A to F there would be read into it.
	EXPECT_EQ(m_Console->GetOutputLines(), std::vector<std::string>{"\xA7RUnknown command\xA7!"});
	// The outer blanks are gone both from the history and from the words that are run, and the
	// newest line stands at the front.
	Type("  has_global_flag x  ");
	EXPECT_EQ(m_Console->GetHistory().front(), "has_global_flag x");
	EXPECT_EQ(m_Console->GetOutputLines().back(), "\xA7WFlag x is NOT set.\xA7!");
	EXPECT_EQ(m_Console->GetEditText(), "");
}

TEST_F(ConsoleTest, MultiplayerRefusesEveryLineButRecordsIt)
{
	m_State.m_Multiplayer = true;
	Type("cash");
	// The refusal comes without colour codes, unlike a command's reply, and takes the place of the
	// command's own answer.
	EXPECT_EQ(m_Console->GetOutputLines(), std::vector<std::string>{"No cheats in MP"});
	EXPECT_EQ(m_Console->GetHistory().front(), "cash");
}

// "TestCombat" fights its series of test battles on the sample world with message pop-ups off: the game log says when
// the run starts and ends, around one line a pairing on the AI log, and the reply is empty. The console's wiring
// shows with two battles a pairing; the full run has a test of its own.
TEST_F(ConsoleTest, TestCombatLogsItsStartEachPairingAndItsEnd)
{
	// Switched on beforehand so that finding them off afterwards shows the run itself did it. The
	// run leaves them off, hence the second switch below.
	CMessageHandler::SetMessagePopupsEnabled(true);
	// The count is a global setting, so it is put back after the run for the tests that follow.
	SetCombatStatisticsBattles(2);
	std::vector<SLoggedLine> lines;
	{
		const CCapturedLog log;
		const CConsoleResult reply = Run("TestCombat");
		EXPECT_TRUE(reply.success);
		EXPECT_EQ(reply.text, "");
		// Other code logs during the battles too, so just the run's own lines are kept. They are
		// copied out because the capture ends with this block.
		for (const SLoggedLine& line : log.Lines())
			if (line.sourceFile == "combatstatistic")
				lines.push_back(line);
	}
	SetCombatStatisticsBattles(COMBAT_STATISTICS_BATTLES);
	EXPECT_FALSE(CMessageHandler::MessagePopupsEnabled());
	CMessageHandler::SetMessagePopupsEnabled(true);
	EXPECT_FALSE(IsCombatStatisticsRunning());
	// One line for the start, 35 for the pairings and one for the end.
	ASSERT_EQ(lines.size(), 37u);
	EXPECT_EQ(lines.front().channel, LOG_GAME);
	// Searching backwards from position 0 matches at the start alone, so this is a prefix test and
	// the rest of the line may vary.
	EXPECT_EQ(lines.front().text.rfind("Combat statistics run started: 2 battles a pairing in province 307", 0), 0u) << lines.front().text;
	EXPECT_EQ(lines.back().channel, LOG_GAME);
	EXPECT_EQ(lines.back().text.rfind("Combat statistics run finished: 35 pairings in ", 0), 0u) << lines.back().text;
	// Visits indices 1 to 35, the pairings between the first and last line. Writing i + 1 < size()
	// avoids subtracting from an unsigned size.
	for (std::size_t i = 1; i + 1 < lines.size(); ++i)
		EXPECT_EQ(lines[i].channel, LOG_AI) << lines[i].text;
	EXPECT_NE(lines[1].text.find(" a:1 d:1, "), std::string::npos) << lines[1].text;
	EXPECT_NE(lines[35].text.find(" a:9 d:9, "), std::string::npos) << lines[35].text;
}

// The combat statistics run would draw the synchronised stream on one machine: in a multiplayer game the command
// refuses, and the AI log says why, even when it is reached past the console window's own refusal.
TEST_F(ConsoleTest, TestCombatRefusesInAMultiplayerGame)
{
	m_State.m_Multiplayer = true;
	const CCapturedLog log;
	// Run skips the window's refusal, so the one that answers here is the command's own.
	const CConsoleResult reply = Run("TestCombat");
	EXPECT_FALSE(reply.success);
	EXPECT_EQ(reply.text, "The combat statistics run could not start; the logs say why.");
	EXPECT_EQ(log.CountOn(LOG_GAME), 0u) << "no run started";
	const std::vector<std::string> lines = log.On(LOG_AI);
	ASSERT_EQ(lines.size(), 1u);
	EXPECT_NE(lines.front().find("The combat statistics run is not available in a multiplayer game"), std::string::npos) << lines.front();
}

TEST_F(ConsoleTest, ARepliesLinesShowOneEachInOneColour)
{
	Type("help");
	const std::vector<std::string> lines = m_Console->GetOutputLines();
	// The reply is a single text with line feeds. Each of its 36 lines becomes an output line with
	// its own colour codes, so the colour does not depend on a neighbour that may have scrolled
	// away.
	ASSERT_EQ(lines.size(), 36u);
	EXPECT_EQ(lines.front(), "\xA7Wonaction [event tag]\xA7!");
	EXPECT_EQ(lines.back(), "\xA7Whelp [command name]\xA7!");
}

TEST_F(ConsoleTest, OutputAndHistoryKeepTheNewestHundred)
{
	// Types f0 to f100, one more than is kept, so f0 drops out. The output runs from oldest to
	// newest and the history from newest to oldest, which is why f1 is at the front of one and the
	// back of the other.
	for (int line = 0; line < 101; ++line)
		Type("has_global_flag f" + IntToString(line));
	const std::vector<std::string> lines = m_Console->GetOutputLines();
	ASSERT_EQ(lines.size(), 100u);
	EXPECT_EQ(lines.front(), "\xA7WFlag f1 is NOT set.\xA7!");
	ASSERT_EQ(m_Console->GetHistory().size(), 100u);
	EXPECT_EQ(m_Console->GetHistory().back(), "has_global_flag f1");

	// The file is read while the console is still open, so it must be up to date without the
	// window closing. It is written oldest first, the reverse of the list in memory.
	std::ifstream file(UserFile(CConsoleWindow::HISTORY_FILE));
	std::vector<std::string> written;
	for (std::string line; std::getline(file, line);)
		written.push_back(line);
	ASSERT_EQ(written.size(), 100u);
	EXPECT_EQ(written.front(), "has_global_flag f1");
	EXPECT_EQ(written.back(), "has_global_flag f100");
}

TEST_F(ConsoleTest, HistoryBrowsesAndReadsBackAfterARestart)
{
	Type("cash");
	Type("");
	Type("prestige");
	// Nothing newer exists before browsing starts, so the edit line stays empty. One step older
	// then shows "prestige", and one step newer goes past the newest entry to an empty line again.
	m_Console->HistoryNewer();
	EXPECT_EQ(m_Console->GetEditText(), "");
	m_Console->HistoryOlder();
	EXPECT_EQ(m_Console->GetEditText(), "prestige");
	m_Console->HistoryNewer();
	EXPECT_EQ(m_Console->GetEditText(), "");
	// Four steps over three entries: "prestige", the empty line, "cash", and a last step that
	// stays on the oldest instead of wrapping round.
	m_Console->HistoryOlder();
	m_Console->HistoryOlder();
	m_Console->HistoryOlder();
	m_Console->HistoryOlder();
	EXPECT_EQ(m_Console->GetEditText(), "cash");

	// The new window is complete before the assignment destroys the old one, so both exist for a
	// moment. The state's pointer then refers to the destroyed window and has to be set again.
	m_Console = std::make_unique<CConsoleWindow>(*m_Manager, nullptr);
	m_State.m_Console = m_Console.get();
	// The empty line survives the file as a line of its own. The output is not kept, so the new
	// window starts with none.
	EXPECT_EQ(m_Console->GetHistory(), (std::list<std::string>{"prestige", "", "cash"}));
	EXPECT_TRUE(m_Console->GetOutputLines().empty());
}

TEST_F(ConsoleTest, ToggleKeysOpenAndCloseAndNeverType)
{
	// The toggles are tested as character messages, not as key presses; a true result tells the
	// caller that the character was taken and must not be typed.
	const auto key = [](int code, int message) {
		CInputEvent event;
		event.InitKey(CKeyPress(code, message));
		return event;
	};
	CInputEvent section = key(0xA7, MSG_CHAR);
	EXPECT_TRUE(m_Console->HandleKey(section));
	EXPECT_TRUE(m_Console->IsOpen());
	CInputEvent backQuote = key('`', MSG_CHAR);
	// With false as the second argument the back quote is left alone and the console stays open;
	// without it, the same event closes the console.
	EXPECT_FALSE(m_Console->HandleKey(backQuote, false));
	EXPECT_TRUE(m_Console->HandleKey(backQuote));
	EXPECT_FALSE(m_Console->IsOpen());
}
}

// The placement editor's tools: its lines go to the console, which its toggle key opens.
TEST_F(ConsoleTest, TheEditorsLinesShowInTheConsole)
{
	// The tools bring a console of their own, so the lines are looked for there and not in the
	// fixture's m_Console.
	CEditorDialogs tools(m_State, *m_Manager, [](int) {});
	tools.Print("Positions saved!.");
	ASSERT_NE(tools.GetConsole(), nullptr);
	const std::vector<std::string> lines = tools.GetConsole()->GetOutputLines();
	ASSERT_FALSE(lines.empty());
	// A search rather than a comparison, as the shown line may have more around the text, such as
	// colour codes.
	EXPECT_NE(lines.back().find("Positions saved!."), std::string::npos) << lines.back();
	CInputEvent section;
	section.InitKey(CKeyPress(0xA7, MSG_CHAR));
	EXPECT_TRUE(tools.HandleConsoleKey(section));
	EXPECT_TRUE(tools.GetConsole()->IsOpen());
}
