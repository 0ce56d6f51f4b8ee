// Names laid along groups of provinces on small painted maps: the runs a label may take, the line it follows, its
// scale and spacing, one label a group, text reading left to right, glyphs draped over land and water.
#include "../../vantorlib/graphics/InterfaceArtFixture.h"

#include "graphics/BitmapFont.h"
#include "maprender/MapLabelBuilder.h"
#include "maprender/MapLabels.h"
#include "script/TextLexer.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Letters 8 pixels wide and 10 high advancing by 10, the blank by 5, lines of 20.
std::string LabelGridFont()
{
	// The text form of a bitmap font descriptor. The texture is never looked at here, only the
	// measures count, so a name's width can be worked out by hand: AB is 20 wide, and each blank
	// adds 5.
	std::string descriptor = "info face=\"Labels\" size=10 bold=0 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 "
							 "padding=0,0,0,0 spacing=1,1\n"
							 "common lineHeight=20 base=16 scaleW=64 scaleH=64 pages=1\n"
							 "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n";
	// All the glyphs share one rectangle of the page and one advance, so a width depends only on
	// the number of characters and not on which letters they are.
	for (int code = '!'; code <= '~'; ++code)
		descriptor += "char id=" + std::to_string(code) + " x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=10 page=0\n";
	return descriptor;
}

// Fixture with a font of known measures and a label map painted pixel by pixel. The tests change
// m_Map and then ask Builder() for a builder that works on it.
class MapLabelBuilderTest : public CInterfaceArtFixture
{
protected:
	void SetUp() override
	{
		CInterfaceArtFixture::SetUp();
		m_Font = std::make_unique<CBitmapFont>(*m_Graphics);
		const std::string descriptor = LabelGridFont();
		CTextLexer lexer(descriptor, "labels.fnt");
		m_Font->ReadDescriptor(lexer);
	}

	void TearDown() override
	{
		// The font was made on the fixture's graphics object and has to go before it.
		m_Font.reset();
		CInterfaceArtFixture::TearDown();
	}

	// A map of the size whose provinces 1 .. count are land unless listed as sea or lake; paint decides each pixel.
	void MakeMap(int width, int height, int count, const std::function<int(int, int)>& paint, std::vector<int> sea = {},
		std::vector<int> lakes = {})
	{
		m_Map.width = width;
		m_Map.height = height;
		m_Pixels.assign(static_cast<size_t>(width * height), -1);
		// The map only points to the pixels, so m_Pixels has to live as long as m_Map is used.
		m_Map.pixels = &m_Pixels;
		// One more than the count, because provinces are numbered from 1 and entry 0 stays unused.
		m_Map.provinces.assign(static_cast<size_t>(count + 1), SLabelProvince{});
		for (int id = 1; id <= count; ++id)
			m_Map.provinces[static_cast<size_t>(id)].land = true;
		for (int id : sea)
			m_Map.provinces[static_cast<size_t>(id)].land = false;
		for (int id : lakes)
			m_Map.provinces[static_cast<size_t>(id)].land = false, m_Map.provinces[static_cast<size_t>(id)].lake = true;
		std::vector<bool> seen(static_cast<size_t>(count + 1), false);
		for (int y = 0; y < height; ++y)
		{
			for (int x = 0; x < width; ++x)
			{
				const int id = paint(x, y);
				m_Pixels[static_cast<size_t>(y * width + x)] = static_cast<int16_t>(id);
				if (id <= 0)
					continue;
				SLabelProvince& p = m_Map.provinces[static_cast<size_t>(id)];
				// The first pixel found starts the box. Growing it from the default values instead
				// would tie each box to the corner of the map.
				if (!seen[static_cast<size_t>(id)])
					p.boxX = x, p.boxY = y, p.boxWidth = 1, p.boxHeight = 1, seen[static_cast<size_t>(id)] = true;
				// The far edges are worked out before boxX and boxY move, since the width counts
				// from boxX. With a box at 5 of width 1 and a pixel at 3, right stays 6, boxX
				// becomes 3 and the width 3.
				const int right = std::max(p.boxX + p.boxWidth, x + 1);
				const int bottom = std::max(p.boxY + p.boxHeight, y + 1);
				p.boxX = std::min(p.boxX, x);
				p.boxY = std::min(p.boxY, y);
				p.boxWidth = right - p.boxX;
				p.boxHeight = bottom - p.boxY;
			}
		}
		// Level ground above the water, so heights play no part unless a test sets its own
		// terrain.
		m_Map.terrainHeight = [](float, float) { return 25.0f; };
	}

	// The map from a row of letters: A and B land of the group and of another country, w sea, l lake, . nothing.
	void MakeRow(const std::string& row)
	{
		// The letters become provinces 1 to 4, with 3 listed as sea and 4 as lake; the map is a
		// single row, so a cell's x is its place in the string.
		MakeMap(static_cast<int>(row.size()), 1, 4, [row](int x, int) {
			switch (row[static_cast<size_t>(x)])
			{
			case 'A': return 1;
			case 'B': return 2;
			case 'w': return 3;
			case 'l': return 4;
			default: return -1;
			}
		}, {3}, {4});
	}

	CMapLabelBuilder Builder() const { return CMapLabelBuilder(m_Map, nullptr); }

	// One label for the group of the provinces, named so.
	MapLabelSet BuildGroup(const std::vector<int>& provinces, const std::string& name, const std::vector<float>& steps = {})
	{
		// All the provinces get the same key, which makes them one group. Without steps the scale
		// is not snapped.
		std::vector<SMapLabelEntry> entries;
		for (int id : provinces)
			entries.push_back(SMapLabelEntry{id, 1, name, true, false});
		MapLabelSet labels;
		Builder().BuildFittedLabels(entries, *m_Font, labels, steps, 0.0f);
		return labels;
	}

	// The direction from A to B of the glyph quad.
	static std::pair<float, float> Along(const MapLabel& label, size_t quad)
	{
		// A glyph takes six vertices, two triangles, and the first two vertices are the ends of
		// one edge along the text. The result has length 1, so it can be compared with a
		// direction.
		const SWorldLabelVertex* v = &label.vertices[quad * 6];
		const float dx = v[1].x - v[0].x;
		const float dz = v[1].z - v[0].z;
		const float length = std::hypot(dx, dz);
		return {dx / length, dz / length};
	}

	SLabelMap m_Map;
	std::vector<int16_t> m_Pixels;
	std::unique_ptr<CBitmapFont> m_Font;
};

TEST_F(MapLabelBuilderTest, ARunEndsOnTheGroupsLandAndGoesOnOverLakesAndWithCrossWaterOverTheSea)
{
	// With no centre the longest run wins, and sea at its ends is cut off even when it may be
	// crossed. A centre does not outweigh length here: AAABAA with centre 5 gives the first three
	// cells. It decides between equal runs: AAABAAA with centre 6 gives the last three.
	struct
	{
		const char* row;
		bool crossWater;
		bool openEnds;
		float centre;
		int start;
		int length;
	} cases[] = {
		{"..AAAA..", false, false, -1, 2, 4},
		{"AAwAAA", false, false, -1, 3, 3},
		{"AAwAAA", true, false, -1, 0, 6},
		{"AAlAA", false, false, -1, 0, 5},
		{"wwAAww", true, false, -1, 2, 2},
		{"wwAAww", true, true, -1, 2, 2},
		{"AABAAA", true, false, -1, 3, 3},
		{"AAABAA", true, false, 5.0f, 0, 3},
		{"AAABAAA", true, false, 6.0f, 4, 3},
		{"AAAABA", true, false, 5.0f, 0, 4},
		{"BBBB", true, false, -1, 0, 0},
	};
	for (const auto& c : cases)
	{
		MakeRow(c.row);
		std::vector<SLineCell> cells;
		const int count = RasterizeLine(0, 0, static_cast<int>(std::string(c.row).size()) - 1, 0, cells, 100);
		// Indexed by province: 1 belongs to group 7, the one asked for, and 2 to group 8, which
		// ends a run. Water and lake belong to none.
		const std::vector<int> groupOf = {-1, 7, 8, -1, -1};
		const int length = Builder().FindLabelRun(cells, count, groupOf, 7, c.crossWater, c.openEnds, c.centre, c.centre < 0 ? -1.0f : 0.0f);
		EXPECT_EQ(length, c.length) << c.row << " cross " << c.crossWater << " centre " << c.centre;
		// The run is moved to the front of the cells, so the first cell tells where it starts.
		// With length 0 there is no run to look at.
		if (length > 0)
			EXPECT_EQ(cells[0].x, c.start) << c.row;
	}
}

TEST_F(MapLabelBuilderTest, TheLinesCellsComeByBresenhamFromTheSmallerEndOfTheMajorAxis)
{
	// From (0, 0) to (3, 1) the exact y is 0.33 at x = 1 and 0.67 at x = 2, hence rows 0 and 1.
	// The same line given backwards yields the same cells in the same order, and a line of one
	// point yields one cell.
	struct
	{
		int x0, y0, x1, y1;
		std::vector<SLineCell> cells;
	} cases[] = {
		{0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
		{3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
		{0, 3, 0, 0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
		{2, 2, 2, 2, {{2, 2}}},
	};
	for (const auto& c : cases)
	{
		std::vector<SLineCell> cells;
		EXPECT_EQ(RasterizeLine(c.x0, c.y0, c.x1, c.y1, cells, 100), static_cast<int>(c.cells.size()));
		EXPECT_EQ(cells, c.cells) << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
	}
	std::vector<SLineCell> cells;
	EXPECT_EQ(RasterizeLine(0, 0, 50, 0, cells, 10), 10) << "at most the cells asked for";
}

TEST_F(MapLabelBuilderTest, ADiagonalBandIsNamedAlongIt)
{
	MakeMap(80, 80, 1, [](int x, int y) { return std::abs(x - y) <= 4 ? 1 : -1; });
	const MapLabelSet labels = BuildGroup({1}, "Ostmark");
	ASSERT_EQ(labels.size(), 1u);
	// Six vertices for each of the seven letters. Blanks put in to space the name out add none.
	ASSERT_EQ(labels[0].vertices.size(), 7u * 6u);
	for (size_t quad = 0; quad < 7; ++quad)
	{
		// The product with the diagonal is the cosine of the angle between them; 0.95 allows about
		// 18 degrees.
		const auto [dx, dz] = Along(labels[0], quad);
		EXPECT_GT(dx * 0.7071f + dz * 0.7071f, 0.95f) << "glyph " << quad << " lies along the band";
	}
}

// The squared length of the line across (x on y) must pass 1.2 times the squared length of the line along x.
TEST_F(MapLabelBuilderTest, ATallGroupIsNamedDownwardsOnlyWhenItIsClearlyTaller)
{
	// For 40 x 42 the squares are 1764 against 1.2 * 1600 = 1920, so the name stays level; for 40
	// x 46 they are 2116 against 1920, and it runs downwards.
	struct
	{
		int width;
		int height;
		bool across;
	} cases[] = {{30, 60, true}, {40, 42, false}, {40, 46, true}, {60, 30, false}};
	for (const auto& c : cases)
	{
		MakeMap(c.width + 4, c.height + 4, 1, [c](int x, int y) { return x >= 2 && y >= 2 && x < c.width + 2 && y < c.height + 2 ? 1 : -1; });
		const MapLabelSet labels = BuildGroup({1}, "Kessaly");
		ASSERT_EQ(labels.size(), 1u);
		// The middle one of the seven glyphs, to judge the line as a whole and not one of its
		// ends.
		const auto [dx, dz] = Along(labels[0], 3);
		EXPECT_EQ(std::fabs(dz) > std::fabs(dx), c.across) << c.width << " x " << c.height;
	}
}

TEST_F(MapLabelBuilderTest, AShortNameIsSpacedOutByUpTo19BlanksWithin70PercentOfTheLine)
{
	// The limit is 0.7 * length / heightScale. For 99 and 1.01 it is 68.6: nine blanks make 65, a
	// tenth would make 70. For 199 and 0.25 it is 557, so the cap of 19 decides. For 30 and 1 it
	// is 21, and one blank would already make 25.
	struct
	{
		float length;
		float heightScale;
		int blanks;
	} cases[] = {{99.0f, 1.01f, 9}, {199.0f, 0.25f, 19}, {30.0f, 1.0f, 0}};
	for (const auto& c : cases)
	{
		int height = 20;
		const std::string spread = CMapLabelBuilder::SpreadLabelText(*m_Font, "AB", c.length, c.heightScale, height);
		EXPECT_EQ(spread, "A" + std::string(static_cast<size_t>(c.blanks), ' ') + "B") << c.length;
		uint16_t width = 0;
		uint16_t measured = 0;
		m_Font->MeasureText(spread, 100000, 100000, STextPair{}, width, measured);
		EXPECT_LT(width, 0.7f * c.length / c.heightScale);
	}
}

TEST_F(MapLabelBuilderTest, ProvinceNameScalesSnapDownToTheirSizeSteps)
{
	// A scale between two steps takes the lower one, so 0.79 becomes 0.4, and one above the
	// largest takes the largest. Only below the smallest step does it go up: 0.005 becomes 0.01.
	struct
	{
		float scale;
		float snapped;
	} cases[] = {{0.005f, 0.01f}, {0.12f, 0.1f}, {5.0f, 3.2f}, {0.15f, 0.15f}, {0.79f, 0.4f}};
	for (const auto& c : cases)
		EXPECT_FLOAT_EQ(CMapLabelBuilder::SnapToSizeSteps(c.scale, CMapLabels::ProvinceSizeSteps()), c.snapped) << c.scale;
	EXPECT_FLOAT_EQ(CMapLabelBuilder::SnapToSizeSteps(5.0f, {}), 5.0f) << "country names keep their scale";
}

TEST_F(MapLabelBuilderTest, ProvincesOfOneKeyThatDoNotTouchGetOneLabelWithTheFirstEntrysText)
{
	// Two lands of one country across a strait.
	MakeMap(100, 20, 3, [](int x, int y) { return y < 5 || y > 15 ? -1 : x < 30 ? 1 : x < 60 ? 3 : 2; }, {3});
	std::vector<SMapLabelEntry> entries = {{1, 5, "Sarrant", true, false}, {2, 5, "Ignored", true, false}, {3, 9, "", true, false}};
	MapLabelSet labels;
	const std::vector<int> owners = Builder().BuildFittedLabels(entries, *m_Font, labels, {}, 0.0f);
	ASSERT_EQ(labels.size(), 1u) << "the empty name gets none";
	// The label is reported under province 1, the first entry of its key, and not under the key 5.
	EXPECT_EQ(owners, std::vector<int>{1});
	EXPECT_EQ(labels[0].vertices.size(), 7u * 6u) << "SARRANT";
	EXPECT_LT(labels[0].minimum[0], 30.0f);
	EXPECT_GT(labels[0].maximum[0], 60.0f) << "laid over both parts and the strait";
}

TEST_F(MapLabelBuilderTest, ALabelReadsFromLeftToRightWhicheverWayItsGroupSlants)
{
	for (const int slant : {1, -1})
	{
		// For the slant of -1 the x is mirrored as 79 - x, so the band falls the other way on the
		// same map.
		MakeMap(80, 80, 1, [slant](int x, int y) { return std::abs((slant > 0 ? x : 79 - x) - y) <= 4 ? 1 : -1; });
		const MapLabelSet labels = BuildGroup({1}, "Mirrow");
		ASSERT_EQ(labels.size(), 1u);
		const std::vector<SWorldLabelVertex>& v = labels[0].vertices;
		// Compares the first vertex of the first glyph with that of the last one, six vertices
		// from the end.
		EXPECT_LT(v[0].x, v[v.size() - 6].x) << "slant " << slant;
		EXPECT_GT(Along(labels[0], 0).first, 0.0f) << "the glyphs face right";
	}
}

TEST_F(MapLabelBuilderTest, GlyphCornersLieOnTheTerrainPlaneAndNeverUnderTheWater)
{
	MakeMap(4, 4, 1, [](int, int) { return 1; });
	// The water lies at 19: ground at 0 is lifted to it, higher ground is kept. On the third plane
	// the corner at (2, 2) is 21 + 2 + 4 = 27.
	struct
	{
		std::function<float(float, float)> terrain;
		float a, b, c, d;
	} cases[] = {
		{[](float, float) { return 0.0f; }, 19.0f, 19.0f, 19.0f, 19.0f},
		{[](float x, float) { return 20.0f + x; }, 20.0f, 22.0f, 20.0f, 22.0f},
		{[](float x, float z) { return 21.0f + x + 2.0f * z; }, 21.0f, 23.0f, 25.0f, 27.0f},
	};
	for (const auto& c : cases)
	{
		m_Map.terrainHeight = c.terrain;
		// Two triangles over a square of side 2. Vertices 3 and 5 repeat corners 1 and 2, and have
		// to get the same heights, or the glyph would split along its diagonal.
		SWorldLabelVertex quad[6] = {{0, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {0, 0, 2, 0, 0}, {2, 0, 0, 0, 0}, {2, 0, 2, 0, 0}, {0, 0, 2, 0, 0}};
		Builder().FitGlyphToTerrain(quad, 0.0f);
		EXPECT_FLOAT_EQ(quad[0].y, c.a);
		EXPECT_FLOAT_EQ(quad[1].y, c.b);
		EXPECT_FLOAT_EQ(quad[2].y, c.c);
		EXPECT_FLOAT_EQ(quad[4].y, c.d);
		EXPECT_FLOAT_EQ(quad[3].y, quad[1].y);
		EXPECT_FLOAT_EQ(quad[5].y, quad[2].y);
	}
}

// A single pixel, row or column gives the regression nothing to divide by.
TEST_F(MapLabelBuilderTest, AGroupWithoutALineToFitGetsAPlacedLabel)
{
	struct
	{
		const char* shape;
		std::function<int(int, int)> paint;
	} cases[] = {
		{"one pixel", [](int x, int y) { return x == 5 && y == 5 ? 1 : -1; }},
		{"one column", [](int x, int y) { return x == 5 && y > 1 ? 1 : -1; }},
		{"one row", [](int x, int y) { return y == 5 && x > 1 ? 1 : -1; }},
	};
	for (const auto& c : cases)
	{
		MakeMap(12, 12, 1, c.paint);
		const MapLabelSet labels = BuildGroup({1}, "Nar");
		ASSERT_EQ(labels.size(), 1u) << c.shape;
		ASSERT_EQ(labels[0].vertices.size(), 3u * 6u) << c.shape;
		// A division by zero in the fit would show here as an infinite or undefined coordinate.
		for (const SWorldLabelVertex& v : labels[0].vertices)
			EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << c.shape;
	}
}

TEST_F(MapLabelBuilderTest, UpdatingOneLabelLeavesTheOtherSlotsAlone)
{
	// Three lands side by side, each 20 pixels wide, so that each name has its own slot in the
	// order of the entries.
	MakeMap(60, 20, 3, [](int x, int y) { return y < 2 || y > 17 ? -1 : x / 20 + 1; });
	std::vector<SMapLabelEntry> entries = {{1, 1, "Alba", false, false}, {2, 2, "Bress", false, false}, {3, 3, "Corm", false, false}};
	MapLabelSet labels;
	Builder().BuildFittedLabels(entries, *m_Font, labels, CMapLabels::ProvinceSizeSteps(), 0.0f);
	ASSERT_EQ(labels.size(), 3u);
	// Copies, because the update works on the same label set; the byte comparison below needs the
	// state from before.
	const std::vector<SWorldLabelVertex> first = labels[0].vertices;
	const std::vector<SWorldLabelVertex> last = labels[2].vertices;
	Builder().UpdateFittedLabel(SMapLabelEntry{2, 2, "Bressingham", false, false}, 1, *m_Font, labels, CMapLabels::ProvinceSizeSteps(), 0.0f);
	EXPECT_EQ(labels[1].vertices.size(), 11u * 6u);
	EXPECT_EQ(std::memcmp(labels[0].vertices.data(), first.data(), first.size() * sizeof(SWorldLabelVertex)), 0);
	EXPECT_EQ(std::memcmp(labels[2].vertices.data(), last.data(), last.size() * sizeof(SWorldLabelVertex)), 0);
	Builder().UpdateFittedLabel(SMapLabelEntry{2, 2, "", false, false}, 1, *m_Font, labels, CMapLabels::ProvinceSizeSteps(), 0.0f);
	EXPECT_EQ(labels[1].geometry, nullptr) << "a name gone empties its slot";
	// The emptied slot stays in the set, so the labels after it keep their index and can still be
	// updated by it.
	EXPECT_EQ(labels.size(), 3u);
}

TEST_F(MapLabelBuilderTest, AProvinceNameIsFittedOnlyWhenItsTextPointHardlyTurns)
{
	// The sign does not matter, only the size of the turn: 0.015 is fitted either way, and 0.02 is
	// already too much.
	struct
	{
		float rotation;
		bool fitted;
	} cases[] = {{0.015f, true}, {-0.015f, true}, {-0.03f, false}, {0.02f, false}, {0.0f, true}};
	for (const auto& c : cases)
		EXPECT_EQ(CMapLabels::IsFittedRotation(c.rotation), c.fitted) << c.rotation;
}
}
