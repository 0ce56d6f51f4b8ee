// The front end as the program runs it, headless: the sample data mounted, the localisation and the defines read,
// an application whose graphics read every interface file, on a recording device or on headless OpenGL, and a
// hand clock that the tests move. The front-end state is made and initialised by the test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../application/MountedFolder.h"
#include "HandClock.h"
#include "HeadlessDevice.h"
#include "PointerMouse.h"
#include "TestFonts.h"
#include "application/GameApplication.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"
#include "core/NullKeyboard.h"
#include "dialogs/DialogWindowType.h"
#include "frontend/FrontEndIdler.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "graphics/Graphics.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiManager.h"
#include "maprender/GameGuiManager.h"
#include "maprender/GraphicalMap.h"
#include "network/CommandRegistry.h"
#include "platform/GlRenderSystem.h"
#include "graphics/FontEngine.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/GraphicsSettings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/SystemSettings.h"
#include "script/TextDatabase.h"

class CFrontEndFixture : public ::testing::Test
{
protected:
	static constexpr int SCREEN_WIDTH = 640;
	static constexpr int SCREEN_HEIGHT = 480;

	// On headless OpenGL when pixels is set (skipped without it), else on a recording device; a screen of that size.
	void SetUpFrontEnd(bool pixels, int width = SCREEN_WIDTH, int height = SCREEN_HEIGHT)
	{
		ASSERT_TRUE(m_Data.IsStarted());
		SetSystemInterface(new CHandClockSystem);
		CHandClock::Seconds() = 0.0;
		SetSystemSettings(new CSettings);
		GetSystemSettings()->GetGraphics().SetFullScreen(false);
		GetSystemSettings()->GetGraphics().SetSize(width, height);
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		CommandRegistryDeleteAll();
		RegisterGameCommands();
		InitIds(0, 0);
		ASSERT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
		LoadDefines();
		if (pixels)
		{
			UseSoftwareRasteriser();
			std::string error;
			std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
			if (!system)
				GTEST_SKIP() << "No headless OpenGL: " << error;
			SetRenderSystem(system.release());
			SetFontEngine(NewTestFontEngine());
		}
		else
			SetRenderSystem(new CRecordingRenderSystem());
		CDialogWindowType::Install();
		m_Application = std::make_unique<CGameApplication>(GetSystemInterface());
		m_Application->CreateMainWindow();
		ASSERT_NE(m_Application->GetGuiManager(), nullptr);
		m_Mouse = GivePointerMouse(*m_Application, SPoint{2, 2});
	}

	void TearDown() override
	{
		if (m_Idler)
			m_Idler->Leave();
		m_Idler.reset();
		for (int number = 0; number < CFrontEndIdler::PANEL_COUNT; ++number)
			CFrontEndIdler::SetPanelMaker(number, nullptr);
		m_Application.reset();
		CGameGuiManager::SetDialogTypeMaker(nullptr);
		DestroyRenderSystem();
		SetFontEngine(nullptr);
		CGameState::DestroyInstance();
		SetTextDatabase(nullptr);
		CommandRegistryDeleteAll();
		SetSystemSettings(nullptr);
		DestroySystemInterface();
	}

	// The front end made and initialised, its first frame run.
	CFrontEndIdler& Start()
	{
		m_Idler = std::make_unique<CFrontEndIdler>(*m_Application, nullptr);
		m_Idler->SetInputDevices(m_Mouse, m_Application->GetKeyboard());
		m_Idler->Init();
		m_Idler->Frame(true);
		return *m_Idler;
	}

	// One frame after the clock moved on by that much.
	void Frame(double seconds = 0.05)
	{
		CHandClock::Seconds() += seconds;
		m_Idler->Frame(true);
	}

	// Frames until the main menu has slid in.
	void SlideIn()
	{
		for (int frame = 0; frame < 40; ++frame)
			Frame(0.2);
	}

	CGuiButton* Button(CFixedWindow* window, const std::string& name) const
	{
		return window != nullptr ? dynamic_cast<CGuiButton*>(window->FindButton(name)) : nullptr;
	}

	// A press and a release of the left button over the button (that far into it), each in a frame of its own.
	void Click(CGuiButton* button, SPoint into = SPoint{20, 12})
	{
		ASSERT_NE(button, nullptr);
		const SPoint corner = button->GetScreenPosition();
		m_Mouse->m_At = SPoint{corner.x + into.x, corner.y + into.y};
		Frame();
		for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
		{
			CInputEvent event;
			event.InitMouseButton(m_Mouse, action, CInputEvent::BUTTON_LEFT);
			m_Idler->QueueInputEvent(event);
			Frame();
		}
	}

	void ClickMenu(const char* name) { Click(Button(m_Idler->GetMainMenuWindow(), name)); }

	void PressKey(int keyCode)
	{
		CInputEvent event;
		event.m_isKey = 1;
		event.m_keyCode = keyCode;
		event.m_message = MSG_KEY_DOWN;
		m_Idler->QueueInputEvent(event);
	}

	CMountedFolder m_Data{TALVORA_DATA_DIR};
	// The application's.
	CPointerMouse* m_Mouse = nullptr;
	std::unique_ptr<CGameApplication> m_Application;
	std::unique_ptr<CFrontEndIdler> m_Idler;
};
