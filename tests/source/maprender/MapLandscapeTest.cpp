// The map's landscape on the recording device: the kinds and colours of the visible borders, the passes a frame
// runs in the terrain view and the coloured modes, the tree groups, a circular river, and the post-effect chain
// with the season's colours.
#include "MapScreenFixture.h"

#include "../rules/RulesTestSupport.h"
#include "LogRecorder.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "graphics/Camera.h"
#include "graphics/EffectManager.h"
#include "graphics/RenderDevice.h"
#include "graphics/ResourceRef.h"
#include "graphics/Surface.h"
#include "graphics/ShaderEffect.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "map/SeasonSettings.h"
#include "maprender/MapLabel.h"
#include "maprender/MapPostEffects.h"
#include "maprender/ProvinceColours.h"
#include "maprender/RiverTracer.h"
#include "maprender/ZelMap.h"
#include "rules/MapRenderingOptions.h"
#include "rules/Settings.h"
#include "core/Date.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace
{
// Sets a drawing option for one test and puts it back afterwards.
class CDrawOption
{
public:
	CDrawOption(EMapDrawSwitch which, bool on)
		: m_Which(which)
		, m_Previous(Options().GetDraw(which))
	{
		Options().SetDraw(which, on);
	}
	~CDrawOption() { Options().SetDraw(m_Which, m_Previous); }
	CDrawOption(const CDrawOption&) = delete;
	CDrawOption& operator=(const CDrawOption&) = delete;

private:
	static CMapRenderingOptions& Options() { return CSettings::GetInstance()->GetMapRenderingOptions(); }
	EMapDrawSwitch m_Which;
	bool m_Previous;
};

class MapLandscapeTest : public CMapScreenFixture
{
protected:
	// A change between two frames, and whether the copy it keys is drawn again after it.
	struct SDrawStep
	{
		const char* change;
		std::function<void()> apply;
		bool drawn;
	};

	void SetUp() override
	{
		CMapScreenFixture::SetUp();
		UseRecordingDevice();
	}

	void TearDown() override
	{
		CountryDatabase::DestroyInstance();
		CMapScreenFixture::TearDown();
	}

	// Land a, b (FRA) and c (GBR) along the top, the sea d below them holding the island e (GBR).
	CMap& LoadCoast()
	{
		Rows rows(64, std::string(64, 'd'));
		for (int z = 0; z < 32; ++z)
			rows[static_cast<std::size_t>(z)] = std::string(16, 'a') + std::string(16, 'b') + std::string(16, 'c') + std::string(16, 'd');
		for (int z = 44; z < 52; ++z)
			rows[static_cast<std::size_t>(z)].replace(40, 8, "eeeeeeee");
		CMap& map = LoadMap(rows, Rows(), "sea_starts = { 4 }\n");
		CountryDatabase::GetInstance()->Load(*ReaderOver("FRA = { }\nGBR = { }\nREB = { }\n", "countries.txt"));
		CountryDatabase::GetInstance()->ReadCountryColors(*ReaderOver(
			"FRA = { color1 = { 40 70 170 } color2 = { 220 200 60 } color3 = { 255 255 255 } }\n"
			"GBR = { color1 = { 190 40 50 } color2 = { 240 240 240 } color3 = { 255 255 255 } }\n",
			"country_colors.txt"));
		const CDate date = CDate::FromString("1805.1.1");
		for (const auto& [id, tag] : {std::pair{1, "FRA"}, {2, "FRA"}, {3, "GBR"}, {5, "GBR"}})
			map.GetProvince(id)->SetOwner(CountryDatabase::GetInstance()->FindTag(tag), date, false, false, false);
		return map;
	}

	// Looking down on the point from the height, the eye a little south of it.
	const CCamera& CameraOver(float x, float z, float height = 120.0f)
	{
		m_Camera.SetEye(SVector3{x, height, z - 40.0f});
		m_Camera.SetLookAt(SVector3{x, 0.0f, z});
		m_Camera.SetUp(SVector3{0.0f, 1.0f, 0.0f});
		m_Camera.UpdateViewProjection();
		m_Camera.UpdateFrustum();
		return m_Camera;
	}

	// The pairs of the kind's visible borders, as "a-b".
	static std::vector<std::string> Pairs(const CZelMap& renderer, int kind)
	{
		std::vector<std::string> pairs;
		for (const SVisibleBorder& border : renderer.GetVisibleBorders(kind))
		{
			const CZelMapBorderSegment& segment = renderer.GetBorderSegments()[static_cast<std::size_t>(border.segment)];
			const std::string pair = std::to_string(segment.provinceA) + "-" + std::to_string(segment.provinceB);
			if (pairs.empty() || pairs.back() != pair)
				pairs.push_back(pair);
		}
		return pairs;
	}

	std::string TechniqueOf(const char* key)
	{
		CShaderEffect* effect = m_Graphics->GetEffectManager().GetEffectByKey(key);
		const std::string* name = effect != nullptr ? effect->GetTechniqueName(effect->GetCurrentTechnique()) : nullptr;
		return name != nullptr ? *name : std::string();
	}

	CCamera m_Camera{false, 0.785f, 1.0f, 5.0f, 4000.0f};
};
}

// A pair of one owner is a province border, of two owners a country border in both owners' colours; a coast is
// drawn only while one of its provinces is selected, as kind 0; an island of another owner is a country border
// whose sea side is transparent; nothing farther than 1200 from the eye.
TEST_F(MapLandscapeTest, BordersTakeTheirKindsFromLandOwnersAndSelection)
{
	CMap& map = LoadCoast();
	CZelMap renderer(*m_Graphics, map);
	ASSERT_TRUE(renderer.Load()) << renderer.GetError();
	const CCamera& camera = CameraOver(32.0f, 32.0f);
	renderer.CollectVisibleBorders(camera);
	EXPECT_EQ(Pairs(renderer, 1), (std::vector<std::string>{"1-2"}));
	EXPECT_EQ(Pairs(renderer, 4), (std::vector<std::string>{"2-3", "4-5"}));
	EXPECT_TRUE(Pairs(renderer, 0).empty()) << "no coast without a selection";
	ASSERT_EQ(renderer.GetBorderColours().size(), renderer.GetVisibleBorders(4).size());
	const std::array<float, 24>& island = renderer.GetBorderColours().back();
	for (int k = 0; k < 12; ++k)
		EXPECT_EQ(island[static_cast<std::size_t>(k)], 0.0f) << "the sea side is transparent: " << k;
	EXPECT_NEAR(island[12], 190.0f / 255.0f, 0.01f) << "the island side has its owner's first colour";
	EXPECT_NEAR(island[15], 1.0f, 0.01f);
	const std::array<float, 24>& country = renderer.GetBorderColours().front();
	EXPECT_NEAR(country[0], 40.0f / 255.0f, 0.01f) << "side A: FRA";
	EXPECT_NEAR(country[12], 190.0f / 255.0f, 0.01f) << "side B: GBR";

	renderer.SetSelectedProvince(3);
	renderer.CollectVisibleBorders(camera);
	EXPECT_EQ(Pairs(renderer, 0), (std::vector<std::string>{"3-4"}));
	for (const SVisibleBorder& border : renderer.GetVisibleBorders(4))
		EXPECT_EQ(border.selected, renderer.GetBorderSegments()[static_cast<std::size_t>(border.segment)].provinceA == 2);

	renderer.CollectVisibleBorders(CameraOver(32.0f, 1300.0f, 60.0f));
	for (int kind = 0; kind < CZelMap::BORDER_KINDS; ++kind)
		EXPECT_TRUE(renderer.GetVisibleBorders(kind).empty()) << "kind " << kind << " beyond 1200";
}

// Every visible border of a kind comes in one call, whatever the owners on either side: the coast, the province
// border and both country borders of two owner pairs take three calls holding all their triangles.
TEST_F(MapLandscapeTest, TheVisibleBordersOfAKindTakeOneCall)
{
	CMap& map = LoadCoast();
	CZelMap renderer(*m_Graphics, map);
	ASSERT_TRUE(renderer.Load()) << renderer.GetError();
	const CCamera& camera = CameraOver(32.0f, 32.0f);
	renderer.SetSelectedProvince(3);
	ASSERT_TRUE(renderer.Update(camera, true));
	Recording().GetCalls().Clear();
	renderer.Draw(camera, MAP_MODE_POLITICAL, 0.0f, 0.0f, 1.0f);
	std::vector<int> expected;
	for (int kind : {1, 4, 0})
	{
		int triangles = 0;
		for (const SVisibleBorder& border : renderer.GetVisibleBorders(kind))
			triangles += renderer.GetBorderSegments()[static_cast<std::size_t>(border.segment)].triangleCount;
		ASSERT_GT(triangles, 0) << "kind " << kind;
		expected.push_back(triangles);
	}
	ASSERT_EQ(renderer.GetVisibleBorders(4).size(), 2u);
	std::vector<int> drawn;
	bool borderStream = false;
	for (const std::string& call : Recording().GetCalls().GetCalls())
	{
		if (call.rfind("SetStreamSource 0 ", 0) == 0)
			borderStream = call.size() > 3 && call.compare(call.size() - 3, 3, " 20") == 0;
		if (borderStream && call.rfind("DrawIndexedPrimitive", 0) == 0)
			drawn.push_back(std::stoi(call.substr(call.rfind(' ') + 1)));
	}
	EXPECT_EQ(drawn, expected);
}

// The frame ends with the coast pass after the water while borders are drawn; without them no border pass runs,
// though the visible borders are still collected. Trees are drawn in the terrain view only.
TEST_F(MapLandscapeTest, AFrameRunsItsPassesByTheOptionsAndTheMode)
{
	CMap& map = LoadCoast();
	CZelMap renderer(*m_Graphics, map);
	ASSERT_TRUE(renderer.Load()) << renderer.GetError();
	const CCamera& camera = CameraOver(32.0f, 32.0f);
	ASSERT_TRUE(renderer.Update(camera, true));
	renderer.Draw(camera, MAP_MODE_TERRAIN, 0.0f, 0.0f, 1.0f);
	EXPECT_EQ(TechniqueOf("TerrainShader"), "Border");
	{
		const CDrawOption noBorders(DRAW_BORDERS, false);
		renderer.Draw(camera, MAP_MODE_TERRAIN, 0.0f, 0.0f, 1.0f);
		EXPECT_EQ(TechniqueOf("TerrainShader"), "Water");
		EXPECT_FALSE(renderer.GetVisibleBorders(4).empty());
	}
	const std::string treeStream = "SetStreamSourceFreq 2 0x80000001";
	Recording().GetCalls().Clear();
	renderer.Draw(camera, MAP_MODE_POLITICAL, 0.0f, 0.0f, 1.0f);
	EXPECT_EQ(Recording().GetCalls().Count(treeStream), 0) << "no trees in a coloured mode";
}

// While the map has a target of its own, the ground of a still view is copied from the frame before, colour and
// depth; whatever the trees or the terrain read draws it again: the view, the fog, the season, the drawing switches,
// the mode's pass, and in the coloured modes the province and secondary colours. A season refreshed where no
// province's season or fog changed keeps the copy. A view seen for the first time is drawn straight into the frame,
// uncopied, as a moving camera sees every frame; its second frame draws the copy. The water, switched on, colours
// the ground under it for the snapshot.
TEST_F(MapLandscapeTest, AStillViewCopiesItsGroundUntilWhatItShowsChanges)
{
	CMap& map = LoadCoast();
	CZelMap renderer(*m_Graphics, map);
	ASSERT_TRUE(renderer.Load()) << renderer.GetError();
	const CDrawOption trees(DRAW_TREES, true);
	const CDrawOption terrain(DRAW_TERRAIN, true);
	const CDrawOption water(DRAW_WATER, false);
	ASSERT_TRUE(renderer.Update(CameraOver(32.0f, 32.0f), true));
	renderer.SetGroundReuse(true, 0xFF000000);
	int mode = MAP_MODE_TERRAIN;
	float fog = 0.0f;
	const SDrawStep steps[] = {
		{"the first frame", [] {}, true},
		{"nothing", [] {}, false},
		{"the province colours in the terrain view", [&] { renderer.SetProvinceColorMode(MAP_MODE_POLITICAL); }, false},
		{"the fog's opacity", [&] { fog = 0.5f; }, true},
		{"the season refreshed unchanged", [&] { ASSERT_TRUE(renderer.Update(m_Camera, true)); }, false},
		{"a province fogged", [&] {
			map.GetTemplate(2)->SetFog(true);
			ASSERT_TRUE(renderer.Update(m_Camera, true));
		}, true},
		{"a frame's update without a new season", [&] { ASSERT_TRUE(renderer.Update(m_Camera, false)); }, false},
		{"the trees switched off", [&] { CSettings::GetInstance()->GetMapRenderingOptions().SetDraw(DRAW_TREES, false); }, true},
		{"the trees switched on", [&] { CSettings::GetInstance()->GetMapRenderingOptions().SetDraw(DRAW_TREES, true); }, true},
		{"the political map", [&] { mode = MAP_MODE_POLITICAL; }, true},
		{"nothing in the political map", [] {}, false},
		{"the province colours in the political map", [&] { renderer.SetProvinceColorMode(MAP_MODE_POLITICAL); }, true},
		{"the secondary colours in the political map", [&] { renderer.SetSecondaryColorMode(0); }, true},
		{"the camera", [&] { CameraOver(33.0f, 32.0f); }, true},
		{"the shaders read again", [&] { renderer.ReloadShaders(); }, true},
		{"the water switched on", [&] {
			CSettings::GetInstance()->GetMapRenderingOptions().SetDraw(DRAW_WATER, true);
			ASSERT_TRUE(renderer.Update(m_Camera, false));
		}, true},
	};
	int draws = 0;
	const auto drawFrame = [&](const char* change, const char* frame, bool copied) {
		Recording().GetCalls().Clear();
		const int snapshots = renderer.GetSnapshotDraws();
		renderer.Draw(m_Camera, mode, 0.0f, fog, 1.0f);
		EXPECT_EQ(renderer.GetGroundDraws(), draws) << change << frame;
		// A new snapshot is copied from the frame's ground.
		EXPECT_EQ(Recording().GetCalls().Count("StretchRect "), (copied ? 2 : 0) + renderer.GetSnapshotDraws() - snapshots)
			<< change << frame << (copied ? ": the colour and the depth copied" : ": drawn straight into the frame");
	};
	for (const auto& step : steps)
	{
		step.apply();
		if (step.drawn)
		{
			drawFrame(step.change, ", the first frame", false);
			++draws;
		}
		drawFrame(step.change, step.drawn ? ", the second frame" : "", true);
	}
	renderer.SetGroundReuse(false, 0xFF000000);
	Recording().GetCalls().Clear();
	renderer.Draw(m_Camera, mode, 0.0f, fog, 1.0f);
	EXPECT_EQ(renderer.GetGroundDraws(), draws) << "without a target of its own the ground is drawn into the frame";
	EXPECT_EQ(Recording().GetCalls().Count("StretchRect "), 0);
	renderer.SetGroundReuse(true, 0xFF000000);
	renderer.Draw(m_Camera, mode, 0.0f, fog, 1.0f);
	EXPECT_EQ(renderer.GetGroundDraws(), draws + 1) << "the frame drawn without the copy left it behind";
}

// The terrain under the water is drawn into its snapshot once for a view, and again when what it shows changes: the
// view, or the map's textures read again (a texture read again may take the address of the one it replaced).
TEST_F(MapLandscapeTest, TheUnderwaterSnapshotFollowsTheViewAndTheMapsTextures)
{
	CMap& map = LoadCoast();
	CZelMap renderer(*m_Graphics, map);
	ASSERT_TRUE(renderer.Load()) << renderer.GetError();
	CameraOver(32.0f, 32.0f);
	const SDrawStep steps[] = {
		{"the first frame", [] {}, true},
		{"nothing", [] {}, false},
		{"the shaders read again", [&] { renderer.ReloadShaders(); }, true},
		{"nothing after the reload", [] {}, false},
		{"the season, which it does not show", [&] { ASSERT_TRUE(renderer.Update(m_Camera, true)); }, false},
		{"the camera", [&] { CameraOver(33.0f, 32.0f); }, true},
	};
	int draws = 0;
	for (const auto& step : steps)
	{
		step.apply();
		ASSERT_TRUE(renderer.Update(m_Camera, false));
		renderer.Draw(m_Camera, MAP_MODE_TERRAIN, 0.0f, 0.0f, 1.0f);
		draws += step.drawn ? 1 : 0;
		EXPECT_EQ(renderer.GetSnapshotDraws(), draws) << step.change;
	}
}

// The snapshot of the ground under the water is the frame's own ground, copied once the ground is drawn: the ground's
// passes colour what lies under the water as the snapshot's pass does, and the trees leave it to them.
TEST_F(MapLandscapeTest, TheUnderwaterSnapshotIsCopiedFromTheFramesGround)
{
	CMap& map = LoadCoast();
	CZelMap renderer(*m_Graphics, map);
	ASSERT_TRUE(renderer.Load()) << renderer.GetError();
	const CDrawOption trees(DRAW_TREES, true);
	const CCamera& camera = CameraOver(32.0f, 32.0f);
	ASSERT_TRUE(renderer.Update(camera, false));
	Recording().GetCalls().Clear();
	renderer.Draw(camera, MAP_MODE_TERRAIN, 0.0f, 0.0f, 1.0f);
	EXPECT_EQ(renderer.GetSnapshotDraws(), 1);
	EXPECT_EQ(renderer.GetSnapshotBlocks(), 0) << "no pass of its own";
	EXPECT_EQ(Recording().GetCalls().Count("StretchRect "), 1);
	for (const char* key : {"TerrainShader", "TreeShader"})
	{
		CShaderEffect* effect = m_Graphics->GetEffectManager().GetEffectByKey(key);
		ASSERT_NE(effect, nullptr) << key;
		float shown = 0.0f;
		ASSERT_FALSE(Failed(effect->GetFloatArray(effect->GetParameterByName(0, "vUnderwaterShown"), &shown, 1))) << key;
		EXPECT_EQ(shown, 1.0f) << key;
	}
	// Without the terrain the frame holds no ground to copy, and the snapshot draws its own pass.
	const CDrawOption noTerrain(DRAW_TERRAIN, false);
	CameraOver(33.0f, 32.0f);
	ASSERT_TRUE(renderer.Update(m_Camera, false));
	renderer.Draw(m_Camera, MAP_MODE_TERRAIN, 0.0f, 0.0f, 1.0f);
	EXPECT_EQ(renderer.GetSnapshotDraws(), 2);
	EXPECT_GT(renderer.GetSnapshotBlocks(), 0);
}

// The snapshot of the ground under the water, drawn by its own pass, leaves out the blocks that lie wholly above it,
// where the heights come from the map; drawn from the height texture, every block in view is drawn.
TEST_F(MapLandscapeTest, TheUnderwaterSnapshotLeavesOutTheBlocksAboveTheWater)
{
	Rows heights(128, std::string(192, '6'));
	for (std::string& row : heights)
		row.replace(0, 8, "44444444");
	CMap& map = LoadMap(Cells(192, 128), Rows(), "", heights);
	for (const bool hires : {false, true})
	{
		const CDrawOption highResolution(DRAW_HIRES_TERRAIN, hires);
		// With no terrain in the frame to copy it from.
		const CDrawOption noTerrain(DRAW_TERRAIN, false);
		CZelMap renderer(*m_Graphics, map);
		ASSERT_TRUE(renderer.Load()) << renderer.GetError();
		CameraOver(96.0f, 64.0f, 400.0f);
		ASSERT_TRUE(renderer.Update(m_Camera, false));
		renderer.Draw(m_Camera, MAP_MODE_TERRAIN, 0.0f, 0.0f, 1.0f);
		ASSERT_EQ(renderer.GetSnapshotDraws(), 1);
		int drawn = 0;
		int wet = 0;
		const std::vector<std::int8_t>& steps = renderer.GetBlockSteps();
		for (std::size_t at = 0; at < steps.size(); ++at)
		{
			drawn += steps[at] >= 0 ? 1 : 0;
			wet += steps[at] >= 0 && at % static_cast<std::size_t>(renderer.GetBlockColumns()) == 0 ? 1 : 0;
		}
		ASSERT_GT(wet, 0);
		ASSERT_LT(wet, drawn) << "the view holds blocks above the water";
		EXPECT_EQ(renderer.GetSnapshotBlocks(), hires ? drawn : wet) << (hires ? "from the height texture" : "from the map");
	}
}

// The sky is drawn only where it can show: not while the ground fills the screen, but when the view reaches the
// map's edge or the horizon, or when the terrain is not drawn.
TEST_F(MapLandscapeTest, TheSkyIsSkippedWhileTheGroundFillsTheScreen)
{
	CMap& map = LoadMap(Cells(384));
	CZelMap renderer(*m_Graphics, map);
	ASSERT_TRUE(renderer.Load()) << renderer.GetError();
	const CDrawOption sky(DRAW_SKY, true);
	const struct
	{
		const char* view;
		SVector3 eye;
		SVector3 lookAt;
		bool terrain;
		bool sky;
	} cases[] = {
		{"down over the middle", {192.0f, 60.0f, 152.0f}, {192.0f, 0.0f, 192.0f}, true, false},
		{"down over the middle without terrain", {192.0f, 60.0f, 152.0f}, {192.0f, 0.0f, 192.0f}, false, true},
		{"down over the edge", {10.0f, 60.0f, 152.0f}, {10.0f, 0.0f, 192.0f}, true, true},
		{"towards the horizon", {192.0f, 60.0f, 152.0f}, {192.0f, 50.0f, 400.0f}, true, true},
		{"high above the whole map", {192.0f, 3000.0f, 150.0f}, {192.0f, 0.0f, 192.0f}, true, true},
	};
	for (const auto& c : cases)
	{
		const CDrawOption terrain(DRAW_TERRAIN, c.terrain);
		m_Camera.SetEye(c.eye);
		m_Camera.SetLookAt(c.lookAt);
		m_Camera.SetUp(SVector3{0.0f, 1.0f, 0.0f});
		m_Camera.UpdateViewProjection();
		m_Camera.UpdateFrustum();
		EXPECT_EQ(renderer.IsScreenCoveredByTerrain(m_Camera), !c.sky) << c.view;
		Recording().GetCalls().Clear();
		renderer.DrawSky(m_Camera);
		EXPECT_EQ(Recording().GetCalls().Count("DrawPrimitiveUP "), c.sky ? 1 : 0) << c.view;
	}
}

// Labels seen one after another with one fade are drawn in one call from their glyphs in order; a lone label is
// drawn from its own buffer.
TEST_F(MapLandscapeTest, MapLabelsAreDrawnInRuns)
{
	LoadMap(Cells(64));
	// Any effect draws them here: the labels have no font, so no page is bound.
	const CMapPostEffects post(*m_Graphics);
	CShaderEffect* effect = m_Graphics->GetEffectManager().GetEffectByKey("postfx");
	ASSERT_NE(effect, nullptr);
	const auto labelAt = [this](float x, float z) {
		MapLabel label;
		for (const float corner : {0.0f, 1.0f, 2.0f, 1.0f, 3.0f, 2.0f})
			label.vertices.push_back(SWorldLabelVertex{x + (corner == 1.0f || corner == 3.0f ? 4.0f : 0.0f), 1.0f,
				z + (corner >= 2.0f ? 2.0f : 0.0f), 0.0f, 0.0f});
		label.minimum[0] = x;
		label.minimum[1] = 1.0f;
		label.minimum[2] = z;
		label.maximum[0] = x + 4.0f;
		label.maximum[1] = 1.0f;
		label.maximum[2] = z + 2.0f;
		label.geometry = std::make_unique<CPrimitivesContainer>();
		label.geometry->CreateVertices(m_Graphics->GetDevice(), 6, sizeof(SWorldLabelVertex), FVF_XYZ | FVF_TEX1, false, true);
		return label;
	};
	const CCamera& camera = CameraOver(32.0f, 32.0f);
	const struct
	{
		std::vector<std::array<float, 2>> places;
		int runs;
		int lone;
	} cases[] = {{{{30.0f, 30.0f}, {34.0f, 30.0f}}, 1, 0}, {{{30.0f, 30.0f}}, 0, 1},
		{{{30.0f, 30.0f}, {3000.0f, 30.0f}, {34.0f, 30.0f}}, 1, 0}, {{{3000.0f, 30.0f}}, 0, 0}};
	for (const auto& c : cases)
	{
		MapLabelSet labels;
		for (const auto& place : c.places)
			labels.push_back(labelAt(place[0], place[1]));
		Recording().GetCalls().Clear();
		DrawMapLabels(*m_Graphics, *effect, camera, labels, 0.0f, 1.0f);
		EXPECT_EQ(Recording().GetCalls().Count("DrawPrimitiveUP "), c.runs) << c.places.size();
		EXPECT_EQ(Recording().GetCalls().Count("DrawPrimitiveUP TRIANGLELIST 4 "), c.runs) << "two labels of two triangles";
		EXPECT_EQ(Recording().GetCalls().Count("DrawPrimitive "), c.lone) << c.places.size();
	}
}

// Tree groups are one type in one cell, in ascending order of type x 256 + cell.
TEST_F(MapLandscapeTest, TreeGroupsAreKeyedByTypeAndCell)
{
	Rows trees(16, std::string(16, '.'));
	trees[0] = "3......1........";
	trees[15] = "1..............2";
	CMap& map = LoadMap(Cells(64), Rows(), "tree_definition = \"trees.bmp\"\n");
	WritePicture("trees.bmp", trees, 8, [](char c) { return c == '.' ? 0 : c - '0'; });
	CZelMap renderer(*m_Graphics, map);
	ASSERT_TRUE(renderer.Load()) << renderer.GetError();
	std::vector<int> keys;
	for (const CZelMapTreeGroup& group : renderer.GetTreeGroups())
		keys.push_back(group.type * 256 + group.cell);
	EXPECT_EQ(keys, (std::vector<int>{0 * 256 + 3, 0 * 256 + 56, 1 * 256 + 63, 2 * 256 + 0}));
}

// For each type the camera's own cell is drawn first; trees farther than 300 take the second level of detail, and
// a mesh of one level serves them too.
TEST_F(MapLandscapeTest, TreesAreDrawnNearestFirstAtTheirLevels)
{
	CMap& map = LoadMap(Cells(384), Rows(), "tree_definition = \"trees.bmp\"\n");
	Rows trees(24, std::string(24, '.'));
	trees[1].replace(1, 2, "12");
	trees[22][22] = '1';
	trees[23][23] = '2';
	WritePicture("trees.bmp", trees, 8, [](char c) { return c == '.' ? 0 : c - '0'; });
	const std::filesystem::path models = std::filesystem::path(TALVORA_DATA_DIR) / "gfx/models";
	std::filesystem::create_directories(m_Program.Path() / "gfx/models");
	for (const char* file : {"mapobject_1.asset", "mapobject.tga", "soldier.asset", "soldier.tga"})
		std::filesystem::copy_file(models / file, m_Program.Path() / "gfx/models" / file);
	m_Program.WriteFile("interface/trees.gfx", "objectTypes = {\n\tzelmesh = { name = \"mapobject_1\" file = \"gfx/models/mapobject_1.asset\" }\n"
											   "\tzelmesh = { name = \"mapobject_2\" file = \"gfx/models/soldier.asset\" }\n}\n");
	ASSERT_TRUE(m_Graphics->ReadGfxFile("interface/trees.gfx"));
	CZelMap renderer(*m_Graphics, map);
	ASSERT_TRUE(renderer.Load()) << renderer.GetError();
	m_Camera.SetEye(SVector3{20.0f, 60.0f, 20.0f});
	m_Camera.SetLookAt(SVector3{200.0f, 0.0f, 200.0f});
	m_Camera.UpdateViewProjection();
	m_Camera.UpdateFrustum();
	ASSERT_TRUE(renderer.Update(m_Camera, true));
	Recording().GetCalls().Clear();
	renderer.Draw(m_Camera, MAP_MODE_TERRAIN, 0.0f, 0.0f, 1.0f);
	std::vector<std::array<int, 3>> drawn;
	for (const CZelMap::STreeDraw& draw : renderer.GetTreeDraws())
		drawn.push_back({draw.type, renderer.GetTreeGroups()[static_cast<std::size_t>(draw.group)].cell, draw.level});
	EXPECT_EQ(drawn, (std::vector<std::array<int, 3>>{{0, 0, 0}, {0, 63, 1}, {1, 0, 0}, {1, 63, 0}}));
	EXPECT_EQ(Recording().GetCalls().Count("SetStreamSourceFreq 0 0x4"), 3) << "both groups of type 1 at level 0 in one call";
}

// A river that runs into its own earlier pixels is logged at the pixel it ran into, counted from the map's bottom.
TEST(RiverTracerLog, ACircularRiverIsLoggedFromTheBottom)
{
	const std::vector<std::string> rows = {"0333", ".3.3", ".333"};
	CLogRecorderGuard log;
	CRiverTracer tracer;
	tracer.Trace(4, 3, [&](int x, int z) {
		const char c = rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
		return static_cast<std::uint8_t>(c == '.' ? 255 : c - '0');
	});
	ASSERT_EQ(log->m_Lines.size(), 1u);
	EXPECT_EQ(log->m_Lines[0].m_Text, "Circular river found at 1, 3");
	ASSERT_EQ(tracer.GetRuns().size(), 1u);
	EXPECT_EQ(tracer.GetRuns()[0].count, 9) << "the river keeps the points traced up to the loop";
}

// A river of two pixels is too small and logged from the bottom of the map; one of three pixels is drawn.
TEST(RiverTracerLog, TwoPixelsAreTooSmallThreeAreDrawn)
{
	const struct
	{
		const char* row;
		std::size_t runs;
		std::size_t lines;
	} cases[] = {{"03..", 0, 1}, {"033.", 1, 0}};
	for (const auto& c : cases)
	{
		CLogRecorderGuard log;
		CRiverTracer tracer;
		tracer.Trace(4, 1, [&](int x, int) { return static_cast<std::uint8_t>(c.row[x] == '.' ? 255 : c.row[x] - '0'); });
		EXPECT_EQ(tracer.GetRuns().size(), c.runs) << c.row;
		ASSERT_EQ(log->m_Lines.size(), c.lines) << c.row;
		if (c.lines == 1)
			EXPECT_EQ(log->m_Lines[0].m_Text, "Too small river found at 0, 1");
	}
}

// With bloom the chain draws the downsample, the bloom across and down and the restore with the bloom; without it
// only the restore, with tex1 empty; with the post effects off the frame is left alone. The restore without a turn of
// the hue takes its shorter technique.
TEST_F(MapLandscapeTest, ThePostEffectChainFollowsTheOptions)
{
	LoadMap(Cells(64));
	CMapPostEffects post(*m_Graphics);
	const CDrawOption postEffects(DRAW_POSTFX, true);
	CShaderEffect* effect = m_Graphics->GetEffectManager().GetEffectByKey("postfx");
	ASSERT_NE(effect, nullptr);
	const struct
	{
		bool bloom;
		float hue;
		int draws;
		const char* technique;
		bool bloomTexture;
	} cases[] = {{true, 0.0f, 4, "RestoreSceneBloomKeepHue", true}, {false, 0.0f, 1, "RestoreSceneKeepHue", false},
		{true, -0.02f, 4, "RestoreSceneBloom", true}, {false, 0.5f, 1, "RestoreScene", false}};
	for (const auto& c : cases)
	{
		const CDrawOption bloom(DRAW_BLOOM, c.bloom);
		post.SetHSVTweak(c.hue, 0.8f, 1.0f);
		Recording().GetCalls().Clear();
		post.Apply(256, 256);
		EXPECT_EQ(Recording().GetCalls().Count("StretchRect "), 1) << c.technique;
		EXPECT_EQ(Recording().GetCalls().Count("DrawPrimitiveUP "), c.draws) << c.technique;
		EXPECT_EQ(TechniqueOf("postfx"), c.technique);
		EXPECT_EQ(effect->GetTexture(effect->GetParameterByName(0, "tex1")) != nullptr, c.bloomTexture) << c.technique;
	}
	const CDrawOption off(DRAW_POSTFX, false);
	Recording().GetCalls().Clear();
	post.Apply(256, 256);
	EXPECT_EQ(Recording().GetCalls().Count("StretchRect "), 0);
	EXPECT_EQ(Recording().GetCalls().Count("DrawPrimitiveUP "), 0);
}

// A map drawn straight into the chain's texture is not copied out of the frame, and the chain draws back into the
// frame; with the post effects off the map is drawn into the frame itself.
TEST_F(MapLandscapeTest, TheMapDrawnIntoTheChainsTextureNeedsNoCopy)
{
	LoadMap(Cells(64));
	CMapPostEffects post(*m_Graphics);
	CRenderDevice& device = *m_Graphics->GetDevice();
	const auto target = [&device] {
		CResourceRef<CSurface> surface;
		device.GetRenderTarget(0, surface.Receive());
		return surface;
	};
	const CResourceRef<CSurface> frame = target();
	const struct
	{
		bool postEffects;
		bool bloom;
		int draws;
	} cases[] = {{true, true, 4}, {true, false, 1}, {false, true, 0}};
	for (const auto& c : cases)
	{
		const CDrawOption postEffects(DRAW_POSTFX, c.postEffects);
		const CDrawOption bloom(DRAW_BLOOM, c.bloom);
		EXPECT_EQ(post.BeginMapTarget(256, 256), c.postEffects) << c.draws;
		EXPECT_EQ(target().Get() != frame.Get(), c.postEffects) << c.draws;
		Recording().GetCalls().Clear();
		post.Apply(256, 256);
		EXPECT_EQ(Recording().GetCalls().Count("StretchRect "), 0) << c.draws;
		EXPECT_EQ(Recording().GetCalls().Count("DrawPrimitiveUP "), c.draws) << c.draws;
		EXPECT_EQ(target().Get(), frame.Get()) << c.draws;
	}
}

// The bloom's half size is taken from the first frame and kept.
TEST_F(MapLandscapeTest, TheHalfSizeIsTakenOnce)
{
	LoadMap(Cells(64));
	CMapPostEffects post(*m_Graphics);
	const CDrawOption postEffects(DRAW_POSTFX, true);
	post.Apply(1023, 767);
	EXPECT_EQ(post.GetHalfWidth(), 511);
	EXPECT_EQ(post.GetHalfHeight(), 383);
	post.Apply(800, 600);
	EXPECT_EQ(post.GetHalfWidth(), 511);
}

// The terrain view follows the season; the in-game menu lowers the saturation to 0.1 and closing it restores the
// season's; the other modes take the defines' hue, saturation and value and a neutral balance.
TEST_F(MapLandscapeTest, SeasonColoursAndTheMenu)
{
	LoadMap(Cells(64));
	std::ifstream file(std::string(TALVORA_DATA_DIR) + "/map/seasons.txt");
	std::stringstream text;
	text << file.rdbuf();
	CSeasonSettings season;
	season.Read(*ReaderOver(text.str(), "seasons.txt"));
	season.Update(CDate::FromString("1805.7.1"));
	const CSeason::Colour& hsv = season.GetColour(CSeason::HSV_CENTER);
	CMapPostEffects post(*m_Graphics);
	post.ApplySeasonColors(season, false, MAP_MODE_TERRAIN);
	EXPECT_EQ(post.GetHSVTweak(), (std::array<float, 3>{hsv[0], hsv[1], hsv[2]}));
	post.ApplySeasonColors(season, true, MAP_MODE_TERRAIN);
	EXPECT_EQ(post.GetHSVTweak()[1], CMapPostEffects::MENU_SATURATION);
	post.ApplySeasonColors(season, false, MAP_MODE_SETUP);
	EXPECT_EQ(post.GetHSVTweak()[1], hsv[1]) << "closing the menu restores the season's saturation";
	post.ApplySeasonColors(season, false, MAP_MODE_POLITICAL);
	EXPECT_EQ(post.GetHSVTweak(), (std::array<float, 3>{NGraphics::HUE, static_cast<float>(NGraphics::SATURATION), NGraphics::VALUE}));
	EXPECT_EQ(post.GetColorBalance(), (std::array<float, 3>{1.0f, 1.0f, 1.0f}));
	post.ApplySeasonColors(season, true, MAP_MODE_POLITICAL);
	EXPECT_EQ(post.GetHSVTweak()[1], CMapPostEffects::MENU_SATURATION);
}
