// The sample world's map drawn on a headless device: the terrain view and the political map, seen from above the
// Meridian Sea, and a click that selects the province drawn under it.
#include "SampleMapScreen.h"

#include "PixelImage.h"
#include "application/IdlerMap.h"
#include "country/Country.h"
#include "graphics/Color.h"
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
	LookAt(450.0f, 160.0f, 300.0f);
	EXPECT_TRUE(MatchesReference(DrawMap(MAP_MODE_TERRAIN), TEST_DATA_DIR "/sample_terrain_near.png"));
}

TEST_F(SampleMapPixels, PoliticalMapColoursTheCountries)
{
	LookAt(512.0f, 900.0f, 300.0f);
	EXPECT_TRUE(MatchesReference(DrawMap(MAP_MODE_POLITICAL), TEST_DATA_DIR "/sample_political.png"));
}

// A click on the political map selects, as a map object of kind 2, the province whose owner's colour is drawn there.
TEST_F(SampleMapPixels, AClickSelectsTheProvinceDrawnUnderIt)
{
	CIdlerMap idler(std::move(m_Map), SCREEN_SIZE, SCREEN_SIZE);
	m_Map.reset();
	std::vector<CInputEvent> none;
	idler.GetCamera().CenterOn(SVector3{470.0f, 300.0f, 240.0f});
	idler.GetCamera().Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
	ASSERT_TRUE(idler.SetMapMode(MAP_MODE_POLITICAL));
	Device().BeginScene();
	Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
	ASSERT_TRUE(idler.Frame(0.0f));
	idler.Draw(0.0f);
	Device().EndScene();
	const CPixelImage picture = ReadBackTarget(Device());

	const int x = 140;
	const int y = 120;
	idler.Click(static_cast<float>(x), static_cast<float>(y));
	ASSERT_EQ(idler.GetSelection().GetCount(), 1);
	CTooltipSource* selected = idler.GetSelection().GetHead()->m_Value;
	EXPECT_EQ(selected->GetSourceType(), CTooltipSource::SOURCE_PROVINCE);
	const auto* province = dynamic_cast<const CProvince*>(selected);
	ASSERT_NE(province, nullptr);
	ASSERT_TRUE(province->GetOwner().IsValid()) << province->GetName();
	// The drawn colour is the owner's, darkened or lightened by the light on the slopes: the same hue.
	const CColor owner = province->GetOwner().GetCountry()->GetColor();
	const std::uint32_t drawn = picture.GetPixel(x, y);
	const float channels[3] = {static_cast<float>(drawn >> 16 & 255), static_cast<float>(drawn >> 8 & 255), static_cast<float>(drawn & 255)};
	const float wanted[3] = {owner.GetRed(), owner.GetGreen(), owner.GetBlue()};
	const float drawnSum = channels[0] + channels[1] + channels[2];
	const float wantedSum = wanted[0] + wanted[1] + wanted[2];
	for (int channel = 0; channel < 3; ++channel)
		EXPECT_NEAR(channels[channel] / drawnSum, wanted[channel] / wantedSum, 0.05f) << province->GetName() << " channel " << channel;
	EXPECT_EQ(idler.GetMap().GetSelectedProvince(), province->GetId());
}
