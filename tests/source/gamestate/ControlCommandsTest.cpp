#include "GameStateTestSupport.h"

#include "../country/CountryTestSupport.h"
#include "CapturedLog.h"

#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "gamestate/AITakeControlCommand.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/ClearAllControllersCommand.h"
#include "gamestate/ClearBookmarkCommand.h"
#include "gamestate/DoAutosaveCommand.h"
#include "gamestate/InGameLobbyServices.h"
#include "gamestate/PlayerConnectedCommand.h"
#include "gamestate/PlayerInfo.h"
#include "gamestate/QuitCommand.h"
#include "gamestate/ResetGameCommand.h"
#include "gamestate/SelectBookmarkCommand.h"
#include "gamestate/SetControllerCommand.h"
#include "gamestate/SetGameplayOptionsCommand.h"
#include "gamestate/SetHistoricalDateCommand.h"
#include "gamestate/SetRandomCommand.h"
#include "gamestate/StartGameCommand.h"
#include "military/Army.h"
#include "network/CommandStream.h"
#include "script/Id.h"
#include "script/Keywords.h"

#include <memory>

namespace
{
std::string TextOf(const CCommand& command)
{
	CMemoryWriter writer;
	WriteCommand(writer.Writer(), command);
	return writer.Bytes();
}

// The in-game lobby window as the interface makes it: an object with an engine id.
class CLobbyWindow : public CId, public CInGameLobbyServices
{
public:
	CLobbyWindow() { NewDynamicId(); }
	void OnPlayerConnected(const std::string& name, int32_t machineId) override
	{
		news.push_back(name + " connected on " + std::to_string(machineId));
	}
	void OnPlayerDisconnected(const std::string& name, int32_t machineId) override
	{
		news.push_back(name + " dropped from " + std::to_string(machineId));
	}
	std::vector<std::string> news;
};
}

// The single-play game of machine 1 with the countries FRA, GBR, VAL and the rebels.
class CControlCommandsTest : public CGameStateTest
{
protected:
	void SetUp() override
	{
		CGameStateTest::SetUp();
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		CTextDatabase::Create("FRA;Frankmark;\nGBR;Brennish Crown;\nVAL;Valdoria;\n", 1);
		LoadCountryDatabase("FRA = { }\nGBR = { }\nVAL = { }\nREB = { }\n");
		m_State->SetCountries(CountryDatabase::GetInstance()->GetCountries());
	}
	void TearDown() override
	{
		CountryDatabase::DestroyInstance();
		SetTextDatabase(nullptr);
		CGameStateTest::TearDown();
	}

	static CCountryTag Tag(const char* letters) { return CountryDatabase::GetInstance()->FindTag(letters); }
	int Controller(const char* letters) const { return m_State->GetController(Tag(letters).GetIndex()); }
	// Posts the command and runs it, as every machine does.
	void Run(CCommand* command)
	{
		m_Session.PostCommand(command);
		RunCommands();
	}
	void Join(const char* name, int32_t machine) { Run(new CAddPlayerCommand(name, machine, true)); }
	const CPlayerInfo& Player(int32_t machine) const { return *m_State->FindPlayer(machine); }

	CCapturedLog m_Log;
};

// Each command reads back from another machine as it was written.
TEST_F(CControlCommandsTest, ControlCommandsTravelWithTheirValues)
{
	CLobbyWindow lobby;
	const std::vector<std::shared_ptr<CCommand>> commands = {
		std::make_shared<CSetControllerCommand>(Tag("FRA"), Tag("GBR"), 2),
		std::make_shared<CSetControllerCommand>(Tag("VAL"), CCountryTag(), 3),
		std::make_shared<CClearAllControllersCommand>(),
		std::make_shared<CAddPlayerCommand>("Anna Maria", 2, true),
		std::make_shared<CPlayerConnectedCommand>("Anna", 2, false, &lobby),
		std::make_shared<CAITakeControlCommand>(Tag("VAL")),
		std::make_shared<CSetRandomCommand>(-17, 40),
		std::make_shared<CSetHistoricalDateCommand>(CDate::FromString("1805.3.4")),
		std::make_shared<CSetGameplayOptionsCommand>(std::vector<int>{3, 1}, true),
		std::make_shared<CSetGameplayOptionsCommand>(std::vector<int>{}, false),
		std::make_shared<CResetGameCommand>(true),
		std::make_shared<CStartGameCommand>(),
		std::make_shared<CQuitCommand>(),
		std::make_shared<CDoAutosaveCommand>(true),
	};
	for (const auto& command : commands)
	{
		const std::string text = TextOf(*command);
		std::unique_ptr<CCommand> read(ReadCommandBinary(WriteCommandBinary(*command), "peer"));
		ASSERT_NE(read, nullptr) << text;
		EXPECT_EQ(TextOf(*read), text);
	}
	EXPECT_EQ(TextOf(CSetControllerCommand(Tag("VAL"), CCountryTag(), 3)).find("other"), std::string::npos) << "no other country";
}

TEST_F(CControlCommandsTest, EveryGameCommandIsRegisteredOnceByItsKeyword)
{
	const int keywords[] = {KEYWORD_DAILY_TICK, KEYWORD_INCREASE_GAME_SPEED, KEYWORD_DECREASE_GAME_SPEED, KEYWORD_PAUSEGAME,
		KEYWORD_CLIENT_PING, KEYWORD_SET_CONTROLLER, KEYWORD_CLEAR_ALL_CONTROLLERS, KEYWORD_ADDPLAYER, KEYWORD_PLAYERCONNECTED,
		KEYWORD_AI_WILL_DO, KEYWORD_SETRANDOM, KEYWORD_SELECTBOOKMARK, KEYWORD_CLEARBOOKMARK, KEYWORD_SETHISTORICALDATE, KEYWORD_SETGAMEPLAYOPTIONS, KEYWORD_RESETGAME,
		KEYWORD_STARTGAME, KEYWORD_QUIT, KEYWORD_DOAUTOSAVE, KEYWORD_BUILDUNIT, KEYWORD_CANCEL_UNIT, KEYWORD_CREATE_UNIT,
		KEYWORD_CONSTRUCTBUILDING, KEYWORD_DESTROYBUILDING, KEYWORD_TAKE_BANK_LOAN, KEYWORD_GO_BANKRUPT, KEYWORD_CANCEL_LOAN,
		KEYWORD_EXTEND_LOAN, KEYWORD_PAY_LOAN, KEYWORD_CHANGE_PROVINCE_NAME, KEYWORD_CHANGE_PROVINCE_CAPITAL_NAME,
		KEYWORD_CHANGEIDEA, KEYWORD_SET_RALLY_POINT, KEYWORD_CONQUERCOMMAND, KEYWORD_CREATEVASSAL, KEYWORD_CREATE_COALITION,
		KEYWORD_EXECUTE_DECISION_COMMAND,
		KEYWORD_SELECT_EVENT_OPTION, KEYWORD_DIPLOMATICACTIONCOMMAND, KEYWORD_CHATMESSAGE, KEYWORD_WRITETOCHATBUFFER,
		KEYWORD_CHAT_MESSAGE, KEYWORD_CHAT_USER_JOINED, KEYWORD_CHAT_USER_LEFT, KEYWORD_CHAT_USER_JOINED_CHANNEL,
		KEYWORD_CHAT_USER_LEFT_CHANNEL, KEYWORD_CHAT_NEW_CHANNEL, KEYWORD_CHAT_SYNC, KEYWORD_CHAT_REQUEST_SYNC};
	for (int keyword : keywords)
	{
		const CCommand* prototype = FindCommandPrototype(keyword);
		ASSERT_NE(prototype, nullptr) << keyword;
		EXPECT_EQ(prototype->GetType(), keyword);
	}
	EXPECT_EQ(GetCommandPrototypeCount(), static_cast<int>(std::size(keywords)));
}

TEST_F(CControlCommandsTest, TheHostAsksWhoMaySendEachControlCommand)
{
	Join("Host", 1);
	Join("Guest", 2);
	Join("Absent", 3);
	Run(new CSetControllerCommand(Tag("GBR"), CCountryTag(), 2));
	Run(new CSetControllerCommand(Tag("VAL"), CCountryTag(), 3));
	m_State->MarkPlayerDisconnected(3);
	ExpectAllowedSenders({
		{"a player picks a country", [] { return new CSetControllerCommand(Tag("FRA"), CCountryTag(), 2); }, 2, true},
		{"a player picks its own again", [] { return new CSetControllerCommand(Tag("GBR"), CCountryTag(), 2); }, 2, true},
		{"a player picks for another", [] { return new CSetControllerCommand(Tag("FRA"), CCountryTag(), 1); }, 2, false},
		{"the host picks for a player", [] { return new CSetControllerCommand(Tag("FRA"), CCountryTag(), 2); }, 1, true},
		{"a player takes another's country", [] { return new CSetControllerCommand(Tag("GBR"), CCountryTag(), 4); }, 4, false},
		{"a player takes the country of one away",
			[] { return new CSetControllerCommand(Tag("VAL"), Tag("GBR"), 2); }, 2, false},
		{"a player takes the rebels", [] { return new CSetControllerCommand(Tag("REB"), CCountryTag(), 2); }, 2, false},
		{"the host seats a player with another", [] { return new CSetControllerCommand(Tag("GBR"), CCountryTag(), 4); }, 1, true},
		{"a client clears every controller", [] { return new CClearAllControllersCommand(); }, 2, false},
		{"a machine joins itself", [] { return new CAddPlayerCommand("New", 3, true); }, 3, true},
		{"a machine removes another", [] { return new CAddPlayerCommand("Host", 1, false); }, 2, false},
		{"a client names a connection", [] { return new CPlayerConnectedCommand("Host", 1, true, nullptr); }, 2, false},
		{"a player hands its country over", [] { return new CAITakeControlCommand(Tag("GBR")); }, 2, true},
		{"a player hands another's over", [] { return new CAITakeControlCommand(Tag("FRA")); }, 2, false},
		{"a client seeds the stream", [] { return new CSetRandomCommand(1, 0); }, 2, false},
		{"the host seeds the stream", [] { return new CSetRandomCommand(1, 0); }, 1, true},
		{"a client sets the date", [] { return new CSetHistoricalDateCommand(); }, 2, false},
		{"a client picks a start date", [] { return new CSelectBookmarkCommand(); }, 2, false},
		{"the host picks a start date", [] { return new CSelectBookmarkCommand(); }, 1, true},
		{"a client drops the start date", [] { return new CClearBookmarkCommand(); }, 2, false},
		{"a client sets the options", [] { return new CSetGameplayOptionsCommand(); }, 2, false},
		{"a client resets the game", [] { return new CResetGameCommand(); }, 2, false},
		{"a client starts the game", [] { return new CStartGameCommand(); }, 2, false},
		{"the host starts the game", [] { return new CStartGameCommand(); }, 1, true},
		{"a client quits for all", [] { return new CQuitCommand(); }, 2, false},
		{"a client asks for autosaves", [] { return new CDoAutosaveCommand(true); }, 2, false},
	});
}

// This machine's player leads its country as the local player, any other as a remote one; a country given
// up goes to the computer unless another machine's player leads it.
TEST_F(CControlCommandsTest, APlayerTakesACountry)
{
	Join("Host", 1);
	Join("Guest", 2);
	Join("Third", 3);
	Run(new CSetControllerCommand(Tag("FRA"), CCountryTag(), 1));
	Run(new CSetControllerCommand(Tag("GBR"), CCountryTag(), 2));
	EXPECT_EQ(Controller("FRA"), CGameState::CONTROLLER_LOCAL_PLAYER);
	EXPECT_EQ(m_State->GetPlayerTag(), Tag("FRA"));
	EXPECT_EQ(Controller("GBR"), CGameState::CONTROLLER_REMOTE_PLAYER);
	EXPECT_TRUE(Player(2).IsPrimaryLocal());
	EXPECT_EQ(m_Idler.playerNews.back(), "Guest leads GBR");

	// The third player joins GBR: the guest keeps the primary flag.
	Run(new CSetControllerCommand(Tag("GBR"), CCountryTag(), 3));
	EXPECT_EQ(Player(3).GetTag(), Tag("GBR"));
	EXPECT_FALSE(Player(3).IsPrimaryLocal());
	// The guest moves on to VAL; the third player still leads GBR, so it stays a player's.
	Run(new CSetControllerCommand(Tag("VAL"), Tag("GBR"), 2));
	EXPECT_EQ(Controller("GBR"), CGameState::CONTROLLER_REMOTE_PLAYER);
	// The third player moves on too: GBR is the computer's.
	Run(new CSetControllerCommand(Tag("FRA"), Tag("GBR"), 3));
	EXPECT_EQ(Controller("GBR"), CGameState::CONTROLLER_AI);

	const std::vector<std::string> ai = m_Log.On(LOG_AI);
	EXPECT_EQ(ai.front(), "Local player will control Frankmark\n");
	EXPECT_EQ(ai.end()[-2], "AI will control Brennish Crown\n") << "the country given up goes first";

	Run(new CSetControllerCommand(Tag("VAL"), CCountryTag(), 9));
	EXPECT_EQ(m_Log.On(LOG_ERROR).back(), "Attempted to assign VAL to nonextistant human 9\n");
	EXPECT_FALSE(CSetControllerCommand(CCountryTag(), CCountryTag(), 1).IsValid());
	EXPECT_TRUE(m_Idler.mapModeRefreshes.empty()) << "only the front end shows the controllers";
	m_Idler.frontEnd = true;
	Run(new CSetControllerCommand(Tag("VAL"), CCountryTag(), 1));
	EXPECT_EQ(m_Idler.mapModeRefreshes, (std::vector<std::pair<int, int>>{{13, 0}}));
}

// A country taken over in a running game hands its units, each once, to the interface; a unit that goes leaves the
// list.
TEST_F(CControlCommandsTest, TheUnitsOfACountryTakenInARunningGameAreCollected)
{
	Join("Host", 1);
	CCountry& france = *Tag("FRA").GetCountry();
	auto first = std::make_unique<CArmy>();
	auto second = std::make_unique<CArmy>();
	for (CArmy* army : {first.get(), second.get()})
	{
		army->SetCountry(Tag("FRA"));
		france.AddUnit(army);
	}
	Run(new CSetControllerCommand(Tag("FRA"), CCountryTag(), 1));
	EXPECT_TRUE(m_State->GetChangedUnits().IsEmpty()) << "no game is running";
	m_State->SetGameRunning(true);
	Run(new CSetControllerCommand(Tag("FRA"), CCountryTag(), 1));
	Run(new CSetControllerCommand(Tag("FRA"), CCountryTag(), 1));
	EXPECT_EQ(m_State->GetChangedUnits().GetCount(), 2);
	france.RemoveUnit(first.get());
	first.reset();
	ASSERT_EQ(m_State->GetChangedUnits().GetCount(), 1);
	EXPECT_EQ(*m_State->GetChangedUnits().begin(), second.get());
	france.RemoveUnit(second.get());
	m_State->SetGameRunning(false);
}

TEST_F(CControlCommandsTest, PlayersJoinAndLeave)
{
	Join("Host", 1);
	Join("Host again", 1);
	Join("Guest", 2);
	Run(new CSetControllerCommand(Tag("GBR"), CCountryTag(), 2));
	EXPECT_EQ(m_State->GetPlayers().GetCount(), 2) << "one record a machine";
	Run(new CAddPlayerCommand("Guest", 2, false));
	EXPECT_EQ(m_State->FindPlayer(2), nullptr);
	EXPECT_EQ(m_Idler.playerNews, (std::vector<std::string>{"added Host", "added Guest", "Guest leads GBR", "removed Guest"}));
	EXPECT_FALSE(CAddPlayerCommand("", 2, true).IsValid());
	EXPECT_FALSE(CAddPlayerCommand("Nobody", CPlayerInfo::NO_MACHINE, true).IsValid());
	EXPECT_TRUE(CAddPlayerCommand("Nobody", CPlayerInfo::NO_MACHINE, false).IsValid());

	Run(new CSetControllerCommand(Tag("FRA"), CCountryTag(), 1));
	Run(new CClearAllControllersCommand());
	EXPECT_EQ(Controller("FRA"), CGameState::CONTROLLER_AI);
	EXPECT_EQ(Player(1).GetTag(), CCountryTag());
	Run(new CSetControllerCommand(Tag("FRA"), CCountryTag(), 1));
	Run(new CAITakeControlCommand(Tag("FRA")));
	EXPECT_EQ(Controller("FRA"), CGameState::CONTROLLER_AI);
	EXPECT_EQ(m_Log.On(LOG_AI).back(), "AI takes control or Frankmark\n");
}

// A joining player's name is 1 to 32 printable characters without colour codes, bytes no screen shows or blanks at
// either end, and no other player of the game has it, compared without case, blanks and the codes no screen shows,
// and with the letters the fonts draw alike taken for one; a player leaving is told by the name recorded for the
// machine.
TEST_F(CControlCommandsTest, AJoiningPlayerNeedsAValidNameNoOtherPlayerHas)
{
	Join("Hannah", 1);
	Join("Ilse", 3);
	Join("Otto", 4);
	const struct
	{
		std::string name;
		bool valid;
	} cases[] = {
		{"Carl", true},
		{std::string(32, 'c'), true},
		{"Carl the \xC9lder", true},
		{"Hannah's guest", true},
		{"", false},
		{std::string(33, 'c'), false},
		{"Carl ", false},
		{" Carl", false},
		{"Carl\xA0", false},
		{"\xA7", false},
		{"\xA7RCarl", false},
		{"Ca\x1Brl", false},
		{"Carl\r", false},
		{"Carl\n* Hannah has left the game", false},
		{"Carl\x7F", false},
		{"Carl\x81", false},
		{"Hannah", false},
		{"hANNAH", false},
		{"Han nah", false},
		{"@Hannah", false},
		{"Hann\xA3" "ah", false},
		{"Carl\xAD", false},
		{"Ca\xADrl", false},
		{"Carl\x98", false},
		{"Ilsa", true},
		{"lIse", false},
		{"|lse", false},
		{"1lse", false},
		{"ILSE", false},
		{"0tto", false},
		{"OTT0", false},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CAddPlayerCommand(c.name, 2, true).IsValid(), c.valid) << CLog::EscapeControls(c.name);
	EXPECT_TRUE(CAddPlayerCommand("hannah", 1, true).IsValid()) << "a machine's own record is no other player's";
	EXPECT_TRUE(CAddPlayerCommand("Hannah", 2, false).IsValid()) << "a player leaving is not judged by name";
	// A name with a line break reaches another machine as a name the reader cannot take: no name, not a stand-in.
	const std::unique_ptr<CCommand> read(ReadCommandBinary(WriteCommandBinary(CAddPlayerCommand("Carl\nHannah", 2, true)), "peer"));
	ASSERT_NE(read, nullptr);
	EXPECT_FALSE(read->IsValid());

	Join("Carl", 2);
	Run(new CAddPlayerCommand("Hannah", 2, false));
	EXPECT_EQ(m_Idler.playerNews,
		(std::vector<std::string>{"added Hannah", "added Ilse", "added Otto", "added Carl", "removed Carl"}));
}

// No guest's name draws as another player's entry in the player list ("Name (Country)") or as another's name: not
// with the list's own form, not as another's name with signs before, after or around it or before a bracket, nor with
// accents, marks that stand alone or strokes and rings the fonts draw alike.
TEST_F(CControlCommandsTest, NoJoiningPlayersNameReadsAsAnotherPlayersEntryOrName)
{
	Join("Hannah", 1);
	Join("Ilse", 3);
	Join("Otto.", 4);
	const struct
	{
		std::string name;
		bool valid;
	} cases[] = {
		// The list's own form, whoever's name it starts with.
		{"Ilse (Frankmark)", false},
		{"Carl (Frankmark)", false},
		{"Carl\xA0(Frankmark)", false},
		{"Carl \xA3(Frankmark)", false},
		{"Carl  (", false},
		{"Carl(Frankmark)", true},
		{"Carl [Frankmark]", true},
		// Another's name followed by marks that stand alone, a full stop or other signs.
		{"Ilse\xB8", false},
		{"Ilse\xB4", false},
		{"Ilse\xA8", false},
		{"Ilse`", false},
		{"Ilse\x92", false},
		{"Ilse.", false},
		{"Ilse .", false},
		{"Ilse!", false},
		{"Ilse:", false},
		{"Ilse -", false},
		{"Ilse\xBB", false},
		{"Hannah\xB7", false},
		{"Otto", false},
		{"Otto!", false},
		// Another's name after signs, in brackets or before a bracket of its own: only letters and digits count.
		{"-Ilse", false},
		{"\xB0Ilse", false},
		{"^Ilse", false},
		{"\"Ilse", false},
		{"(Ilse)", false},
		{"Ilse(Frankmark)", false},
		{"Ilse[Frankmark]", false},
		{"\x84Ilse", false},
		{"\x82Ilse", false},
		{"\xABIlse\xBB", false},
		{"I-l-s-e", false},
		{"H\xAAnnah", false},
		{"\xB9lse", false},
		{"Ott\xBA", false},
		// Accented letters and strokes for the I.
		{"\xA6lse", false},
		{"\xCDlse", false},
		{"\xCClse", false},
		{"\xEDlse", false},
		{"Ils\xE9", false},
		{"\xC4nnah", true},
		{"H\xE2nnah", false},
		{"\xD6tto", false},
		{"Ott\xF6", false},
		// Another's name followed by letters or digits is a name of its own.
		{"Ilsebill", true},
		{"Ilse2", true},
		{"Ilse's guest", true},
		{"Ilse Maria", true},
		{"Ottokar", true},
		{"Ilse2(Frankmark)", true},
		{"(Ilse2)", true},
		{"...", true},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CAddPlayerCommand(c.name, 2, true).IsValid(), c.valid) << CLog::EscapeControls(c.name);
	EXPECT_TRUE(CAddPlayerCommand("Ilse", 3, true).IsValid()) << "a machine's own record is no other player's";
}

// Two letters side by side that draw like one, and digits and signs that draw like letters, read as those letters:
// a name spelled with them is another's, as Unicode's confusable skeletons take them.
TEST_F(CControlCommandsTest, NoJoiningPlayersNameReadsAsAnotherPlayersThroughLettersOthersDrawLike)
{
	Join("Sam", 1);
	Join("Willem", 3);
	Join("Ilse", 4);
	Join("Ida", 5);
	const struct
	{
		std::string name;
		bool valid;
	} cases[] = {
		{"Sarn", false},
		{"SARN", false},
		{"VVillem", false},
		{"vvillem", false},
		{"WiIIem", false},
		{"Willern", false},
		{"VViIIern", false},
		{"Icla", false},
		{"ICLA", false},
		{"Il5e", false},
		{"Il$e", false},
		{"$am", false},
		{"5arn", false},
		{"I!se", false},
		{"W!llem", false},
		{"Wi!!em", false},
		{"Ilse!", false},
		{"Ilse$", false},
		{"Sam!", false},
		{"Sarn(Frankmark)", false},
		{"Ilse5", true},
		{"Sarna", true},
		{"Sanm", true},
		{"Villem", true},
		{"Ilda", true},
		{"Ica", true},
		{"I!sa", true},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CAddPlayerCommand(c.name, 2, true).IsValid(), c.valid) << CLog::EscapeControls(c.name);
}

// A name typed in the menus becomes a valid name, or nothing.
TEST(PlayerInfo, ATypedNameBecomesAValidName)
{
	const struct
	{
		std::string typed;
		std::string name;
	} cases[] = {
		{"Carl", "Carl"},
		{"  Carl  ", "Carl"},
		{"\xA0" "Carl\xA0", "Carl"},
		{"\xA7RCarl", "RCarl"},
		{"Ca\nrl\x1B", "Carl"},
		{"Ca\xADrl\x98", "Carl"},
		{std::string(40, 'c'), std::string(32, 'c')},
		{std::string(31, 'c') + "  x", std::string(31, 'c')},
		{"  \t ", ""},
		{"Carl (the Bold)", "Carl(the Bold)"},
		{"Carl \xA0 \xA4(x)", "Carl\xA4(x)"},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(CPlayerInfo::MakeValidName(c.typed), c.name) << CLog::EscapeControls(c.typed);
		EXPECT_TRUE(c.name.empty() || CPlayerInfo::IsValidName(c.name)) << c.name;
	}
}

TEST_F(CControlCommandsTest, PlayerNewsReachTheLobbyWindowItNames)
{
	auto lobby = std::make_unique<CLobbyWindow>();
	Run(new CPlayerConnectedCommand("Guest", 2, true, lobby.get()));
	Run(new CPlayerConnectedCommand("Guest", 2, false, lobby.get()));
	EXPECT_EQ(lobby->news, (std::vector<std::string>{"Guest connected on 2", "Guest dropped from 2"}));
	const CPlayerConnectedCommand late("Guest", 2, true, lobby.get());
	lobby.reset();
	EXPECT_FALSE(late.IsValid()) << "the window is gone";
}

// With the draw count n, the next draw is the (n+1)th after seeding; the checksum list carries the new state.
TEST_F(CControlCommandsTest, SetRandomGivesTheStreamAFixedState)
{
	SetSynchedRandomSeed(99);
	ReseedSynchedRandom();
	std::vector<int32_t> draws;
	for (int i = 0; i < 4; ++i)
		draws.push_back(GetSynchedRandom());
	Run(new CSetRandomCommand(99, 3));
	EXPECT_EQ(m_State->GetChecksumList(), (std::vector<int32_t>{3, 99}));
	EXPECT_EQ(GetSynchedRandom(), draws[3]);
	Run(new CSetRandomCommand(99, 0));
	EXPECT_EQ(GetSynchedRandom(), draws[0]);
	EXPECT_FALSE(CSetRandomCommand(99, -1).IsValid());
}

TEST_F(CControlCommandsTest, SetUpCommandsReachTheMainLoopState)
{
	m_State->SetDate(CDate::FromString("1700.1.1"));
	Run(new CSetHistoricalDateCommand(CDate::FromString("1700.1.1")));
	EXPECT_TRUE(m_Idler.gameResets.empty()) << "the same date resets nothing";
	Run(new CSetHistoricalDateCommand(CDate::FromString("1805.3.4")));
	EXPECT_EQ(m_State->GetDate(), CDate::FromString("1805.3.4"));
	EXPECT_EQ(m_Idler.gameResets, (std::vector<std::pair<bool, bool>>{{false, false}}));
	EXPECT_EQ(m_Idler.mapModeRefreshes.size(), 2u) << "the map's colours follow either way";
	EXPECT_EQ(CSettings::GetInstance()->GetMapRenderingOptions().GetRenderFlags(), 0xEF9Bu);

	Run(new CResetGameCommand(true));
	Run(new CStartGameCommand());
	Run(new CDoAutosaveCommand(true));
	Run(new CDoAutosaveCommand(false));
	Run(new CQuitCommand());
	EXPECT_EQ(m_Idler.setupResets, std::vector<bool>{true});
	EXPECT_EQ(m_Idler.starts, 1);
	EXPECT_EQ(m_Idler.autosaveRequests, (std::vector<bool>{true, false}));
}
