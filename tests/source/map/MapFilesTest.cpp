/*
 * Checks how the map reads default.map and terrain.txt, and how the build ends when a file it
 * needs is missing or unfit. A typical test writes a complete small folder with WriteMap, replaces
 * or removes a piece of it, builds the map and compares getters and captured log with exact
 * values. CreateMap already reads default.map, so file names and the province count can be checked
 * before InitMapLogic runs. The map and the PhysFS mount are global, so the tests that loop over
 * cases take both down at the end of a pass.
 */
#include "MapFixture.h"

#include "core/FileException.h"
#include "map/ProvinceTemplate.h"
#include "map/Terrain.h"
#include "map/TerrainCategory.h"
#include "rules/Defines.h"
#include "script/TextDatabase.h"

namespace
{
	// Six pixels by three: x 0 to 2 is province 1, x 3 to 5 province 2. WriteMap derives
	// max_provinces = 4 from it, so ids 0 to 3 exist and 3 has no pixels.
	const std::vector<std::string> TWO_PROVINCES = {"aaabbb", "aaabbb", "aaabbb"};

	// The text of the file exception the map build throws; empty when it throws none.
	std::string BuildFailure(const std::function<void()>& build)
	{
		// Another exception type is not caught here and fails the test through GoogleTest.
		try
		{
			build();
		}
		catch (const CFileException& exception)
		{
			return exception.GetDescription();
		}
		return std::string();
	}
}

using MapFiles = CMapFixture;

// An unknown key is logged with its place and skipped whole, block and all, and the keys after it are read.
TEST_F(MapFiles, SkipsUnknownKeysOfTheMapFileWhole)
{
	WriteMap(TWO_PROVINCES, "", "mystery = { provinces = \"elsewhere.bmp\" lake = { 1 } }\nisland_fort = { 2 7 -1 }\n");
	const CMap& map = Load();
	EXPECT_EQ(Logged(LOG_ERROR), std::vector<std::string>{"Unknown field 'mystery' in mapfile map/default.map, line 13\n"});
	EXPECT_EQ(map.GetFileName(CMap::FILE_PROVINCES), "map/provinces.bmp");
	// The lake list sits inside the skipped block; had it been read, province 1 would be a lake.
	EXPECT_FALSE(map.GetTemplate(1)->IsLake());
	EXPECT_TRUE(map.GetTemplate(2)->IsIslandFort());
	EXPECT_EQ(map.GetProvinceIdAt(4, 1), 2);
}

// Names in the map file stay inside the file tree: a path that could leave it is refused, and the
// map then has no file for that key.
TEST_F(MapFiles, RefusesFileNamesThatLeaveTheMapFolder)
{
	// Four forms to refuse: an absolute path, a step to the parent folder, a drive letter and a
	// '.' part in the middle.
	for (const char* name : {"/etc/hosts", "../common/traits.txt", "C:/provinces.bmp", "pictures/./provinces.bmp"})
	{
		SCOPED_TRACE(name);
		// Made anew in each pass, so the count of one error below covers this name alone.
		const CCapturedLog log;
		WriteMap(TWO_PROVINCES, "", std::string("provinces = \"") + name + "\"\n");
		std::string text = "max_provinces = 4\nprovinces = \"" + std::string(name) + "\"\n";
		WriteMapFile("default.map", text + "definitions = \"definition.csv\"\n");
		Mount();
		CMap& map = *CMap::CreateMap();
		// CreateMap leaves the refused name empty and goes on; the exception comes later, from
		// InitMapLogic.
		EXPECT_EQ(map.GetFileName(CMap::FILE_PROVINCES), "");
		EXPECT_EQ(BuildFailure([&map]() { map.InitMapLogic(); }),
			"map/default.map names no file for 'provinces'");
		// Counted after the failed build as well, so the exception must not add a second logged
		// error.
		ASSERT_EQ(log.On(LOG_ERROR).size(), 1u);
		EXPECT_NE(log.On(LOG_ERROR)[0].find(name), std::string::npos) << log.On(LOG_ERROR)[0];
		EXPECT_NE(log.On(LOG_ERROR)[0].find("map/default.map, line 2"), std::string::npos) << log.On(LOG_ERROR)[0];
		// TearDown runs once per test, not per pass, so the map and PhysFS are dropped here before
		// the next Mount.
		CMap::DestroyMap();
		PHYSFS_deinit();
	}
}

// A file the map needs that is missing, or a picture it cannot use, ends the build with an error naming the file.
TEST_F(MapFiles, FailsOnMissingOrUnusableMapFiles)
{
	struct
	{
		const char* name;
		// Runs after WriteMap has restored the whole folder, so a case does not inherit the damage
		// of the one before.
		std::function<void()> damage;
		const char* failure;
	} cases[] = {
		{"missing definitions", [this]() { std::filesystem::remove(m_Program.Path() / "map/definition.csv"); },
			"Could not open file: map/definition.csv"},
		{"missing climate", [this]() { std::filesystem::remove(m_Program.Path() / "map/climate.txt"); },
			"Could not open file: map/climate.txt"},
		{"8-bit provinces",
			[this]() { WritePicture("provinces.bmp", TWO_PROVINCES, 8, [](char) { return 1; }); },
			"The picture map/provinces.bmp has 8 bits per pixel; the map needs 24"},
		{"small terrain",
			[this]() { WritePicture("terrain.bmp", {"000", "000"}, 8, [](char) { return 0; }); },
			"The picture map/terrain.bmp is 3 x 2 pixels; the province picture is 6 x 3"},
		{"broken rivers", [this]() { WriteMapFile("rivers.bmp", "BM"); },
			"Could not read the picture map/rivers.bmp: the file ends inside its headers"},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		WriteMap(TWO_PROVINCES);
		c.damage();
		// Load mounts the folder before it builds, so there is state to take down below even
		// though the build threw.
		EXPECT_EQ(BuildFailure([this]() { Load(); }), c.failure);
		CMap::DestroyMap();
		PHYSFS_deinit();
	}
}

TEST_F(MapFiles, KeepsTheProvinceCountWithinTheIdTable)
{
	// One key is enough because InitMapLogic is not called. The 40000 is cut to the limit with an
	// error; the map is still created.
	WriteMapFile("default.map", "max_provinces = 40000\n");
	Mount();
	EXPECT_EQ(CMap::CreateMap()->GetNumProvinces(), CMap::MAX_PROVINCES);
	EXPECT_EQ(Logged(LOG_ERROR), std::vector<std::string>{"max_provinces must lie between 0 and 32767 in map/default.map, line 1\n"});
}

// Categories come first and carry the rules' values; terrain types take palette slots, the later
// type winning a slot claimed twice.
TEST_F(MapFiles, ReadsTerrainCategoriesAndTypes)
{
	// plains names no battle_frontage_mod and so takes this 50, while breach overrides it with
	// 12.5. The define is put back right after Load, before an ASSERT can leave the test early.
	const DefineFixed baseFrontage = NMilitary::BASE_FRONTAGE;
	NMilitary::BASE_FRONTAGE = CFixedPoint(50);
	CTextDatabase::Create("TERRAIN_FRONTAGE;Frontage $FRONTAGE$;\nbreach;Breach;\n", 1);
	WriteMap(TWO_PROVINCES);
	WriteMapFile("terrain.txt", "terrain = 4\n"
								"categories = {\n"
								" plains = { movement_cost = 0 }\n"
								" Fort = { }\n"
								" breach = { battle_frontage_mod = 12.5 movement_cost = 0.01 }\n"
								" water = { is_water = yes inland_sea = yes color = { 0 0 255 } defender = 3 local_tax_modifier = 0.5 }\n"
								"}\n"
								"first = { type = plains color = { 0 5 300 } }\n"
								"second = { type = breach color = { 5 } altitude = 2.5 has_texture = no tree = \"oak\" tree_density = 4"
								" priority = 7 objects = { rock = 0.5 } }\n"
								"empty = { type = nowhere }\n"
								"odd = { type = plains colour = { 1 } color = { 6 } }\n");
	const CMap& map = Load();
	NMilitary::BASE_FRONTAGE = baseFrontage;

	const CTerrainCategory* plains = map.FindTerrainCategory("plains");
	const CTerrainCategory* breach = map.FindTerrainCategory("breach");
	const CTerrainCategory* water = map.FindTerrainCategory("water");
	ASSERT_TRUE(plains && breach && water);
	// Raw values count thousandths, so 10 is 0.01. The cost of 0 in the file is raised to that
	// minimum.
	EXPECT_EQ(plains->GetMovementCost(), CFixedPoint::FromRaw(10));
	EXPECT_EQ(breach->GetMovementCost(), CFixedPoint::FromRaw(10));
	EXPECT_EQ(plains->GetBattleFrontageModifier(), CFixedPoint(50));
	EXPECT_EQ(breach->GetBattleFrontageModifier(), CFixedPoint::FromRaw(12500));
	EXPECT_TRUE(water->IsWater());
	EXPECT_TRUE(water->IsInlandSea());
	EXPECT_EQ(water->GetDefence(), 3);
	EXPECT_FLOAT_EQ(water->GetColour().GetBlue(), 1.0f);
	EXPECT_NE(water->GetValue(MODIFIER_LOCAL_TAX_MODIFIER), CFixedPoint());
	// Indices follow file order from 0: plains, Fort, breach, water.
	EXPECT_EQ(water->GetIndex(), 3);
	// Category names are case-sensitive: 'Fort' does not serve as the fort category.
	EXPECT_EQ(map.GetFortCategory(), nullptr);
	EXPECT_EQ(map.GetBreachCategory(), breach);
	EXPECT_EQ(breach->GetDisplayName(), "Breach");
	EXPECT_EQ(breach->GetCombatTooltip(), "Frontage 12.5\n");
	EXPECT_EQ(map.GetTerrainCount(), 4);

	const CTerrain* second = map.FindTerrain("second");
	ASSERT_NE(second, nullptr);
	// Slot 5 was claimed by 'first' and then by 'second'. The slot changes hands, but 'first'
	// keeps 5 in its own list; its 300 is dropped, leaving {0, 5}.
	EXPECT_EQ(map.GetTerrainOfIndex(5), second);
	EXPECT_EQ(map.GetTerrainOfIndex(0)->GetName(), "first");
	EXPECT_EQ(map.GetTerrainOfIndex(0)->GetPaletteIndices(), (std::vector<int>{0, 5}));
	// An unknown name gives the terrain of slot 0 instead of null.
	EXPECT_EQ(map.FindTerrain("nothing"), map.GetTerrainOfIndex(0));
	EXPECT_EQ(second->GetCategory(), breach);
	EXPECT_FLOAT_EQ(second->GetAltitude(), 2.5f);
	EXPECT_FALSE(second->HasTexture());
	EXPECT_EQ(second->GetTree(), "oak");
	EXPECT_EQ(second->GetTreeDensity(), 4);
	EXPECT_EQ(second->GetPriority(), 7);
	EXPECT_EQ(second->GetObjects(), (std::vector<std::pair<std::string, float>>{{"rock", 0.5f}}));
	ASSERT_EQ(map.GetTerrainTypes().size(), 4u);
	// A type without colours stays in the list of types with a null category, yet FindTerrain does
	// not find it by name and falls back to slot 0.
	EXPECT_EQ(map.GetTerrainTypes()[2]->GetName(), "empty");
	EXPECT_EQ(map.GetTerrainTypes()[2]->GetCategory(), nullptr);
	EXPECT_EQ(map.FindTerrain("empty"), map.GetTerrainOfIndex(0));
	// The misspelt key costs 'odd' nothing else: the color after it is still read.
	EXPECT_EQ(map.GetTerrainOfIndex(6)->GetName(), "odd");

	// The messages about 'second' and 'empty' come before the parse error in 'odd', so a type is
	// entered as soon as it is read, not after the whole file.
	EXPECT_EQ(Logged(LOG_ERROR), (std::vector<std::string>{"WARNING: Terrain with movement_cost < 0.01 \n",
									 "WARNING: Terrain with movement_cost < 0.01 \n",
									 "Terrain <second> attempts to use index (5), which is already used.\n",
									 "Terrain <empty> has no colors assigned to it.\n",
									 "Bad terrain 'colour' in map/terrain.txt, line 11\n"}));
	EXPECT_EQ(Logged(LOG_SETUP, "Terrain #0"), std::vector<std::string>{"Terrain #0 name = first with 2 colors assigned.\n"});
	SetTextDatabase(nullptr);
}

// The map tells the loading screen its two steps, in order; without a listener they go to the log.
TEST_F(MapFiles, AnnouncesItsLoadSteps)
{
	WriteMap(TWO_PROVINCES);
	std::vector<std::string> shown;
	CMap::SetLoadStatusFunction([&shown](const std::string& key) { shown.push_back(key); });
	Load();
	// The listener is static and refers to the local vector, so it must be removed before the test
	// ends. The second Load then has to leave the count at 2.
	CMap::SetLoadStatusFunction(nullptr);
	EXPECT_EQ(shown, (std::vector<std::string>{"INIT_MAP_LOGIC", "CALC_PATHS"}));
	Load();
	EXPECT_EQ(shown.size(), 2u);
}
