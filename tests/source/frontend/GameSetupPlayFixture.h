// The game-setup screen on headless OpenGL, where its buttons answer the mouse where their pictures are drawn, with
// the front end over the sample world's map: clicks on the map and on the screen, saved games written into the user
// folder, and the in-game state that takes over at the launch.
#pragma once

#include "GameSetupFixture.h"

#include "application/InGameIdler.h"
#include "application/IdlerMap.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "country/CountryDatabase.h"
#include "frontend/BookmarkEntry.h"
#include "frontend/SaveGameEntry.h"
#include "gamestate/SaveGameFiles.h"
#include "gui/CheckBox.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvincePositions.h"
#include "maprender/GraphicalMap.h"

#include <chrono>
#include <filesystem>
#include <fstream>

class CGameSetupPlayFixture : public CGameSetupFixture
{
protected:
	// On headless OpenGL: the buttons answer the mouse where their pictures are drawn.
	void SetUp() override { SetUpGameSetup(true); }

	// The front end over the sample world's map, as the program shows it.
	CFrontEndIdler& StartWithMap()
	{
		CMap::GetInstance()->LoadPositionsAndDistances(0);
		auto map = std::make_unique<CGraphicalMap>(*m_Application->GetGraphics(), *CMap::GetInstance());
		EXPECT_TRUE(map->Load(nullptr)) << map->GetError();
		m_Idler = std::make_unique<CFrontEndIdler>(*m_Application, std::move(map));
		m_Idler->SetInputDevices(m_Mouse, m_Application->GetKeyboard());
		m_Idler->Init();
		m_Idler->Frame(true);
		return *m_Idler;
	}

	CGameSetup& OpenFromMenu()
	{
		SlideIn();
		ClickMenu("single_player_button");
		for (int frame = 0; frame < 10; ++frame)
			Frame(0.2);
		return *m_Idler->GetGameSetup();
	}

	// A left click on the map where the province's units stand.
	void ClickProvince(int province)
	{
		float x = 0.0f;
		float y = 0.0f;
		ASSERT_TRUE(m_Idler->GetShownMap()->ProjectProvincePoint(province, CProvincePositions::POINT_UNITS, x, y));
		m_Mouse->m_At = SPoint{static_cast<int>(x), static_cast<int>(y)};
		Frame();
		CInputEvent event;
		event.InitMouseButton(m_Mouse, CInputEvent::ACTION_PRESSED, CInputEvent::BUTTON_LEFT);
		m_Idler->QueueInputEvent(event);
		Frame();
		event.InitMouseButton(m_Mouse, CInputEvent::ACTION_RELEASED, CInputEvent::BUTTON_LEFT);
		m_Idler->QueueInputEvent(event);
		Frame();
	}

	// A province of the country whose place on the screen the map picks as that province.
	int ClickableProvinceOf(const CCountryTag& tag) const
	{
		for (int id : tag.GetCountry()->GetOwnedProvinces())
		{
			float x = 0.0f;
			float y = 0.0f;
			if (m_Idler->GetShownMap()->ProjectProvincePoint(id, CProvincePositions::POINT_UNITS, x, y) &&
				CMap::GetInstance()->GetProvinceIdAtScreen(x, y, true) == id)
				return id;
		}
		ADD_FAILURE() << "no province of " << tag.GetText() << " can be clicked";
		return 0;
	}

	// Play clicked: the keywords of the commands it ran, then the in-game state in charge.
	std::vector<std::string> PlayAndLaunch(CGameSetup& setup)
	{
		const int before = JournalSize();
		Click(dynamic_cast<CGuiButton*>(setup.FindElementIn({"bottom_window"}, "play_button")));
		// The commands run at the next frame's session update.
		Frame();
		std::vector<std::string> executed = ExecutedSince(before);
		for (int frame = 0; frame < 60 && m_Application->GetPendingIdler() == nullptr; ++frame)
			Frame();
		if (m_Application->GetPendingIdler() == nullptr)
			return {"no launch"};
		m_Idler->Leave();
		m_Idler.reset();
		return executed;
	}

	// The in-game state at full speed until the date (or until it gives up). At full speed every frame runs the
	// hour that the frame before it posted: only the first frame leaves the date as it was.
	void PlayUntil(const CDate& date)
	{
		CGameState* state = CGameState::GetInstance();
		EXPECT_TRUE(m_Application->RunFrame());
		EXPECT_NE(dynamic_cast<CInGameIdler*>(m_Application->GetIdler()), nullptr);
		state->SetSpeed(CGameState::MAX_SPEED);
		int hourless = 0;
		for (int frame = 0; frame < 4000 && state->GetDate() < date; ++frame)
		{
			const CDate before = state->GetDate();
			CHandClock::Seconds() += 0.25;
			m_Application->RunFrame();
			if (state->GetDate() == before && ++hourless == 2)
				ADD_FAILURE() << "a frame ran no hour on " << before.ToString();
		}
	}

	CCountryTag Tag(const char* letters) const { return CountryDatabase::GetInstance()->FindTag(letters); }

	std::filesystem::path SaveFolder() const { return m_Data.GetHome().Path() / "Kestrun/Probe/save games"; }

	// The running game written as the save of that name.
	void WriteSave(const std::string& name) const
	{
		std::filesystem::create_directories(SaveFolder());
		std::ofstream(SaveFolder() / (name + ".vrn"), std::ios::binary) << CSaveGameFiles::WriteText(*CGameState::GetInstance());
	}
};
