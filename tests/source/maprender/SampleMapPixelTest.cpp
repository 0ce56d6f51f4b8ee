// The sample world's map drawn on a headless device: the terrain view and the political map, seen from above the
// Meridian Sea, and a click that selects the province drawn under it.
#include "SampleMapScreen.h"

#include "LogRecorder.h"
#include "MapPictures.h"
#include "PixelImage.h"
#include "graphics/EffectManager.h"
#include "application/IdlerMap.h"
#include "country/Country.h"
#include "graphics/Color.h"
#include "graphics/Camera.h"
#include "graphics/ShaderEffect.h"
#include "map/MapSelection.h"
#include "map/Province.h"
#include "map/SeasonSettings.h"
#include "map/Terrain.h"
#include "map/TreePlacement.h"
#include "map/TooltipSource.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "maprender/ProvinceColours.h"
#include "maprender/ZelMap.h"
#include "rules/Settings.h"
#include "rules/MapRenderingOptions.h"

#include <set>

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
		Map().ReadSeasons();
		Map().GetSeasonSettings().Update(CGameState::GetInstance()->GetDate());
		CTreePlacement::StampForests(Map());
		ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/core.gfx"));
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
	void LookAt(float x, float height, float z) { SettleCameraOver(m_Camera, x, height, z); }

	CPixelImage DrawMap(int mode) { return DrawMapPicture(*m_Map, Device(), Map().GetSeasonSettings(), mode); }

	std::unique_ptr<CGraphicalMap> m_Map;
	CMapCamera m_Camera;
};
}

// The map's four effect files compile on the device, each with the techniques the renderer and post effects use.
TEST_F(SampleMapPixels, TheMapEffectsCompile)
{
	const struct
	{
		const char* file;
		std::vector<const char*> techniques;
	} effects[] = {
		{"gfx/FX/zelmap.fx", {"Terrain", "TerrainNoVertexTexture", "Border", "Water", "Sky"}},
		{"gfx/FX/tree.fx", {"Tree"}},
		{"gfx/FX/river.fx", {"River"}},
		{"gfx/FX/posteffect.fx", {"Downsample", "BloomAcross", "BloomDown", "RestoreScene", "RestoreSceneBloom", "RestoreSceneKeepHue",
								   "RestoreSceneBloomKeepHue"}},
	};
	for (const auto& effect : effects)
	{
		CLogRecorderGuard log;
		CEffectManager& manager = m_Graphics->GetEffectManager();
		const std::string key = std::string("compile:") + effect.file;
		CShaderEffect* loaded = manager.GetEffect(manager.LoadEffect(effect.file, key, &Device()));
		ASSERT_NE(loaded, nullptr) << effect.file << (log->m_Lines.empty() ? std::string() : ": " + log->m_Lines[0].m_Text);
		for (const char* technique : effect.techniques)
			EXPECT_NE(loaded->GetTechniqueByName(technique), 0u) << effect.file << " " << technique;
	}
}

// The restore's shorter way for tweaks that turn no hue gives the picture of the full one, here reached with a
// turn of a whole circle, which turns nothing: for saturation and value scaled down and up, over the terrain and the
// political map's colours.
TEST_F(SampleMapPixels, TheRestoreKeepingTheHueDrawsWhatTheFullOneDraws)
{
	LookAt(512.0f, 900.0f, 300.0f);
	const auto draw = [&](int mode, float hue, float saturation, float value) {
		EXPECT_TRUE(m_Map->SetProvinceColorMode(mode));
		m_Map->SetHSVTweak(hue, saturation, value);
		return DrawMapFrame(*m_Map, Device(), mode, true);
	};
	const struct
	{
		int mode;
		float saturation;
		float value;
	} cases[] = {{MAP_MODE_TERRAIN, 0.8f, 1.0f}, {MAP_MODE_TERRAIN, 1.4f, 1.1f}, {MAP_MODE_POLITICAL, 0.5f, 0.9f}, {MAP_MODE_POLITICAL, 2.5f, 1.0f}};
	for (const auto& c : cases)
	{
		const CPixelImage shorter = draw(c.mode, 0.0f, c.saturation, c.value);
		const CPixelImage full = draw(c.mode, 1.0f, c.saturation, c.value);
		EXPECT_EQ(shorter.CountDifferences(full, 2), 0) << c.mode << " " << c.saturation << " " << c.value;
	}
}

// The sample world's rivers rise at sources and branch from each other, and its forests stand as trees of the
// three kinds, each with a mesh of two levels of detail.
TEST_F(SampleMapPixels, TheSampleWorldHasRiversBranchesAndTrees)
{
	const CZelMap& renderer = m_Map->GetRenderer();
	int sources = 0;
	int branches = 0;
	for (const CZelMapRiverRun& run : renderer.GetRiverRuns())
		(run.group == 0 ? sources : branches) += 1;
	EXPECT_GT(sources, 5);
	EXPECT_GT(branches, 0);
	std::set<int> types;
	for (const CZelMapTreeGroup& group : renderer.GetTreeGroups())
		types.insert(group.type);
	EXPECT_EQ(types, (std::set<int>{0, 1, 2}));
	EXPECT_GT(renderer.GetBorderSegments().size(), 500u);
}

// The forest and woods under the trees are stamped at start-up with or without a window: building the map's
// graphics changes no province's terrain shares, so a machine without a window fights on the same terrain.
TEST_F(SampleMapPixels, TheGraphicsLeaveTheStampedTerrainAsItIs)
{
	const auto allShares = [this] {
		std::vector<std::vector<CProvince::STerrainShare>> shares;
		for (int id = 1; id < Map().GetNumProvinces(); ++id)
		{
			shares.emplace_back();
			Map().GetProvince(id)->GetTerrainShares(shares.back(), true);
		}
		return shares;
	};
	const auto headless = allShares();
	const int woods = Map().FindTerrain("woods")->GetIndex();
	int wooded = 0;
	for (const auto& province : headless)
		for (const CProvince::STerrainShare& share : province)
			wooded += share.terrain == woods ? 1 : 0;
	EXPECT_GT(wooded, 10) << "the woods kinds of trees stamp woods";
	CGraphicalMap windowed(*m_Graphics, Map());
	ASSERT_TRUE(windowed.Load(nullptr)) << windowed.GetError();
	EXPECT_EQ(allShares(), headless);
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

// Close over a river with its branch among forest: the strips of the rivers, the trees and the province borders.
TEST_F(SampleMapPixels, NearViewShowsRiversTreesAndBorders)
{
	LookAt(395.0f, 90.0f, 440.0f);
	EXPECT_TRUE(MatchesReference(DrawMap(MAP_MODE_TERRAIN), TEST_DATA_DIR "/sample_river_near.png"));
}

// The same place on the political map: the province borders and the river over the owner's colour, no trees.
TEST_F(SampleMapPixels, NearPoliticalMapShowsTheBordersWithoutTrees)
{
	LookAt(395.0f, 90.0f, 440.0f);
	EXPECT_TRUE(MatchesReference(DrawMap(MAP_MODE_POLITICAL), TEST_DATA_DIR "/sample_political_near.png"));
}

TEST_F(SampleMapPixels, PoliticalMapColoursTheCountries)
{
	LookAt(512.0f, 900.0f, 300.0f);
	EXPECT_TRUE(MatchesReference(DrawMap(MAP_MODE_POLITICAL), TEST_DATA_DIR "/sample_political.png"));
}

// The interface drawn over a frame leaves the device as the map needs it: the next frame, drawn the same, shows the
// land over the water as the first did.
TEST_F(SampleMapPixels, AFrameAfterTheInterfaceLooksAsTheFirst)
{
	LookAt(512.0f, 900.0f, 300.0f);
	const CPixelImage first = DrawMap(MAP_MODE_POLITICAL);
	m_Graphics->RenderInterface(true);
	m_Graphics->RenderTopLayer(true);
	const CPixelImage second = DrawMap(MAP_MODE_POLITICAL);
	int differing = 0;
	for (int y = 0; y < SCREEN_SIZE; ++y)
		for (int x = 0; x < SCREEN_SIZE; ++x)
			differing += first.GetPixel(x, y) != second.GetPixel(x, y) ? 1 : 0;
	EXPECT_EQ(differing, 0);
}

// A still view takes its ground (the trees and the terrain) from the frame before: its first frame draws the ground
// straight into the frame, the second into the copy it takes it from, and the third draws no ground; all three look
// exactly alike, the interface drawn between them. A moved camera draws the ground straight again.
TEST_F(SampleMapPixels, AStillViewTakesItsGroundFromTheFrameBefore)
{
	LookAt(395.0f, 90.0f, 440.0f);
	const auto drawStill = [this] {
		m_Graphics->RenderInterface(true);
		m_Graphics->RenderTopLayer(true);
		return DrawMapFrame(*m_Map, Device(), MAP_MODE_TERRAIN, false);
	};
	const CPixelImage first = DrawMap(MAP_MODE_TERRAIN);
	const int draws = m_Map->GetRenderer().GetGroundDraws();
	const CPixelImage second = drawStill();
	EXPECT_EQ(m_Map->GetRenderer().GetGroundDraws(), draws + 1) << "the second frame of a view draws its copy";
	const CPixelImage third = drawStill();
	EXPECT_EQ(m_Map->GetRenderer().GetGroundDraws(), draws + 1) << "the ground of a still view is not drawn again";
	EXPECT_EQ(first.CountDifferences(second, 0), 0);
	EXPECT_EQ(first.CountDifferences(third, 0), 0);
	EXPECT_TRUE(MatchesReference(third, TEST_DATA_DIR "/sample_river_near.png"));
	LookAt(400.0f, 90.0f, 440.0f);
	drawStill();
	EXPECT_EQ(m_Map->GetRenderer().GetGroundDraws(), draws + 1) << "a moved camera draws the ground straight into the frame";
	drawStill();
	EXPECT_EQ(m_Map->GetRenderer().GetGroundDraws(), draws + 2) << "a camera come to rest draws the copy";
}

// Without the post effects the map is drawn into the frame itself: a frame just cleared by the graphics takes a
// still view's ground from the frame before too, and shows what the ground drawn into it shows, the map's edge
// included.
TEST_F(SampleMapPixels, AClearedFrameWithoutPostEffectsTakesItsGroundFromTheFrameBefore)
{
	CMapRenderingOptions& options = CSettings::GetInstance()->GetMapRenderingOptions();
	const bool postEffects = options.GetDraw(DRAW_POSTFX);
	options.SetDraw(DRAW_POSTFX, false);
	LookAt(512.0f, 900.0f, 300.0f);
	const auto drawFrame = [this](bool cleared) {
		Device().BeginScene();
		m_Graphics->Clear();
		if (cleared)
			m_Map->MarkFrameCleared();
		bool seasonChanged = false;
		bool fog = false;
		EXPECT_TRUE(m_Map->Update(seasonChanged, fog));
		m_Map->Draw(MAP_MODE_TERRAIN, 0.0f, 0.0f);
		m_Map->DrawSkyAndPostEffects();
		Device().EndScene();
		return ReadBackTarget(Device());
	};
	const CPixelImage drawn = drawFrame(false);
	const int draws = m_Map->GetRenderer().GetGroundDraws();
	const CPixelImage first = drawFrame(true);
	EXPECT_EQ(m_Map->GetRenderer().GetGroundDraws(), draws) << "a view seen for the first time is drawn straight";
	const CPixelImage second = drawFrame(true);
	EXPECT_EQ(m_Map->GetRenderer().GetGroundDraws(), draws + 1);
	const CPixelImage third = drawFrame(true);
	EXPECT_EQ(m_Map->GetRenderer().GetGroundDraws(), draws + 1) << "the ground of a still view is not drawn again";
	EXPECT_EQ(drawn.CountDifferences(first, 0), 0);
	EXPECT_EQ(drawn.CountDifferences(second, 0), 0);
	EXPECT_EQ(drawn.CountDifferences(third, 0), 0);
	options.SetDraw(DRAW_POSTFX, postEffects);
}

// A click on the political map selects, as a map object of kind 2, the province whose owner's colour is drawn there.
TEST_F(SampleMapPixels, AClickSelectsTheProvinceDrawnUnderIt)
{
	CMapSelection selection;
	CIdlerMap idler(std::move(m_Map), SCREEN_SIZE, SCREEN_SIZE, selection);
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
