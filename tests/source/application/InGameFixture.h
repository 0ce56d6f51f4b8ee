// The in-game state on the sample world, set up as the front end sets up a game: a clock moved by hand, a recording
// render system and a game of FRA from 1805.3.4 (or a save) in a session of the kind asked for.
#pragma once

#include "application/EngineApplication.h"
#include "application/GameDatabases.h"
#include "application/InGameIdler.h"
#include "diplomacy/DiplomaticAction.h"
#include "core/Clock.h"
#include "gamestate/GameCommands.h"
#include "gamestate/GameState.h"
#include "graphics/RecordingRenderSystem.h"
#include "map/Map.h"
#include "maprender/GraphicalMap.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "platform/PosixSystemInterface.h"
#include "rules/Defines.h"
#include "rules/Settings.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"
#include "script/SystemSettings.h"
#include "script/TextDatabase.h"

#include "MountedFolder.h"
#include "SampleGameDatabases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

// A clock that moves on by a step each time it is read, and by hand, so that a frame's readings differ.
class CSteppingClock : public CClock
{
public:
	static double& Seconds()
	{
		static double seconds = 0.0;
		return seconds;
	}
	static double& Step()
	{
		static double step = 0.0;
		return step;
	}
	void Start() override {}
	void Reset() override {}
	void Stop() override {}
	void Resume() override {}
	double GetSeconds() override { return Seconds() += Step(); }
	bool IsRunning() override { return true; }
};

class CSteppingClockSystem : public CPosixSystemInterface
{
public:
	CClock* CreateClock() override { return new CSteppingClock; }
};

// The in-game state with the requests it shows as dialogs counted.
class CCountingInGameIdler : public CInGameIdler
{
public:
	using CInGameIdler::CInGameIdler;
	void ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request) override
	{
		++dialogs;
		CInGameIdler::ShowDiplomaticRequest(std::move(request));
	}
	int dialogs = 0;
};

// The sample world loaded as the program loads it, an application with a recording device that reads the interface
// files, and a local session.
class InGameIdlerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(m_Data.IsStarted());
		SetSystemInterface(new CSteppingClockSystem);
		CSteppingClock::Seconds() = 10.0;
		CSteppingClock::Step() = 0.0;
		SetSystemSettings(new CSettings);
		GetSystemSettings()->GetGraphics().SetFullScreen(false);
		GetSystemSettings()->GetGraphics().SetSize(m_ScreenWidth, m_ScreenHeight);
		LoadSampleGameDatabases();
		if (HasFatalFailure())
			return;
		InitGameState();
		m_State = CGameState::GetInstance();
		CRenderSystem* system = MakeRenderSystem();
		if (system == nullptr)
			GTEST_SKIP() << "No render system for this fixture";
		SetRenderSystem(system);
		m_Application = std::make_unique<CEngineApplication>(GetSystemInterface(), "Talvora");
		m_Application->CreateMainWindow();
	}
	void TearDown() override
	{
		m_Idler.reset();
		m_Application.reset();
		DestroyRenderSystem();
		CGameState::DestroyInstance();
		DestroyGameDatabases();
		SetTextDatabase(nullptr);
		CommandRegistryDeleteAll();
		SetSystemSettings(nullptr);
		DestroySystemInterface();
	}

	// A game of FRA from the start date or the save, in a session of that kind, prepared by the state's Init.
	void Start(int32_t sessionType = BASIC_TYPE_LOCAL, const char* load = "", bool multiplayer = false, const char* country = "FRA")
	{
		m_Application->SetSession(std::make_unique<CSession>(CGameInfo("game", "", 0, "game", 0, sessionType)));
		CHeadlessGame::SSettings settings;
		settings.startDate = CDate::FromString("1805.3.4");
		settings.seeded = true;
		settings.seed = 5;
		settings.load = load;
		std::string error;
		ASSERT_TRUE(CInGameIdler::SetUpGame(*m_Application->GetSession(), settings, "Anna", country, error)) << error;
		CInGameIdler::SSetup setup;
		setup.multiplayer = multiplayer;
		setup.map = std::move(m_Map);
		setup.screenWidth = m_ScreenWidth;
		setup.screenHeight = m_ScreenHeight;
		setup.frameSeconds = m_FrameSeconds;
		m_Idler = std::make_unique<CCountingInGameIdler>(*m_Application, std::move(setup));
		m_Idler->Init();
	}

	// The game of Start shown on the sample world's map.
	void StartWithMap()
	{
		CMap::GetInstance()->LoadPositionsAndDistances(0);
		m_Map = std::make_unique<CGraphicalMap>(*m_Application->GetGraphics(), *CMap::GetInstance());
		ASSERT_TRUE(m_Map->Load(nullptr)) << m_Map->GetError();
		Start();
	}

	// Frames of a twentieth of a second each.
	void Frames(int count)
	{
		for (int frame = 0; frame < count; ++frame)
		{
			CSteppingClock::Seconds() += 0.05;
			m_Idler->Frame(true);
		}
	}

	bool SaveExists(const std::string& name) const
	{
		return std::filesystem::exists(m_Data.GetHome().Path() / "Kestrun/Probe/save games" / (name + ".vrn"));
	}

	// The device the application draws on; a fixture that draws pixels gives its own, or null to skip its tests.
	virtual CRenderSystem* MakeRenderSystem() { return new CRecordingRenderSystem(); }

	// The screen the application and the game are set up for.
	int m_ScreenWidth = 320;
	int m_ScreenHeight = 240;
	// The map shown and the fixed frame seconds of the next Start; none and the real time unless set.
	std::unique_ptr<CGraphicalMap> m_Map;
	float m_FrameSeconds = 0.0f;
	CMountedFolder m_Data{TALVORA_DATA_DIR};
	CGameState* m_State = nullptr;
	std::unique_ptr<CEngineApplication> m_Application;
	std::unique_ptr<CCountingInGameIdler> m_Idler;
};
