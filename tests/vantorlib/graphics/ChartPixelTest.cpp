/*
 * Draws charts, progress bars and tiled or scrolling sprites on a device and compares the finished
 * picture with a stored PNG. A test creates its objects through the fixture, draws them between
 * BeginScene and EndScene, then reads the picture back. One picture holds several objects at
 * separate places, so a change in one of them fails the whole comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "InterfaceArtPixelFixture.h"
#include "graphics/BarChartObject.h"
#include "graphics/LineChartObject.h"
#include "graphics/PieChartObject.h"
#include "graphics/ProgressBarObject.h"
#include "graphics/ResizeableSpriteObject.h"
#include "graphics/ScrollingSpriteObject.h"
#include "graphics/SpriteObject.h"

namespace
{
	class ChartPixels : public CInterfaceArtPixelFixture
	{
	protected:
		// A wave of the count of points between 10 and 90 of a maximum of 100, in the colour.
		static std::vector<CLineChartObject::SInputPoint> Wave(int count, float phase, const CColor& color)
		{
			std::vector<CLineChartObject::SInputPoint> points;
			for (int i = 0; i < count; ++i)
			{
				// The raw form counts thousandths: the sine keeps the value within 10 and 90, so
				// 50.0 becomes 50000.
				const double value = 50.0 + 40.0 * std::sin(static_cast<double>(i) * 0.25 + phase);
				points.push_back({CFixedPoint::FromRaw(static_cast<int32_t>(value * 1000.0)), color});
			}
			return points;
		}
	};
}

TEST_F(ChartPixels, ALineChartAPieAndFiveBars)
{
	auto& lines = Create<CLineChartObject>("GFX_linechart", 28, 12);
	lines.SetPoints(Wave(60, 0.0f, CColor(0.95f, 0.35f, 0.2f, 1.0f)));
	// Copied out, because the next SetPoints replaces the points held by the chart.
	const std::vector<SVector4> rising = lines.GetPoints();
	lines.SetPoints(Wave(12, 2.0f, CColor(0.3f, 0.6f, 1.0f, 1.0f)));
	lines.SetSeries({rising, lines.GetPoints()});
	auto& pie = Create<CPieChartObject>("GFX_piechart", 64, 132);
	// The empty slice stands between slices that add up to 100, so it must leave no gap.
	pie.SetSlices({{25, CColor(0.9f, 0.25f, 0.2f, 1.0f)}, {0, CColor()}, {40, CColor(0.25f, 0.7f, 0.3f, 1.0f)},
		{35, CColor(0.25f, 0.4f, 0.9f, 1.0f)}});
	auto& bars = Create<CBarChartObject>("GFX_barchart", 0, 0);
	// A size packs the width in the low 16 bits and the height in the high ones, here 112 by 90.
	bars.SetSize(112u | 90u << 16);
	bars.SetPosition(128, 146);
	bars.SetEntries({{0.9f, 0.2f, 0.2f, 0.4f}, {0.2f, 0.8f, 0.3f, 1.0f}, {0.3f, 0.4f, 0.9f, 0.7f}, {0.9f, 0.8f, 0.2f, 0.1f}, {0.8f, 0.8f, 0.8f, 0.55f}});
	Device().BeginScene();
	DrawObject(lines);
	DrawObject(pie);
	DrawObject(bars);
	Device().EndScene();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/chart_line_pie_bars.png"));
}

TEST_F(ChartPixels, ProgressBarsEmptyHalfAndFull)
{
	Device().BeginScene();
	const int levels[] = {0, 50, 100};
	for (int i = 0; i < 3; ++i)
	{
		auto& bar = Create<CProgressBarObject>("GFX_progressbar", 16, 24 + i * 32);
		bar.SetFrame(levels[i]);
		DrawObject(bar);
	}
	auto& standing = Create<CProgressBarObject>("GFX_progressbar", 200, 100);
	// A quarter turn, so the picture also covers a bar drawn upright.
	standing.SetRotation(3.14159265f / 2.0f);
	standing.SetFrame(75);
	DrawObject(standing);
	Device().EndScene();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/chart_progress_bars.png"));
}

TEST_F(ChartPixels, TiledBoxesAndAScrollingSprite)
{
	auto& box = Create<CResizeableSpriteObject>("GFX_tiled_box", 12, 12);
	auto& strip = Create<CSpriteObject>("GFX_tiled_strip", 140, 12);
	Device().BeginScene();
	DrawObject(box);
	DrawObject(strip, strip.GetEffect());
	for (int step = 0; step < 3; ++step)
	{
		auto& scroller = Create<CScrollingSpriteObject>("GFX_scroller", 112, 176 + step * 24);
		// The three rows show frames 0, 2 and 4.
		scroller.SetFrame(step * 2);
		DrawObject(scroller);
	}
	Device().EndScene();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/chart_tiles_scrolling.png"));
}
