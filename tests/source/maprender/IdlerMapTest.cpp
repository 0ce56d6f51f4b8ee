// The engine idler with a map: the game's requests to draw colours and fog again reach the map at the next frame.
#include "MapScreenFixture.h"

#include "application/Idler.h"
#include "application/IdlerMap.h"
#include "graphics/Texture.h"
#include "map/ProvinceTemplate.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapPostEffects.h"
#include "maprender/ProvinceColours.h"
#include "maprender/ProvinceGraphics.h"
#include "map/Province.h"
#include "script/TextLexer.h"
#include "maprender/ZelMap.h"

namespace
{
class IdlerMapTest : public CMapScreenFixture
{
protected:
	void SetUp() override
	{
		CMapScreenFixture::SetUp();
		UseRecordingDevice();
		CMap& map = LoadMap(Cells(64));
		auto graphicalMap = std::make_unique<CGraphicalMap>(*m_Graphics, map);
		ASSERT_TRUE(graphicalMap->Load(nullptr));
		m_Idler.ShowMap(std::move(graphicalMap), SCREEN_SIZE, SCREEN_SIZE);
	}

	void TearDown() override
	{
		m_Idler.ShowMap(nullptr, 0, 0);
		CMapScreenFixture::TearDown();
	}

	// The red byte of the province colour texture at the pixel.
	int Red(int x, int y)
	{
		CTexture* texture = m_Idler.GetShownMap()->GetMap().GetRenderer().GetProvinceColorTexture();
		SLockedRect locked;
		EXPECT_FALSE(Failed(texture->LockRect(0, locked, nullptr, LOCK_READONLY)));
		const int red = static_cast<const std::uint8_t*>(locked.bits)[static_cast<std::ptrdiff_t>(y) * locked.pitch + 4 * x + 2];
		texture->UnlockRect(0);
		return red;
	}

	CIdler m_Idler;
};
}

// A province's colours asked for again are built at the next frame, in the mode shown.
TEST_F(IdlerMapTest, AMarkedMapIsColouredAgainAtTheNextFrame)
{
	CIdlerMap& shown = *m_Idler.GetShownMap();
	ASSERT_TRUE(shown.SetMapMode(16));
	EXPECT_EQ(Red(0, 0), 100);
	CMap::GetInstance()->GetTemplate(1)->SetClimate(3);
	m_Idler.MarkMapDirtyA();
	EXPECT_EQ(Red(0, 0), 100) << "not before the frame";
	m_Idler.Frame(true);
	EXPECT_EQ(Red(0, 0), 255);
	CMap::GetInstance()->GetTemplate(1)->SetClimate(2);
	m_Idler.RefreshMapModes(16, 0);
	m_Idler.Frame(true);
	EXPECT_EQ(Red(0, 0), 180);
}

// A change of the fog of war starts its fade again.
TEST_F(IdlerMapTest, AFogRefreshStartsTheFogFadeAgain)
{
	CGraphicalMap& map = m_Idler.GetShownMap()->GetMap();
	map.Draw(0, 0.5f, 0.0f);
	ASSERT_FLOAT_EQ(map.GetFogFade(), 0.5f);
	m_Idler.RequestRefresh(2, 1);
	m_Idler.Frame(true);
	EXPECT_FLOAT_EQ(map.GetFogFade(), 0.0f);
}

// The in-game menu greys the terrain view through the post effects' saturation; closing it brings the colours back.
TEST_F(IdlerMapTest, TheInGameMenuGreysTheMap)
{
	CIdlerMap& shown = *m_Idler.GetShownMap();
	ASSERT_TRUE(shown.SetMapMode(MAP_MODE_TERRAIN));
	const CMapPostEffects& post = shown.GetMap().GetPostEffects();
	const float saturation = post.GetHSVTweak()[1];
	shown.SetMenuOpen(true);
	EXPECT_EQ(post.GetHSVTweak()[1], CMapPostEffects::MENU_SATURATION);
	shown.SetMenuOpen(false);
	EXPECT_EQ(post.GetHSVTweak()[1], saturation);
}

// The game's floating texts reach the shown map's province: a battle's losses over the slot given at once, a message
// over the city once the texts before it have started.
TEST_F(IdlerMapTest, TheGamesMapTextsReachTheProvince)
{
	WriteMapFile("texts.gfx", "objectTypes = {\n"
							  "\tanimatedmaptext = { name = \"CombatLoss\" speed = 0.01 textblock = { font = \"AnimatedMapText\" } }\n"
							  "\tanimatedmaptext = { name = \"MessageMapText\" speed = 0.01 textblock = { font = \"AnimatedMapText\" } }\n"
							  "}\n");
	ASSERT_TRUE(m_Graphics->ReadGfxFile("map/texts.gfx"));
	const CProvince& province = *CMap::GetInstance()->GetProvince(1);
	m_Idler.ShowCombatMapText(province, CProvinceGraphics::SLOT_DEFENDER_TEXT, "-250");
	m_Idler.ShowMessageMapText(province, "Besieged");
	const CProvinceGraphics& graphics = *m_Idler.GetShownMap()->GetMap().GetProvinceGraphics(1);
	ASSERT_EQ(graphics.GetRunningTexts().size(), 1u);
	EXPECT_EQ(graphics.GetRunningTexts()[0]->GetWorldMatrix().m[3][2], graphics.GetSlotPosition(CProvinceGraphics::SLOT_DEFENDER_TEXT).z);
	EXPECT_EQ(graphics.GetWaitingTexts().size(), 1u);
	m_Idler.Frame(true);
	EXPECT_EQ(graphics.GetRunningTexts().size(), 2u);
	EXPECT_TRUE(graphics.GetWaitingTexts().empty());
}
