// The map behind the front end: drawn where the screen shows it, left out where the opaque backdrop covers it.
#include <gtest/gtest.h>

#include <memory>

#include "GameSetupFixture.h"
#include "graphics/RecordingRenderSystem.h"
#include "map/Map.h"
#include "maprender/GraphicalMap.h"

namespace
{
	class FrontEndBackdropTest : public CGameSetupFixture
	{
	protected:
		void StartOverTheMap()
		{
			CMap::GetInstance()->LoadPositionsAndDistances(0);
			auto map = std::make_unique<CGraphicalMap>(*m_Application->GetGraphics(), *CMap::GetInstance());
			ASSERT_TRUE(map->Load(nullptr)) << map->GetError();
			m_Idler = std::make_unique<CFrontEndIdler>(*m_Application, std::move(map));
			m_Idler->SetInputDevices(m_Mouse, m_Application->GetKeyboard());
			m_Idler->Init();
			m_Idler->Frame(true);
		}

		// The map's draws (its terrain and models are drawn indexed) in the next frame.
		int MapDrawsOfAFrame()
		{
			CCallLog& calls = static_cast<CRecordingRenderSystem*>(GetRenderSystem())->GetCalls();
			calls.Clear();
			Frame();
			return calls.Count("DrawIndexedPrimitive");
		}
	};
}

TEST_F(FrontEndBackdropTest, TheMapIsDrawnOnlyWhereTheBackdropDoesNotCoverIt)
{
	StartOverTheMap();
	ASSERT_FALSE(HasFatalFailure());
	SlideIn();
	const struct
	{
		int panel;
		bool mapDrawn;
	} cases[] = {{CFrontEndIdler::PANEL_MAIN_MENU, false}, {CFrontEndIdler::PANEL_GAME_SETUP, true}, {CFrontEndIdler::PANEL_CREDITS, false},
		{CFrontEndIdler::PANEL_MULTIPLAYER, false}};
	for (const auto& c : cases)
	{
		m_Idler->SwitchPanel(c.panel);
		Frame();
		EXPECT_EQ(MapDrawsOfAFrame() > 0, c.mapDrawn) << "panel " << c.panel;
	}
}
