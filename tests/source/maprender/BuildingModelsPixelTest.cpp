// The buildings of the sample world drawn on a headless device: a developed coastal city with its town, fort and
// harbour from near, middle and far camera heights, and galleries of every town, fort and harbour model standing
// side by side on open land.
#include "SampleModelsMap.h"

#include "graphics/GfxEntity.h"
#include "graphics/Graphics.h"
#include "graphics/ObjectType.h"
#include "graphics/RenderObject.h"
#include "graphics/ShadowLayer.h"
#include "map/MapBitmap.h"
#include "map/ProvinceTemplate.h"
#include "map/TreePlacement.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "maprender/ProvinceColours.h"
#include "maprender/ProvinceGraphics.h"
#include "rules/BuildingDatabase.h"
#include "rules/Settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
class BuildingModelsPixels : public CSampleModelsMap
{
protected:
	BuildingModelsPixels() : CSampleModelsMap("buildingmodels") {}

	void TearDown() override
	{
		for (CRenderObject* model : m_Gallery)
			m_Screen.Graphics().DeleteObject(model, &m_Map->GetScene());
		m_Gallery.clear();
		CSampleModelsMap::TearDown();
	}

	CPixelImage DrawMap(bool provinceModels)
	{
		if (provinceModels)
			m_Map->UpdateProvinceGraphics(0.0f);
		return DrawMapPicture(*m_Map, m_Screen.Device(), CMap::GetInstance()->GetSeasonSettings(), MAP_MODE_TERRAIN);
	}

	// The named model standing on the ground at the point.
	void Stand(const std::string& name, float x, float z) { Stand(name, x, CMap::GetInstance()->GetHeightRounded(x, z, true), z, 0.0f); }

	// The named model at the point, turned about the vertical axis.
	void Stand(const std::string& name, float x, float y, float z, float turn)
	{
		CObjectType* type = m_Screen.Graphics().GetObjectType(name);
		ASSERT_NE(type, nullptr) << name;
		CRenderObject* model = type->CreateInstance();
		ASSERT_NE(model, nullptr) << name;
		m_Map->GetScene().Add(model);
		model->Show();
		SMatrix local;
		RotationY(local, turn);
		local.m[3][0] = x;
		local.m[3][1] = y;
		local.m[3][2] = z;
		model->SetLocalMatrix(local);
		model->UpdateWorldMatrix();
		m_Gallery.push_back(model);
	}

	// A row of models from the point eastwards, the spacing apart.
	void StandInRow(const std::vector<std::string>& names, float x, float z, float spacing)
	{
		for (const std::string& name : names)
		{
			Stand(name, x, z);
			x += spacing;
		}
	}

	std::vector<CRenderObject*> m_Gallery;
};

// The first coastal city with a fort and a port.
int FindFortifiedPortCity()
{
	const CMap& map = *CMap::GetInstance();
	for (int id = 1; id < map.GetNumProvinces(); ++id)
	{
		const CProvince& province = *map.GetProvince(id);
		if (province.IsCity() && province.GetFortLevel() > 0 && province.GetTemplate()->HasPort())
			return id;
	}
	return 0;
}

// The middle of the 32 x 32 square of the map that holds the most trees.
std::pair<float, float> FindDensestTrees()
{
	constexpr int SQUARE = 32;
	const CMap& map = *CMap::GetInstance();
	const std::unique_ptr<CMapBitmap> bitmap = map.LoadTreeBitmap();
	std::map<std::pair<int, int>, int> counts;
	if (bitmap)
		for (const STreeInstance& tree : CTreePlacement::PlaceTrees(map, *bitmap))
			++counts[{static_cast<int>(tree.x) / SQUARE, static_cast<int>(tree.z) / SQUARE}];
	std::pair<int, int> best{0, 0};
	int most = 0;
	for (const auto& [square, count] : counts)
		if (count > most)
		{
			best = square;
			most = count;
		}
	return {(static_cast<float>(best.first) + 0.5f) * SQUARE, (static_cast<float>(best.second) + 0.5f) * SQUARE};
}

// The inland province of the largest bounding box, room for rows of models.
int FindOpenLand()
{
	const CMap& map = *CMap::GetInstance();
	int best = 0;
	int bestArea = 0;
	for (int id = 1; id < map.GetNumProvinces(); ++id)
	{
		const CProvinceTemplate& province = *map.GetTemplate(id);
		const int area = province.GetBoundingBox().width * province.GetBoundingBox().height;
		if (province.IsLand() && !province.IsCoastal() && area > bestArea)
		{
			best = id;
			bestArea = area;
		}
	}
	return best;
}
}

// A coastal city raised to the highest development: its walled town around the fort and its harbour, from the
// nearest camera height, a middle one and a far one.
TEST_F(BuildingModelsPixels, ACoastalCityFromThreeHeights)
{
	const int id = FindFortifiedPortCity();
	ASSERT_GT(id, 0);
	CProvince& province = *CMap::GetInstance()->GetProvince(id);
	province.AddBuilding(BuildingDatabase::GetInstance()->GetBuilding("market_towns"), true);
	m_Map->UpdateProvinceGraphics(0.0f);
	const CProvinceGraphics& graphics = *m_Map->GetProvinceGraphics(id);
	ASSERT_NE(graphics.GetSlotModel(CProvinceGraphics::SLOT_CITY), nullptr);
	const auto* town = dynamic_cast<const CGfxEntity*>(graphics.GetSlotModel(CProvinceGraphics::SLOT_CITY));
	ASSERT_NE(town, nullptr);
	EXPECT_EQ(town->GetType()->GetName(), "town_3");
	EXPECT_NE(graphics.GetSlotModel(CProvinceGraphics::SLOT_FORT), nullptr);
	EXPECT_NE(graphics.GetSlotModel(CProvinceGraphics::SLOT_PORT), nullptr);
	const SVector3 city = graphics.GetSlotPosition(CProvinceGraphics::SLOT_CITY);
	const SVector3 port = graphics.GetSlotPosition(CProvinceGraphics::SLOT_PORT);
	const float x = (city.x + port.x) / 2.0f;
	const float z = (city.z + port.z) / 2.0f;
	const struct
	{
		float height;
		const char* picture;
	} views[] = {{75.0f, "buildings_coast_near.png"}, {180.0f, "buildings_coast_middle.png"}, {420.0f, "buildings_coast_far.png"}};
	for (const auto& view : views)
	{
		SCOPED_TRACE(view.picture);
		SettleCameraOver(m_Camera, x, view.height, z);
		EXPECT_TRUE(MatchesReference(DrawMap(true), std::string(TEST_DATA_DIR "/") + view.picture));
	}
}

// Every town and fort model in rows on open land without the provinces' own models: the towns by development, then
// the forts of each culture by level.
TEST_F(BuildingModelsPixels, GalleriesOfTownsFortsAndTheHarbour)
{
	const int id = FindOpenLand();
	ASSERT_GT(id, 0);
	const CProvinceTemplate& land = *CMap::GetInstance()->GetTemplate(id);
	const auto centreX = static_cast<float>(land.GetCentre().x);
	const auto centreZ = static_cast<float>(land.GetCentre().y);
	// Rows of models towards the camera from the point it looks at, which lies beyond the middle of the picture.
	const struct
	{
		std::vector<std::string> first;
		std::vector<std::string> second;
		float height;
		float spacing;
		const char* picture;
	} galleries[] = {
		{{"town_0", "town_1"}, {}, 75.0f, 30.0f, "buildings_gallery_villages.png"},
		{{"town_2", "town_3"}, {}, 75.0f, 34.0f, "buildings_gallery_towns.png"},
		{{"westerngfx_fort_0", "westerngfx_fort_1", "westerngfx_fort_2", "westerngfx_fort_3"},
			{"latingfx_fort_0", "latingfx_fort_1", "latingfx_fort_2", "latingfx_fort_3"}, 110.0f, 22.0f, "buildings_gallery_forts_west.png"},
		{{"northerngfx_fort_0", "northerngfx_fort_1", "northerngfx_fort_2", "northerngfx_fort_3"},
			{"easterngfx_fort_0", "easterngfx_fort_1", "easterngfx_fort_2", "easterngfx_fort_3"}, 110.0f, 22.0f, "buildings_gallery_forts_east.png"},
	};
	for (const auto& gallery : galleries)
	{
		SCOPED_TRACE(gallery.picture);
		SettleCameraOver(m_Camera, centreX, gallery.height, centreZ);
		const float x = m_Camera.GetTarget().x;
		const float z = m_Camera.GetTarget().z + (m_Camera.GetEye().z - m_Camera.GetTarget().z) * 0.35f;
		const float start = x - gallery.spacing * static_cast<float>(gallery.first.size() - 1) / 2.0f;
		const float rows = gallery.second.empty() ? 0.0f : gallery.spacing / 2.0f;
		StandInRow(gallery.first, start, z - rows, gallery.spacing);
		StandInRow(gallery.second, start, z + rows, gallery.spacing);
		EXPECT_TRUE(MatchesReference(DrawMap(false), std::string(TEST_DATA_DIR "/") + gallery.picture));
		for (CRenderObject* model : m_Gallery)
			m_Screen.Graphics().DeleteObject(model, &m_Map->GetScene());
		m_Gallery.clear();
	}
}

// With shadows on, a still view lays the shadows of its towns, forts and harbours from the layer they were drawn into
// once: every frame shows what the shadows' own draws show, to the rounding of a pixel that two shadows darken (the
// layer holds their product, rounded once); the second frame of the view draws the layer and the later ones only lay
// it. A model moved draws the shadows anew, its own moved with it.
TEST_F(BuildingModelsPixels, AStillViewLaysTheShadowsOfItsBuildingsAsTheirOwnDrawsShowThem)
{
	constexpr int ROUNDING = 2;
	const int id = FindFortifiedPortCity();
	ASSERT_GT(id, 0);
	CGraphics& graphics = m_Screen.Graphics();
	graphics.GetSettings().SetShadows(true);
	graphics.CreateShadowMap();
	ASSERT_TRUE(graphics.HasModelShadows());
	m_Map->UpdateProvinceGraphics(0.0f);
	const SVector3 city = m_Map->GetProvinceGraphics(id)->GetSlotPosition(CProvinceGraphics::SLOT_CITY);
	SettleCameraOver(m_Camera, city.x, 75.0f, city.z);
	Stand("town_3", m_Camera.GetTarget().x, m_Camera.GetTarget().z + 10.0f);
	// The first frame makes the layer; the picture to match is drawn with it switched off.
	DrawMap(true);
	CShadowLayer* layer = graphics.GetShadowLayer();
	ASSERT_NE(layer, nullptr);
	layer->SetEnabled(false);
	const CPixelImage drawn = DrawMap(true);
	layer->SetEnabled(true);
	const int draws = layer->GetDraws();
	const int lays = layer->GetLays();
	for (int frame = 1; frame <= 3; ++frame)
	{
		EXPECT_EQ(drawn.CountDifferences(DrawMap(true), ROUNDING), 0) << "frame " << frame;
		EXPECT_EQ(layer->GetDraws(), draws + (frame >= 2 ? 1 : 0)) << "frame " << frame;
		EXPECT_EQ(layer->GetLays(), lays + frame - 1) << "frame " << frame;
	}
	SMatrix moved = m_Gallery.back()->GetLocalMatrix();
	moved.m[3][0] += 8.0f;
	m_Gallery.back()->SetLocalMatrix(moved);
	m_Gallery.back()->UpdateWorldMatrix();
	layer->SetEnabled(false);
	const CPixelImage movedDrawn = DrawMap(true);
	layer->SetEnabled(true);
	EXPECT_GT(drawn.CountDifferences(movedDrawn, ROUNDING), 0);
	for (int frame = 1; frame <= 2; ++frame)
		EXPECT_EQ(movedDrawn.CountDifferences(DrawMap(true), ROUNDING), 0) << "frame " << frame << " after the move";
	EXPECT_EQ(layer->GetDraws(), draws + 2) << "the moved model's view is drawn anew";
	EXPECT_EQ(layer->GetLays(), lays + 3);
	graphics.GetSettings().SetShadows(false);
}

// With shadows on, a still view whose ground is drawn otherwise lays no shadows kept from the ground before: town
// models standing among the map's densest trees cast shadows that the trees hid in part, and with the trees (or the
// terrain) switched off under the same camera, every shadow lies whole on what is left, as the shadows' own draws
// show it.
TEST_F(BuildingModelsPixels, AStillViewsShadowsFollowTheGroundWhenTreesOrTerrainAreSwitchedOff)
{
	constexpr int ROUNDING = 2;
	CGraphics& graphics = m_Screen.Graphics();
	graphics.GetSettings().SetShadows(true);
	graphics.CreateShadowMap();
	ASSERT_TRUE(graphics.HasModelShadows());
	CMapRenderingOptions& options = CSettings::GetInstance()->GetMapRenderingOptions();
	const auto [x, z] = FindDensestTrees();
	SettleCameraOver(m_Camera, x, 75.0f, z);
	const float centreX = m_Camera.GetTarget().x;
	const float centreZ = m_Camera.GetTarget().z + (m_Camera.GetEye().z - m_Camera.GetTarget().z) * 0.3f;
	for (int row = 0; row < 4; ++row)
		for (int column = 0; column < 4; ++column)
			Stand("town_2", centreX + 14.0f * (static_cast<float>(column) - 1.5f), centreZ + 12.0f * (static_cast<float>(row) - 1.5f));
	DrawMap(false);
	const struct
	{
		const char* change;
		EMapDrawSwitch which;
	} switches[] = {{"the trees switched over", DRAW_TREES}, {"the high-resolution terrain switched over", DRAW_HIRES_TERRAIN},
		{"the terrain switched over", DRAW_TERRAIN}};
	// Frames of the still view: the first draws the shadows, the second draws the layer, the later ones lay it.
	const auto stayStill = [&] {
		for (int frame = 0; frame < 3; ++frame)
			DrawMap(false);
	};
	for (const auto& step : switches)
	{
		const bool before = options.GetDraw(step.which);
		options.SetDraw(step.which, !before);
		CShadowLayer* layer = graphics.GetShadowLayer();
		ASSERT_NE(layer, nullptr);
		layer->SetEnabled(false);
		const CPixelImage drawn = DrawMap(false);
		layer->SetEnabled(true);
		options.SetDraw(step.which, before);
		stayStill();
		const int lays = layer->GetLays();
		DrawMap(false);
		ASSERT_EQ(layer->GetLays(), lays + 1) << step.change << ": the still view is laid";
		options.SetDraw(step.which, !before);
		for (int frame = 1; frame <= 3; ++frame)
			EXPECT_EQ(drawn.CountDifferences(DrawMap(false), ROUNDING), 0) << step.change << ", frame " << frame;
		options.SetDraw(step.which, before);
	}
	graphics.GetSettings().SetShadows(false);
}

// The harbour alone at a city's port point, turned as the port is, without the provinces' own models: the pier with
// its crane, the warehouse on the shore and the ship moored along the pier.
TEST_F(BuildingModelsPixels, TheHarbourAlone)
{
	const int id = FindFortifiedPortCity();
	ASSERT_GT(id, 0);
	CProvinceGraphics& graphics = *m_Map->GetProvinceGraphics(id);
	// The province's own harbour, of its owner's culture, made way for the generic one.
	graphics.RemoveAllModels(m_Screen.Graphics(), m_Map->GetScene());
	const SVector3 port = graphics.GetSlotPosition(CProvinceGraphics::SLOT_PORT);
	Stand("building_port", port.x, port.y, port.z, graphics.GetSlotRotation(CProvinceGraphics::SLOT_PORT));
	SettleCameraOver(m_Camera, port.x, 75.0f, port.z);
	EXPECT_TRUE(MatchesReference(DrawMap(false), TEST_DATA_DIR "/buildings_gallery_harbour.png"));
}

// One fort and one rank of infantry for each of two owners: the same models, the banners, the regiment's flag and
// the rider's saddle cloth in each owner's colour.
TEST_F(BuildingModelsPixels, TheSameModelsInTwoOwnersColours)
{
	const int id = FindOpenLand();
	ASSERT_GT(id, 0);
	const CProvinceTemplate& land = *CMap::GetInstance()->GetTemplate(id);
	SettleCameraOver(m_Camera, static_cast<float>(land.GetCentre().x), 75.0f, static_cast<float>(land.GetCentre().y));
	const float x = m_Camera.GetTarget().x;
	const float z = m_Camera.GetTarget().z + (m_Camera.GetEye().z - m_Camera.GetTarget().z) * 0.35f;
	const CColor owners[] = {CColor(0.85f, 0.1f, 0.12f, 1.0f), CColor(0.1f, 0.3f, 0.85f, 1.0f)};
	for (int side = 0; side < 2; ++side)
	{
		const float at = x + (side == 0 ? -11.0f : 12.0f);
		for (const char* name : {"westerngfx_fort_1", "westerngfx_infantry", "westerngfx_cavalry"})
		{
			const bool fort = name == std::string("westerngfx_fort_1");
			Stand(name, at + (fort ? 0.0f : name == std::string("westerngfx_infantry") ? -5.0f : 6.0f), z + (fort ? 6.0f : -12.0f));
			ASSERT_FALSE(m_Gallery.empty());
			m_Gallery.back()->SetOwnerColour(owners[side]);
		}
	}
	EXPECT_TRUE(MatchesReference(DrawMap(false), TEST_DATA_DIR "/buildings_owner_colours.png"));
}

// With shadows on, the coastal city's town, fort and harbour, the armies beside them and the ships off the coast
// cast the map's shadow on the ground and the water, away from the light.
TEST_F(BuildingModelsPixels, TheCoastCastsShadowsWhenShadowsAreOn)
{
	const int id = FindFortifiedPortCity();
	ASSERT_GT(id, 0);
	CGraphics& graphics = m_Screen.Graphics();
	EXPECT_FALSE(graphics.HasModelShadows());
	graphics.GetSettings().SetShadows(true);
	graphics.CreateShadowMap();
	ASSERT_TRUE(graphics.HasModelShadows());
	CProvince& province = *CMap::GetInstance()->GetProvince(id);
	province.AddBuilding(BuildingDatabase::GetInstance()->GetBuilding("market_towns"), true);
	m_Map->UpdateProvinceGraphics(0.0f);
	const CProvinceGraphics& models = *m_Map->GetProvinceGraphics(id);
	const SVector3 city = models.GetSlotPosition(CProvinceGraphics::SLOT_CITY);
	const SVector3 port = models.GetSlotPosition(CProvinceGraphics::SLOT_PORT);
	SettleCameraOver(m_Camera, (city.x + port.x) / 2.0f, 75.0f, (city.z + port.z) / 2.0f);
	const CPixelImage shadows = DrawMap(true);
	graphics.GetSettings().SetShadows(false);
	EXPECT_TRUE(MatchesReference(DrawMap(true), TEST_DATA_DIR "/buildings_coast_near.png"));
	EXPECT_TRUE(MatchesReference(shadows, TEST_DATA_DIR "/buildings_coast_shadows.png"));
}
