#include "MemoryWriter.h"
#include "../rules/RulesTestSupport.h"

#include "map/ProvincePositions.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string WrittenPositions(const CProvincePositions& positions)
{
	CMemoryWriter memory;
	memory.Writer().SetDepth(1);
	positions.WriteMembers(memory.Writer());
	return memory.Bytes();
}
}

// Every value goes out with three decimals, rounded the way fixed point takes a real: -0.0004 as 0.000, 12.3456 as
// 12.346; the three lists in the order position, rotation, height, each on one line a tab deeper.
TEST(ProvincePositions, WritesThreeDecimalsInFileOrder)
{
	CProvincePositions positions(CPoint{10, 20});
	positions.SetPosition(CProvincePositions::POINT_UNITS, CPointF(12.3456f, -0.0004f));
	positions.SetRotation(CProvincePositions::POINT_PORT, 1.5f);
	positions.SetHeight(CProvincePositions::POINT_DEPOT, -2.25f);
	EXPECT_EQ(WrittenPositions(positions), "\tposition = {\n"
										   "\t\t10.000 20.000 12.346 0.000 10.000 20.000 15.000 25.000 16.000 26.000\n"
										   "\t}\n"
										   "\trotation = {\n"
										   "\t\t0.000 0.000 0.000 1.500 0.000\n"
										   "\t}\n"
										   "\theight = {\n"
										   "\t\t0.000 0.000 20.000 0.000 -2.250\n"
										   "\t}\n");
}

// What is written reads back as written.
TEST(ProvincePositions, ReadsBackWhatItWrote)
{
	CProvincePositions written(CPoint{0, 0});
	written.SetPosition(CProvincePositions::POINT_CITY, CPointF(12.3456f, 7.0f));
	written.SetRotation(CProvincePositions::POINT_TEXT, 0.25f);
	CProvincePositions read(CPoint{50, 50});
	auto reader = ReaderOver("1 = {\n" + WrittenPositions(written) + "}\n", "positions.txt");
	ASSERT_TRUE(reader->ReadStatement());
	reader->ReadObject(read);
	EXPECT_EQ(read.GetPosition(CProvincePositions::POINT_CITY), CPointF(12.346f, 7.0f));
	EXPECT_EQ(read.GetPosition(CProvincePositions::POINT_DEPOT), CPointF(6.0f, 6.0f));
	EXPECT_EQ(read.GetRotation(CProvincePositions::POINT_TEXT), 0.25f);
	EXPECT_EQ(read.GetHeight(CProvincePositions::POINT_TEXT), 20.0f);
}
