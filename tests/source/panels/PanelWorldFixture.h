// The sample world at 1805.3.4 played by FRA, with the game's interface read into a game GUI manager: on a
// recording device for the panels' logic, or on headless OpenGL (512 x 384) for their pictures. The views post
// into a list and play into a list instead of a session and the speakers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../application/SampleWorld.h"
#include "../application/MountedFolder.h"
#include "HeadlessDevice.h"
#include "PointerMouse.h"
#include "TestFonts.h"
#include "application/Idler.h"
#include "country/CountryDatabase.h"
#include "dialogs/DialogWindowType.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gamestate/HistoryDatabase.h"
#include "graphics/FontEngine.h"
#include "graphics/RecordingRenderSystem.h"
#include "gui/GuiStartUp.h"
#include "maprender/GameGraphics.h"
#include "maprender/GameGuiManager.h"
#include "network/Command.h"
#include "platform/GlRenderSystem.h"
#include "script/GraphicsSettings.h"

// The context of the tests' views: what they post and play is kept.
class CRecordingViewContext : public CViewContext
{
public:
	using CViewContext::CViewContext;

	void PostCommand(std::unique_ptr<CCommand> command) override { m_Posted.push_back(std::move(command)); }
	void PlaySound(const std::string& name) override { m_Played.push_back(name); }

	std::vector<std::unique_ptr<CCommand>> m_Posted;
	std::vector<std::string> m_Played;
};

class CPanelWorldFixture : public ::testing::Test
{
protected:
	static constexpr int SCREEN_WIDTH = 512;
	static constexpr int SCREEN_HEIGHT = 384;
	static constexpr int PROVINCE = 307;

	// On OpenGL when pixels is set; skipped without it. The extra interface files (".gfx" and ".gui" in data's
	// interface folder) are read after the panel's own.
	void SetUpWorld(bool pixels, const std::vector<std::string>& extraInterface = {})
	{
		ASSERT_TRUE(m_Data.IsStarted());
		ASSERT_TRUE(LoadSampleWorld());
		CGameState& state = *CGameState::GetInstance();
		const CDate straits = CDate::FromString("1805.3.4");
		CHistoryDatabase::GetInstance()->ExecuteHistory(state.GetDate(), straits);
		state.SetDate(straits);
		state.SetPlayerTag(CountryDatabase::GetInstance()->FindValidTag("FRA"));
		for (CProvince* province : state.GetProvinces())
			if (province != nullptr)
				province->UpdateModifiers();
		if (pixels)
		{
			UseSoftwareRasteriser();
			std::string error;
			std::unique_ptr<CGlRenderSystem> system = CGlRenderSystem::CreateSurfaceless(error);
			if (!system)
				GTEST_SKIP() << "No headless OpenGL: " << error;
			SetRenderSystem(system.release());
		}
		else
			SetRenderSystem(new CRecordingRenderSystem());
		SetFontEngine(NewTestFontEngine());
		m_Settings.SetFullScreen(false);
		m_Settings.SetSize(m_ScreenSize.x, m_ScreenSize.y);
		m_Graphics = std::make_unique<CGameGraphics>(nullptr, m_Settings);
		RegisterGuiTypes();
		m_InterfaceFiles.insert(m_InterfaceFiles.end(), extraInterface.begin(), extraInterface.end());
		for (const std::string& file : m_InterfaceFiles)
			if (file.ends_with(".gfx"))
				ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/" + file)) << file;
		m_Graphics->LoadAllTypes();
		m_Graphics->LoadFlags();
		CDialogWindowType::Install();
		m_Manager = std::make_unique<CGameGuiManager>(*m_Graphics);
		for (const std::string& file : m_InterfaceFiles)
			if (file.ends_with(".gui"))
				ASSERT_TRUE(m_Manager->ReadFile("interface/" + file)) << file;
		m_Manager->ResolveTypes();
		m_Context = std::make_unique<CRecordingViewContext>(m_Idler, *m_Manager);
	}

	void TearDown() override
	{
		m_Context.reset();
		m_Manager.reset();
		CGameGuiManager::SetDialogTypeMaker(nullptr);
		m_Graphics.reset();
		SetFontEngine(nullptr);
		DestroyRenderSystem();
		UnloadSampleWorld();
	}

	// One frame of the interface: the manager's update with the pointer, then, on OpenGL, the picture.
	CPixelImage DrawFrame()
	{
		CList<CInputEvent> events;
		m_Manager->Update(&m_Mouse, 0, events);
		m_Graphics->BeginScene(true);
		m_Graphics->RenderInterface(false);
		m_Graphics->RenderTopLayer(false);
		m_Graphics->EndScene();
		return ReadBackTarget(*m_Graphics->GetDevice());
	}

	CProvince& Province(int id) { return *CGameState::GetInstance()->GetProvince(id); }
	const CCountryTag& Player() { return CGameState::GetInstance()->GetPlayerTag(); }
	static CCountryTag Tag(const char* letters) { return CountryDatabase::GetInstance()->FindValidTag(letters); }
	// A frame of the popup list for a popup held outside it: its step, then the question.
	static bool RunFrame(CGuiHandler& popup)
	{
		popup.AdvanceFrame();
		return popup.IsActive();
	}

	// The interface files read; a test of other views adds theirs before SetUpWorld.
	// The files of data's interface folder the world reads, ".gfx" before ".gui", each kind in list order.
	std::vector<std::string> m_InterfaceFiles{"core.gfx", "game.gfx", "provinceview.gfx", "buildunit.gfx", "core.gui",
		"scrollbars.gui", "provinceview.gui", "buildunit.gui", "countrymilitary.gui"};
	// The screen the interface is laid out on; a test may set another before SetUpWorld.
	SPoint m_ScreenSize{SCREEN_WIDTH, SCREEN_HEIGHT};
	CMountedFolder m_Data{TALVORA_DATA_DIR};
	CIdler m_Idler;
	CGraphicsSettings m_Settings;
	std::unique_ptr<CGameGraphics> m_Graphics;
	std::unique_ptr<CGameGuiManager> m_Manager;
	std::unique_ptr<CRecordingViewContext> m_Context;
	CPointerMouse m_Mouse{SPoint{500, 380}};
};
