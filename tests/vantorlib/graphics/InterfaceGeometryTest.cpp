/*
 * Checks the vertices, sizes, hit areas and draw calls of cornered boxes, bar charts and line
 * strips on the recording device, so no picture is needed. SetUp reads and loads three types that
 * the tests look up by name. An object keeps its own size and colour and hands them to its type
 * when it prepares to render, so a type holds whatever was set on it last. Tests that ask for
 * screen positions or hits first update the world matrices from the interface root.
 */
#include <gtest/gtest.h>

#include <string>

#include "InterfaceArtFixture.h"
#include "graphics/BarChartObject.h"
#include "graphics/BarChartType.h"
#include "graphics/ButtonState.h"
#include "graphics/CorneredTileSpriteObject.h"
#include "graphics/CorneredTileSpriteType.h"
#include "graphics/LineStripObject.h"
#include "graphics/ShaderEffect.h"

namespace
{
	class InterfaceGeometry : public CInterfaceArtFixture
	{
	protected:
		void SetUp() override
		{
			CInterfaceArtFixture::SetUp();
			ReadGfx("spriteTypes = {"
					" corneredTileSpriteType = { name = \"GFX_frame\" textureFile = \"gfx/panel_frame.tga\" size = { x = 200 y = 100 }"
					"   borderSize = { x = 8 y = 8 } }"
					" corneredTileSpriteType = { name = \"GFX_two_looks\" textureFile = \"gfx/panel_frame.tga\" noOfFrames = 2"
					"   effectFile = \"gfx/FX/buttonstate.fx\" size = { x = 64 y = 64 } borderSize = { x = 4 y = 4 } }"
					" BarChartType = { name = \"GFX_bars\" size = { x = 100 y = 50 } }"
					"}");
			m_Graphics->LoadAllTypes();
		}

		// Returns the loaded type itself, not a copy: a box size set through one call is still
		// there at the next.
		CCorneredTileSpriteType& Frame(const std::string& name = "GFX_frame")
		{
			return *dynamic_cast<CCorneredTileSpriteType*>(m_Graphics->GetSpriteType(name));
		}

		template <class T>
		T& Create(const std::string& type)
		{
			auto* object = dynamic_cast<T*>(m_Graphics->CreateSprite(type, nullptr));
			EXPECT_NE(object, nullptr);
			return *object;
		}

		int DrawsFromMemory() const { return static_cast<int>(static_cast<CVertexCaptureDevice*>(m_Graphics->GetDevice())->m_Draws.size()); }
	};
}

// Each piece is a quad of two triangles, 6 vertices. A 64 x 64 box has 9 pieces, so 54 vertices;
// in a 16 x 16 box the 8-pixel borders use up the whole size and only the four corners remain, 24
// vertices.
TEST_F(InterfaceGeometry, CorneredBoxesAreBuiltOfCornersEdgesAndCentre)
{
	struct
	{
		int width;
		int height;
		size_t pieces;
	} cases[] = {{64, 64, 9}, {40, 64, 7}, {200, 100, 24}, {16, 16, 4}};
	for (const auto& c : cases)
	{
		Frame().SetBoxSize(c.width, c.height);
		Frame().BuildVertices(0);
		EXPECT_EQ(Frame().GetVertices().size(), c.pieces * 6) << c.width << " x " << c.height;
	}
	// The loop ended on the 16 x 16 box, so size and vertices are set again before the first piece
	// is examined.
	Frame().SetBoxSize(64, 64);
	Frame().BuildVertices(0);
	const std::vector<CCorneredTileSpriteType::SVertex>& vertices = Frame().GetVertices();
	// The first piece is the top left corner, shifted by half a pixel. It is 8 wide, x -0.5 to
	// 7.5, but 9 high, y 0.5 down to -8.5, and its texture coordinates match that: u reaches 8/64
	// and v 9/64.
	EXPECT_FLOAT_EQ(vertices[0].x, -0.5f);
	EXPECT_FLOAT_EQ(vertices[0].y, -8.5f);
	EXPECT_FLOAT_EQ(vertices[1].y, 0.5f);
	EXPECT_FLOAT_EQ(vertices[2].x, 7.5f);
	EXPECT_FLOAT_EQ(vertices[2].u, 8.0f / 64.0f);
	EXPECT_FLOAT_EQ(vertices[0].v, 9.0f / 64.0f);
}

TEST_F(InterfaceGeometry, AStateChoosesTheFrameAndTheLook)
{
	CCorneredTileSpriteType& type = Frame("GFX_two_looks");
	const struct
	{
		int state;
		float u;
		const char* look;
	} cases[] = {{0, 0.0f, "up"}, {1, 0.0f, "up"}, {2, 0.5f, "down"}, {3, 0.0f, "over"}, {4, 0.0f, "disable"}};
	// With two frames only state 2 takes the second, which starts at u 0.5. States 0, 3 and 4 have
	// no frame of their own here and show the first, while the look still follows the state.
	for (const auto& c : cases)
	{
		type.BuildVertices(c.state);
		EXPECT_FLOAT_EQ(type.GetVertices()[0].u, c.u) << c.state;
		EXPECT_EQ(ButtonStateTechnique(c.state), c.look) << c.state;
	}
}

TEST_F(InterfaceGeometry, ACorneredBoxHoldsItsEdgesAndPassesItsSizeAndColour)
{
	// The box is 200 x 100 with its corner at 10, 20, so its far edges are 210 and 120. Points on
	// an edge count as inside; 211 is the first x beyond.
	EXPECT_TRUE(Frame().IsInside(210, 120, 10, 20, 1.0f));
	EXPECT_TRUE(Frame().IsInside(10, 20, 10, 20, 1.0f));
	EXPECT_FALSE(Frame().IsInside(211, 120, 10, 20, 1.0f));
	auto& box = Create<CCorneredTileSpriteObject>("GFX_frame");
	EXPECT_EQ(box.GetSize(), 200u | 100u << 16);
	// The low half, 0xFFFF, is -1 when read as a signed 16-bit number. The type must receive a
	// width of 0 from it, with the height of 30 undisturbed.
	box.SetSize(0xFFFFu | 30u << 16);
	box.SetAlpha(0.5f);
	box.PrepareRender();
	EXPECT_EQ(Frame().GetBoxWidth(), 0);
	EXPECT_EQ(Frame().GetBoxHeight(), 30);
	EXPECT_FALSE(Frame().GetColor().IsWhite());
	box.SetAlpha(1.0f);
	// The type still holds the half-transparent colour from the first call, so the object must be
	// prepared again before white can be seen there.
	box.PrepareRender();
	EXPECT_TRUE(Frame().GetColor().IsWhite());
	box.SetPosition(0, 0);
	// Position 0, 0 is the screen's top left. With the origin at the centre and y up, that is
	// -320, 240 on the 640 x 480 screen.
	EXPECT_EQ(box.GetLocalMatrix().m[3][0], -SCREEN_WIDTH / 2);
	EXPECT_EQ(box.GetLocalMatrix().m[3][1], SCREEN_HEIGHT / 2);
	EXPECT_EQ(box.GetLocalMatrix().m[3][2], -1.0f);
	m_Graphics->GetInterfaceRoot().UpdateWorldMatrix();
	// Both start at -1 so that a call which wrote nothing could not pass for the expected 0.
	float x = -1.0f;
	float y = -1.0f;
	box.GetScreenPosition(x, y);
	EXPECT_EQ(x, 0.0f);
	EXPECT_EQ(y, 0.0f);
}

TEST_F(InterfaceGeometry, BarsShareOneBufferOfTwentyBars)
{
	const std::vector<CBarChartType::SBarVertex> vertices = CBarChartType::BarVertices();
	ASSERT_EQ(vertices.size(), 120u);
	// Twenty bars of 6 vertices share the width 0 to 1. Vertex 18 is the first of bar 3, at 3/20 =
	// 0.15, and vertex 20 lies on its right side, at 4/20 = 0.2.
	EXPECT_FLOAT_EQ(vertices[18].x, 0.15f);
	EXPECT_FLOAT_EQ(vertices[20].x, 0.2f);
	EXPECT_EQ(vertices[20].bar, 3);
	EXPECT_TRUE(CBarChartType::HasSharedBuffer());
	auto* type = dynamic_cast<CBarChartType*>(m_Graphics->GetSpriteType("GFX_bars"));
	// GFX_bars is the only bar chart type read here, so unloading it must release the shared
	// buffer, and loading it must make the buffer again.
	type->Unload(m_Graphics.get());
	EXPECT_FALSE(CBarChartType::HasSharedBuffer());
	type->Load(m_Graphics.get());
	EXPECT_TRUE(CBarChartType::HasSharedBuffer());
}

TEST_F(InterfaceGeometry, ABarChartDrawsItsFirstTwentyEntriesAcrossItsWidth)
{
	auto& chart = Create<CBarChartObject>("GFX_bars");
	chart.SetEntries(std::vector<SVector4>(5, SVector4{1.0f, 0.0f, 0.0f, 0.5f}));
	chart.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	EXPECT_TRUE(Device().GetCalls().Contains("DrawPrimitive TRIANGLELIST 0 10"));
	CShaderEffect* effect = m_Graphics->GetEffectManager().GetEffectByKey("barchart");
	ASSERT_NE(effect, nullptr);
	float placement[4] = {};
	effect->GetFloatArray(effect->GetParameterByName(0, "vScreenPosWidthHeight"), placement, 4);
	// Each bar in the buffer is 1/20 of the width, so the chart is stretched to let the drawn ones
	// fill it: 100 x 20 / 5 = 400 for five entries. The height stays at 50.
	EXPECT_FLOAT_EQ(placement[2], 400.0f);
	EXPECT_FLOAT_EQ(placement[3], 50.0f);
	// Of 25 entries only 20 are drawn, as 40 triangles. Both renders draw, yet the log line about
	// the surplus appears once.
	chart.SetEntries(std::vector<SVector4>(25, SVector4{0.0f, 1.0f, 0.0f, 1.0f}));
	chart.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	chart.Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	EXPECT_EQ(Device().GetCalls().Count("DrawPrimitive TRIANGLELIST 0 40"), 2);
	EXPECT_EQ(LinesStartingWith("A bar chart of GFX_bars has 25 entries"), 1u);
}

TEST_F(InterfaceGeometry, ABarChartIsHitOnItsBoxEdgesIncluded)
{
	auto& chart = Create<CBarChartObject>("GFX_bars");
	// 30 wide and 40 high at 10, 20 puts the far corner at 40, 60, which still counts as a hit; x
	// 41 does not.
	chart.SetSize(30u | 40u << 16);
	chart.SetPosition(10, 20);
	m_Graphics->GetInterfaceRoot().UpdateWorldMatrix();
	const auto hits = [&chart](float x, float y) { return chart.HitTest(x, y, nullptr, SVector3{}, true) > 0.0f; };
	EXPECT_TRUE(hits(10.0f, 20.0f));
	EXPECT_TRUE(hits(40.0f, 60.0f));
	EXPECT_FALSE(hits(41.0f, 60.0f));
}

TEST_F(InterfaceGeometry, ALineStripDrawsItsPointsAndKeepsFiveHundred)
{
	CLineStripObject* strip = m_Graphics->CreateLineStrip(nullptr);
	ASSERT_NE(strip, nullptr);
	EXPECT_EQ(strip->GetParent(), &m_Graphics->GetInterfaceRoot());
	EXPECT_FALSE(strip->IsShown());
	// Render draws whether or not the strip is shown, but an empty strip must make no draw call,
	// and a single point is already enough for one.
	strip->Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	EXPECT_EQ(DrawsFromMemory(), 0);
	strip->AddPoint(10, 10);
	strip->Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	EXPECT_EQ(DrawsFromMemory(), 1);
	strip->ClearPoints();
	// Two points more than the limit: both are dropped, and the log mentions it only once.
	for (int i = 0; i < 502; ++i)
		strip->AddPoint(i, 0);
	EXPECT_EQ(strip->GetPointCount(), CLineStripObject::MAX_POINTS);
	EXPECT_EQ(LinesStartingWith("A line strip takes 500 points"), 1u);
	strip->Render(m_Graphics.get(), &Device(), nullptr, 0.0f, 0);
	// 500 points make 499 segments, each a quad of 6 vertices of 20 bytes.
	EXPECT_EQ(Device().m_Draws.back().bytes.size(), 499u * 6u * 20u);
}
