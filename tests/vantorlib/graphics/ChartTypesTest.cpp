/*
 * Checks the geometry, draw calls, effect parameters and hit tests of charts, progress bars, tiled
 * boxes, scrolling sprites and cornered boxes without comparing pictures. Sprite types are written
 * as script text, read and loaded, and objects are then created from them by name. An object
 * renders through its type, so the tests look at both, and at the calls recorded by the device.
 * Size, colour and frame belong to the object but are handed to the shared type before drawing,
 * which is why several tests call PrepareRender before they ask the type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InterfaceArtFixture.h"
#include "graphics/CorneredTileSpriteObject.h"
#include "graphics/CorneredTileSpriteType.h"
#include "graphics/LineChartObject.h"
#include "graphics/LineChartType.h"
#include "graphics/PieChartObject.h"
#include "graphics/ProgressBarObject.h"
#include "graphics/ProgressBarType.h"
#include "graphics/ResizeableSpriteObject.h"
#include "graphics/ResizeableSpriteType.h"
#include "graphics/ScrollingSpriteObject.h"
#include "graphics/ScrollingSpriteType.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TileSpriteType.h"
#include "graphics/TurnedObject.h"

namespace
{
	constexpr float CHART_PI = 3.14159265f;

	// An opaque white 32-bit TGA of the size.
	std::string WhiteTga(int width, int height)
	{
		// An uncompressed true-colour TGA: an 18-byte header with width and height stored low byte
		// first, then four bytes a pixel. A width of 200 is stored as 0xC8 and 0. The descriptor
		// 0x28 means eight alpha bits and rows from the top down. Filling the pixels with 0xFF
		// makes colour and alpha full.
		std::string bytes(18, '\0');
		bytes[2] = 2;
		bytes[12] = static_cast<char>(width & 0xFF);
		bytes[13] = static_cast<char>(width >> 8);
		bytes[14] = static_cast<char>(height & 0xFF);
		bytes[15] = static_cast<char>(height >> 8);
		bytes[16] = 32;
		bytes[17] = 0x28;
		bytes.append(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, '\xFF');
		return bytes;
	}

	class ChartTypes : public CInterfaceArtFixture
	{
	protected:
		void Load(const std::string& gfx)
		{
			ReadGfx(gfx);
			m_Graphics->LoadAllTypes();
		}

		void LoadCharts()
		{
			// Written before the types load, since the progress bar names it as its second
			// texture. Its 200 by 50 pixels are no powers of two, which gives the texture shares
			// below something to show.
			m_Folder.Write("gfx/wide_fill.tga", WhiteTga(200, 50));
			Load("spriteTypes = {"
				 " LineChartType = { name = \"GFX_chart\" size = { x = 200 y = 100 } linewidth = 3.0 allwaystransparent = no }"
				 " LineChartType = { name = \"GFX_thin_chart\" size = { x = 100 y = 50 } }"
				 " PieChartType = { name = \"GFX_pie\" size = 40 }"
				 " progressbartype = { name = \"GFX_bar\" size = { x = 128 y = 16 } effectFile = \"gfx/FX/progressbar.fx\""
				 "   textureFile1 = \"gfx/progress_back.tga\" textureFile2 = \"gfx/wide_fill.tga\" horizontal = no }"
				 " progressbartype = { name = \"GFX_one_texture\" size = { x = 64 y = 8 } effectFile = \"gfx/FX/progressbar.fx\""
				 "   textureFile1 = \"gfx/progress_back.tga\" }"
				 " progressbartype = { name = \"GFX_no_effect\" size = { x = 64 y = 8 } effectFile = \"gfx/FX/missing.fx\" }"
				 " resizeableSpriteType = { name = \"GFX_box\" textureFile = \"gfx/tile.tga\" size = { x = 100 y = 100 } }"
				 " resizeableSpriteType = { name = \"GFX_two_frames\" textureFile = \"gfx/tile.tga\" noOfFrames = 2 }"
				 " resizeableSpriteType = { name = \"GFX_four_frames\" textureFile = \"gfx/tile.tga\" noOfFrames = 4 }"
				 " tileSpriteType = { name = \"GFX_strip\" textureFile = \"gfx/tile.tga\" size = { x = 100 y = 70 } }"
				 " scrollingSprite = { name = \"GFX_scroll\" effectFile = \"gfx/FX/scrollingsprite.fx\" textureFile1 = \"gfx/scroll.tga\""
				 "   size = { x = 128 y = 16 } step = 4 }"
				 " scrollingSprite = { name = \"GFX_plain_scroll\" effectFile = \"gfx/FX/scrollingsprite.fx\" size = { x = 20 y = 200 }"
				 "   horizontal = no step = 0 }"
				 "}");
		}

		template <class T>
		T& Create(const std::string& type)
		{
			auto* object = dynamic_cast<T*>(m_Graphics->CreateSprite(type, nullptr));
			EXPECT_NE(object, nullptr) << type;
			return *object;
		}

		template <class T>
		T& TypeOf(const std::string& name)
		{
			auto* type = dynamic_cast<T*>(m_Graphics->GetSpriteType(name));
			EXPECT_NE(type, nullptr) << name;
			return *type;
		}

		float FloatOf(const std::string& effectFile, const std::string& parameter)
		{
			CShaderEffect* effect = m_Graphics->GetEffectManager().GetEffectByKey(effectFile);
			// A start value that no test expects, so a missing effect cannot pass for a parameter
			// that was set.
			float value = -100.0f;
			if (effect != nullptr)
				effect->GetFloatArray(effect->GetParameterByName(0, parameter), &value, 1);
			return value;
		}

		static std::vector<CLineChartObject::SInputPoint> Values(int count)
		{
			std::vector<CLineChartObject::SInputPoint> points;
			// Point i has the value i, as the raw form counts thousandths.
			for (int i = 0; i < count; ++i)
				points.push_back({CFixedPoint::FromRaw(i * 1000), CColor(1.0f, 0.0f, 0.0f, 1.0f)});
			return points;
		}

		bool Hits(CRenderObject& object, float x, float y)
		{
			// World matrices are brought up to date first, so that a position or turn set just
			// before counts in the hit test. A result above zero is a hit.
			m_Graphics->GetInterfaceRoot().UpdateWorldMatrix();
			return object.HitTest(x, y, nullptr, SVector3{}, true) > 0.0f;
		}
	};
}

TEST_F(ChartTypes, ALineChartPointIsItsValueAsAShareOfTheMaximum)
{
	LoadCharts();
	auto& chart = Create<CLineChartObject>("GFX_chart");
	const struct
	{
		float maximum;
		int raw;
		// The height is raw / 1000 / maximum, cut to thousandths: 50000 of 100 gives 0.5, and 1000
		// of 3 gives 0.333. Values above the maximum are not clamped, so 150000 gives 1.5. A
		// maximum of zero gives -0.001 whatever the value, which avoids the division.
		float height;
	} cases[] = {{100.0f, 50000, 0.5f}, {100.0f, 150000, 1.5f}, {100.0f, 100000, 1.0f}, {0.0f, 50000, -0.001f}, {0.0f, 0, -0.001f},
		{3.0f, 1000, 0.333f}, {100.0f, 2147483000, 21474.83f}};
	for (const auto& c : cases)
	{
		chart.SetMaximum(c.maximum);
		chart.SetPoints({{CFixedPoint::FromRaw(c.raw), CColor(0.25f, 0.5f, 0.75f, 1.0f)}});
		ASSERT_EQ(chart.GetPoints().size(), 1u);
		EXPECT_FLOAT_EQ(chart.GetPoints()[0].w, c.height) << c.maximum << " " << c.raw;
		// The colour travels in the same vector as the height: y is the green part, while w holds
		// the height.
		EXPECT_FLOAT_EQ(chart.GetPoints()[0].y, 0.5f);
	}
	chart.SetPoints(Values(5));
	// New points replace the old ones, so two remain and not seven.
	chart.SetPoints(Values(2));
	EXPECT_EQ(chart.GetPoints().size(), 2u);
	chart.SetMaximum(100.0f);
	chart.SetPoints(Values(4));
	ASSERT_EQ(chart.GetPoints().size(), 4u);
	// The fourth point has the value 3, and 3 of 100 is 0.03.
	EXPECT_FLOAT_EQ(chart.GetPoints()[3].w, 0.03f);
	EXPECT_EQ(chart.GetSize(), 200u | 100u << 16);
}

TEST_F(ChartTypes, ALineChartIsHitOnItsBoxUnlessAlwaysTransparent)
{
	LoadCharts();
	auto& chart = Create<CLineChartObject>("GFX_chart");
	chart.SetPosition(10, 20);
	// The box is 200 by 100 at (10, 20), and its far corner (210, 120) still counts as inside.
	EXPECT_TRUE(Hits(chart, 10.0f, 20.0f));
	EXPECT_TRUE(Hits(chart, 210.0f, 120.0f));
	EXPECT_FALSE(Hits(chart, 211.0f, 120.0f));
	EXPECT_FALSE(Hits(chart, 9.0f, 50.0f));
	auto& thin = Create<CLineChartObject>("GFX_thin_chart");
	thin.SetPosition(10, 20);
	// The point lies within the 100 by 50 box but is missed: a type that does not say otherwise
	// lets hits through.
	EXPECT_FALSE(Hits(thin, 50.0f, 40.0f));
	// Half of the line width 3.0, and below it half of 1.0 for the type that names no width.
	EXPECT_FLOAT_EQ(TypeOf<CLineChartType>("GFX_chart").GetHalfLineWidth(), 1.5f);
	EXPECT_FLOAT_EQ(TypeOf<CLineChartType>("GFX_thin_chart").GetHalfLineWidth(), 0.5f);
}

TEST_F(ChartTypes, ALineChartDrawsItsSeriesInRunsOfFortyOnePoints)
{
	LoadCharts();
	auto& chart = Create<CLineChartObject>("GFX_chart");
	chart.SetPosition(0, 0);
	m_Graphics->GetInterfaceRoot().UpdateWorldMatrix();
	const struct
	{
		// A line of n points has n - 1 segments of two triangles, and one draw takes at most 40
		// segments. So 41 points make one draw of 80 triangles, while 60 points have 59 segments,
		// drawn as 40 and 19, or 80 and 38 triangles. Fewer than two points draw nothing.
		int points;
		std::vector<std::string> draws;
	} cases[] = {{0, {}}, {1, {}}, {2, {"DrawPrimitive TRIANGLELIST 0 2"}}, {41, {"DrawPrimitive TRIANGLELIST 0 80"}},
		{60, {"DrawPrimitive TRIANGLELIST 0 80", "DrawPrimitive TRIANGLELIST 0 38"}}};
	for (const auto& c : cases)
	{
		Device().GetCalls().Clear();
		chart.SetPoints(Values(c.points));
		chart.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
		EXPECT_EQ(Device().GetCalls().Count("DrawPrimitive "), static_cast<int>(c.draws.size())) << c.points;
		for (const std::string& draw : c.draws)
			EXPECT_TRUE(Device().GetCalls().Contains(draw)) << c.points << ": " << draw;
	}
	CShaderEffect* effect = m_Graphics->GetEffectManager().GetEffectByKey("linechart");
	ASSERT_NE(effect, nullptr);
	float placement[4] = {};
	effect->GetFloatArray(effect->GetParameterByName(0, "vScreenPosWidthHeight"), placement, 4);
	// The effect still holds what the last draw set, the second run of the 60 points. That run
	// starts at point 40, the last point of the first run, so the line has no gap. Points stand
	// width / count apart, 200 / 60, which puts it at about 133.3.
	EXPECT_FLOAT_EQ(placement[0], 40.0f * 200.0f / 60.0f);
	float width[4] = {};
	effect->GetFloatArray(effect->GetParameterByName(0, "vHalfLineWidthScale"), width, 4);
	EXPECT_FLOAT_EQ(width[0], 1.5f);
	EXPECT_FLOAT_EQ(width[1], 200.0f / 60.0f);
	Device().GetCalls().Clear();
	// Series are drawn apart, with no segment joining them: three points make four triangles and
	// two points make two.
	chart.SetSeries({std::vector<SVector4>(3), std::vector<SVector4>(2)});
	chart.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	EXPECT_TRUE(Device().GetCalls().Contains("DrawPrimitive TRIANGLELIST 0 4"));
	EXPECT_TRUE(Device().GetCalls().Contains("DrawPrimitive TRIANGLELIST 0 2"));
}

TEST_F(ChartTypes, LineChartTypesShareTheSegmentsWhileAnyIsLoaded)
{
	LoadCharts();
	const std::vector<CLineChartType::SSegmentVertex> vertices = CLineChartType::SegmentVertices();
	// Six vertices for each of the 40 segments that one draw can take.
	ASSERT_EQ(vertices.size(), 240u);
	// Vertex 4 of the last segment, number 39, belongs to its end point, 40.
	EXPECT_EQ(vertices[6 * 39 + 4].point, 40);
	EXPECT_EQ(vertices[6 * 39 + 4].side, -1);
	auto& chart = Create<CLineChartObject>("GFX_thin_chart");
	chart.SetPoints(Values(3));
	TypeOf<CLineChartType>("GFX_chart").Unload(m_Graphics.get());
	// The second Unload of the same type must not count again. If it did, the segments would go
	// while GFX_thin_chart still needs them for the draw below.
	TypeOf<CLineChartType>("GFX_chart").Unload(m_Graphics.get());
	EXPECT_TRUE(CLineChartType::HasSharedSegments());
	chart.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	EXPECT_TRUE(Device().GetCalls().Contains("DrawPrimitive TRIANGLELIST 0 4"));
	TypeOf<CLineChartType>("GFX_thin_chart").Unload(m_Graphics.get());
	EXPECT_FALSE(CLineChartType::HasSharedSegments());
	// Loading after the last type has gone must build the shared segments anew.
	TypeOf<CLineChartType>("GFX_chart").Load(m_Graphics.get());
	EXPECT_TRUE(CLineChartType::HasSharedSegments());
}

TEST_F(ChartTypes, ALineChartWithoutItsEffectDrawsNothingAndSaysSoOnce)
{
	Load("spriteTypes = { LineChartType = { name = \"GFX_lost\" size = { x = 10 y = 10 } effectFile = \"gfx/FX/missing.fx\" } }");
	auto& chart = Create<CLineChartObject>("GFX_lost");
	chart.SetPoints(Values(5));
	chart.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	// Rendered twice to show that the missing effect is logged once and not on each draw.
	chart.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	EXPECT_EQ(Device().GetCalls().Count("DrawPrimitive "), 0);
	EXPECT_EQ(LinesStartingWith("Line chart GFX_lost draws nothing"), 1u);
}

TEST_F(ChartTypes, PieSlicesFollowEachOtherRoundTheCircle)
{
	LoadCharts();
	auto& pie = Create<CPieChartObject>("GFX_pie");
	EXPECT_EQ(pie.GetSize(), 40u | 40u << 16);
	// The slices are hundredths of the circle, and the empty one must add no fan and not move the
	// next slice.
	pie.SetSlices({{25, CColor(1.0f, 0.0f, 0.0f, 1.0f)}, {0, CColor()}, {75, CColor(0.0f, 0.0f, 1.0f, 1.0f)}});
	const std::vector<std::vector<CPieChartObject::SVertex>> fans = pie.BuildFans();
	ASSERT_EQ(fans.size(), 2u);
	// A fan has the centre, a first rim point and one more rim point for each hundredth: 25 + 2 =
	// 27, and 75 + 2 = 77.
	ASSERT_EQ(fans[0].size(), 27u);
	ASSERT_EQ(fans[1].size(), 77u);
	// The size 40 is used as the radius. The first slice starts at (40, 0) and a quarter of the
	// circle later ends at (0, 40).
	EXPECT_FLOAT_EQ(fans[0][1].x, 40.0f);
	EXPECT_NEAR(fans[0].back().x, 0.0f, 1e-4f);
	EXPECT_NEAR(fans[0].back().y, 40.0f, 1e-4f);
	// The next slice starts on the rim point where the last one ended, so no crack shows between
	// them.
	EXPECT_FLOAT_EQ(fans[1][1].x, fans[0].back().x);
	EXPECT_FLOAT_EQ(fans[1][1].y, fans[0].back().y);
	// One hundredth of the circle past the quarter, where x has just turned negative.
	EXPECT_NEAR(fans[1][2].x, -40.0f * std::sin(2.0f * CHART_PI / 100.0f), 1e-3f);
	EXPECT_NEAR(fans[1].back().x, 40.0f, 1e-3f);
	EXPECT_NEAR(fans[1].back().y, 0.0f, 1e-3f);
	// Colours are packed as alpha, red, green and blue from the top byte down, so this is opaque
	// blue.
	EXPECT_EQ(fans[1][0].color, 0xFF0000FFu);
	pie.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	// The triangle count equals the share of the slice, and a vertex takes 16 bytes.
	EXPECT_TRUE(Device().GetCalls().Contains("DrawPrimitiveUP TRIANGLEFAN 25 16"));
	EXPECT_TRUE(Device().GetCalls().Contains("DrawPrimitiveUP TRIANGLEFAN 75 16"));
}

TEST_F(ChartTypes, APieIsHitInsideItsRadiusOnly)
{
	LoadCharts();
	auto& pie = Create<CPieChartObject>("GFX_pie");
	pie.SetPosition(100, 100);
	const struct
	{
		// The centre lies one radius below the position, at (100, 140), and a hit must be nearer
		// than 40. So (139, 140) is in at a distance of 39, while (140, 140), (100, 180) and (60,
		// 140) are out at exactly 40.
		float x, y;
		bool hit;
	} cases[] = {{100, 140, true}, {139, 140, true}, {140, 140, false}, {100, 180, false}, {100, 101, true}, {60, 140, false}};
	for (const auto& c : cases)
		EXPECT_EQ(Hits(pie, c.x, c.y), c.hit) << c.x << ", " << c.y;
}

TEST_F(ChartTypes, AProgressBarFillsToItsLevelInTheFillTexturesShare)
{
	LoadCharts();
	auto& bar = Create<CProgressBarObject>("GFX_bar");
	bar.SetFrame(150);
	// Levels above 100 are held at 100.
	EXPECT_EQ(bar.GetProgress(), 100);
	bar.SetFrame(50);
	CProgressBarType& type = TypeOf<CProgressBarType>("GFX_bar");
	// The picture fills only part of its texture: 200 / 256 and 50 / 64 both give 0.78125.
	EXPECT_FLOAT_EQ(type.GetUScale(), 0.78125f);
	EXPECT_FLOAT_EQ(type.GetVScale(), 0.78125f);
	bar.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	// The level is scaled by the filled share of the texture, 0.5 * 0.78125, so that half a bar
	// means half of the picture and not half of the padded texture.
	EXPECT_FLOAT_EQ(FloatOf("gfx/FX/progressbar.fx", "CurrentState"), 0.390625f);
	EXPECT_STREQ(type.GetTechniqueForDraw(), "ColorProgress");
	EXPECT_STREQ(TypeOf<CProgressBarType>("GFX_one_texture").GetTechniqueForDraw(), "tec0");
	EXPECT_TRUE(Device().GetCalls().Contains("DrawPrimitiveUP TRIANGLESTRIP 2 20"));
	// With horizontal = no the picture lies along the other axis: u grows down the height of 16
	// and v along the width of 128.
	const CEffectQuad::SVertex* quad = type.GetQuad();
	EXPECT_FLOAT_EQ(quad[1].y, 16.0f);
	EXPECT_FLOAT_EQ(quad[1].u, 0.78125f);
	EXPECT_FLOAT_EQ(quad[1].v, 0.0f);
	EXPECT_FLOAT_EQ(quad[2].x, 128.0f);
	EXPECT_FLOAT_EQ(quad[2].u, 0.0f);
	EXPECT_FLOAT_EQ(quad[2].v, 0.78125f);
}

TEST_F(ChartTypes, AProgressBarIsHitStrictlyInsideItsTurnedRectangle)
{
	LoadCharts();
	CProgressBarType& type = TypeOf<CProgressBarType>("GFX_bar");
	// The edges do not count. For 128 by 16 at (10, 20), x must be 11 to 137 and y 21 to 35.
	EXPECT_FALSE(type.IsInside(10, 25, 10, 20, 1.0f));
	EXPECT_TRUE(type.IsInside(11, 25, 10, 20, 1.0f));
	EXPECT_TRUE(type.IsInside(137, 35, 10, 20, 1.0f));
	EXPECT_FALSE(type.IsInside(138, 25, 10, 20, 1.0f));
	EXPECT_FALSE(type.IsInside(50, 36, 10, 20, 1.0f));
	auto& bar = Create<CProgressBarObject>("GFX_bar");
	bar.SetPosition(100, 100);
	EXPECT_TRUE(Hits(bar, 150.0f, 108.0f));
	bar.SetRotation(CHART_PI / 2.0f);
	// The quarter turn sends the length upwards and the height to the left. The point (150, 108)
	// falls out, and (95, 60), left of and above the position, falls in.
	EXPECT_FALSE(Hits(bar, 150.0f, 108.0f));
	EXPECT_TRUE(Hits(bar, 95.0f, 60.0f));
	// Set on the type, yet it takes effect at once for the object already created.
	type.SetAlwaysTransparent();
	EXPECT_FALSE(Hits(bar, 95.0f, 60.0f));
}

TEST_F(ChartTypes, ABarOrSpriteWithoutItsEffectDrawsNothingAndSaysSoOnce)
{
	LoadCharts();
	auto& bar = Create<CProgressBarObject>("GFX_no_effect");
	bar.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	// The second draw must stay silent as well as draw nothing.
	bar.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	EXPECT_EQ(Device().GetCalls().Count("DrawPrimitiveUP"), 0);
	EXPECT_EQ(LinesStartingWith("Progress bar GFX_no_effect draws nothing"), 1u);
}

TEST_F(ChartTypes, AResizeableSpriteTilesItsBoxCuttingTheLastRowAndColumn)
{
	LoadCharts();
	CResizeableSpriteType& type = TypeOf<CResizeableSpriteType>("GFX_box");
	auto& box = Create<CResizeableSpriteObject>("GFX_box");
	box.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	// Tiles of 32 pixels cover 100 by 100 in four columns and four rows, the last of each cut.
	// That is 16 tiles, or 32 triangles.
	EXPECT_TRUE(Device().GetCalls().Contains("DrawPrimitiveUP TRIANGLELIST 32 20"));
	std::vector<CResizeableSpriteType::SVertex> tiles = type.BuildTiles(0);
	ASSERT_EQ(tiles.size(), 16u * 6u);
	// Tiles run down a column before the next column starts, so tile 3 is the cut bottom row of
	// the first column and tile 12 opens the cut fourth column.
	EXPECT_FLOAT_EQ(tiles[3 * 6 + 0].y, 32.0f - 5.0f - 96.0f);
	EXPECT_FLOAT_EQ(tiles[3 * 6 + 0].v, 5.0f / 32.0f);
	EXPECT_FLOAT_EQ(tiles[12 * 6 + 5].x, 100.0f);
	EXPECT_FLOAT_EQ(tiles[12 * 6 + 5].u, 3.0f / 32.0f);
	// The matrix is moved up by the box height less one tile, 100 - 32 = 68, because rows are
	// built downwards from the top one.
	EXPECT_FLOAT_EQ(box.RaisedToTopRow(SMatrix{}).m[3][1], 100.0f - 32.0f);
	box.SetSize(96u | 31u << 16);
	// PrepareRender hands the new size to the type. Without it BuildTiles would still work with
	// the old box.
	box.PrepareRender();
	tiles = type.BuildTiles(0);
	// A width of 96 is exactly three tiles and makes no empty fourth column, and 31 pixels of
	// height need one cut row.
	ASSERT_EQ(tiles.size(), 3u * 6u);
	EXPECT_FLOAT_EQ(tiles[2 * 6 + 5].x, 96.0f);
	EXPECT_FLOAT_EQ(tiles[2 * 6 + 5].u, 31.0f / 32.0f);
	// Both halves are read as signed 16-bit numbers, so 0xFFF0 is -16. A negative size becomes
	// zero, and nothing is inside such a box.
	box.SetSize(0xFFF0u | 0xFFF0u << 16);
	box.PrepareRender();
	EXPECT_EQ(type.GetBoxWidth(), 0);
	EXPECT_FALSE(type.IsInside(0, 10, 0, 0, 1.0f));
}

TEST_F(ChartTypes, AResizeableSpriteShowsTheFrameOfItsArgumentOrOfTheTime)
{
	LoadCharts();
	// An argument above zero counts frames from one and wraps round: 3 of two frames gives (3 - 1)
	// % 2 = 0.
	EXPECT_EQ(TypeOf<CResizeableSpriteType>("GFX_two_frames").FrameFor(3, 0.0f), 0);
	EXPECT_EQ(TypeOf<CResizeableSpriteType>("GFX_two_frames").FrameFor(2, 0.0f), 1);
	// With the argument 0 the time chooses: 0.75 * 4 is frame 3, and 1.25 * 4 = 5 wraps to frame
	// 1.
	EXPECT_EQ(TypeOf<CResizeableSpriteType>("GFX_four_frames").FrameFor(0, 0.75f), 3);
	EXPECT_EQ(TypeOf<CResizeableSpriteType>("GFX_four_frames").FrameFor(0, 1.25f), 1);
}

TEST_F(ChartTypes, ATileSpriteRepeatsItsTextureAWholeNumberOfTimes)
{
	LoadCharts();
	CTileSpriteType& type = TypeOf<CTileSpriteType>("GFX_strip");
	type.AddRef();
	type.SetCropBottomRight(0, 6);
	CTileSpriteType::SVertex corners[4];
	type.BuildCorners(corners);
	// Corners stand half a pixel back from the whole pixel: the crop of 6 gives 5.5, and the size
	// of 100 by 70 gives 99.5 and 69.5.
	EXPECT_FLOAT_EQ(corners[0].y, 5.5f);
	EXPECT_FLOAT_EQ(corners[0].v, 2.0f);
	EXPECT_FLOAT_EQ(corners[3].x, 99.5f);
	EXPECT_FLOAT_EQ(corners[3].y, 69.5f);
	// A width of 100 holds the 32-pixel texture 3.125 times, which is cut to three whole repeats
	// stretched over the strip.
	EXPECT_FLOAT_EQ(corners[3].u, 3.0f);
	type.Release();
}

TEST_F(ChartTypes, AScrollingSpriteStepsItsPictureByItsFrame)
{
	LoadCharts();
	auto& sprite = Create<CScrollingSpriteObject>("GFX_scroll");
	CScrollingSpriteType& type = TypeOf<CScrollingSpriteType>("GFX_scroll");
	sprite.SetFrame(6);
	// The frame wraps at the four steps of the type, so 6 becomes 2.
	EXPECT_EQ(sprite.GetFrame(), 2);
	// The state is (frame - 1) / steps, which makes frame 0 negative: -1 / 4.
	EXPECT_FLOAT_EQ(type.StateFor(2), 0.25f);
	EXPECT_FLOAT_EQ(type.StateFor(0), -0.25f);
	sprite.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	EXPECT_FLOAT_EQ(FloatOf("gfx/FX/scrollingsprite.fx", "CurrentState"), 0.25f);
	EXPECT_STREQ(type.GetTechniqueForDraw(), "ScrollTech");
	EXPECT_EQ(sprite.GetSize(), 128u | 16u << 16);
	CScrollingSpriteType& plain = TypeOf<CScrollingSpriteType>("GFX_plain_scroll");
	EXPECT_STREQ(plain.GetTechniqueForDraw(), "tec0");
	// A step count of 0 in the script becomes 1, so wrapping and dividing by it stay defined.
	EXPECT_EQ(plain.GetSteps(), 1);
	EXPECT_FLOAT_EQ(plain.GetQuad()[1].y, 200.0f);
	EXPECT_FLOAT_EQ(plain.GetQuad()[1].u, 1.0f);
	EXPECT_FLOAT_EQ(plain.GetQuad()[2].u, 0.0f);
	auto& still = Create<CScrollingSpriteObject>("GFX_plain_scroll");
	still.SetFrame(5);
	// With a single step, any frame wraps to 0.
	EXPECT_EQ(still.GetFrame(), 0);
	Device().GetCalls().Clear();
	still.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	EXPECT_TRUE(Device().GetCalls().Contains("DrawPrimitiveUP TRIANGLESTRIP 2 20"));
}

TEST_F(ChartTypes, ATurnedSpriteDrawsAndIsHitAlongItsTurn)
{
	LoadCharts();
	const SMatrix turned = TurnedWorldMatrix(SMatrix{}, CHART_PI / 2.0f);
	// Row vectors are used: the x axis turns to y, and the y axis to minus x.
	const float rows[4][4] = {{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
	for (int r = 0; r < 4; ++r)
		for (int c = 0; c < 4; ++c)
			EXPECT_NEAR(turned.m[r][c], rows[r][c], 1e-6f) << r << ", " << c;
	SMatrix placed;
	// A turn of zero must leave both the position and the axes as they were.
	placed.m[3][0] = 5.0f;
	EXPECT_FLOAT_EQ(TurnedWorldMatrix(placed, 0.0f).m[3][0], 5.0f);
	EXPECT_FLOAT_EQ(TurnedWorldMatrix(placed, 0.0f).m[0][0], 1.0f);
	auto& sprite = Create<CScrollingSpriteObject>("GFX_scroll");
	sprite.SetPosition(100, 100);
	EXPECT_TRUE(Hits(sprite, 150.0f, 108.0f));
	EXPECT_FALSE(Hits(sprite, 95.0f, 60.0f));
	sprite.SetRotation(CHART_PI / 2.0f);
	// The sprite is 128 by 16 like the progress bar above, and the same two points change places
	// with the turn.
	EXPECT_FALSE(Hits(sprite, 150.0f, 108.0f));
	EXPECT_TRUE(Hits(sprite, 95.0f, 60.0f));
}

// Two boxes of one type: each is hit over its own size, whichever of them the type drew last.
TEST_F(ChartTypes, ACorneredBoxIsHitOverItsOwnSize)
{
	Load("spriteTypes = { corneredTileSpriteType = { name = \"GFX_frame\" textureFile = \"gfx/panel_frame.tga\""
		 " size = { x = 200 y = 100 } borderSize = { x = 8 y = 8 } } }");
	auto& large = Create<CCorneredTileSpriteObject>("GFX_frame");
	auto& small = Create<CCorneredTileSpriteObject>("GFX_frame");
	// Both boxes share one corner. The large one reaches (400, 300) and the small one (140, 120),
	// so (350, 250) tells them apart.
	large.SetPosition(100, 100);
	small.SetPosition(100, 100);
	large.SetSize(300u | 200u << 16);
	small.SetSize(40u | 20u << 16);
	struct
	{
		const char* drawnLast;
		CCorneredTileSpriteObject* drawn;
	} orders[] = {{"small", &small}, {"large", &large}};
	for (const auto& order : orders)
	{
		order.drawn->PrepareRender();
		EXPECT_TRUE(Hits(large, 350.0f, 250.0f)) << order.drawnLast;
		EXPECT_FALSE(Hits(large, 450.0f, 350.0f)) << order.drawnLast;
		// Prepared again, since the hit tests above may have changed the size held by the shared
		// type.
		order.drawn->PrepareRender();
		EXPECT_TRUE(Hits(small, 130.0f, 110.0f)) << order.drawnLast;
		EXPECT_FALSE(Hits(small, 350.0f, 250.0f)) << order.drawnLast;
	}
}

TEST_F(ChartTypes, ACorneredBoxIsPlacedByItsCornerOnAnyScreen)
{
	Load("spriteTypes = { corneredTileSpriteType = { name = \"GFX_frame\" textureFile = \"gfx/panel_frame.tga\""
		 " size = { x = 200 y = 100 } borderSize = { x = 8 y = 8 } } }");
	// Built directly rather than through Create, so that the test can choose a screen of 1024 by
	// 768.
	CCorneredTileSpriteObject box(TypeOf<CCorneredTileSpriteType>("GFX_frame"), 1024u | 768u << 16);
	box.SetPosition(0, 0);
	// The origin is the middle of the screen with y upwards, so the top left corner is (-1024 / 2,
	// 768 / 2).
	EXPECT_EQ(box.GetLocalMatrix().m[3][0], -512.0f);
	EXPECT_EQ(box.GetLocalMatrix().m[3][1], 384.0f);
	EXPECT_EQ(box.GetLocalMatrix().m[3][2], -1.0f);
	// 0xFFF6 is -10 as a signed 16-bit number, and the type must get a width of zero instead.
	box.SetSize(0xFFF6u | 40u << 16);
	box.PrepareRender();
	EXPECT_EQ(TypeOf<CCorneredTileSpriteType>("GFX_frame").GetBoxWidth(), 0);
	box.SetColor(CColor(1.0f, 1.0f, 1.0f, 1.0f), true);
	box.PrepareRender();
	EXPECT_TRUE(TypeOf<CCorneredTileSpriteType>("GFX_frame").GetColor().IsWhite());
	box.SetAlpha(0.5f);
	box.PrepareRender();
	// Alpha counts too: a white box at half alpha is no longer white.
	EXPECT_FALSE(TypeOf<CCorneredTileSpriteType>("GFX_frame").GetColor().IsWhite());
}
