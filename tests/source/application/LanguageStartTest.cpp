// The language state in the main loop of the application: the music pauses while the device is lost and its volume
// follows the settings meanwhile, closing the window ends the choice, and the interface's types take the texts of
// the chosen language.
#include "application/FrameScript.h"
#include "application/GameApplication.h"
#include "application/LanguageIdler.h"
#include "core/NullMusicPlayer.h"
#include "core/NullSoundSystem.h"
#include "core/NullSystemInterface.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingRenderDevice.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/GuiManager.h"
#include "gui/TextBoxType.h"
#include "gui/WindowType.h"
#include "script/GraphicsSettings.h"
#include "script/GuiSettings.h"
#include "rules/Settings.h"
#include "script/SystemSettings.h"
#include "script/TextDatabase.h"

#include "MountedFolder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace
{
// Notes what the state asks of the music, and its volumes.
class CLanguageMusicJournal : public CNullMusicPlayer
{
public:
	bool PlayFile(const std::string& path) override
	{
		m_Calls.push_back("file " + path);
		m_Playing = true;
		return true;
	}
	bool Play() override
	{
		m_Calls.push_back("play");
		m_Playing = true;
		return true;
	}
	bool Stop() override
	{
		m_Playing = false;
		return true;
	}
	bool TogglePause() override
	{
		m_Calls.push_back("pause");
		m_Playing = !m_Playing;
		return true;
	}
	bool IsPlaying() override { return m_Playing; }
	bool SetVolume(float volume) override
	{
		m_Calls.push_back("volume " + std::to_string(static_cast<int>(volume * 100.0f + 0.5f)));
		return true;
	}

	std::vector<std::string> m_Calls;
	bool m_Playing = false;
};

class LanguageStartTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_Folder.IsStarted());
		m_Music = new CLanguageMusicJournal;
		SetMusicPlayer(m_Music);
		SetSoundSystem(new CNullSoundSystem);
		// The game's settings, as the map camera reads them.
		SetSystemSettings(new CSettings);
		GetSystemSettings()->LoadDefaults("settings.txt");
		GetSystemSettings()->GetGraphics().SetFullScreen(false);
		GetSystemSettings()->GetGraphics().SetSize(320, 240);
		m_Render = new CRecordingRenderSystem();
		SetRenderSystem(m_Render);
		CTextDatabase::Create(std::string_view("ENGLISH_SUPPORTED;English;English;English;x\nGERMAN_SUPPORTED;Deutsch;Deutsch;Deutsch;x\n"
											   "SAMPLE_TITLE;Orders of the day;Ordres du jour;Tagesbefehle;x\n"),
			1);
		m_Application = std::make_unique<CGameApplication>(&m_System);
		ASSERT_TRUE(m_Application->CreateMainWindow());
		m_Application->StartUp();
	}

	void TearDown() override
	{
		m_Application.reset();
		SetTextDatabase(nullptr);
		DestroyRenderSystem();
		SetSystemSettings(nullptr);
		SetMusicPlayer(nullptr);
		SetSoundSystem(nullptr);
	}

	CLanguageIdler& StartChoice()
	{
		auto* idler = new CLanguageIdler(*m_Application->GetGuiManager(), *m_Application);
		m_Application->SetIdler(idler);
		return *idler;
	}

	CRecordingRenderDevice& Device() const { return *static_cast<CRecordingRenderDevice*>(m_Application->GetGraphics()->GetDevice()); }

	std::string SampleTitle() const
	{
		const auto* window = dynamic_cast<CWindowType*>(m_Application->GetGuiManager()->FindType("sample_controls_window"));
		const auto* title = window == nullptr ? nullptr : dynamic_cast<CTextBoxType*>(window->FindNestedType("sample_title"));
		return title == nullptr ? std::string("(no title)") : title->GetDefinition().text;
	}

	CMountedFolder m_Folder{TALVORA_DATA_DIR};
	CNullSystemInterface m_System;
	CLanguageMusicJournal* m_Music = nullptr;
	CRecordingRenderSystem* m_Render = nullptr;
	std::unique_ptr<CGameApplication> m_Application;
};
}

// The main theme starts with the state. A lost device pauses it and silences the sound; a volume set meanwhile still
// reaches the player at the next pass; the device reset lets the music play on.
TEST_F(LanguageStartTest, TheMusicPausesWhileTheDeviceIsLost)
{
	GetSystemSettings()->SetMasterVolume(100.0f);
	GetSystemSettings()->SetMusicVolume(50.0f);
	CLanguageIdler& idler = StartChoice();
	ASSERT_TRUE(m_Application->RunFrame());
	EXPECT_TRUE(idler.IsSoundActive());
	EXPECT_TRUE(GetSoundSystem()->IsEnabled());
	EXPECT_NE(idler.GetViewport(), nullptr);
	Device().SetCooperativeLevel(RESULT_DEVICE_LOST);
	// The frame that finds the device lost, then the frame that hears of it.
	ASSERT_TRUE(m_Application->RunFrame());
	ASSERT_TRUE(m_Application->RunFrame());
	EXPECT_FALSE(idler.IsSoundActive());
	EXPECT_FALSE(GetSoundSystem()->IsEnabled());
	GetSystemSettings()->SetMusicVolume(20.0f);
	ASSERT_TRUE(m_Application->RunFrame());
	Device().SetCooperativeLevel(RESULT_DEVICE_NOT_RESET);
	ASSERT_TRUE(m_Application->RunFrame());
	ASSERT_TRUE(m_Application->RunFrame());
	EXPECT_TRUE(idler.IsSoundActive());
	EXPECT_TRUE(GetSoundSystem()->IsEnabled());
	EXPECT_EQ(m_Music->m_Calls,
		(std::vector<std::string>{"file music/main_theme.mp3", "volume 50", "play", "pause", "volume 20", "play"}));
}

// Closing the window while the languages are shown ends the choice unmade: the program ends before its data loads.
TEST_F(LanguageStartTest, ClosingTheWindowEndsTheChoice)
{
	SDL_Event quit{};
	quit.type = SDL_QUIT;
	SDL_PushEvent(&quit);
	EXPECT_FALSE(m_Application->ChooseLanguage());
	EXPECT_TRUE(m_Application->IsLanguageSelectionPending());
	EXPECT_FALSE(GetSystemSettings()->GetGui().HasSetLanguage());
}

// After the choice the GUI types are read again, with the texts of the chosen language; the state left keeps no
// window of the manager before.
TEST_F(LanguageStartTest, TheInterfaceIsMadeAgainInTheChosenLanguage)
{
	EXPECT_EQ(SampleTitle(), "Orders of the day");
	CLanguageIdler& idler = StartChoice();
	ASSERT_TRUE(m_Application->RunFrame());
	idler.OnSelectLanguage(idler.GetFlag(3));
	ASSERT_FALSE(m_Application->IsLanguageSelectionPending());
	idler.Leave();
	CTextDatabase::Create(std::string_view("SAMPLE_TITLE;Orders of the day;Ordres du jour;Tagesbefehle;x\n"), 3);
	m_Application->LoadGuiFiles();
	EXPECT_EQ(SampleTitle(), "Tagesbefehle");
	EXPECT_EQ(idler.GetWindow(), nullptr);
	ASSERT_TRUE(m_Application->RunFrame());
}

// The events file drives the choice's frames as it drives the game's: here it closes the window at its second frame.
TEST_F(LanguageStartTest, TheFrameScriptDrivesTheChoice)
{
	CFrameScript script;
	std::string error;
	ASSERT_TRUE(script.Parse("# the window closes while the languages are shown\n2 close\n", "events.txt", error)) << error;
	EXPECT_FALSE(m_Application->ChooseLanguage(&script));
	EXPECT_EQ(script.GetScriptFrame(), 3);
	EXPECT_TRUE(m_Application->IsLanguageSelectionPending());
}
