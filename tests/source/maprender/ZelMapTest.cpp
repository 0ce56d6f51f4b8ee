// The map renderer on the recording device: its load steps, the failures of its resources, the texture set and
// its reload, the terrain id texture, the province colour textures of the map modes and a device reset.
#include "MapScreenFixture.h"

#include "graphics/Texture.h"
#include "map/Area.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/ProvinceColours.h"
#include "maprender/ZelMap.h"

#include <array>

namespace
{
class ZelMapTest : public CMapScreenFixture
{
protected:
	void SetUp() override
	{
		CMapScreenFixture::SetUp();
		UseRecordingDevice();
	}

	// The four bytes of a texel (blue, green, red, alpha) as the texture holds them.
	static std::array<int, 4> Texel(CTexture* texture, int x, int y)
	{
		SLockedRect locked;
		EXPECT_FALSE(Failed(texture->LockRect(0, locked, nullptr, LOCK_READONLY)));
		const auto* bytes = static_cast<const std::uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(y) * locked.pitch + 4 * x;
		const std::array<int, 4> texel = {bytes[0], bytes[1], bytes[2], bytes[3]};
		texture->UnlockRect(0);
		return texel;
	}

	static std::array<int, 3> Colour(CTexture* texture, int x, int y)
	{
		const std::array<int, 4> texel = Texel(texture, x, y);
		return {texel[2], texel[1], texel[0]};
	}
};

using Bytes3 = std::array<int, 3>;
}

// Every step of the load shows its status key, in the order of the steps.
TEST_F(ZelMapTest, LoadShowsTheSevenStatusKeysInOrder)
{
	CMap& map = LoadMap(Cells(64));
	CZelMap renderer(*m_Graphics, map);
	std::vector<std::string> keys;
	renderer.SetLoadStatusListener([&keys](const std::string& key) { keys.push_back(key); });
	ASSERT_TRUE(renderer.Load()) << renderer.GetError();
	EXPECT_EQ(keys, (std::vector<std::string>{"LOAD_GFX_ZELMAP_SHADERS", "LOAD_GFX_ZELMAP_TERRAIN", "LOAD_GFX_ZELMAP_BORDERS",
						"LOAD_GFX_ZELMAP_RIVERS", "LOAD_GFX_ZELMAP_TEXTURES", "LOAD_GFX_ZELMAP_TREES", "LOAD_GFX"}));
	renderer.ReloadShaders();
	EXPECT_TRUE(keys.size() == 7) << "a reload shows no load steps";
}

// A buffer or texture the device refuses ends the load with the message of what failed; the program goes on.
TEST_F(ZelMapTest, AFailedCreationFailsTheLoadWithItsMessage)
{
	CMap& map = LoadMap(Cells(64));
	const struct
	{
		const char* call;
		const char* message;
	} cases[] = {
		{"CreateVertexBuffer", "CreateVertexBuffer failed(BaseBuffer)"},
		{"CreateIndexBuffer", "CreateIndexBuffer failed(BaseBuffer)"},
		{"CreateTexture", "Failed to lock terrain id texture"},
		{"CreateVertexDeclaration", "CreateVertexDeclaration failed(TerrainTestDecl)"},
	};
	for (const auto& c : cases)
	{
		Recording().FailNext(c.call, RESULT_OUT_OF_VIDEO_MEMORY);
		CZelMap renderer(*m_Graphics, map);
		EXPECT_FALSE(renderer.Load()) << c.call;
		EXPECT_EQ(renderer.GetError(), c.message);
	}
}

TEST_F(ZelMapTest, AMapSideOf64IsTaken)
{
	CZelMap renderer(*m_Graphics, LoadMap(Cells(64)));
	EXPECT_TRUE(renderer.Load()) << renderer.GetError();
	EXPECT_EQ(renderer.GetBlockColumns(), 1);
}

TEST_F(ZelMapTest, AMapSideOf65IsRefused)
{
	Rows rows = Cells(64);
	for (std::string& row : rows)
		row += 'a';
	CZelMap renderer(*m_Graphics, LoadMap(rows));
	EXPECT_FALSE(renderer.Load());
	EXPECT_EQ(renderer.GetError(), "Topology texture width and height must both be factors of 64");
}

// A shader reload reads all 39 images of the set again, the cube of the reflection among them.
TEST_F(ZelMapTest, AShaderReloadReadsEveryImageAgain)
{
	CZelMap renderer(*m_Graphics, LoadMap(Cells(64)));
	ASSERT_TRUE(renderer.Load());
	for (int slot = 0; slot < CMapTextureSet::SLOT_COUNT; ++slot)
		ASSERT_NE(renderer.GetTextureSet().GetTexture(slot), nullptr) << CMapTextureSet::GetFileName(slot);
	Recording().GetCalls().Clear();
	renderer.ReloadShaders();
	EXPECT_EQ(Recording().GetCalls().Count("CreateTexture "), 38);
	EXPECT_EQ(Recording().GetCalls().Count("CreateCubeTexture "), 1);
	for (int slot = 0; slot < CMapTextureSet::SLOT_COUNT; ++slot)
		EXPECT_NE(renderer.GetTextureSet().GetTexture(slot), nullptr) << CMapTextureSet::GetFileName(slot);
}

// A mod that extends the map folder replaces single images of the set; the others stay the base game's.
TEST_F(ZelMapTest, AModsMapImageReplacesTheBaseOne)
{
	m_Program.WriteFile("mod/m.mod", "extend = map\n");
	m_Program.WriteFile("mod/m/map/terrain/atlas0.dds", "a mod's atlas");
	LoadMap(Cells(64));
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod("m"));
	EXPECT_EQ(CMapTextureSet::GetFilePath(CMapTextureSet::SLOT_ATLAS), "mod/m/map/terrain/atlas0.dds");
	EXPECT_EQ(CMapTextureSet::GetFilePath(CMapTextureSet::SLOT_TOPOLOGY), "map/topology.bmp");
	EXPECT_EQ(CMapTextureSet::GetFilePath(CMapTextureSet::SLOT_BORDER_CORNER_DATA + 4), "map/terrain/border4cornerdata.tga");
}

// Blue is a texel's terrain, plus 100 where the 2 x 2 pixels from it agree; the last row and column repeat their own.
TEST_F(ZelMapTest, TheTerrainIdTextureMarksEvenAreas)
{
	Rows terrain(64, std::string(64, '0'));
	terrain[20][10] = terrain[20][11] = terrain[21][10] = terrain[21][11] = '3';
	terrain[63][63] = '5';
	terrain[63][62] = '2';
	CZelMap renderer(*m_Graphics, LoadMap(Cells(64), terrain));
	ASSERT_TRUE(renderer.Load());
	const struct
	{
		int x;
		int z;
		std::array<int, 4> bytes;
	} cases[] = {
		{10, 20, {103, 3, 3, 3}},
		{11, 20, {3, 0, 3, 0}},
		{9, 20, {0, 3, 0, 3}},
		{0, 0, {100, 0, 0, 0}},
		{63, 63, {105, 5, 5, 5}},
		{62, 63, {2, 5, 2, 5}},
		{63, 62, {0, 0, 5, 5}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Texel(renderer.GetTerrainIdTexture(), c.x, c.z), c.bytes) << c.x << ", " << c.z;
}

// The colour textures of the map modes, over a map with a gap of no province and a block that one province covers
// only on odd rows.
TEST_F(ZelMapTest, TheMapModesColourTheirTextures)
{
	Rows rows = Cells(64);
	for (int y = 0; y < 8; ++y)
		rows[static_cast<std::size_t>(y)].replace(0, 8, y % 2 == 1 ? "bbbbbbbb" : "aaaaaaaa");
	for (int y = 8; y < 16; ++y)
		rows[static_cast<std::size_t>(y)].replace(8, 8, "........");
	CMap& map = LoadMap(rows);
	map.GetTemplate(2)->SetFog(true);
	map.GetTemplate(3)->SetClimate(3);
	CZelMap renderer(*m_Graphics, map);
	ASSERT_TRUE(renderer.Load());
	CResourceRef<CTexture> season;
	std::string error;
	ASSERT_TRUE(BuildProvinceColorTexture(*m_Graphics->GetDevice(), map, season, MAP_MODE_SEASON, error));

	ASSERT_TRUE(renderer.SetProvinceColorMode(MAP_MODE_POLITICAL));
	ASSERT_TRUE(renderer.SetSecondaryColorMode(0));
	EXPECT_EQ(Colour(renderer.GetProvinceColorTexture(), 9, 9), (Bytes3{127, 127, 127})) << "no province: grey";
	EXPECT_EQ(Texel(renderer.GetSecondaryColorTexture(), 9, 9), (std::array<int, 4>{0, 0, 0, 0})) << "no province: no stripe";
	EXPECT_EQ(Colour(season.Get(), 1, 1), (Bytes3{0, 0, 0})) << "no province: black";
	EXPECT_EQ(Colour(season.Get(), 0, 0), (Bytes3{0, 0, 0})) << "the fogged province only on odd rows";
	EXPECT_EQ(Colour(season.Get(), 1, 0), (Bytes3{255, 0, 0})) << "the fogged province's own block";
	ASSERT_TRUE(renderer.SetProvinceColorMode(16));
	EXPECT_EQ(Colour(renderer.GetProvinceColorTexture(), 28, 2), (Bytes3{100, 200, 100})) << "no winter";
	EXPECT_EQ(Colour(renderer.GetProvinceColorTexture(), 9, 9), (Bytes3{127, 127, 127})) << "no province";
	EXPECT_EQ(Colour(renderer.GetProvinceColorTexture(), 17, 1), (Bytes3{255, 255, 255})) << "severe winter";
}

// An area's key province is the average of its controller's colour and the area's own, brightened by 50.
TEST_F(ZelMapTest, TheAreaModeBrightensTheKeyProvince)
{
	CMap& map = LoadMap(Cells(64));
	CArea area;
	for (int id : {2, 3})
	{
		CProvince& province = *map.GetProvince(id);
		province.SetCity(id == 3, false);
		province.SetBaseTax(CFixedPoint(5), false);
		province.SetArea(&area);
		area.AddProvince(&province);
	}
	ASSERT_EQ(area.GetCentre(), 3);
	const std::vector<ProvinceColour> colours = FillProvinceColours(map, MAP_MODE_AREAS);
	// Grey 0.5 and the area's own (0.6, 0, 0) give (0.55, 0.25, 0.25): 140, 63, 63 in red, green and blue.
	EXPECT_EQ(colours[2], (ProvinceColour{63, 63, 140, 255}));
	EXPECT_EQ(colours[3], (ProvinceColour{113, 113, 190, 255}));
	EXPECT_EQ(colours[1], (ProvinceColour{255, 255, 255, 255})) << "a land province of no area";
	for (int id : {2, 3})
		map.GetProvince(id)->SetArea(nullptr);
}

// Lost with the device, the colour textures come back after the reset in the last mode that was set.
TEST_F(ZelMapTest, AResetRebuildsTheLastMode)
{
	CMap& map = LoadMap(Cells(64));
	map.GetTemplate(1)->SetClimate(3);
	CZelMap renderer(*m_Graphics, map);
	ASSERT_TRUE(renderer.Load());
	ASSERT_TRUE(renderer.SetProvinceColorMode(16));
	renderer.OnLostDevice();
	EXPECT_EQ(renderer.GetProvinceColorTexture(), nullptr);
	ASSERT_TRUE(renderer.OnResetDevice());
	EXPECT_EQ(renderer.GetProvinceColorMode(), 16);
	ASSERT_NE(renderer.GetSeasonColorTexture(), nullptr);
	EXPECT_EQ(Colour(renderer.GetProvinceColorTexture(), 0, 0), (Bytes3{255, 255, 255}));
}
