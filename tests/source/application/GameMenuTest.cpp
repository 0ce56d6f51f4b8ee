// The game menu of a running game of the sample world: pausing, its pages, the questions of resigning, quitting and
// the end of the game, and saving under a name.
#include "application/EngineApplication.h"
#include "application/GameDatabases.h"
#include "application/GameMenu.h"
#include "application/GameMenuDialog.h"
#include "application/InGameIdler.h"
#include "application/MessageSettingRow.h"
#include "application/MessageSettingsPage.h"
#include "application/MessageTypePopup.h"
#include "gui/GuiButton.h"
#include "gui/GuiManager.h"
#include "gui/EditBox.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"
#include "graphics/TextInputWidget.h"
#include "application/MessageLog.h"
#include "application/SaveConfirmDialog.h"
#include "country/Country.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gui/CheckBox.h"
#include "gamestate/SaveGameFiles.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/FixedWindow.h"
#include "core/NullKeyboard.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/GraphicsSettings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/SystemSettings.h"
#include "script/ScriptReader.h"
#include "script/TextDatabase.h"
#include "script/TextLexer.h"

#include "MountedFolder.h"
#include "NamedKeyboard.h"
#include "PointerMouse.h"
#include "SampleGameDatabases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

namespace
{
// Only the first space of the country's name becomes an underscore: "The Brennish Crown" gives
// "The_Brennish Crown". Month, day and hour are padded to two digits, so 1805.6.1.7 gives
// 1805_06_01_07, and a multiplayer game puts "mp_" in front.
TEST(GameMenuNames, TheDefaultNameIsTheCountryAndTheDate)
{
	const CDate date = CDate::FromString("1805.6.1.7");
	EXPECT_EQ(CGameMenu::MakeDefaultName("Great Britain", date, false), "Great_Britain1805_06_01_07");
	EXPECT_EQ(CGameMenu::MakeDefaultName("The Brennish Crown", date, true), "mp_The_Brennish Crown1805_06_01_07");
}

// The sample world in a game of FRA at 1805.3.4, with the interface of the sample data over a recording device.
class GameMenuTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_Data.IsStarted());
		SetSystemInterface(new CPosixSystemInterface);
		SetSystemSettings(new CSystemSettings);
		GetSystemSettings()->GetGraphics().SetFullScreen(false);
		GetSystemSettings()->GetGraphics().SetSize(320, 240);
		LoadSampleGameDatabases();
		// A fatal assertion in a called function only returns from that function, so the failure
		// is checked here before anything is built on the databases.
		if (HasFatalFailure())
			return;
		InitGameState();
		// The recording device is in place before the application and its main window are made, so
		// the interface is built over it.
		SetRenderSystem(new CRecordingRenderSystem());
		m_Application = std::make_unique<CEngineApplication>(GetSystemInterface(), "Talvora");
		// The buttons take their shortcuts from the keyboard when the interface is made.
		m_Application->SetInputDevices(std::make_unique<CNamedKeyboard>(), std::make_unique<CPointerMouse>(SPoint{0, 0}));
		m_Application->CreateMainWindow();
	}
	void TearDown() override
	{
		// The idler was made with a reference to the application, so it goes first. The
		// application follows while the render system, the databases and the system interface it
		// was built over still stand.
		m_Idler.reset();
		m_Application.reset();
		DestroyRenderSystem();
		CMessageHandler::DestroyInstance();
		CGameState::DestroyInstance();
		DestroyGameDatabases();
		SetTextDatabase(nullptr);
		CommandRegistryDeleteAll();
		SetSystemSettings(nullptr);
		DestroySystemInterface();
	}

	// Makes the session, sets the game up in it and then builds the idler on the application. A
	// test may call it again for a fresh game: the session and the idler are replaced, and with
	// them the requests and popups of the game before.
	void Start(bool multiplayer = false)
	{
		m_Application->SetSession(std::make_unique<CSession>(CGameInfo("game", "", 0, "game", 0, BASIC_TYPE_LOCAL)));
		CHeadlessGame::SSettings settings;
		// The date names no hour, so the game stands at hour 0, which is why the save page
		// proposes a name ending in "_00". The seed is fixed to keep the set-up the same from run
		// to run.
		settings.startDate = CDate::FromString("1805.3.4");
		settings.seeded = true;
		settings.seed = 5;
		std::string error;
		ASSERT_TRUE(CInGameIdler::SetUpGame(*m_Application->GetSession(), settings, "Anna", "FRA", error)) << error;
		CInGameIdler::SSetup setup;
		setup.multiplayer = multiplayer;
		m_Idler = std::make_unique<CInGameIdler>(*m_Application, std::move(setup));
		m_Idler->Init();
		ASSERT_NE(m_Idler->GetMenu(), nullptr);
		// The interface's first update after it was cleared for the game only ends the clearing.
		OfferToInterface();
	}

	CGameMenu& Menu() const { return *m_Idler->GetMenu(); }

	// The interface's update of a frame with the events: a control that asked for the focus takes it.
	void OfferToInterface(std::vector<CInputEvent> offered = {})
	{
		CList<CInputEvent> events;
		for (const CInputEvent& event : offered)
			events.PushBack(event);
		m_Application->GetGuiManager()->Update(m_Application->GetMouse(), 0, events);
	}

	// The folder lies in the temporary home, so tests may write there freely. Its parent is where
	// the mods' folders stand and where a name such as "../x" would lead.
	std::filesystem::path SaveFolder() const { return m_Data.GetHome().Path() / "Kestrun/Probe/save games"; }

	// The popups of that class the state holds, open ones only.
	template<class TPopup>
	std::vector<TPopup*> Open() const
	{
		std::vector<TPopup*> found;
		for (CPopup* popup : m_Idler->GetPopups())
		{
			if (auto* typed = dynamic_cast<TPopup*>(popup); typed != nullptr && !popup->IsClosed())
				found.push_back(typed);
		}
		return found;
	}

	// Declared first, so it is destroyed last: the mounted folder and its home outlive the
	// application and the idler.
	CMountedFolder m_Data{TALVORA_DATA_DIR};
	std::unique_ptr<CEngineApplication> m_Application;
	std::unique_ptr<CInGameIdler> m_Idler;
};

TEST_F(GameMenuTest, ASinglePlayerMenuPausesAndAPageClosesBackToTheMainPage)
{
	Start();
	ASSERT_FALSE(m_Idler->IsPaused());
	Menu().Open();
	EXPECT_TRUE(Menu().IsOpen());
	EXPECT_TRUE(Menu().IsPageShown("menu_panel"));
	EXPECT_TRUE(m_Idler->IsPaused());
	Menu().OpenSavePage();
	EXPECT_TRUE(Menu().IsPageShown("menu_save"));
	// From a sub-page, Close only steps back to the main page, so leaving the menu from there
	// takes two calls.
	Menu().Close();
	EXPECT_TRUE(Menu().IsOpen());
	EXPECT_TRUE(Menu().IsPageShown("menu_panel"));
	Menu().Close();
	EXPECT_FALSE(Menu().IsOpen());
	// The menu's pause outlives the menu.
	EXPECT_TRUE(m_Idler->IsPaused());
}

TEST_F(GameMenuTest, AMultiplayerMenuNeitherPausesNorStopsTheGame)
{
	Start(true);
	// The state before opening is kept and compared, so the test holds whether or not a
	// multiplayer game starts paused.
	const bool paused = m_Idler->IsPaused();
	Menu().Open();
	EXPECT_TRUE(Menu().IsOpen());
	EXPECT_EQ(m_Idler->IsPaused(), paused);
}

TEST_F(GameMenuTest, AgreeingToResignOrTheEndEndsTheGameAndToQuitQuits)
{
	const struct
	{
		const char* key;
		bool gameEnd;
		bool quit;
	} cases[] = {{"RESIGN", true, false}, {"GAMEEND", true, false}, {"QUIT", false, true}};
	for (const auto& c : cases)
	{
		// Each case gets a new game, because a request made on the idler in one case would
		// otherwise still be set in the next.
		Start();
		CGameMenuDialog dialog(*m_Idler, c.key);
		dialog.OnAgree();
		EXPECT_TRUE(dialog.IsClosed()) << c.key;
		EXPECT_EQ(m_Idler->IsGameEndRequested(), c.gameEnd) << c.key;
		EXPECT_EQ(m_Idler->IsQuitRequested(), c.quit) << c.key;
	}
}

TEST_F(GameMenuTest, DecliningTheEndStopsLaterQuestionsAndOneIsAskedAtATime)
{
	Start();
	// The second call must find the first question still open and add none.
	m_Idler->ShowGameEnd();
	m_Idler->ShowGameEnd();
	auto questions = Open<CGameMenuDialog>();
	ASSERT_EQ(questions.size(), 1u);
	EXPECT_TRUE(m_Idler->IsPaused());
	// No country has won: the victor is the no-country.
	EXPECT_EQ(CGameMenuDialog::FindVictor().GetText(), "---");
	// Declining lets the game go on and is remembered, so the next ShowGameEnd asks nothing.
	questions[0]->OnDecline();
	EXPECT_FALSE(m_Idler->IsGameEndRequested());
	m_Idler->ShowGameEnd();
	EXPECT_TRUE(Open<CGameMenuDialog>().empty());
	EXPECT_TRUE(m_Idler->IsContinuingAfterEnd());
}

TEST_F(GameMenuTest, SaveNamesAreTrimmedPlainAndEndInTheExtension)
{
	// Blanks at the ends go and ".vrn" is added unless the name already ends in exactly that with
	// something before it. So "a.vrn" stays, while "game.VRN" and a bare ".vrn" both get the
	// extension. The byte E9, an accented e in Latin-1, becomes a plain e. A name of blanks alone
	// gives an empty result without an extension.
	const struct
	{
		const char* typed;
		const char* file;
	} cases[] = {{" My Game ", "My Game.vrn"}, {"game.VRN", "game.VRN.vrn"}, {".vrn", ".vrn.vrn"}, {"a.b", "a.b.vrn"},
		{"a.vrn", "a.vrn"}, {"caf\xE9", "cafe.vrn"}, {"  ", ""}};
	for (const auto& c : cases)
		EXPECT_EQ(CGameMenu::MakeSaveName(c.typed), c.file) << c.typed;

	Start();
	Menu().Open();
	Menu().OpenSavePage();
	// The proposal is the country's name and the start date, 1805.3.4 at hour 0.
	EXPECT_EQ(Menu().GetNameField(), "Frankmark1805_03_04_00");
	for (const char* typed : {" My Game ", "game.VRN", "a.b", "caf\xE9"})
	{
		// From the second name on the menu is closed, since the save before it shut it. The page
		// is opened directly then, without Open().
		Menu().OpenSavePage();
		Menu().SetNameField(typed);
		Menu().OnSaveButton();
		EXPECT_FALSE(Menu().IsOpen()) << typed;
		EXPECT_TRUE(std::filesystem::exists(SaveFolder() / CGameMenu::MakeSaveName(typed))) << typed;
	}
	// Names with a folder are refused with their reason; nothing is written.
	for (const char* typed : {"../x", "a/b"})
	{
		// Counting before the attempt shows that a refusal adds exactly one popup, whatever
		// earlier names left in the list.
		const std::size_t popups = m_Idler->GetPopups().ToVector().size();
		Menu().Open();
		Menu().OpenSavePage();
		Menu().SetNameField(typed);
		Menu().OnSaveButton();
		EXPECT_TRUE(Menu().IsOpen()) << typed;
		EXPECT_EQ(m_Idler->GetPopups().ToVector().size(), popups + 1) << typed;
		// This is where "../x" would land if the name were followed: one folder above the saves.
		EXPECT_FALSE(std::filesystem::exists(SaveFolder().parent_path() / "x.vrn")) << typed;
		// Close would only go back from the save page to the main page, so Dismiss is used to
		// leave the menu before the next name.
		Menu().Dismiss();
	}
}

// Return in the name field saves as the save button does, whether the window hands the field the key (the keypad's
// Enter comes as Return) or the interface offers it; so does Return with the proposed name still selected.
TEST_F(GameMenuTest, ReturnOnTheSavePageSavesUnderTheName)
{
	Start();
	CGuiManager& gui = *m_Application->GetGuiManager();
	// The focus is asked for anew on each call. The result is null when nothing has the focus or
	// when the control that has it is not an edit box.
	const auto field = [&gui] { return dynamic_cast<CEditBox*>(gui.GetFocus()); };
	// This takes the interface's route: a Return character event given to the control itself. The
	// other cases go through RouteTextInputKey.
	const auto offer = [](CEditBox& box) {
		CInputEvent event;
		event.InitKey(CKeyPress(KEY_RETURN, MSG_CHAR));
		box.HandleInput(event, nullptr);
	};
	const struct
	{
		const char* name;
		const char* typed;
		std::function<void()> press;
	} cases[] = {
		{"handed to the field", "handed", [&] { RouteTextInputKey(*field(), KEY_RETURN); }},
		{"offered to the field", "offered", [&] { offer(*field()); }},
		{"the proposed name", nullptr, [&] { RouteTextInputKey(*field(), KEY_RETURN); }},
	};
	for (const auto& c : cases)
	{
		Menu().Open();
		Menu().OpenSavePage();
		// The field only asks for the focus when the page opens; it takes it in an update. Without
		// this call field() would give null.
		OfferToInterface();
		ASSERT_NE(field(), nullptr) << c.name << ": the name field has the focus";
		// A null typed text means the proposed name is left as it stands. It is read before the
		// key is pressed, because the save closes the menu.
		const std::string name = c.typed != nullptr ? c.typed : Menu().GetNameField();
		if (c.typed != nullptr)
			Menu().SetNameField(c.typed);
		c.press();
		EXPECT_FALSE(Menu().IsOpen()) << c.name;
		EXPECT_TRUE(std::filesystem::exists(SaveFolder() / CGameMenu::MakeSaveName(name))) << c.name;
	}
}

// A save the player writes is named in the message log; a failed one is not.
TEST_F(GameMenuTest, AWrittenSaveIsNamedInTheMessageLog)
{
	Start();
	// A folder with something in it stands at the save's path, so no file can be opened there and
	// a plain remove fails on it too.
	std::filesystem::create_directories(SaveFolder() / "blocked.vrn" / "inside");
	// Looks for the text anywhere in the lines as they are at the time of the call, so the same
	// lambda serves before and after the successful save.
	const auto Mentions = [this](const std::string& text) {
		const std::vector<std::string> lines = m_Idler->GetMessageLog()->GetLines();
		return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
	};
	ASSERT_NE(m_Idler->GetMessageLog(), nullptr);
	Menu().Open();
	Menu().OpenSavePage();
	Menu().SetNameField("blocked");
	Menu().OnSaveButton();
	// Something already has that name, even though it is a folder, so the overwrite question comes
	// first. Agreeing to it starts the write that fails.
	Open<CSaveConfirmDialog>()[0]->OnAgree();
	// "saved" is part of the line a successful save logs, so finding it nowhere means no such line
	// was added.
	EXPECT_FALSE(Mentions("saved"));
	// A failed save leaves the menu open, so it is dismissed before the second attempt.
	Menu().Dismiss();
	Menu().Open();
	Menu().OpenSavePage();
	Menu().SetNameField("campaign");
	Menu().OnSaveButton();
	EXPECT_TRUE(Mentions("The game was saved as campaign.vrn."));
}

TEST_F(GameMenuTest, AnExistingSaveIsOverwrittenOnlyWhenTheOverwriteIsAgreed)
{
	Start();
	std::filesystem::create_directories(SaveFolder());
	// The unnamed stream is closed at the end of the statement, so the four bytes of "kept" are on
	// the disk before the menu looks. The sizes compared below rest on that 4.
	std::ofstream(SaveFolder() / "old.vrn") << "kept";
	Menu().Open();
	Menu().OpenSavePage();
	Menu().SetNameField("old");
	Menu().OnSaveButton();
	auto confirms = Open<CSaveConfirmDialog>();
	ASSERT_EQ(confirms.size(), 1u);
	EXPECT_EQ(confirms[0]->GetName(), "old.vrn");
	confirms[0]->OnDecline();
	EXPECT_TRUE(Menu().IsPageShown("menu_save"));
	EXPECT_EQ(std::filesystem::file_size(SaveFolder() / "old.vrn"), 4u);

	// Declining left the page open with "old" still in the field, so the button can be pressed
	// again without typing.
	Menu().OnSaveButton();
	Open<CSaveConfirmDialog>()[0]->OnAgree();
	EXPECT_FALSE(Menu().IsOpen());
	EXPECT_GT(std::filesystem::file_size(SaveFolder() / "old.vrn"), 4u);
}

TEST_F(GameMenuTest, AFailedWriteShowsWhyAndKeepsTheMenuAndTheOldFile)
{
	Start();
	// A folder stands where the file would go.
	std::filesystem::create_directories(SaveFolder() / "blocked.vrn" / "inside");
	Menu().Open();
	Menu().OpenSavePage();
	Menu().SetNameField("blocked");
	Menu().OnSaveButton();
	// The count is taken with the overwrite question already up, so the one popup more expected
	// below is the message about the failure.
	const std::size_t popups = m_Idler->GetPopups().ToVector().size();
	Open<CSaveConfirmDialog>()[0]->OnAgree();
	EXPECT_TRUE(Menu().IsOpen());
	EXPECT_EQ(m_Idler->GetPopups().ToVector().size(), popups + 1);
	EXPECT_TRUE(std::filesystem::is_directory(SaveFolder() / "blocked.vrn" / "inside"));
}

TEST_F(GameMenuTest, TheListIsNewestFirstInTheModsFolderToo)
{
	// An empty mod name stands for the plain game, whose saves lie in the save folder itself. With
	// "tides" they lie under "mod/tides/save games" beside it.
	for (const char* mod : {"", "tides"})
	{
		GetSystemSettings()->SetModName(mod);
		const std::filesystem::path folder = *mod == '\0' ? SaveFolder() : SaveFolder().parent_path() / "mod" / mod / "save games";
		std::filesystem::create_directories(folder);
		std::ofstream(folder / "x.vrn.vrn") << "x";
		// The first file is set back an hour, because two files written one right after the other
		// could carry the same time and leave the order open.
		const auto older = std::filesystem::last_write_time(folder / "x.vrn.vrn") - std::chrono::hours(1);
		std::filesystem::last_write_time(folder / "x.vrn.vrn", older);
		std::ofstream(folder / "newer.vrn") << "n";
		// The list can be asked for without a running game. A doubled extension is taken off
		// whole, so "x.vrn.vrn" is listed as "x".
		EXPECT_EQ(CGameMenu::ListSaves(), (std::vector<std::string>{"newer", "x"})) << mod;
	}
	GetSystemSettings()->SetModName("");
}

TEST_F(GameMenuTest, TheSettingsShowOneDisplayModeAndCloseWritesTheFileWhichResetDeletes)
{
	CScriptReader reader(new CTextLexer(std::string_view("BOTH_MODES = { pausepopup = yes popup = yes categories = cat_combat } "
		"NO_MODE = { log = no categories = cat_combat }"), "types.txt"), "types.txt", true);
	// The two types are read before the game starts and the page is opened, so that the page has
	// rows for them.
	CMessageHandler::GetInstance()->ReadMessageTypes(reader);
	Start();
	Menu().Open();
	Menu().ShowMessageSettings(0);
	ASSERT_NE(Menu().GetMessageSettings(), nullptr);
	EXPECT_TRUE(Menu().IsPageShown("menu_message_settings"));
	// Finds a row by its type's name. A missing name throws, which fails the test, so callers can
	// hold a plain reference. Those references are used until the end of the test, across the
	// change of category and the reset, so the page has to keep its row objects.
	const auto row = [this](const std::string& name) -> CMessageSettingRow& {
		for (const auto& candidate : Menu().GetMessageSettings()->GetRows())
		{
			if (candidate->GetType().GetName() == name)
				return *candidate;
		}
		throw std::runtime_error(name);
	};
	CMessageSettingRow& both = row("BOTH_MODES");
	// The type was read with both pausepopup and popup set. The page keeps the pause alone and
	// clears the popup in the type too, not just in its box.
	EXPECT_TRUE(both.GetBox("messageicon_pause")->IsChecked());
	EXPECT_FALSE(both.GetBox("messageicon_dialog")->IsChecked());
	EXPECT_TRUE(both.GetType().IsPausePopup());
	EXPECT_FALSE(both.GetType().IsPopup());
	// A type without a display mode shows the icon and stays without one until a click.
	CMessageSettingRow& none = row("NO_MODE");
	EXPECT_TRUE(none.GetBox("messageicon_icon")->IsChecked());
	EXPECT_FALSE(none.GetType().IsIcon());
	// Turning the popup on turns the pause off, in the boxes and in the type.
	both.GetBox("messageicon_dialog")->Check();
	EXPECT_FALSE(both.GetBox("messageicon_pause")->IsChecked());
	EXPECT_TRUE(both.GetType().IsPopup());
	EXPECT_FALSE(both.GetType().IsPausePopup());
	// The count for category 0 is kept to show that all categories together give more rows.
	const int combat = Menu().GetMessageSettings()->GetShownCount();
	Menu().ShowMessageSettings(CMessageSettingsPage::ALL_CATEGORIES);
	EXPECT_GT(Menu().GetMessageSettings()->GetShownCount(), combat);

	const std::filesystem::path file = m_Data.GetHome().Path() / "Kestrun/Probe" / CMessageHandler::CUSTOM_FILE;
	Menu().GetMessageSettings()->OnClose();
	EXPECT_TRUE(Menu().IsPageShown("menu_panel"));
	EXPECT_TRUE(std::filesystem::exists(file));
	// Reset removes the written file, but the type in the running game keeps the popup that the
	// click turned on.
	Menu().GetMessageSettings()->OnReset();
	EXPECT_FALSE(std::filesystem::exists(file));
	EXPECT_TRUE(both.GetType().IsPopup());
}
}

// A save is written while the state's clock stands and the busy cursor shows; the clock runs again after, unless it
// stood before.
TEST_F(GameMenuTest, ASaveStopsTheClockWhileItIsWritten)
{
	Start();
	m_Application->SetInputDevices(std::make_unique<CNullKeyboard>(), std::make_unique<CPointerMouse>(SPoint{0, 0}));
	// The mouse is fetched after the devices are replaced, so the pointer is to the one the
	// application now uses.
	CMouse* mouse = m_Application->GetMouse();
	ASSERT_TRUE(m_Idler->IsClockRunning());
	// The starting values are the opposite of what is expected, so the test also fails if the
	// writer is never called.
	bool runningWhileWritten = true;
	bool runningAfterInner = true;
	int cursorWhileWritten = -1;
	// The call hands back the writer's own result: false for the outer writer, true for the inner
	// one.
	EXPECT_FALSE(m_Idler->WriteWithClockStopped([&] {
		runningWhileWritten = m_Idler->IsClockRunning();
		cursorWhileWritten = mouse->GetCursor();
		// The inner call finds the clock already stopped and must leave it so. If it started the
		// clock at its end, the outer save would go on being written with the clock running.
		EXPECT_TRUE(m_Idler->WriteWithClockStopped([] { return true; }));
		runningAfterInner = m_Idler->IsClockRunning();
		return false;
	}));
	EXPECT_FALSE(runningWhileWritten);
	EXPECT_FALSE(runningAfterInner) << "a clock that stood before stays stopped";
	// Cursor 1 is the busy one; it goes back to 0 once the outer call ends.
	EXPECT_EQ(cursorWhileWritten, 1);
	EXPECT_TRUE(m_Idler->IsClockRunning());
	EXPECT_EQ(mouse->GetCursor(), 0);
}

// A row's "message" button opens its type's window at the row in place of one open; a change there shows on the
// page at once, and closing the page closes the window.
TEST_F(GameMenuTest, ARowsMessageButtonOpensItsTypesWindowAtTheRow)
{
	Start();
	Menu().Open();
	Menu().ShowMessageSettings(CMessageSettingsPage::ALL_CATEGORIES);
	CMessageSettingsPage& page = *Menu().GetMessageSettings();
	ASSERT_GE(page.GetRows().size(), 2u);
	CMessageSettingRow& first = *page.GetRows()[0];
	CMessageSettingRow& second = *page.GetRows()[1];
	ASSERT_NE(first.GetMessageButton(), nullptr);
	// Two buttons are pressed in turn, and only the second row's window may be left open.
	page.OnMessageButton(first.GetMessageButton());
	page.OnMessageButton(second.GetMessageButton());
	const auto windows = Open<CMessageTypePopup>();
	ASSERT_EQ(windows.size(), 1u);
	// The addresses are compared: the window's row and the page's row work on the same type
	// object, not on equal copies.
	EXPECT_EQ(&windows[0]->GetRow().GetType(), &second.GetType());
	const SPoint at = second.GetMessageButton()->GetScreenPosition();
	const SPoint size = windows[0]->GetRow().GetWindow()->GetSize();
	const SPoint screen = m_Application->GetGuiManager()->GetScreenSize();
	// The window's corner goes to the button's, but is pulled back where the window would pass the
	// right or bottom edge. On a screen 320 wide, a window 100 wide for a button at x 250 would
	// stand at 220.
	EXPECT_EQ(windows[0]->GetRow().GetWindow()->GetPosition(),
		(SPoint{std::min(at.x, screen.x - size.x), std::min(at.y, screen.y - size.y)}));

	// The box is turned to whatever it was not, so the test works for a type that starts logged
	// and for one that does not.
	const bool logged = second.GetType().IsLogged();
	CCheckBox* box = windows[0]->GetRow().GetBox("messageicon_log");
	ASSERT_NE(box, nullptr);
	if (logged)
		box->Uncheck();
	else
		box->Check();
	EXPECT_EQ(second.GetType().IsLogged(), !logged);
	EXPECT_EQ(second.GetBox("messageicon_log")->IsChecked(), !logged) << "the page's row follows";
	page.OnClose();
	EXPECT_TRUE(Open<CMessageTypePopup>().empty());
}
