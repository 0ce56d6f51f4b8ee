// The sample world at 1805.3.4 on a headless device: an army standing in a coastal province and a fleet that has put
// out to the sea beside it, seen from near the ground and from the middle heights of the map's camera; the clock its
// loops run on.
#include "MapPictures.h"
#include "PixelImage.h"
#include "SampleModelsMap.h"

#include "graphics/AnimatedType.h"
#include "graphics/AnimatedTypeEntity.h"
#include "graphics/GfxEntity.h"
#include "graphics/Graphics.h"
#include "map/ProvinceTemplate.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MapCamera.h"
#include "maprender/ProvinceColours.h"
#include "maprender/ProvinceGraphics.h"
#include "military/Navy.h"
#include "script/GraphicsSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
class UnitsOnTheMapPixels : public CSampleModelsMap
{
protected:
	static constexpr int ARMY_SLOT = 7;

	UnitsOnTheMapPixels() : CSampleModelsMap("unitsonthemap") {}

	CPixelImage DrawOver(const SVector3& point, float height)
	{
		SettleCameraOver(m_Camera, point.x, height, point.z);
		m_Map->UpdateProvinceGraphics(0.0f);
		return DrawMapPicture(*m_Map, m_Screen.Device(), CMap::GetInstance()->GetSeasonSettings(), MAP_MODE_TERRAIN);
	}

	SVector3 Slot(int province, int slot) const { return m_Map->GetProvinceGraphics(province)->GetSlotPosition(slot); }

	// The model of the army on a coast beside a fleet, placed on the map; null without one.
	CAnimatedTypeEntity* CoastalArmy(int& land);
};

// The first land province where an army stands and a navy lies, with the sea province beside it.
bool FindArmyAndFleetOnACoast(int& land, CNavy*& navy, int& sea)
{
	const CMap& map = *CMap::GetInstance();
	for (int id = 1; id < map.GetNumProvinces(); ++id)
	{
		CProvince& province = *map.GetProvince(id);
		bool army = false;
		navy = nullptr;
		for (CUnit* unit : province.GetUnits())
		{
			army = army || unit->IsArmy();
			if (unit->IsNavy() && navy == nullptr)
				navy = dynamic_cast<CNavy*>(unit);
		}
		if (!army || navy == nullptr || !province.GetTemplate()->IsLand())
			continue;
		for (const CAdjacency& border : province.GetTemplate()->GetAdjacencies())
		{
			const CProvince* neighbour = map.GetProvince(border.neighbour);
			if (neighbour != nullptr && !neighbour->GetTemplate()->IsLand() && neighbour->GetUnits().IsEmpty())
			{
				land = id;
				sea = border.neighbour;
				return true;
			}
		}
	}
	return false;
}

CAnimatedTypeEntity* UnitsOnTheMapPixels::CoastalArmy(int& land)
{
	int sea = 0;
	CNavy* navy = nullptr;
	if (!FindArmyAndFleetOnACoast(land, navy, sea))
		return nullptr;
	m_Map->UpdateProvinceGraphics(0.0f);
	return dynamic_cast<CAnimatedTypeEntity*>(m_Map->GetProvinceGraphics(land)->GetSlotModel(ARMY_SLOT));
}
}

// The army stands in its culture's coats at its province's middle; the fleet, out at sea, shows its ship.
TEST_F(UnitsOnTheMapPixels, AnArmyAndAFleetOffTheCoastNearAndFromTheMiddleHeight)
{
	int land = 0;
	int sea = 0;
	CNavy* navy = nullptr;
	ASSERT_TRUE(FindArmyAndFleetOnACoast(land, navy, sea));
	navy->SetLocation(CMap::GetInstance()->GetProvince(sea), false);
	m_Map->UpdateProvinceGraphics(0.0f);
	const auto* army = dynamic_cast<const CGfxEntity*>(m_Map->GetProvinceGraphics(land)->GetSlotModel(ARMY_SLOT));
	const auto* fleet = dynamic_cast<const CGfxEntity*>(m_Map->GetProvinceGraphics(sea)->GetSlotModel(ARMY_SLOT));
	ASSERT_NE(army, nullptr);
	ASSERT_NE(fleet, nullptr);
	EXPECT_NE(dynamic_cast<const CAnimatedType*>(army->GetType()), nullptr);
	EXPECT_EQ(fleet->GetType()->GetName(), "ship");
	const SVector3 a = Slot(land, ARMY_SLOT);
	const SVector3 b = Slot(sea, ARMY_SLOT);
	const SVector3 between{(a.x + b.x) / 2.0f, 0.0f, (a.z + b.z) / 2.0f};
	EXPECT_TRUE(MatchesReference(DrawOver(between, 75.0f), TEST_DATA_DIR "/units_on_the_coast_near.png"));
	EXPECT_TRUE(MatchesReference(DrawOver(between, 240.0f), TEST_DATA_DIR "/units_on_the_coast_middle.png"));
}

// The loops run on the map's clock from each model's own offset: three presented frames of a quarter of a second
// move a standing army's loop on by three quarters, whatever the machine's clock says, and a draw keeps that time.
TEST_F(UnitsOnTheMapPixels, TheLoopsRunOnTheMapsClock)
{
	int land = 0;
	CAnimatedTypeEntity* army = CoastalArmy(land);
	ASSERT_NE(army, nullptr);
	const float start = army->GetTime();
	EXPECT_FLOAT_EQ(start, army->GetTimeOffset());
	for (int frame = 0; frame < 3; ++frame)
	{
		m_Screen.Graphics().Present();
		m_Map->UpdateProvinceGraphics(0.25f);
	}
	army->PrepareRender();
	EXPECT_FLOAT_EQ(army->GetTime(), start + 0.75f);
}

// An army out of the camera's view is neither posed nor drawn, while its loop's clock runs on, nor posed for a shadow
// that cannot fall into the view while shadows are on; back in view it is posed and drawn again.
TEST_F(UnitsOnTheMapPixels, AnArmyOutOfViewIsNeitherPosedNorDrawn)
{
	CGraphics& graphics = m_Screen.Graphics();
	graphics.GetSettings().SetShadows(true);
	graphics.CreateShadowMap();
	ASSERT_TRUE(graphics.HasModelShadows());
	int land = 0;
	CAnimatedTypeEntity* army = CoastalArmy(land);
	ASSERT_NE(army, nullptr);
	const SVector3 here = Slot(land, ARMY_SLOT);
	DrawOver(here, 75.0f);
	const int seen = army->GetPoseCount();
	EXPECT_GT(seen, 0);

	const CMap& map = *CMap::GetInstance();
	const float width = static_cast<float>(map.GetWidth());
	const float height = static_cast<float>(map.GetHeight());
	const SVector3 far{here.x < width / 2.0f ? width - 40.0f : 40.0f, 0.0f, here.z < height / 2.0f ? height - 40.0f : 40.0f};
	DrawOver(far, 75.0f);
	const float time = army->GetTime();
	for (int frame = 0; frame < 2; ++frame)
	{
		m_Screen.Graphics().Present();
		m_Map->UpdateProvinceGraphics(0.25f);
		DrawMapPicture(*m_Map, m_Screen.Device(), map.GetSeasonSettings(), MAP_MODE_TERRAIN);
	}
	EXPECT_EQ(army->GetPoseCount(), seen) << "posed or drawn out of view";
	EXPECT_FLOAT_EQ(army->GetTime(), time + 0.5f);

	DrawOver(here, 75.0f);
	EXPECT_GT(army->GetPoseCount(), seen);
	graphics.GetSettings().SetShadows(false);
}
