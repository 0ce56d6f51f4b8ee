// The model slots a province's positions give: points too far from the centre are repaired with a line, and a
// capital outside its province is logged.
#include "../map/MapFixture.h"

#include "map/ProvincePositions.h"
#include "map/ProvinceTemplate.h"
#include "maprender/ProvinceGraphics.h"

#include <string>

namespace
{
// Land a and b; sea e below them.
const CMapFixture::Rows SLOT_MAP = {"aaabbb", "aaabbb", "aaabbb", "eeeeee", "eeeeee"};

class ProvinceSlots : public CMapFixture
{
protected:
	// The map with the units point (point 1) and the city point (point 0) of province 1 moved from its centre.
	CMap& LoadWithPoints(float unitsX, float unitsY, float cityX = 0.0f, float cityY = 0.0f)
	{
		CMap::DestroyMap();
		WriteMap(SLOT_MAP, "3", "positions = \"positions.txt\"\n");
		WriteMapFile("positions.txt", "");
		CMap& map = Load();
		m_Centre = map.GetTemplate(1)->GetCentre();
		const auto x = static_cast<float>(m_Centre.x);
		const auto y = static_cast<float>(m_Centre.y);
		WriteMapFile("positions.txt", "1 = { position = { " + std::to_string(x + cityX) + " " + std::to_string(y + cityY) + " "
										  + std::to_string(x + unitsX) + " " + std::to_string(y + unitsY) + " } }\n");
		map.ReadPositions();
		return map;
	}

	CPoint m_Centre;
};
}

// A point exactly 100 units from the centre on an axis stands; at 100.5 that axis takes the centre's, with the line.
TEST_F(ProvinceSlots, APointBeyondAHundredUnitsTakesTheCentre)
{
	struct
	{
		float dx;
		float dy;
		float slotDx;
		float slotDy;
	} cases[] = {{100.0f, 0.0f, 100.0f, 0.0f}, {100.5f, 0.0f, 0.0f, 0.0f}, {0.0f, -100.0f, 0.0f, -100.0f},
		{0.0f, -100.5f, 0.0f, 0.0f}, {-100.5f, 50.0f, 0.0f, 50.0f}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
		CMap& map = LoadWithPoints(c.dx, c.dy);
		const std::size_t before = Logged(LOG_GRAPHICS, "broken positions").size();
		CProvinceGraphics graphics(m_Centre, 1);
		graphics.SetPositions(map.GetPositions(1));
		graphics.PlaceModelSlots(map);
		const SVector3& units = graphics.GetSlotPosition(7);
		EXPECT_FLOAT_EQ(units.x, static_cast<float>(m_Centre.x) + c.slotDx);
		EXPECT_FLOAT_EQ(units.z, static_cast<float>(m_Centre.y) + c.slotDy);
		const bool broken = c.slotDx != c.dx || c.slotDy != c.dy;
		EXPECT_EQ(Logged(LOG_GRAPHICS, "Province 1 has broken positions in positions.txt").size() - before, broken ? 1u : 0u);
		// The port slots float on the water; the others stand on the ground, 100 x 0.2 high.
		EXPECT_EQ(graphics.GetSlotPosition(CProvinceGraphics::SLOT_PORT).y, CMap::WATER_LEVEL);
		EXPECT_EQ(graphics.GetSlotPosition(CProvinceGraphics::SLOT_FORT).y, 20.0f);
	}
}

// The city point outside the province's bounding box is logged with the map's y turned upwards; inside it is not.
TEST_F(ProvinceSlots, ACapitalOutsideItsProvinceIsLogged)
{
	struct
	{
		float cityX;
		bool logged;
	} cases[] = {{0.0f, false}, {50.0f, true}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.cityX);
		CMap& map = LoadWithPoints(10.0f, -6.0f, c.cityX);
		const std::size_t before = Logged(LOG_GRAPHICS, "illegal capital").size();
		CProvinceGraphics graphics(m_Centre, 1);
		graphics.SetPositions(map.GetPositions(1));
		graphics.PlaceModelSlots(map);
		graphics.CheckCapitalLocation(map);
		const std::vector<std::string> lines = Logged(LOG_GRAPHICS, "illegal capital");
		ASSERT_EQ(lines.size() - before, c.logged ? 1u : 0u);
		if (!c.logged)
			continue;
		const CProvinceTemplate::SBox& box = map.GetTemplate(1)->GetBoundingBox();
		const int height = map.GetHeight();
		std::ostringstream expected;
		expected << "Province 1 has illegal capital location, x: " << static_cast<float>(m_Centre.x) + c.cityX
				 << ", y: " << static_cast<float>(height - m_Centre.y) << "(Bounds x: " << box.x << "-" << box.x + box.width
				 << ", y: " << height - box.y - box.height << "-" << height - box.y << ")\n";
		EXPECT_EQ(lines.back(), expected.str());
	}
}
