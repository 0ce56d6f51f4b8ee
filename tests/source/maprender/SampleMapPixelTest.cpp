// The sample world's map drawn on a headless device: the terrain view and the political map, seen from above the
// Meridian Sea, and a click that selects the province drawn under it.
#include "SampleMapScreen.h"

#include "PixelImage.h"
#include "application/IdlerMap.h"
#include "graphics/Camera.h"
#include "map/MapSelection.h"
#include "map/Province.h"
#include "map/TooltipSource.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "maprender/ProvinceColours.h"
#include "maprender/ZelMap.h"

namespace
{
class SampleMapPixels : public CSampleMapScreen
{
protected:
	void SetUp() override
	{
		CSampleMapScreen::SetUp();
		if (IsSkipped())
			return;
		m_Map = std::make_unique<CGraphicalMap>(*m_Graphics, Map());
		ASSERT_TRUE(m_Map->Load(nullptr)) << m_Map->GetError();
		m_Camera.Init(SCREEN_SIZE, SCREEN_SIZE, &Map());
		m_Map->SetCamera(&m_Camera);
	}

	void TearDown() override
	{
		m_Map.reset();
		CSampleMapScreen::TearDown();
	}

	// The view from high over the middle of the map, the camera settled where it was sent.
	void LookAt(float x, float height, float z)
	{
		m_Camera.CenterOn(SVector3{x, height, z});
		std::vector<CInputEvent> none;
		m_Camera.Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
		m_Camera.Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
	}

	CPixelImage DrawMap(int mode)
	{
		EXPECT_TRUE(m_Map->SetProvinceColorMode(mode));
		Device().BeginScene();
		Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
		bool season = true;
		bool fog = false;
		EXPECT_TRUE(m_Map->Update(season, fog));
		m_Map->Draw(mode, 0.0f, 0.0f);
		m_Map->DrawSkyAndPostEffects();
		Device().EndScene();
		return ReadBackTarget(Device());
	}

	std::unique_ptr<CGraphicalMap> m_Map;
	CMapCamera m_Camera;
};
}

TEST_F(SampleMapPixels, TerrainViewShowsLandHillsAndSea)
{
	LookAt(512.0f, 900.0f, 300.0f);
	EXPECT_TRUE(MatchesReference(DrawMap(MAP_MODE_TERRAIN), TEST_DATA_DIR "/sample_terrain.png"));
}

TEST_F(SampleMapPixels, NearTerrainShowsTheHillsInDetail)
{
	LookAt(300.0f, 150.0f, 330.0f);
	EXPECT_TRUE(MatchesReference(DrawMap(MAP_MODE_TERRAIN), TEST_DATA_DIR "/sample_terrain_near.png"));
}

TEST_F(SampleMapPixels, PoliticalMapColoursTheCountries)
{
	LookAt(512.0f, 900.0f, 300.0f);
	EXPECT_TRUE(MatchesReference(DrawMap(MAP_MODE_POLITICAL), TEST_DATA_DIR "/sample_political.png"));
}

TEST_F(SampleMapPixels, ClickSelectsTheProvinceDrawnUnderIt)
{
	LookAt(512.0f, 300.0f, 250.0f);
	const CPixelImage picture = DrawMap(MAP_MODE_POLITICAL);
	(void)picture;
	CMapSelection selection;
	CTooltipSource* picked = m_Map->PickObject(128.0f, 128.0f);
	ASSERT_NE(picked, nullptr);
	selection.Select(picked);
	ASSERT_EQ(selection.GetCount(), 1);
	EXPECT_EQ(selection.GetHead()->m_Value->GetSourceType(), CTooltipSource::SOURCE_PROVINCE);
	const int id = Map().GetProvinceIdAtScreen(128.0f, 128.0f, true);
	EXPECT_EQ(picked, Map().GetProvince(id));
	selection.Clear();
}
