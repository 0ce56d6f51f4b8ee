// The chat window with a few lines and the on-screen chat's rows over the running game's map, drawn on headless
// OpenGL.

#include <gtest/gtest.h>

#include "ChatWorldFixture.h"
#include "application/IdlerMap.h"
#include "country/Country.h"
#include "country/CommandFields.h"
#include "gui/FixedWindow.h"
#include "map/Map.h"
#include "map/ProvinceTemplate.h"
#include "map/SeasonSettings.h"
#include "maprender/GraphicalMap.h"

namespace
{
class ChatPixelTest : public CChatWorldFixture
{
protected:
	// Tall enough for the chat window, which stands below the game's notices.
	void SetUp() override { SetUpScreen(SPoint{640, 480}); }

	void SetUpScreen(SPoint size)
	{
		m_ScreenSize = size;
		m_InterfaceFiles.insert(m_InterfaceFiles.end(), {"minimap.gui", "menubar.gui"});
		SetUpChat(true);
	}

	void TearDown() override
	{
		m_Map.reset();
		CChatWorldFixture::TearDown();
	}

	::testing::AssertionResult Drawn(const char* reference)
	{
		DrawFrame();
		return MatchesReference(DrawFrame(), TEST_DATA_DIR "/" + std::string(reference));
	}

	void Talk()
	{
		Execute(new CChatTextCommand("Shall we march on the capital in spring?", 2, 0, 0, false, -1));
		Execute(new CChatTextCommand("Bo rolls 100: 42", 2, 0, 3, false, -1));
		Execute(new CChatTextCommand("Keep the fleet at home.", 3, -1, 4, false, 1));
	}

	// The game's map as the running game first shows it, over the player's capital, with the minimap and the
	// message buttons of the lower left corner beside the chat's inbox button.
	void ShowGame()
	{
		CMap& world = *CMap::GetInstance();
		world.LoadPositionsAndDistances(0);
		world.ReadSeasons();
		world.GetSeasonSettings().Update(CGameState::GetInstance()->GetDate());
		auto map = std::make_unique<CGraphicalMap>(*m_Graphics, world);
		ASSERT_TRUE(map->Load(nullptr)) << map->GetError();
		m_Map = std::make_unique<CIdlerMap>(std::move(map), m_ScreenSize.x, m_ScreenSize.y, m_Selection);
		ASSERT_TRUE(m_Map->SetMapMode(0));
		const CCountry* player = NCommandFields::FindCountry(Player());
		ASSERT_NE(player, nullptr);
		const CPointF& capital = Province(player->GetCapital()).GetTemplate()->GetTextPosition();
		m_Map->GetCamera().PlaceOver(SVector3{capital.GetX(), 310.0f, capital.GetY()});
		for (const char* type : {"minimap_bg", "message_icons"})
		{
			CFixedWindow* window = m_Manager->CreateWindow(type);
			ASSERT_NE(window, nullptr) << type;
			window->Show();
		}
	}

	// A frame of the game: the map, then the interface over it.
	::testing::AssertionResult DrawnOverTheMap(const char* reference)
	{
		CPixelImage picture;
		for (int frame = 0; frame < 2; ++frame)
		{
			CList<CInputEvent> events;
			m_Manager->Update(&m_Mouse, 0, events);
			EXPECT_TRUE(m_Map->Frame(0.05f));
			m_Graphics->BeginScene(true);
			m_Map->Draw(0.0f);
			m_Graphics->RenderInterface(false);
			m_Graphics->RenderTopLayer(false);
			m_Graphics->EndScene();
			picture = ReadBackTarget(*m_Graphics->GetDevice());
		}
		return MatchesReference(picture, TEST_DATA_DIR "/" + std::string(reference));
	}

	CMapSelection m_Selection;
	std::unique_ptr<CIdlerMap> m_Map;
};

// A screen as tall as a small game window's, so that the lower left corner's windows stand apart from the lines.
class ChatOverTheMapTest : public ChatPixelTest
{
protected:
	void SetUp() override { SetUpScreen(SPoint{800, 520}); }
};
}

TEST_F(ChatPixelTest, TheChatWindowWithItsLists)
{
	Execute(new CChatNewChannelCommand("Ann and Bo", {1, 2}));
	Execute(new CChatUserLeftChannelCommand(1, Chat()->GetCurrentChannelId(), 1));
	Talk();
	Chat()->SetInputText("/whisper Cy, agreed");
	Chat()->GetOnScreenWindow()->Hide();
	EXPECT_TRUE(Drawn("chat_window.png"));
}

TEST_F(ChatOverTheMapTest, RecentLinesOverTheMap)
{
	ShowGame();
	ASSERT_FALSE(HasFatalFailure());
	Chat()->HideChat();
	Talk();
	EXPECT_TRUE(DrawnOverTheMap("chat_on_screen.png"));
}
