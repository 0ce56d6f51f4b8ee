// The border lines and rivers traced from tiny pictures drawn as rows of letters.
#include "maprender/BorderTracer.h"
#include "maprender/RiverTracer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using TracerRows = std::vector<std::string>;

// Provinces a = 0, b = 1 ...; '.' no province; upper case letters are water.
CBorderTracer TraceBorders(const TracerRows& rows, int provinces)
{
	CBorderTracer tracer;
	const int height = static_cast<int>(rows.size());
	const int width = static_cast<int>(rows[0].size());
	const auto id = [&](int x, int z) {
		const char c = rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
		return c == '.' ? -1 : (c >= 'a' ? c - 'a' : c - 'A');
	};
	std::vector<bool> land(static_cast<std::size_t>(provinces), true);
	for (const std::string& row : rows)
		for (char c : row)
			if (c >= 'A' && c <= 'Z')
				land[static_cast<std::size_t>(c - 'A')] = false;
	tracer.Trace(width, height, provinces, id, [&](int p) { return land[static_cast<std::size_t>(p)]; });
	return tracer;
}

std::vector<CBorderTracer::SPoint> PointsOf(const CBorderTracer& tracer, const CBorderTracer::SLine& line)
{
	const auto& points = tracer.GetPoints();
	return {points.begin() + line.first, points.begin() + line.first + line.count};
}
}

// Lines per pair: a pair touching in two places gives two, an enclave one closed line whichever id is lower, a
// triple point three lines that all end on the same point.
TEST(BorderTracer, LinesOfPairsEnclavesAndJunctions)
{
	const struct
	{
		const char* name;
		TracerRows rows;
		int provinces;
		int linesOfAB;
		int lines;
	} cases[] = {
		{"two stretches", {"aabb", "aacb", "aacb", "aabb"}, 3, 2, 4},
		{"enclave of a higher id", {"aaaa", "abba", "abba", "aaaa"}, 2, 1, 1},
		{"enclave of a lower id", {"bbbb", "baab", "baab", "bbbb"}, 2, 1, 1},
		{"two enclaves", {"aaaaaa", "abbaba", "abbaba", "aaaaaa"}, 2, 2, 2},
		{"triple point", {"aabb", "aabb", "cccc", "cccc"}, 3, 1, 3},
	};
	for (const auto& c : cases)
	{
		const CBorderTracer tracer = TraceBorders(c.rows, c.provinces);
		int ofAB = 0;
		for (const CBorderTracer::SLine& line : tracer.GetLines())
			ofAB += line.a == 0 && line.b == 1 ? 1 : 0;
		EXPECT_EQ(ofAB, c.linesOfAB) << c.name;
		EXPECT_EQ(static_cast<int>(tracer.GetLines().size()), c.lines) << c.name;
		if (c.lines == 1)
		{
			const auto ring = PointsOf(tracer, tracer.GetLines()[0]);
			EXPECT_EQ(ring.front(), ring.back()) << c.name << ": an enclave's line is closed";
		}
	}
	const CBorderTracer triple = TraceBorders(cases[4].rows, 3);
	const CBorderTracer::SPoint junction{1.5f, 1.5f};
	for (const CBorderTracer::SLine& line : triple.GetLines())
	{
		const auto points = PointsOf(triple, line);
		EXPECT_TRUE(points.front() == junction || points.back() == junction) << line.a << "-" << line.b;
	}
}

// Sea borders are smoothed in two passes with windows up to 13 points, land borders in one of 3 points.
TEST(BorderTracer, SeaBordersAreSmoothedMoreStrongly)
{
	TracerRows land(20, std::string(20, 'a'));
	TracerRows sea(20, std::string(20, 'A'));
	for (int z = 0; z < 20; ++z)
		for (int x = 0; x < 20; ++x)
			if (x > 8 + (z % 4 < 2 ? 1 : 0))
			{
				land[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] = 'b';
				sea[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)] = 'B';
			}
	const auto wiggle = [](const TracerRows& rows) {
		CBorderTracer tracer = TraceBorders(rows, 2);
		tracer.Smooth();
		const auto points = PointsOf(tracer, tracer.GetLines()[0]);
		float lowest = 100.0f;
		float highest = -100.0f;
		for (std::size_t k = 6; k + 6 < points.size(); ++k)
		{
			lowest = std::min(lowest, points[k].x);
			highest = std::max(highest, points[k].x);
		}
		return highest - lowest;
	};
	EXPECT_LT(wiggle(sea), wiggle(land));
}

// Two pixels are too small and logged, three are drawn; a branch from marker 1 is group 1, from 2 group 2, and a
// branch of a branch starts a pass later; a marker next to no river never starts.
TEST(RiverTracer, SizesGroupsAndMarkers)
{
	// '0' source, '1' and '2' markers, '3' to '9' river pixels, '.' none.
	const TracerRows rows = {
		"0333333......",
		"...1.2.......",
		"...3.3.....0.",
		"...3.3133..3.",
		"...3.........",
		"........2....",
	};
	CRiverTracer tracer;
	tracer.Trace(13, 6, [&](int x, int z) {
		const char c = rows[static_cast<std::size_t>(z)][static_cast<std::size_t>(x)];
		return static_cast<std::uint8_t>(c == '.' ? 255 : c - '0');
	});
	std::vector<int> groups;
	std::vector<int> counts;
	for (const CRiverTracer::SRun& run : tracer.GetRuns())
	{
		groups.push_back(run.group);
		counts.push_back(run.count);
	}
	EXPECT_EQ(groups, (std::vector<int>{0, 1, 2, 3}));
	EXPECT_EQ(counts, (std::vector<int>{7, 5, 4, 4}));
	EXPECT_EQ(tracer.GetPoints().size(), 7u + 2u + 5u + 4u + 4u) << "the two points of the too small river stay in the list";
}
