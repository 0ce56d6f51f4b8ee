// The sample world at 1805.3.4, the Straits War, drawn on a headless device with what its provinces show: armies
// in their culture's coats, navies in port, forts and ports.
#include "SampleModelsMap.h"

#include "graphics/BaseTexture.h"
#include "graphics/MeshPart.h"
#include "graphics/StaticMeshLayer.h"
#include "graphics/TextureManager.h"
#include "map/ProvinceTemplate.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "maprender/ProvinceColours.h"
#include "maprender/ProvinceGraphics.h"
#include "military/Navy.h"
#include "rules/MapRenderingOptions.h"
#include "rules/Settings.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ProvinceModelsPixels : public CSampleModelsMap
{
protected:
	static constexpr int SCREEN_SIZE = CMapGraphics::SCREEN_SIZE;

	ProvinceModelsPixels() : CSampleModelsMap("provincemodels") {}

	void LookAt(float x, float height, float z) { SettleCameraOver(m_Camera, x, height, z); }

	// The provinces' models brought up to date, then the map drawn with them.
	CPixelImage DrawMap(int mode)
	{
		m_Map->UpdateProvinceGraphics(0.0f);
		return DrawMapPicture(*m_Map, m_Screen.Device(), CMap::GetInstance()->GetSeasonSettings(), mode);
	}

	// The slot position of a province's slot.
	SVector3 Slot(int province, int slot) const { return m_Map->GetProvinceGraphics(province)->GetSlotPosition(slot); }
};

// The first land province with a fort and a port where a navy lies and an army stands.
int FindGarrisonedPort()
{
	const CMap& map = *CMap::GetInstance();
	for (int id = 1; id < map.GetNumProvinces(); ++id)
	{
		const CProvince& province = *map.GetProvince(id);
		bool army = false;
		bool navy = false;
		for (const CUnit* unit : province.GetUnits())
		{
			army = army || unit->IsArmy();
			navy = navy || unit->IsNavy();
		}
		if (army && navy && province.GetFortLevel() > 0 && province.GetTemplate()->HasPort())
			return id;
	}
	return 0;
}
}

// Near a harbour of the war: the fort, the port with its ships, and the army in its culture's coats.
TEST_F(ProvinceModelsPixels, AHarbourShowsItsFortPortShipsAndArmy)
{
	const int id = FindGarrisonedPort();
	ASSERT_GT(id, 0);
	const CProvinceGraphics& graphics = *m_Map->GetProvinceGraphics(id);
	m_Map->UpdateProvinceGraphics(0.0f);
	EXPECT_NE(graphics.GetSlotModel(CProvinceGraphics::SLOT_FORT), nullptr);
	EXPECT_NE(graphics.GetSlotModel(CProvinceGraphics::SLOT_PORT), nullptr);
	EXPECT_NE(graphics.GetSlotModel(CProvinceGraphics::SLOT_PORT_SHIP), nullptr);
	EXPECT_NE(graphics.GetSlotModel(7), nullptr);
	const SVector3 city = Slot(id, CProvinceGraphics::SLOT_CITY);
	const SVector3 ships = Slot(id, CProvinceGraphics::SLOT_PORT_SHIP);
	LookAt((city.x + ships.x) / 2.0f, 75.0f, (city.z + ships.z) / 2.0f);
	EXPECT_TRUE(MatchesReference(DrawMap(MAP_MODE_TERRAIN), TEST_DATA_DIR "/province_models_harbour.png"));
}

// Further out over the same coast: the armies of several provinces in their cultures' coats, forts of every size,
// and the ports with the fleets lying in them.
TEST_F(ProvinceModelsPixels, TheCoastShowsArmiesFortsAndPorts)
{
	const int id = FindGarrisonedPort();
	ASSERT_GT(id, 0);
	const SVector3 city = Slot(id, CProvinceGraphics::SLOT_CITY);
	LookAt(city.x, 160.0f, city.z);
	EXPECT_TRUE(MatchesReference(DrawMap(MAP_MODE_TERRAIN), TEST_DATA_DIR "/province_models_coast.png"));
}

// A still view lays its forts, ports and towns from the layer they were drawn into once, with and without the post
// effects: the second frame of the view draws the layer, the third only lays it, and every frame shows, pixel for
// pixel, what the models' own draws show. A moved camera draws the models themselves.
TEST_F(ProvinceModelsPixels, AStillViewLaysItsModelsAsTheirOwnDrawsShowThem)
{
	const int id = FindGarrisonedPort();
	ASSERT_GT(id, 0);
	const SVector3 city = Slot(id, CProvinceGraphics::SLOT_CITY);
	CMapRenderingOptions& options = CSettings::GetInstance()->GetMapRenderingOptions();
	const bool postEffects = options.GetDraw(DRAW_POSTFX);
	for (const bool post : {true, false})
	{
		options.SetDraw(DRAW_POSTFX, post);
		LookAt(city.x, 160.0f, city.z);
		// The first scene makes the layer; the picture to match is drawn with it switched off.
		DrawMap(MAP_MODE_TERRAIN);
		CStaticMeshLayer* layer = m_Screen.Graphics().GetStaticMeshLayer();
		ASSERT_NE(layer, nullptr);
		layer->SetEnabled(false);
		const CPixelImage drawn = DrawMap(MAP_MODE_TERRAIN);
		layer->SetEnabled(true);
		const int draws = layer->GetDraws();
		const int lays = layer->GetLays();
		for (int frame = 1; frame <= 3; ++frame)
		{
			EXPECT_EQ(drawn.CountDifferences(DrawMap(MAP_MODE_TERRAIN), 0), 0) << "frame " << frame << (post ? "" : " without post effects");
			EXPECT_EQ(layer->GetDraws(), draws + (frame >= 2 ? 1 : 0)) << "frame " << frame;
			EXPECT_EQ(layer->GetLays(), lays + frame - 1) << "frame " << frame;
		}
		LookAt(city.x + 5.0f, 160.0f, city.z);
		DrawMap(MAP_MODE_TERRAIN);
		EXPECT_EQ(layer->GetDraws(), draws + 1) << "a moved camera draws the models themselves";
		EXPECT_EQ(layer->GetLays(), lays + 2);
	}
	options.SetDraw(DRAW_POSTFX, postEffects);
}

// Models whose texture is not wholly opaque blend with the frame under them, which the layer does not hold: a still
// view of them draws them itself, frame after frame.
TEST_F(ProvinceModelsPixels, ModelsThatBlendWithTheFrameAreNotLaid)
{
	const int id = FindGarrisonedPort();
	ASSERT_GT(id, 0);
	m_Map->UpdateProvinceGraphics(0.0f);
	const CRenderObject* fort = m_Map->GetProvinceGraphics(id)->GetSlotModel(CProvinceGraphics::SLOT_FORT);
	ASSERT_NE(fort, nullptr);
	ASSERT_NE(fort->GetMeshParts(), nullptr);
	CBaseTexture* texture = m_Screen.Graphics().GetTextureManager().GetTexture(fort->GetMeshParts()->front()->GetTextureSlot(0));
	ASSERT_NE(texture, nullptr);
	ASSERT_TRUE(texture->IsOpaque());
	texture->SetOpaque(false);
	const SVector3 city = Slot(id, CProvinceGraphics::SLOT_CITY);
	LookAt(city.x, 160.0f, city.z);
	for (int frame = 0; frame < 3; ++frame)
		DrawMap(MAP_MODE_TERRAIN);
	ASSERT_NE(m_Screen.Graphics().GetStaticMeshLayer(), nullptr);
	EXPECT_EQ(m_Screen.Graphics().GetStaticMeshLayer()->GetDraws(), 0);
	texture->SetOpaque(true);
	DrawMap(MAP_MODE_TERRAIN);
	DrawMap(MAP_MODE_TERRAIN);
	EXPECT_EQ(m_Screen.Graphics().GetStaticMeshLayer()->GetDraws(), 1) << "the same view of opaque models is laid";
}
