// The move arrow of a selected, moving unit: its control points through the unit slots and border crossings, the
// ribbon's vertices, its growth and its life while the path stays the same.
#include "ProvinceGraphicsWorld.h"

#include "graphics/ArrowType.h"
#include "graphics/VectorMaths.h"
#include "maprender/MoveArrow.h"
#include "military/Navy.h"

#include <cmath>
#include <vector>

namespace
{
class MoveArrowTest : public CProvinceGraphicsWorld
{
protected:
	void SetUp() override
	{
		CProvinceGraphicsWorld::SetUp();
		// Borders of province 1 with crossing points: towards 4 one with no x, towards 5 a real one.
		CAdjacency towardsFour = Border(CAdjacency::KIND_ORDINARY, 4, CFixedPoint(1));
		towardsFour.crossing = CPoint{-1, 7};
		Province(1)->GetTemplate()->AddAdjacency(towardsFour);
		CAdjacency towardsFive = Border(CAdjacency::KIND_ORDINARY, 5, CFixedPoint(1));
		towardsFive.crossing = CPoint{15, 12};
		Province(1)->GetTemplate()->AddAdjacency(towardsFive);
	}

	std::vector<SVector3> Points(const CUnit& unit, int& nextPoint) const
	{
		return CMoveArrow::BuildControlPoints(m_Provinces, unit, CProvinceGraphics::GetUnitDisplayState(unit), nextPoint);
	}

	SVector3 Slot(int province, int slot) const
	{
		const SVector3& position = m_Provinces[province]->GetSlotPosition(slot);
		return SVector3{position.x, 0.0f, position.z};
	}

	static void ExpectPoint(const SVector3& actual, const SVector3& expected)
	{
		EXPECT_FLOAT_EQ(actual.x, expected.x);
		EXPECT_FLOAT_EQ(actual.y, expected.y);
		EXPECT_FLOAT_EQ(actual.z, expected.z);
	}

	CArrowType& ArrowType() { return *dynamic_cast<CArrowType*>(m_Screen.Graphics().GetObjectType("moveArrow")); }
};
}

// One step without a crossing: the lead point, the unit's slot, the next province's unit slot and the trail point;
// one span of the curve, so twelve vertices. A crossing of x -1 is passed over; a real one joins the points.
TEST_F(MoveArrowTest, OneStepGivesFourPointsOneSpanAndTwelveVertices)
{
	struct
	{
		int to;
		std::size_t points;
		std::size_t vertices;
	} cases[] = {{2, 4, 12}, {4, 4, 12}, {5, 5, 22}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.to);
		CArmy* army = RaiseArmy(FRA, 1);
		army->SetPath(Path({c.to}), true);
		int nextPoint = 0;
		const std::vector<SVector3> points = Points(*army, nextPoint);
		ASSERT_EQ(points.size(), c.points);
		const SVector3 start = Slot(1, 8);
		const SVector3 end = Slot(c.to, 7);
		ExpectPoint(points[1], start);
		ExpectPoint(points[0], SVector3{start.x + (start.x - end.x) * 0.25f, 0.0f, start.z + (start.z - end.z) * 0.25f});
		ExpectPoint(points[c.points - 2], end);
		ExpectPoint(points[c.points - 1], SVector3{end.x + (end.x - start.x) * 0.25f, 0.0f, end.z + (end.z - start.z) * 0.25f});
		EXPECT_EQ(nextPoint, static_cast<int>(c.points) - 2);
		if (c.points == 5)
			ExpectPoint(points[2], SVector3{15.0f, 0.0f, 12.0f});
		EXPECT_EQ(CMoveArrow::BuildVertices(m_Map, points).size(), c.vertices);
		Delete(army);
	}
	EXPECT_TRUE(CMoveArrow::BuildVertices(m_Map, {SVector3{}, SVector3{}, SVector3{}}).empty());
}

// A navy leaving port starts at the port ship slot; every point after the first step's start is a province's own.
TEST_F(MoveArrowTest, ANavyLeavingPortStartsAtItsPortSlot)
{
	CNavy* navy = Raise<CNavy>(FRA, 1, {"transports"}, "Port fleet");
	navy->SetPath(Path({SEA, 8}), true);
	int nextPoint = 0;
	const std::vector<SVector3> points = Points(*navy, nextPoint);
	ASSERT_EQ(points.size(), 5u);
	ExpectPoint(points[1], Slot(1, CProvinceGraphics::SLOT_PORT_SHIP));
	ExpectPoint(points[2], Slot(SEA, 7));
	ExpectPoint(points[3], Slot(8, CProvinceGraphics::SLOT_PORT_SHIP));
	EXPECT_EQ(nextPoint, 2);
}

// The ribbon: a left and a right vertex per sample, three units either side of the centre line, the distance
// along it growing from 0 to the total length.
TEST_F(MoveArrowTest, TheRibbonRunsAlongTheCurve)
{
	const std::vector<SVector3> points = {{0, 0, 0}, {10, 0, 0}, {50, 0, 0}, {60, 0, 0}};
	const std::vector<CMoveArrow::SVertex> vertices = CMoveArrow::BuildVertices(m_Map, points);
	ASSERT_EQ(vertices.size(), 12u);
	for (std::size_t i = 0; i < vertices.size(); i += 2)
	{
		EXPECT_EQ(vertices[i].u, 0.0f);
		EXPECT_EQ(vertices[i + 1].u, 1.0f);
		EXPECT_NEAR(std::fabs(vertices[i].z - vertices[i + 1].z), 6.0f, 1e-4f);
		EXPECT_EQ(vertices[i].y, CMap::WATER_LEVEL);
	}
	EXPECT_EQ(vertices.front().v, 0.0f);
	EXPECT_NEAR(vertices.back().v, 40.0f, 1e-3f);
	const SVector3 middle = CatmullRom(points[0], points[1], points[2], points[3], 0.5f);
	EXPECT_FLOAT_EQ(middle.x, 30.0f);
}

// The arrow grows to its full length in half a second: a quarter second shows half of it.
TEST_F(MoveArrowTest, GrowsToFullLengthInHalfASecond)
{
	CArmy* army = RaiseArmy(FRA, 1);
	army->SetPath(Path({5}), true);
	CMoveArrow arrow(ArrowType(), m_Screen.Graphics(), m_Map, m_Provinces, *army, 1);
	const float total = arrow.GetTotalLength();
	ASSERT_GT(total, 0.0f);
	EXPECT_EQ(arrow.GetShownLength(), 0.0f);
	arrow.Advance(0.25f);
	EXPECT_FLOAT_EQ(arrow.GetShownLength(), total / 2.0f);
	arrow.Advance(0.5f);
	EXPECT_FLOAT_EQ(arrow.GetShownLength(), total);
	EXPECT_TRUE(arrow.IsPathUnchanged(*army));
	army->SetPath(Path({2}), true);
	EXPECT_FALSE(arrow.IsPathUnchanged(*army));
}

// A selected moving army's arrow keeps growing while its path stays the same, and a new one replaces it when the
// path changes, grown as far as the army's arrows had grown; it goes when the army is no longer selected.
TEST_F(MoveArrowTest, AnUnchangedPathKeepsItsArrow)
{
	CArmy* army = RaiseArmy(FRA, 1);
	army->SetRegistered(true);
	army->SetPath(Path({5}), true);
	const auto arrowOf = [this]() -> const CMoveArrow* {
		for (const CProvinceGraphics::SUnitEntry& entry : m_Provinces[1]->GetUnitEntries())
			if (entry.kind >= 6)
				return dynamic_cast<const CMoveArrow*>(entry.object);
		return nullptr;
	};
	Update(1, 0.1f);
	const CMoveArrow* first = arrowOf();
	ASSERT_NE(first, nullptr);
	Update(1, 0.1f);
	EXPECT_EQ(arrowOf(), first);
	EXPECT_FLOAT_EQ(first->GetShownLength(), first->GetTotalLength() * 0.2f);
	army->SetPath(Path({2}), true);
	Update(1, 0.1f);
	ASSERT_NE(arrowOf(), nullptr);
	EXPECT_FLOAT_EQ(army->GetArrowTime(), 0.1f);
	EXPECT_FLOAT_EQ(arrowOf()->GetShownLength(), arrowOf()->GetTotalLength() * 0.2f);
	army->SetRegistered(false);
	Update(1, 0.1f);
	EXPECT_EQ(arrowOf(), nullptr);
}
