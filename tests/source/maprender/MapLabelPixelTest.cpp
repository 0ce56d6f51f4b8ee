// The sample world at 1805.3.4 on the political map with its names: the countries' names along their lands from
// far, the provinces' names from near; the name of one province changed rebuilds its label alone.
#include "SampleMapScreen.h"

#include "PixelImage.h"
#include "application/GameDatabases.h"
#include "gamestate/GameState.h"
#include "graphics/Camera.h"
#include "map/SeasonSettings.h"
#include "map/TreePlacement.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "maprender/MapLabels.h"
#include "maprender/ProvinceColours.h"

#include <cstring>

namespace
{
class MapLabelPixels : public CSampleMapScreen
{
protected:
	void SetUp() override
	{
		CSampleMapScreen::SetUp();
		if (IsSkipped())
			return;
		CGameState::GetInstance()->SetDate(CDate::FromString("1805.3.4"));
		ReloadHistory(false, false);
		Map().LoadPositionsAndDistances(0);
		Map().ReadSeasons();
		Map().GetSeasonSettings().Update(CGameState::GetInstance()->GetDate());
		CTreePlacement::StampForests(Map());
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/core.gfx"));
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/game.gfx"));
		m_Graphics->LoadAllTypes();
		m_Map = std::make_unique<CGraphicalMap>(*m_Graphics, Map());
		ASSERT_TRUE(m_Map->Load(nullptr)) << m_Map->GetError();
		m_Camera.Init(SCREEN_SIZE, SCREEN_SIZE, &Map());
		m_Map->SetCamera(&m_Camera);
		m_Map->BuildProvinceNameLabels();
		m_Map->SetMapMode(CMapLabels::LABEL_COUNTRIES);
	}

	void TearDown() override
	{
		m_Map.reset();
		CSampleMapScreen::TearDown();
	}

	void LookAt(float x, float height, float z)
	{
		m_Camera.CenterOn(SVector3{x, height, z});
		std::vector<CInputEvent> none;
		m_Camera.Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
		m_Camera.Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
	}

	// The political map after the fades have settled for the camera's height.
	CPixelImage DrawPolitical()
	{
		EXPECT_TRUE(m_Map->SetProvinceColorMode(MAP_MODE_POLITICAL));
		m_Map->ApplySeasonColors(Map().GetSeasonSettings(), false, MAP_MODE_POLITICAL);
		Device().BeginScene();
		Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
		bool season = true;
		bool fog = false;
		EXPECT_TRUE(m_Map->Update(season, fog));
		m_Map->Draw(MAP_MODE_POLITICAL, 1.0f, 0.0f);
		m_Map->DrawSkyAndPostEffects();
		Device().EndScene();
		return ReadBackTarget(Device());
	}

	std::unique_ptr<CGraphicalMap> m_Map;
	CMapCamera m_Camera;
};

TEST_F(MapLabelPixels, CountryNamesLieAlongTheirLandsFromFar)
{
	const CMapLabels& labels = m_Map->GetLabels();
	EXPECT_GE(labels.GetNameLabels().size(), 12u) << "every country of the start date, islands apart";
	LookAt(512.0f, 900.0f, 300.0f);
	EXPECT_TRUE(MatchesReference(DrawPolitical(), TEST_DATA_DIR "/labels_political_far.png"));
}

TEST_F(MapLabelPixels, ProvinceNamesShowFromNear)
{
	LookAt(395.0f, 160.0f, 440.0f);
	EXPECT_TRUE(MatchesReference(DrawPolitical(), TEST_DATA_DIR "/labels_political_near.png"));
}

TEST_F(MapLabelPixels, RenamingOneProvinceRebuildsOnlyItsLabel)
{
	CMapLabels& labels = m_Map->GetLabels();
	const int province = 307;
	const int slot = labels.GetProvinceSlot(province);
	ASSERT_GE(slot, 0);
	std::vector<std::vector<SWorldLabelVertex>> before;
	for (const MapLabel& label : labels.GetProvinceLabels())
		before.push_back(label.vertices);
	Map().GetProvince(province)->SetName("Westmarch Downs", false);
	m_Map->UpdateProvinceName(province);
	const MapLabelSet& after = labels.GetProvinceLabels();
	ASSERT_EQ(after.size(), before.size());
	for (size_t i = 0; i < after.size(); ++i)
	{
		const bool same = after[i].vertices.size() == before[i].size() &&
			std::memcmp(after[i].vertices.data(), before[i].data(), before[i].size() * sizeof(SWorldLabelVertex)) == 0;
		EXPECT_EQ(same, static_cast<int>(i) != slot) << "slot " << i;
	}
}
}
