// The graphical map over a small map: near and far by the eye's height, the terrain's detail from afar, picking
// through the map, the static objects file, and the game-setup view drawn as the terrain view without fog.
#include "MapScreenFixture.h"

#include "BmpWriter.h"
#include "PixelImage.h"
#include "TextureFileWriter.h"
#include "core/InputEvent.h"
#include "graphics/Camera.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "maprender/MapStaticObject.h"
#include "maprender/ProvinceColours.h"
#include "maprender/ZelMap.h"

#include <cmath>
#include <numbers>

namespace
{
class GraphicalMapTest : public CMapScreenFixture
{
protected:
	void TearDown() override
	{
		m_Map.reset();
		CMapScreenFixture::TearDown();
	}

	void MakeMap(CMap& map)
	{
		m_Map = std::make_unique<CGraphicalMap>(*m_Graphics, map);
		ASSERT_TRUE(m_Map->Load(nullptr)) << m_Map->GetError();
		m_Camera.Init(SCREEN_SIZE, SCREEN_SIZE, &map);
		m_Map->SetCamera(&m_Camera);
	}

	// The camera sent to the point and settled there.
	void Settle(float x, float height, float z)
	{
		m_Camera.CenterOn(SVector3{x, height, z});
		std::vector<CInputEvent> none;
		for (int frame = 0; frame < 20; ++frame)
			m_Camera.Update(nullptr, nullptr, none, CMapCamera::MAX_FRAME_TIME);
	}

	CPixelImage Picture(int mode, float fogOpacity)
	{
		CRenderDevice& device = *m_Graphics->GetDevice();
		device.BeginScene();
		device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
		CZelMap& renderer = m_Map->GetRenderer();
		EXPECT_TRUE(renderer.Update(m_Camera.GetCamera(), true));
		renderer.Draw(m_Camera.GetCamera(), mode, 0.0f, fogOpacity, 1.0f);
		device.EndScene();
		return ReadBackTarget(device);
	}

	// The map's height and colour pictures written at a size of their own, with the same smooth rolling pattern over
	// 0..1 whatever their size.
	void WriteMapPictures(int width, int height)
	{
		const auto wave = [width, height](int x, int y, double phase) {
			const double u = (x + 0.5) / width * 2.0 * std::numbers::pi;
			const double v = (y + 0.5) / height * 2.0 * std::numbers::pi;
			return std::sin(u + phase) * std::cos(v);
		};
		std::vector<std::uint8_t> heights;
		for (int y = height - 1; y >= 0; --y)
			for (int x = 0; x < width; ++x)
				heights.insert(heights.end(), {128, static_cast<std::uint8_t>(std::lround(150.0 + 40.0 * wave(x, y, 0.0))), 128});
		CBmpWriter::Write24((m_Program.Path() / "map/world_normal_height.bmp").string(), width, height, heights);
		SPicture colours(width, height);
		for (int y = 0; y < height; ++y)
			for (int x = 0; x < width; ++x)
				colours.Set(x, y, static_cast<int>(std::lround(128.0 + 100.0 * wave(x, y, 0.0))),
					static_cast<int>(std::lround(128.0 + 100.0 * wave(x, y, 2.0))), static_cast<int>(std::lround(128.0 + 100.0 * wave(x, y, 4.0))));
		CTextureFileWriter::WriteDds((m_Program.Path() / "map/terrain/colormap.dds").string(), colours);
	}

	std::unique_ptr<CGraphicalMap> m_Map;
	CMapCamera m_Camera;
};
}

// Below a height of 500 the names of provinces fade in; at 500 the eye is already far. The map is wide enough for
// the camera to see it whole from there.
TEST_F(GraphicalMapTest, AtHeight500TheEyeIsFar)
{
	UseRecordingDevice();
	MakeMap(LoadMap(Cells(1024)));
	const struct
	{
		float height;
		float nearFade;
		float farFade;
	} cases[] = {{500.0f, 0.0f, 0.25f}, {499.0f, 0.25f, 0.0f}};
	for (const auto& c : cases)
	{
		Settle(512.0f, c.height, 512.0f);
		ASSERT_FLOAT_EQ(m_Camera.GetEye().y, c.height);
		m_Map = std::make_unique<CGraphicalMap>(*m_Graphics, *CMap::GetInstance());
		m_Map->SetCamera(&m_Camera);
		m_Map->Draw(MAP_MODE_TERRAIN, 0.25f, 0.0f);
		EXPECT_FLOAT_EQ(m_Map->GetNearFade(), c.nearFade) << c.height;
		EXPECT_FLOAT_EQ(m_Map->GetFarFade(), c.farFade) << c.height;
		EXPECT_FLOAT_EQ(m_Map->GetFogFade(), 0.25f);
	}
}

// From far above a map of 16 x 16 blocks the whole map is one group; nothing is left for the other blocks.
TEST_F(GraphicalMapTest, AFarCameraDrawsGroupsOf16By16Blocks)
{
	UseRecordingDevice();
	CMap& map = LoadMap(Cells(1024));
	CZelMap renderer(*m_Graphics, map);
	ASSERT_TRUE(renderer.Load());
	CCamera camera(false, 0.785f, 1.0f, 5.0f, 4000.0f);
	camera.SetLookAt(SVector3{512.0f, 0.0f, 513.0f});
	camera.SetEye(SVector3{512.0f, 3000.0f, 512.0f});
	camera.UpdateViewProjection();
	camera.UpdateFrustum();
	renderer.UpdateTerrainLod(camera);
	const std::vector<std::int8_t>& steps = renderer.GetBlockSteps();
	ASSERT_EQ(steps.size(), 256u);
	EXPECT_EQ(steps[0], 16);
	EXPECT_EQ(std::count(steps.begin(), steps.end(), CZelMap::STEP_COVERED), 255);

	camera.SetEye(SVector3{32.0f, 60.0f, 32.0f});
	camera.SetLookAt(SVector3{300.0f, 0.0f, 600.0f});
	camera.UpdateViewProjection();
	camera.UpdateFrustum();
	renderer.UpdateTerrainLod(camera);
	const std::vector<std::int8_t>& near = renderer.GetBlockSteps();
	EXPECT_EQ(near[0], 1) << "the block under the eye at full detail";
	EXPECT_EQ(renderer.GetBlockEdges()[0], 0) << "its neighbours are as fine";
	EXPECT_NE(std::find(near.begin(), near.end(), 2), near.end()) << "groups of 2 further away";
	// Where fine blocks meet coarser groups their edges are stitched.
	bool stitched = false;
	for (std::size_t block = 0; block < near.size(); ++block)
		stitched = stitched || (near[block] == 1 && renderer.GetBlockEdges()[block] != 0);
	EXPECT_TRUE(stitched);
}

// A click picks the province under the point as its map object; the map picks through the graphical map.
TEST_F(GraphicalMapTest, PickingFindsTheProvinceUnderThePoint)
{
	UseRecordingDevice();
	CMap& map = LoadMap(Cells(64));
	MakeMap(map);
	EXPECT_EQ(map.GetGraphicalMap(), m_Map.get());
	Settle(20.0f, 100.0f, 20.0f);
	const float middle = SCREEN_SIZE / 2.0f;
	const int id = map.GetProvinceIdAtScreen(middle, middle, true);
	ASSERT_GT(id, 0);
	CTooltipSource* picked = m_Map->PickObject(middle, middle);
	ASSERT_EQ(picked, map.GetProvince(id));
	EXPECT_EQ(picked->GetSourceType(), CTooltipSource::SOURCE_PROVINCE);
	EXPECT_EQ(m_Map->PickObject(middle, -4000.0f), nullptr) << "nothing beyond the map";
	m_Map.reset();
	EXPECT_EQ(map.GetGraphicalMap(), nullptr);
}

// The static objects file gives each object's type, place, rotation and scale; a type no gfx file has is logged.
TEST_F(GraphicalMapTest, StaticObjectsAreReadFromTheMapsFile)
{
	UseRecordingDevice();
	WriteMapFile("static.txt", "object = { type = \"lighthouse\" position = { 10 20 30 } rotation = { 0 1 0 } scale = 2 }\n");
	MakeMap(LoadMap(Cells(64), Rows(), "static = \"static.txt\"\n"));
	ASSERT_EQ(m_Map->GetStaticObjects().size(), 1u);
	const CMapStaticObject& object = *m_Map->GetStaticObjects()[0];
	EXPECT_EQ(object.GetTypeName(), "lighthouse");
	EXPECT_FLOAT_EQ(object.GetPosition().z, 30.0f);
	EXPECT_FLOAT_EQ(object.GetRotation().y, 1.0f);
	EXPECT_FLOAT_EQ(object.GetScale(), 2.0f);
	EXPECT_EQ(object.GetRenderObject(), nullptr);
	EXPECT_EQ(Logged(LOG_GRAPHICS, "lighthouse failed to load").size(), 1u);
}

// The game-setup view draws the terrain view with the fog of war's opacity forced to 0.
TEST_F(GraphicalMapTest, TheSetupViewIsTheTerrainViewWithoutFog)
{
	std::string error;
	if (!UseHeadlessDevice(error))
		GTEST_SKIP() << "No headless OpenGL: " << error;
	CMap& map = LoadMap(Cells(64));
	for (int id = 1; id < 9; ++id)
		map.GetTemplate(id)->SetFog(true);
	MakeMap(map);
	Settle(32.0f, 90.0f, 32.0f);
	const CPixelImage terrainWithFog = Picture(MAP_MODE_TERRAIN, 1.0f);
	const CPixelImage terrainWithoutFog = Picture(MAP_MODE_TERRAIN, 0.0f);
	const CPixelImage setup = Picture(MAP_MODE_SETUP, 1.0f);
	EXPECT_TRUE(setup.GetBytes() == terrainWithoutFog.GetBytes());
	EXPECT_FALSE(setup.GetBytes() == terrainWithFog.GetBytes());
}

// A map whose sides are multiples of 64 but no powers of two shows its height and colour pictures of its own size
// over the whole map, as pictures of powers of two with the same pattern show it: nothing squeezed, no black seam.
TEST_F(GraphicalMapTest, PicturesOfTheMapsOwnSizeCoverItAsPowersOfTwoDo)
{
	std::string error;
	if (!UseHeadlessDevice(error))
		GTEST_SKIP() << "No headless OpenGL: " << error;
	CMap& map = LoadMap(Cells(192, 128));
	// Each set of pictures is read by a graphics object of its own.
	const auto picture = [this, &map, &error](int width, int height) {
		WriteMapPictures(width, height);
		m_Map.reset();
		m_Screen = std::make_unique<CMapGraphics>();
		EXPECT_TRUE(UseHeadlessDevice(error)) << error;
		MakeMap(map);
		Settle(128.0f, 300.0f, 64.0f);
		return Picture(MAP_MODE_TERRAIN, 0.0f);
	};
	const CPixelImage powersOfTwo = picture(256, 256);
	const CPixelImage ownSize = picture(192, 128);
	EXPECT_EQ(ownSize.CountDifferences(powersOfTwo, 4), 0);
}
