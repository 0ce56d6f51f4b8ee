// The settings menu as the front end's panel 2, on a recording device: the value buttons, the sliders, Apply with
// and without a restart notice, a settings file that cannot be written, and Back.

#include "FrontEndFixture.h"

#include "TempDir.h"

#include "dialogs/Dialog.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/HintManager.h"
#include "dialogs/ViewContext.h"
#include "frontend/FrontEndSettingsMenu.h"
#include "gui/CheckBox.h"
#include "gui/GuiKind.h"
#include "gui/Scrollbar.h"
#include "gui/TextBox.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
// Drives the settings menu through the real panel switch of the front end and checks it by the
// texts in its controls, the state of its windows and the settings it leaves behind. The fixture
// prepares display modes, sample counts and a second language before it starts the front end and
// opens the panel, so each test begins with an open menu filled from known values. Opening the
// menu again refills it from the settings, which the tests use to start afresh. Apply stores the
// choices and Back drops them, and both return to the main menu. The last test stands apart from
// the fixture and compares generated window files with the committed ones.
class SettingsMenuTest : public CFrontEndFixture
{
protected:
	void SetUp() override
	{
		SetUpFrontEnd(false);
		CGraphicsSettings& graphics = GetSystemSettings()->GetGraphics();
		// The 640x480 mode sits in the middle, at index 1, so one step forward reaches 1280x1024
		// and a second wraps to 1024x768. Its rate of 60 is the second of {50, 60}, hence refresh
		// index 1 at the start.
		graphics.GetResolutions() = {{1024, 768, {60, 75}}, {SCREEN_WIDTH, SCREEN_HEIGHT, {50, 60}}, {1280, 1024, {60}}};
		graphics.SetRefreshRate(60);
		// With only 4 and 8 supported, stepping has gaps to skip on the way from 2 to 16.
		for (int samples = 2; samples <= 16; ++samples)
			GetMultisampleInfo(samples).supported = samples == 4 || samples == 8;
		CHintManager::GetInstance().ReadSwitches();
		// English and German are offered, French is not.
		GetTextDatabase()->Lookup("GERMAN_SUPPORTED").AddCell("Deutsch", 1);
		Start();
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_SETTINGS);
		m_Menu = dynamic_cast<CFrontEndSettingsMenu*>(m_Idler->GetPanel(CFrontEndIdler::PANEL_SETTINGS));
		// A fatal failure here keeps googletest from running the test body, which is why the tests
		// use m_Menu without checking it.
		ASSERT_NE(m_Menu, nullptr);
		ASSERT_NE(m_Menu->GetWindow(), nullptr);
	}

	void TearDown() override
	{
		// The support flags outlive the fixture object, so they are cleared here to keep 4 and 8
		// samples from leaking into later tests.
		for (int samples = 2; samples <= 16; ++samples)
			GetMultisampleInfo(samples).supported = false;
		CFrontEndFixture::TearDown();
	}

	CFixedWindow* Tab(const char* name) const { return m_Menu->GetWindow()->GetSubWindow(name); }

	CScrollbar* Slider(const char* tab, const char* name) const
	{
		// The cast gives null when no scrollbar has that name, and callers use the result
		// unchecked, so a name passed here has to exist on the tab.
		return dynamic_cast<CScrollbar*>(Tab(tab)->Find(GUI_KIND_SCROLLBAR, name));
	}

	std::string Value(const char* tab, const char* name) const
	{
		auto* box = dynamic_cast<CTextBox*>(Tab(tab)->Find(GUI_KIND_TEXTBOX, name));
		// A missing box gives a text no setting shows, so the comparison fails readably instead of
		// crashing on null.
		return box != nullptr ? box->GetText() : "<none>";
	}

	// The title of the only popup; empty without one.
	std::string PopupTitle() const
	{
		const auto& popups = m_Idler->GetContext()->GetPopups();
		// Several popups give the same empty title as none, so a test that expects a title also
		// proves that nothing else popped up.
		if (popups.size() != 1)
			return std::string();
		auto* dialog = dynamic_cast<CDialog*>(popups.front().get());
		auto* title = dialog != nullptr && dialog->GetWindow() != nullptr
			? dynamic_cast<CTextBox*>(dialog->GetWindow()->Find(GUI_KIND_TEXTBOX, "Title"))
			: nullptr;
		return title != nullptr ? title->GetText() : std::string();
	}

	std::string SavedSettings() const
	{
		// The file is read anew on each call; one that cannot be opened gives an empty string.
		std::ifstream file(m_Data.GetHome().Str() + "/Kestrun/Probe/settings.txt");
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	CFrontEndSettingsMenu* m_Menu = nullptr;
};
}

TEST_F(SettingsMenuTest, OpensOnTheVideoTabFilledFromTheSettings)
{
	EXPECT_TRUE(m_Menu->IsOpen());
	EXPECT_EQ(m_Menu->GetCurrentTab(), Tab("menu_settings_VIDEO"));
	EXPECT_EQ(Value("menu_settings_VIDEO", "resolution_value"), "640x480");
	EXPECT_EQ(Value("menu_settings_VIDEO", "refreshrate_value"), "60 Hz");
	EXPECT_EQ(Value("menu_settings_VIDEO", "multisample_value"), "0");
	EXPECT_EQ(Value("menu_settings_GAME", "language_value"), "English");
	EXPECT_EQ(m_Menu->GetRefreshIndex(), 1);
	m_Menu->ShowTab("menu_settings_AUDIO");
	EXPECT_FALSE(Tab("menu_settings_VIDEO")->IsShown());
	EXPECT_TRUE(Tab("menu_settings_AUDIO")->IsShown());
}

TEST_F(SettingsMenuTest, ADisplayThatTellsNoRateShowsTheConfiguredOne)
{
	// Index 1 is the current 640x480 mode. Its only rate becomes 0, and leaving and entering the
	// panel makes the menu fill itself again; the text then comes from the configured 60, not from
	// the list.
	GetSystemSettings()->GetGraphics().GetResolutions()[1].refreshRates = {0};
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU);
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_SETTINGS);
	EXPECT_EQ(Value("menu_settings_VIDEO", "refreshrate_value"), "60 Hz");
}

TEST_F(SettingsMenuTest, ValueButtonsWrapAndSkipWhatIsNotSupported)
{
	const struct
	{
		const char* what;
		void (CSettingsMenu::*step)(int);
		int direction;
		int times;
		int (CSettingsMenu::*read)() const;
		int expected;
	} cases[] = {
		// From 640x480: the last mode, then on to the first.
		{"mode", &CSettingsMenu::StepDisplayMode, 1, 2, &CSettingsMenu::GetDisplayModeIndex, 0},
		{"mode rate", &CSettingsMenu::StepDisplayMode, 1, 2, &CSettingsMenu::GetRefreshIndex, 0},
		{"rate back around", &CSettingsMenu::StepRefreshRate, -1, 2, &CSettingsMenu::GetRefreshIndex, 1},
		// Off, 4, 8, off.
		{"samples", &CSettingsMenu::StepMultisampling, 1, 1, &CSettingsMenu::GetMultisampling, 4},
		{"samples past the highest", &CSettingsMenu::StepMultisampling, 1, 3, &CSettingsMenu::GetMultisampling, 0},
		{"samples back", &CSettingsMenu::StepMultisampling, -1, 1, &CSettingsMenu::GetMultisampling, 8},
		{"autosave", &CSettingsMenu::StepAutosave, 1, 2, &CSettingsMenu::GetAutosave, 0},
		// English to German past the unsupported French, and around to English.
		{"language", &CSettingsMenu::StepLanguage, 1, 1, &CSettingsMenu::GetLanguage, 3},
		{"language around", &CSettingsMenu::StepLanguage, 1, 2, &CSettingsMenu::GetLanguage, 1},
		{"language back", &CSettingsMenu::StepLanguage, -1, 1, &CSettingsMenu::GetLanguage, 3},
	};
	for (const auto& c : cases)
	{
		// Nothing is applied in this loop, so opening again returns to the stored settings and
		// each case counts its steps from there. Two steps back in rate, for example, go from
		// index 1 to 0 and wrap to 1.
		m_Menu->Open();
		for (int time = 0; time < c.times; ++time)
			(m_Menu->*c.step)(c.direction);
		EXPECT_EQ((m_Menu->*c.read)(), c.expected) << c.what;
	}
	m_Menu->Open();
	m_Menu->StepDisplayMode(1);
	m_Menu->StepDisplayMode(1);
	EXPECT_EQ(Value("menu_settings_VIDEO", "resolution_value"), "1024x768");
	EXPECT_EQ(Value("menu_settings_VIDEO", "refreshrate_value"), "60 Hz");
	// One step back from never has to wrap to the far end of the choices.
	CSettings::GetInstance()->SetAutosave(AUTOSAVE_NEVER);
	m_Menu->Open();
	m_Menu->StepAutosave(-1);
	EXPECT_EQ(Value("menu_settings_GAME", "autosave_value"), "every five years");
}

TEST_F(SettingsMenuTest, AVolumeSliderActsAtOnceAndBackPutsTheVolumeBack)
{
	// The volume has to be set before Open(), since Back() returns to the value the menu was
	// opened with.
	GetSystemSettings()->SetMusicVolume(80.0f);
	m_Menu->Open();
	Slider("menu_settings_AUDIO", "musicvolume_slider")->SetValue(30.0f, true, true);
	Frame();
	EXPECT_FLOAT_EQ(GetSystemSettings()->GetMusicVolume(), 30.0f);
	m_Menu->Back();
	EXPECT_FLOAT_EQ(GetSystemSettings()->GetMusicVolume(), 80.0f);
	EXPECT_FALSE(m_Menu->IsOpen());
	EXPECT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_MAIN_MENU);
}

TEST_F(SettingsMenuTest, ApplyStoresTheSettingsAndAsksForARestartOnlyWhenOneIsNeeded)
{
	const struct
	{
		const char* what;
		std::function<void()> change;
		bool restart;
	} cases[] = {
		{"gamma", [this] { Slider("menu_settings_VIDEO", "gamma_slider")->SetValue(80.0f, true, true); }, false},
		{"speeds", [this] {
			 Slider("menu_settings_CONTROLS", "scrollspeed_slider")->SetValue(2.0f, true, true);
			 Slider("menu_settings_CONTROLS", "zoomspeed_slider")->SetValue(0.5f, true, true);
		 }, false},
		{"language", [this] { m_Menu->StepLanguage(1); }, true},
		{"mode", [this] { m_Menu->StepDisplayMode(1); }, true},
		{"samples", [this] { m_Menu->StepMultisampling(1); }, true},
	};
	for (const auto& c : cases)
	{
		// A restart notice left from the case before would be counted by PopupTitle(), so the
		// popups go first. The panel is then entered again because Apply() left it for the main
		// menu.
		m_Idler->GetContext()->DeleteAllPopups();
		m_Idler->SwitchPanel(CFrontEndIdler::PANEL_SETTINGS);
		c.change();
		m_Menu->Apply();
		EXPECT_EQ(PopupTitle(), c.restart ? "Restart needed" : "") << c.what;
		EXPECT_FALSE(m_Menu->IsOpen()) << c.what;
		EXPECT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_MAIN_MENU) << c.what;
	}
	// Each case applied its change on top of the earlier ones, so all of them are checked together
	// here.
	CSettings* settings = CSettings::GetInstance();
	EXPECT_FLOAT_EQ(settings->GetGraphics().GetGamma(), 80.0f);
	// The stored speeds are not the sliders' raw numbers: 2 on the scroll slider is stored as 5,
	// and 0.5 on the zoom slider as 1.
	EXPECT_FLOAT_EQ(settings->GetScrollSpeed(), 5.0f);
	EXPECT_FLOAT_EQ(settings->GetZoomSpeed(), 1.0f);
	EXPECT_EQ(settings->GetGui().GetLanguage(), 3);
	EXPECT_EQ(settings->GetGraphics().GetWidth(), 1280);
	EXPECT_EQ(settings->GetGraphics().GetMultisamplingSetting(), 4);
	EXPECT_NE(SavedSettings().find("multi_sampling"), std::string::npos);
}

TEST_F(SettingsMenuTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheMenuStaysOpen)
{
	// A directory in the file's place makes opening it for writing fail whatever the user's
	// permissions. A plain file has to be removed first, as no directory can be created over it.
	std::filesystem::remove(m_Data.GetHome().Str() + "/Kestrun/Probe/settings.txt");
	std::filesystem::create_directories(m_Data.GetHome().Str() + "/Kestrun/Probe/settings.txt");
	m_Menu->StepAutosave(1);
	m_Menu->Apply();
	EXPECT_EQ(PopupTitle(), "Settings not saved");
	EXPECT_TRUE(m_Menu->IsOpen());
	auto* apply = dynamic_cast<CGuiControl*>(m_Menu->GetWindow()->FindButton("ApplyButton"));
	ASSERT_NE(apply, nullptr);
	// Apply has to stay enabled so that the player can try to save again.
	EXPECT_FALSE(apply->IsDisabled());
}

TEST_F(SettingsMenuTest, NoSoundDisablesTheVolumeSliders)
{
	// A negative master volume stands for no sound. The second Open() shows that the sliders are
	// enabled again once the volume is not negative.
	GetSystemSettings()->SetMasterVolume(-1.0f);
	m_Menu->Open();
	EXPECT_TRUE(Slider("menu_settings_AUDIO", "mastervolume_slider")->IsDisabled());
	EXPECT_TRUE(Slider("menu_settings_AUDIO", "ambient_slider")->IsDisabled());
	GetSystemSettings()->SetMasterVolume(50.0f);
	m_Menu->Open();
	EXPECT_FALSE(Slider("menu_settings_AUDIO", "mastervolume_slider")->IsDisabled());
}

TEST_F(SettingsMenuTest, TheMainMenusSettingsButtonOpensTheMenuAndBackLeavesIt)
{
	// SetUp() left the settings panel open, so the way in through the button has to start from the
	// main menu.
	m_Idler->SwitchPanel(CFrontEndIdler::PANEL_MAIN_MENU);
	SlideIn();
	ClickMenu("settings_button");
	EXPECT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_SETTINGS);
	EXPECT_TRUE(m_Menu->GetWindow()->IsShown());
	EXPECT_FALSE(m_Idler->GetMainMenuWindow()->IsShown());
	Click(Button(m_Menu->GetWindow(), "settings_tab_3"));
	EXPECT_EQ(m_Menu->GetCurrentTab(), Tab("menu_settings_AUDIO"));
	Click(Button(m_Menu->GetWindow(), "BackButton"));
	EXPECT_EQ(m_Idler->GetCurrentPanel(), CFrontEndIdler::PANEL_MAIN_MENU);
	EXPECT_FALSE(m_Menu->GetWindow()->IsShown());
}

TEST(SettingsMenuGui, RegeneratesTheSettingsAndHintWindowsByteForByte)
{
	for (const char* name : {"settings", "hints"})
	{
		const CTempDir folder;
		const std::string file = std::string(name) + ".gui";
		// The quotes keep paths with blanks in one piece. The script's output is discarded, so a
		// failure shows only as a nonzero status with the window's name.
		const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_" + name + "_gui.py' '" +
			folder.Str() + "/" + file + "' > /dev/null 2>&1";
		ASSERT_EQ(std::system(command.c_str()), 0) << name;
		// Binary mode keeps line ends as they are, which a comparison byte for byte needs.
		std::ifstream committed(std::string(TALVORA_DATA_DIR) + "/interface/" + file, std::ios::binary);
		std::ostringstream bytes;
		bytes << committed.rdbuf();
		EXPECT_EQ(folder.ReadFile(file), bytes.str()) << file;
	}
}
