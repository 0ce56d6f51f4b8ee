// Two machines on loopback playing the sample world, the host's interface on a recording device: the players'
// seats, the host's view context posting through its session, the interface's frames and the files read.
#pragma once

#include "CountryTagOf.h"
#include "../../application/SampleWorld.h"
#include "../../application/MountedFolder.h"

#include "PointerMouse.h"
#include "TestFonts.h"
#include "application/Idler.h"
#include "core/InputEvent.h"
#include "dialogs/DialogWindowType.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"
#include "graphics/FontEngine.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/GuiStartUp.h"
#include "maprender/GameGraphics.h"
#include "maprender/GameGuiManager.h"
#include "network/Session.h"
#include "script/GraphicsSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The host's interface: what its views post goes through the host's session.
class CHostViewContext : public CViewContext
{
public:
	CHostViewContext(CIdler& state, CGameGuiManager& gui, CSession& session) : CViewContext(state, gui), m_Session(session) {}
	void PostCommand(std::unique_ptr<CCommand> command) override { m_Session.PostCommand(command.release()); }

private:
	CSession& m_Session;
};

// The host leads FRA, the guest GBR; the local player's country is the machine's own.
inline void SeatLockstepPlayers(CGameState& state, CIdlerServices& idler, const char* local)
{
	state.SetIdler(&idler);
	state.SetGameRunning(true);
	CPlayerInfo host("Host", 1);
	host.SetTag(TagOf("FRA"));
	CPlayerInfo guest("Guest", 2);
	guest.SetTag(TagOf("GBR"));
	state.AddPlayer(host);
	state.AddPlayer(guest);
	for (const char* country : {"FRA", "GBR"})
		state.SetController(TagOf(country), TagOf(country).GetIndex(), CGameState::CONTROLLER_REMOTE_PLAYER);
	state.SetPlayerTag(TagOf(local));
}

class CDialogLockstepFixture : public ::testing::Test
{
protected:
	// The seeded game of the start date saved under the name, and the files of data's interface folder, ".gfx"
	// before ".gui", each kind in list order.
	void SetUpInterface(const CDate& start, const char* save, const std::vector<std::string>& files)
	{
		ASSERT_TRUE(m_Data.IsStarted());
		ASSERT_TRUE(LoadSampleWorld());
		std::string error;
		ASSERT_TRUE(SetUpSampleGame(start, 1805, save, error)) << error;
		SetRenderSystem(new CRecordingRenderSystem());
		SetFontEngine(NewTestFontEngine());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(512, 384);
		m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
		RegisterGuiTypes();
		for (const std::string& file : files)
		{
			if (file.ends_with(".gfx"))
			{
				ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/" + file)) << file;
			}
		}
		m_Graphics->LoadAllTypes();
		m_Graphics->LoadFlags();
		CDialogWindowType::Install();
		m_Manager = std::make_unique<CGameGuiManager>(*m_Graphics);
		for (const std::string& file : files)
		{
			if (file.ends_with(".gui"))
			{
				ASSERT_TRUE(m_Manager->ReadFile("interface/" + file)) << file;
			}
		}
		m_Manager->ResolveTypes();
	}

	void TearDown() override
	{
		m_Manager.reset();
		CGameGuiManager::SetDialogTypeMaker(nullptr);
		m_Graphics.reset();
		SetFontEngine(nullptr);
		DestroyRenderSystem();
		UnloadSampleWorld();
	}

	// The interface's frame with the pointer, and a press and release of the left button when click is set.
	void InterfaceFrame(bool click)
	{
		CList<CInputEvent> events;
		for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
		{
			if (!click)
				break;
			CInputEvent event;
			event.InitMouseButton(&m_Mouse, action, CInputEvent::BUTTON_LEFT);
			events.PushBack(event);
		}
		m_Manager->Update(&m_Mouse, 0, events);
	}

	// A click at the point, after a frame with the pointer there.
	void ClickAt(SPoint point)
	{
		m_Mouse.m_At = point;
		InterfaceFrame(false);
		InterfaceFrame(true);
	}

	CMountedFolder m_Data{TALVORA_DATA_DIR};
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGameGraphics> m_Graphics;
	std::unique_ptr<CGameGuiManager> m_Manager;
	CPointerMouse m_Mouse{SPoint{500, 380}};
};
