// The settings menu of a running game of the sample world, over a recording device: opened from the game menu, its
// volume sliders acting each frame, and its back button closing both menus with the volumes taken back.
#include "application/EngineApplication.h"
#include "application/GameMenu.h"
#include "application/InGameIdler.h"
#include "frontend/InGameSettingsMenuWindow.h"
#include "gamestate/GameState.h"
#include "gamestate/MessageHandler.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/Scrollbar.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Settings.h"
#include "script/TextDatabase.h"

#include "../application/MountedFolder.h"
#include "../application/SampleGameDatabases.h"

#include <gtest/gtest.h>

namespace
{
class InGameSettingsMenuTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_Data.IsStarted());
		SetSystemInterface(new CPosixSystemInterface);
		SetSystemSettings(new CSettings);
		GetSystemSettings()->GetGraphics().SetFullScreen(false);
		GetSystemSettings()->GetGraphics().SetSize(320, 240);
		LoadSampleGameDatabases();
		if (HasFatalFailure())
			return;
		InitGameState();
		SetRenderSystem(new CRecordingRenderSystem());
		CInGameSettingsMenuWindow::Install();
		m_Application = std::make_unique<CEngineApplication>(GetSystemInterface(), "Talvora");
		m_Application->CreateMainWindow();
		m_Application->SetSession(std::make_unique<CSession>(CGameInfo("game", "", 0, "game", 0, BASIC_TYPE_LOCAL)));
		CHeadlessGame::SSettings settings;
		settings.startDate = CDate::FromString("1805.3.4");
		settings.seeded = true;
		std::string error;
		ASSERT_TRUE(CInGameIdler::SetUpGame(*m_Application->GetSession(), settings, "Anna", "FRA", error)) << error;
		m_Idler = std::make_unique<CInGameIdler>(*m_Application, CInGameIdler::SSetup());
		m_Idler->Init();
		m_Menu = dynamic_cast<CInGameSettingsMenuWindow*>(m_Idler->GetSettingsMenu());
		ASSERT_NE(m_Menu, nullptr);
	}

	void TearDown() override
	{
		if (m_Idler)
			m_Idler->Leave();
		m_Idler.reset();
		m_Application.reset();
		CInGameSettingsMenu::SetMaker(nullptr);
		DestroyRenderSystem();
		CMessageHandler::DestroyInstance();
		CGameState::DestroyInstance();
		DestroyGameDatabases();
		SetTextDatabase(nullptr);
		CommandRegistryDeleteAll();
		SetSystemSettings(nullptr);
		DestroySystemInterface();
	}

	CScrollbar* Slider(const char* name) const
	{
		CFixedWindow* audio = m_Menu->GetWindow()->GetSubWindow("menu_settings_AUDIO");
		return audio != nullptr ? dynamic_cast<CScrollbar*>(audio->Find(GUI_KIND_SCROLLBAR, name)) : nullptr;
	}

	CMountedFolder m_Data{TALVORA_DATA_DIR};
	std::unique_ptr<CEngineApplication> m_Application;
	std::unique_ptr<CInGameIdler> m_Idler;
	CInGameSettingsMenuWindow* m_Menu = nullptr;
};
}

TEST_F(InGameSettingsMenuTest, OpensFromTheGameMenuAndBackClosesBothWithTheVolumesTakenBack)
{
	ASSERT_NE(m_Menu->GetWindow(), nullptr);
	EXPECT_FALSE(m_Idler->IsSettingsMenuOpen());
	EXPECT_FALSE(m_Menu->GetWindow()->IsShown());
	GetSystemSettings()->SetAmbientVolume(40.0f);
	m_Idler->GetMenu()->Open();
	m_Idler->OpenSettingsMenu();
	EXPECT_TRUE(m_Idler->IsSettingsMenuOpen());
	EXPECT_TRUE(m_Menu->GetWindow()->IsShown());
	EXPECT_FALSE(m_Idler->GetMenu()->IsPageShown("menu_panel"));
	EXPECT_GE(m_Menu->GetWindow()->GetPosition().y, 112) << "below the menu bar and the top bar";

	Slider("ambient_slider")->SetValue(10.0f, true, true);
	m_Idler->Frame(true);
	EXPECT_FLOAT_EQ(GetSystemSettings()->GetAmbientVolume(), 10.0f);
	m_Menu->Back();
	EXPECT_FLOAT_EQ(GetSystemSettings()->GetAmbientVolume(), 40.0f);
	EXPECT_FALSE(m_Idler->IsSettingsMenuOpen());
	EXPECT_FALSE(m_Idler->GetMenu()->IsOpen());
}

TEST_F(InGameSettingsMenuTest, TheGameMenuButtonLeavesAnOpenSettingsMenu)
{
	m_Idler->GetMenu()->Open();
	m_Idler->OpenSettingsMenu();
	m_Idler->OpenGameMenu();
	EXPECT_FALSE(m_Idler->IsSettingsMenuOpen());
	EXPECT_FALSE(m_Idler->GetMenu()->IsOpen());
}
