/*
 * Draws small scenes with the render device on a headless context, reads the pixels back and
 * compares them with values worked out by hand or, for the lit cube, with a stored picture. A test
 * usually clears the frame, sets states, draws from a buffer or from its own memory and then calls
 * ReadBack. Device states last from one draw to the next, so the tests set what they depend on,
 * and those that swap the render target or depth surface keep the old one to bind it again.
 * Channels that go through blending, lighting or modulation are allowed to be one step off, while
 * plain copies have to match exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "PixelFixture.h"
#include "core/Matrix.h"
#include "graphics/Camera.h"
#include "graphics/IndexBuffer.h"
#include "graphics/ResourceRef.h"
#include "graphics/ShaderProgram.h"
#include "graphics/Surface.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "graphics/VertexDeclaration.h"

namespace
{
	// Colours are packed as alpha, red, green, blue from the top byte down. Comparisons with these
	// take in the alpha byte too, so a pixel of the right colour with another alpha does not
	// count.
	const uint32_t RED = 0xFFFF0000;
	const uint32_t GREEN = 0xFF00FF00;
	const uint32_t BLUE = 0xFF0000FF;
	const uint32_t WHITE = 0xFFFFFFFF;
	const uint32_t BLACK = 0xFF000000;

	// A vertex already on the screen, in pixels, with a colour and a texture coordinate.
	struct SScreenVertex
	{
		// The order of the fields has to follow SCREEN_FVF: position with rhw, then colour, then
		// one texture coordinate, 28 bytes in all. An rhw of 1 means no perspective.
		float x, y, z, rhw;
		uint32_t colour;
		float u, v;
	};
	const uint32_t SCREEN_FVF = FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1;

	// A vertex in the world, with a colour.
	struct SColouredVertex
	{
		// Three floats and a colour make 16 bytes, laid out as COLOURED_FVF says. Positions go
		// through the transforms, unlike those of SScreenVertex.
		float x, y, z;
		uint32_t colour;
	};
	const uint32_t COLOURED_FVF = FVF_XYZ | FVF_DIFFUSE;

	// The pixels from (left, top) to (right, bottom), shifted by -0.5 so that texels fall on pixels.
	void DrawScreenQuad(CRenderDevice& device, float left, float top, float right, float bottom, uint32_t colour)
	{
		// The corners run top left, top right, bottom left, bottom right, as a strip of two
		// triangles needs them. With left 10 and right 14 the quad spans 9.5 to 13.5: pixel 10
		// lies half a pixel inside, at u = 0.125, the middle of the first of four texels.
		const SScreenVertex quad[4] = {{left - 0.5f, top - 0.5f, 0.5f, 1, colour, 0, 0}, {right - 0.5f, top - 0.5f, 0.5f, 1, colour, 1, 0},
			{left - 0.5f, bottom - 0.5f, 0.5f, 1, colour, 0, 1}, {right - 0.5f, bottom - 0.5f, 0.5f, 1, colour, 1, 1}};
		device.SetFVF(SCREEN_FVF);
		device.DrawPrimitiveUP(PRIMITIVE_TRIANGLESTRIP, 2, quad, sizeof(SScreenVertex));
	}

	// A texture of the ARGB pixels, rows top first.
	CResourceRef<CTexture> MakeTexture(CRenderDevice& device, uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels,
		EFormat format = FORMAT_A8R8G8B8)
	{
		CResourceRef<CTexture> texture;
		// The checks here are EXPECT and not ASSERT, because ASSERT can only be used in a function
		// that returns nothing.
		EXPECT_EQ(device.CreateTexture(width, height, 1, 0, format, POOL_MANAGED, texture.Receive()), RESULT_OK);
		SLockedRect locked;
		EXPECT_EQ(texture->LockRect(0, locked, nullptr, 0), RESULT_OK);
		const size_t bytes = static_cast<size_t>(GetFormatBytes(format));
		// Each row starts at a multiple of the locked pitch, which may be wider than the pixels.
		// Formats smaller than four bytes take the low bytes of each entry, so 0xF800 in a
		// two-byte format is copied as 00 F8.
		for (uint32_t y = 0; y < height; ++y)
			for (uint32_t x = 0; x < width; ++x)
				std::memcpy(static_cast<uint8_t*>(locked.bits) + y * static_cast<uint32_t>(locked.pitch) + x * bytes, &pixels[y * width + x], bytes);
		texture->UnlockRect(0);
		return texture;
	}

	// Draws without lighting or depth test, as 2D drawing does.
	void Plain(CRenderDevice& device)
	{
		// These states stay set until something changes them, so a test that wants culling, depth
		// or lighting has to switch it on after this call.
		device.SetRenderState(RS_LIGHTING, 0);
		device.SetRenderState(RS_ZENABLE, 0);
		device.SetRenderState(RS_CULLMODE, CULL_NONE);
	}

	void ClearTo(CRenderDevice& device, uint32_t colour)
	{
		// No rectangles means the whole viewport. Depth is cleared to 1, the farthest value, so
		// that any nearer drawing passes the usual depth test.
		device.Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, colour, 1.0f, 0);
	}

	// On a frame cleared black, the depth test on: a red triangle at the near depth, then a blue one at the far
	// depth, both right-angled at the top left corner with sides of that many pixels. Answers the far one.
	std::array<SScreenVertex, 3> DrawNearThenFar(CRenderDevice& device, float size, float nearDepth, float farDepth)
	{
		ClearTo(device, BLACK);
		Plain(device);
		// This has to follow Plain, which turns the depth test off.
		device.SetRenderState(RS_ZENABLE, 1);
		const SScreenVertex near[3] = {{0, 0, nearDepth, 1, RED, 0, 0}, {size, 0, nearDepth, 1, RED, 0, 0}, {0, size, nearDepth, 1, RED, 0, 0}};
		const std::array<SScreenVertex, 3> far = {
			{{0, 0, farDepth, 1, BLUE, 0, 0}, {size, 0, farDepth, 1, BLUE, 0, 0}, {0, size, farDepth, 1, BLUE, 0, 0}}};
		device.SetFVF(SCREEN_FVF);
		device.DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, near, sizeof(SScreenVertex));
		device.DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, far.data(), sizeof(SScreenVertex));
		// The caller can draw the same triangle again under another depth comparison. The vertex
		// format is still set for it.
		return far;
	}

	// The pixels of the picture that have the colour, as a rectangle: left, top, right and bottom inside.
	SRect Covered(const CPixelImage& image, uint32_t colour)
	{
		// The rectangle starts inside out, so the first matching pixel sets all four sides. If
		// nothing matches, right and bottom stay at -1.
		SRect area{image.GetWidth(), image.GetHeight(), -1, -1};
		for (int y = 0; y < image.GetHeight(); ++y)
			for (int x = 0; x < image.GetWidth(); ++x)
				if (image.GetPixel(x, y) == colour)
					area = SRect{std::min(area.left, x), std::min(area.top, y), std::max(area.right, x), std::max(area.bottom, y)};
		return area;
	}

	int CountPixels(const CPixelImage& image, uint32_t colour)
	{
		int count = 0;
		for (int y = 0; y < image.GetHeight(); ++y)
			for (int x = 0; x < image.GetWidth(); ++x)
				count += image.GetPixel(x, y) == colour ? 1 : 0;
		return count;
	}

	// One ramp for the three channels, its entries clamped to the ramp's range.
	SGammaRamp MakeGammaRamp(const std::function<int(int)>& entry)
	{
		// Entries are worked out as int and clamped before they are narrowed: a doubled ramp
		// reaches 200 * 2 * 257 = 102800 at entry 200, which has to become 65535 and not wrap
		// round.
		SGammaRamp ramp;
		for (int i = 0; i < 256; ++i)
			ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<uint16_t>(std::clamp(entry(i), 0, 65535));
		return ramp;
	}
}

class GlRenderDevice : public CPixelFixture
{
};

TEST_F(GlRenderDevice, ASixtyFourPixelClearToOpaqueBlackReadsBackBlack)
{
	SPresentParameters parameters;
	parameters.backBufferWidth = 64;
	parameters.backBufferHeight = 64;
	ASSERT_EQ(Device().Reset(parameters), RESULT_OK);
	// Red goes first, so that the black read back must come from the second clear and not from a
	// frame that was black already.
	ClearTo(Device(), RED);
	ClearTo(Device(), BLACK);
	const CPixelImage image = ReadBack();
	ASSERT_EQ(image.GetWidth(), 64);
	ASSERT_EQ(image.GetHeight(), 64);
	EXPECT_EQ(CountPixels(image, BLACK), 64 * 64);
}

TEST_F(GlRenderDevice, APointSampledFourPixelQuadCoversExactlyItsPixels)
{
	// All sixteen texels differ, so a quad that is shifted, mirrored or filtered shows up at a
	// definite pixel.
	const std::vector<uint32_t> texels = {0xFF100000, 0xFF200000, 0xFF300000, 0xFF400000, 0xFF001000, 0xFF002000, 0xFF003000, 0xFF004000,
		0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040, 0xFF101010, 0xFF202020, 0xFF303030, 0xFF404040};
	CResourceRef<CTexture> texture = MakeTexture(Device(), 4, 4, texels);
	// Once as transformed vertices, once through an orthographic projection as the interface places quads.
	for (int projected = 0; projected < 2; ++projected)
	{
		ClearTo(Device(), BLACK);
		Plain(Device());
		Device().SetTexture(0, texture.Get());
		if (projected == 0)
			DrawScreenQuad(Device(), 10, 10, 14, 14, WHITE);
		else
		{
			SMatrix identity;
			Device().SetTransform(TRANSFORM_WORLD, identity);
			Device().SetTransform(TRANSFORM_VIEW, identity);
			// The projection puts the origin in the middle of a 256-pixel frame with y up, so
			// screen position 9.5 becomes x = 9.5 - 128 and y = 128 - 9.5. It looks along negative
			// z, which is why the quad lies at -0.5, between the planes 0 and 1.
			Device().SetTransform(TRANSFORM_PROJECTION, MatrixOrthoRH(256, 256, 0, 1));
			struct SVertex
			{
				float x, y, z;
				float u, v;
			} quad[4] = {{9.5f - 128, 128 - 9.5f, -0.5f, 0, 0}, {13.5f - 128, 128 - 9.5f, -0.5f, 1, 0}, {9.5f - 128, 128 - 13.5f, -0.5f, 0, 1},
				{13.5f - 128, 128 - 13.5f, -0.5f, 1, 1}};
			Device().SetFVF(FVF_XYZ | FVF_TEX1);
			ASSERT_EQ(Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLESTRIP, 2, quad, sizeof(SVertex)), RESULT_OK);
		}
		const CPixelImage image = ReadBack();
		// Counting whatever is not black catches pixels drawn outside the square, which the
		// comparison below would miss.
		EXPECT_EQ(image.GetWidth() * image.GetHeight() - CountPixels(image, BLACK), 16) << "projected " << projected;
		for (int y = 0; y < 4; ++y)
			for (int x = 0; x < 4; ++x)
				EXPECT_EQ(image.GetPixel(10 + x, 10 + y), texels[static_cast<size_t>(y * 4 + x)]) << x << "," << y << " projected " << projected;
	}
}

TEST_F(GlRenderDevice, ARenderTargetTextureSampledWithTheEnginesCoordinatesIsNotTurnedOver)
{
	CResourceRef<CTexture> target;
	ASSERT_EQ(Device().CreateTexture(64, 64, 1, USAGE_RENDERTARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, target.Receive()), RESULT_OK);
	CResourceRef<CSurface> level(target->GetSurfaceLevel(0));
	// Kept so that the back buffer can be bound again for the second half of the test.
	CResourceRef<CSurface> backBuffer;
	ASSERT_EQ(Device().GetRenderTarget(0, backBuffer.Receive()), RESULT_OK);
	ASSERT_EQ(Device().SetRenderTarget(0, level.Get()), RESULT_OK);
	Device().SetDepthStencilSurface(nullptr);
	// The depth surface has just been unbound, so this clear names the colour target alone.
	Device().Clear(0, nullptr, CLEAR_TARGET, RED, 1.0f, 0);
	const SRect top{0, 0, 64, 16};
	Device().Clear(1, &top, CLEAR_TARGET, BLUE, 1.0f, 0);
	const CPixelImage drawn = Headless().ReadBack(level.Get());
	EXPECT_EQ(drawn.GetPixel(5, 5), BLUE);
	EXPECT_EQ(drawn.GetPixel(5, 60), RED);

	ASSERT_EQ(Device().SetRenderTarget(0, backBuffer.Get()), RESULT_OK);
	ClearTo(Device(), BLACK);
	Plain(Device());
	Device().SetTexture(0, target.Get());
	DrawScreenQuad(Device(), 0, 0, 64, 64, WHITE);
	const CPixelImage shown = ReadBack();
	EXPECT_EQ(shown.GetPixel(5, 5), BLUE);
	// The quad shows the texture pixel for pixel. Row 15 is the last blue one and row 16 the first
	// red one, so an image turned over or moved by one row fails.
	EXPECT_EQ(shown.GetPixel(5, 15), BLUE);
	EXPECT_EQ(shown.GetPixel(5, 16), RED);
	EXPECT_EQ(shown.GetPixel(5, 60), RED);
}

TEST_F(GlRenderDevice, ViewportsScissorsAndClearRectanglesMapOneToOne)
{
	ClearTo(Device(), BLACK);
	SViewportRect viewport;
	viewport.x = 16;
	viewport.y = 32;
	viewport.width = 64;
	viewport.height = 48;
	Device().SetViewport(viewport);
	Device().Clear(0, nullptr, CLEAR_TARGET, RED, 1.0f, 0);
	// A clear without rectangles stays inside the viewport. The sides are inclusive, so 16 + 64
	// gives a right side of 79, and 32 + 48 a bottom of 79.
	EXPECT_EQ(Covered(ReadBack(), RED).left, 16);
	EXPECT_EQ(Covered(ReadBack(), RED).top, 32);
	EXPECT_EQ(Covered(ReadBack(), RED).right, 79);
	EXPECT_EQ(Covered(ReadBack(), RED).bottom, 79);

	// A quad over the whole viewport in clip space fills exactly the viewport.
	Plain(Device());
	const SColouredVertex clip[4] = {{-1, 1, 0.5f, GREEN}, {1, 1, 0.5f, GREEN}, {-1, -1, 0.5f, GREEN}, {1, -1, 0.5f, GREEN}};
	Device().SetFVF(COLOURED_FVF);
	Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLESTRIP, 2, clip, sizeof(SColouredVertex));
	const SRect green = Covered(ReadBack(), GREEN);
	EXPECT_EQ(green.left, 16);
	EXPECT_EQ(green.top, 32);
	EXPECT_EQ(green.right, 79);
	EXPECT_EQ(green.bottom, 79);

	// The whole frame is made the viewport again, so that from here on only the scissor rectangle
	// limits the drawing.
	viewport = SViewportRect{0, 0, SIZE, SIZE, 0.0f, 1.0f};
	Device().SetViewport(viewport);
	Device().SetRenderState(RS_SCISSORTESTENABLE, 1);
	Device().SetScissorRect(SRect{100, 50, 120, 60});
	DrawScreenQuad(Device(), 0, 0, SIZE, SIZE, BLUE);
	const SRect blue = Covered(ReadBack(), BLUE);
	EXPECT_EQ(blue.left, 100);
	EXPECT_EQ(blue.top, 50);
	// Right and bottom of a scissor rectangle lie outside it: 100 to 120 covers the pixels 100 to
	// 119.
	EXPECT_EQ(blue.right, 119);
	EXPECT_EQ(blue.bottom, 59);
	const SRect rect{0, 0, 200, 200};
	Device().Clear(1, &rect, CLEAR_TARGET, WHITE, 1.0f, 0);
	// The rectangle asks for 200 by 200 pixels, but the scissor test is still on and cuts the
	// clear down to its own 20 by 10.
	EXPECT_EQ(CountPixels(ReadBack(), WHITE), 20 * 10);
}

TEST_F(GlRenderDevice, CullingDropsTheTrianglesOfTheWindingItNames)
{
	// Clockwise and counter-clockwise as the screen shows them, y down.
	const SScreenVertex clockwise[3] = {{10, 10, 0.5f, 1, RED, 0, 0}, {50, 10, 0.5f, 1, RED, 0, 0}, {10, 50, 0.5f, 1, RED, 0, 0}};
	// Swapping the last two corners turns the winding round and leaves the covered pixels the
	// same, so only the culling can make a difference.
	const SScreenVertex counterClockwise[3] = {clockwise[0], clockwise[2], clockwise[1]};
	struct
	{
		uint32_t cull;
		const SScreenVertex* triangle;
		bool drawn;
	} cases[] = {
		{CULL_CCW, clockwise, true},
		{CULL_CCW, counterClockwise, false},
		{CULL_CW, clockwise, false},
		{CULL_CW, counterClockwise, true},
		{CULL_NONE, counterClockwise, true},
	};
	for (const auto& c : cases)
	{
		ClearTo(Device(), BLACK);
		Plain(Device());
		// Set after Plain, which switches culling off.
		Device().SetRenderState(RS_CULLMODE, c.cull);
		Device().SetFVF(SCREEN_FVF);
		Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, c.triangle, sizeof(SScreenVertex));
		EXPECT_EQ(ReadBack().GetPixel(15, 15) == RED, c.drawn) << "cull " << c.cull;
	}
}

TEST_F(GlRenderDevice, TheDepthTestKeepsTheNearerDrawing)
{
	const std::array<SScreenVertex, 3> far = DrawNearThenFar(Device(), 100.0f, 0.2f, 0.7f);
	EXPECT_EQ(ReadBack().GetPixel(20, 20), RED);
	// With the comparison turned round, the triangle at 0.7 now passes against the stored 0.2.
	// That also shows the near triangle's depth had been written.
	Device().SetRenderState(RS_ZFUNC, CMP_GREATER);
	Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, far.data(), sizeof(SScreenVertex));
	EXPECT_EQ(ReadBack().GetPixel(20, 20), BLUE);
}

TEST_F(GlRenderDevice, TextureStagesCombineTextureVertexColourAndFactor)
{
	// One texel with a different value in each channel. Modulating it with the vertex colour
	// 0xFF804080 gives red 0xC0 * 0x80 / 0xFF = 0x60, and adding the factor 0x40 to red 0xC0 goes
	// past the top and stays at 0xFF.
	CResourceRef<CTexture> texture = MakeTexture(Device(), 1, 1, {0x80C08040});
	struct
	{
		const char* name;
		uint32_t colorOp;
		uint32_t colorArg1;
		uint32_t colorArg2;
		uint32_t alphaOp;
		uint32_t factor;
		uint32_t expected;
	} cases[] = {
		{"texture times vertex colour", TOP_MODULATE, TA_TEXTURE, TA_CURRENT, TOP_SELECTARG1, WHITE, 0x80602020},
		{"texture alone", TOP_SELECTARG1, TA_TEXTURE, TA_CURRENT, TOP_SELECTARG1, WHITE, 0x80C08040},
		{"vertex colour alone", TOP_SELECTARG2, TA_TEXTURE, TA_DIFFUSE, TOP_SELECTARG2, WHITE, 0xFF804080},
		{"texture plus factor", TOP_ADD, TA_TEXTURE, TA_TFACTOR, TOP_SELECTARG1, 0xFF404040, 0x80FFC080},
		{"factor times texture", TOP_MODULATE, TA_TFACTOR, TA_TEXTURE, TOP_MODULATE, 0x80808080, 0x40604020},
	};
	for (const auto& c : cases)
	{
		ClearTo(Device(), BLACK);
		Plain(Device());
		Device().SetTexture(0, texture.Get());
		Device().SetRenderState(RS_TEXTUREFACTOR, c.factor);
		Device().SetTextureStageState(0, TSS_COLOROP, c.colorOp);
		Device().SetTextureStageState(0, TSS_COLORARG1, c.colorArg1);
		Device().SetTextureStageState(0, TSS_COLORARG2, c.colorArg2);
		Device().SetTextureStageState(0, TSS_ALPHAOP, c.alphaOp);
		// Alpha takes the same arguments as colour, and only its operation differs. In the last
		// case alpha is 0x80 * 0x80 / 0xFF = 0x40.
		Device().SetTextureStageState(0, TSS_ALPHAARG1, c.colorArg1);
		Device().SetTextureStageState(0, TSS_ALPHAARG2, c.colorArg2);
		DrawScreenQuad(Device(), 0, 0, 8, 8, 0xFF804080);
		const uint32_t pixel = ReadBack().GetPixel(4, 4);
		// The channels are compared one by one, as a difference of one step in the packed value
		// could otherwise look huge.
		for (int shift = 0; shift < 32; shift += 8)
			EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), static_cast<int>((c.expected >> shift) & 0xFF), 1) << c.name << std::hex << " " << pixel;
	}
}

TEST_F(GlRenderDevice, ASecondStageModulatesWithTheFactorAndAnUntexturedStageReadsWhite)
{
	ClearTo(Device(), BLACK);
	Plain(Device());
	Device().SetTextureStageState(1, TSS_COLOROP, TOP_MODULATE);
	Device().SetTextureStageState(1, TSS_COLORARG1, TA_CURRENT);
	Device().SetTextureStageState(1, TSS_COLORARG2, TA_TFACTOR);
	Device().SetRenderState(RS_TEXTUREFACTOR, 0xFF808080);
	// Stage 0 has no texture, so the vertex colour gets through unchanged only if the missing
	// texture reads as white. Stage 1 then halves it: 0xFF * 0x80 / 0xFF = 0x80 in red and blue.
	DrawScreenQuad(Device(), 0, 0, 8, 8, 0xFFFF00FF);
	EXPECT_EQ(ReadBack().GetPixel(2, 2), 0xFF800080u);
}

TEST_F(GlRenderDevice, TheAlphaTestDropsPixelsBelowTheReference)
{
	ClearTo(Device(), BLACK);
	Plain(Device());
	Device().SetRenderState(RS_ALPHATESTENABLE, 1);
	Device().SetRenderState(RS_ALPHAFUNC, CMP_GREATEREQUAL);
	Device().SetRenderState(RS_ALPHAREF, 0x80);
	// Alpha is taken from the vertex colour, so the two quads below control exactly what the test
	// compares.
	Device().SetTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG2);
	// 0x7F is just below the reference and is dropped, 0x80 equals it and passes. The quads lie
	// side by side, so one frame shows both.
	DrawScreenQuad(Device(), 0, 0, 8, 8, 0x7FFF0000);
	DrawScreenQuad(Device(), 8, 0, 16, 8, 0x80FF0000);
	const CPixelImage image = ReadBack();
	EXPECT_EQ(image.GetPixel(4, 4), BLACK);
	EXPECT_EQ(image.GetPixel(12, 4), 0x80FF0000u);
}

TEST_F(GlRenderDevice, BlendingMixesBySourceAlpha)
{
	// The red quad covers this blue with alpha 0x80: red becomes 255 * 128 / 255 = 128, and blue
	// keeps the remaining 127.
	ClearTo(Device(), 0xFF0000FF);
	Plain(Device());
	Device().SetRenderState(RS_ALPHABLENDENABLE, 1);
	Device().SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
	Device().SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
	Device().SetTextureStageState(0, TSS_ALPHAOP, TOP_SELECTARG2);
	DrawScreenQuad(Device(), 0, 0, 8, 8, 0x80FF0000);
	const uint32_t pixel = ReadBack().GetPixel(4, 4);
	EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 128, 1);
	EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 127, 1);
}

TEST_F(GlRenderDevice, ADirectionalLightLightsTheSideThatFacesIt)
{
	struct SLitVertex
	{
		float x, y, z;
		float nx, ny, nz;
	};
	SLight light;
	light.type = LIGHT_DIRECTIONAL;
	light.diffuse = SColorValue{1, 1, 1, 1};
	// The light travels towards positive z, so a normal of -1 faces it and a normal of +1 looks
	// away.
	light.direction[2] = 1.0f;
	SMaterial material;
	material.diffuse = SColorValue{1, 0.5f, 0, 1};
	material.ambient = SColorValue{1, 1, 1, 1};
	struct
	{
		// The facing side gets diffuse plus ambient: red goes past the top and stays at 0xFF,
		// green is 127.5 + 32, about 0xA0, and blue has only the ambient 0x20. The far side gets
		// the ambient light alone.
		float normalZ;
		uint32_t expected;
	} cases[] = {{-1.0f, 0xFFFFA020}, {1.0f, 0xFF202020}};
	for (const auto& c : cases)
	{
		ClearTo(Device(), BLACK);
		// Plain is not used here, because it would switch the lighting off.
		Device().SetRenderState(RS_ZENABLE, 0);
		Device().SetRenderState(RS_CULLMODE, CULL_NONE);
		Device().SetRenderState(RS_AMBIENT, 0xFF202020);
		Device().SetLight(0, light);
		Device().LightEnable(0, true);
		Device().SetMaterial(material);
		const SLitVertex triangle[3] = {{-1, 1, 0.5f, 0, 0, c.normalZ}, {1, 1, 0.5f, 0, 0, c.normalZ}, {-1, -1, 0.5f, 0, 0, c.normalZ}};
		Device().SetFVF(FVF_XYZ | FVF_NORMAL);
		Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, triangle, sizeof(SLitVertex));
		const uint32_t pixel = ReadBack().GetPixel(20, 20);
		// The shift stops before 24, so alpha is left out of the comparison.
		for (int shift = 0; shift < 24; shift += 8)
			EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), static_cast<int>((c.expected >> shift) & 0xFF), 1) << std::hex << pixel;
	}
}

TEST_F(GlRenderDevice, IndexedDrawsReadTwoStreamsAndStepInstances)
{
	ClearTo(Device(), BLACK);
	Plain(Device());
	// Stream 0: two triangles' corners of a 10-pixel square in clip space; stream 1: one offset per instance.
	const float corners[] = {0, 0, 0.5f, 10, 0, 0.5f, 0, 10, 0.5f, 10, 10, 0.5f};
	const float offsets[] = {20, 20, 0, 60, 20, 0};
	const uint32_t indices[] = {0, 1, 2, 2, 1, 3};
	CResourceRef<CVertexBuffer> positions;
	CResourceRef<CVertexBuffer> instances;
	CResourceRef<CIndexBuffer> indexBuffer;
	// The extra 12 bytes hold one vertex in front of the corners. The draw has to skip it by its
	// base vertex of 1.
	ASSERT_EQ(Device().CreateVertexBuffer(sizeof(corners) + 12, USAGE_WRITEONLY, 0, POOL_MANAGED, positions.Receive()), RESULT_OK);
	ASSERT_EQ(Device().CreateVertexBuffer(sizeof(offsets), USAGE_WRITEONLY, 0, POOL_MANAGED, instances.Receive()), RESULT_OK);
	ASSERT_EQ(Device().CreateIndexBuffer(sizeof(indices), USAGE_WRITEONLY, FORMAT_INDEX32, POOL_MANAGED, indexBuffer.Receive()), RESULT_OK);
	// The corners lie one vertex into the buffer, reached through the base vertex.
	std::memcpy(static_cast<uint8_t*>(positions->Lock(0, 0, 0)) + 12, corners, sizeof(corners));
	positions->Unlock();
	std::memcpy(instances->Lock(0, 0, 0), offsets, sizeof(offsets));
	instances->Unlock();
	std::memcpy(indexBuffer->Lock(0, 0, 0), indices, sizeof(indices));
	indexBuffer->Unlock();
	// Position comes from stream 0 and the instance's offset from stream 1, as a texture
	// coordinate. The vertex shader reads them as vantor_Position and vantor_TexCoord0 and adds
	// them.
	const SVertexElement elements[] = {{0, 0, DECLTYPE_FLOAT3, DECLUSAGE_POSITIONT, 0}, {1, 0, DECLTYPE_FLOAT3, DECLUSAGE_TEXCOORD, 0}};
	CResourceRef<CVertexDeclaration> declaration;
	ASSERT_EQ(Device().CreateVertexDeclaration(elements, 2, declaration.Receive()), RESULT_OK);
	CResourceRef<CShaderProgram> program;
	std::string errors;
	// The vertex shader adds the offset in pixels, then maps 0 to 256 onto -1 to 1 with y turned
	// over: x = 20 becomes 20 / 128 - 1 = -0.84375.
	ASSERT_EQ(Device().CreateShaderProgram("in vec4 vantor_Position;\nin vec4 vantor_TexCoord0;\n"
										   "void main() { vec2 p = vantor_Position.xy + vantor_TexCoord0.xy;\n"
										   "gl_Position = VantorClip(vec4(p.x / 128.0 - 1.0, 1.0 - p.y / 128.0, 0.5, 1.0)); }\n",
				  "out vec4 vantor_FragColor;\nvoid main() { vantor_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n", program.Receive(), &errors),
		RESULT_OK)
		<< errors;
	Device().SetShaderProgram(program.Get());
	Device().SetVertexDeclaration(declaration.Get());
	Device().SetStreamSource(0, positions.Get(), 0, 12);
	Device().SetStreamSource(1, instances.Get(), 0, 12);
	// The indexed stream is run through twice, once for each instance, and stream 1 moves on by
	// one element after each instance.
	Device().SetStreamSourceFreq(0, STREAM_INDEXEDDATA | 2);
	Device().SetStreamSourceFreq(1, STREAM_INSTANCEDATA | 1);
	Device().SetIndices(indexBuffer.Get());
	ASSERT_EQ(Device().DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 1, 0, 4, 0, 2), RESULT_OK);
	const CPixelImage image = ReadBack();
	// Two squares of 10 by 10 pixels, at (20, 20) and (60, 20). The last pixel of the second is
	// (69, 29), and (40, 25) lies in the gap between them.
	EXPECT_EQ(CountPixels(image, GREEN), 2 * 100);
	EXPECT_EQ(image.GetPixel(20, 20), GREEN);
	EXPECT_EQ(image.GetPixel(69, 29), GREEN);
	EXPECT_EQ(image.GetPixel(40, 25), BLACK);
	// A draw reaching past the end of a stream is refused and draws nothing.
	EXPECT_EQ(Device().DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 2, 0, 4, 0, 2), RESULT_INVALID_CALL);
	// The call above needs vertices 2 to 5 of a buffer that holds five, numbered from 0. This one
	// starts at index 3 and needs six indices where three are left.
	EXPECT_EQ(Device().DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 1, 0, 4, 3, 2), RESULT_INVALID_CALL);
}

// A draw of many vertices from the caller's memory draws them all, and the draws after it as usual.
TEST_F(GlRenderDevice, LargeDrawsDrawEveryVertex)
{
	ClearTo(Device(), BLACK);
	Plain(Device());
	// The 8-pixel square at (16, 16), drawn again and again: two triangles a copy.
	const int copies = 10000;
	// Six vertices a copy make 60000 vertices of 28 bytes, about 1.7 million bytes in a single
	// draw.
	std::vector<SScreenVertex> square;
	for (int i = 0; i < copies; ++i)
		for (auto [x, y] : {std::pair{16.0f, 16.0f}, {24.0f, 16.0f}, {16.0f, 24.0f}, {16.0f, 24.0f}, {24.0f, 16.0f}, {24.0f, 24.0f}})
			square.push_back({x - 0.5f, y - 0.5f, 0.5f, 1, GREEN, 0, 0});
	Device().SetFVF(SCREEN_FVF);
	ASSERT_EQ(Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(copies * 2), square.data(), sizeof(SScreenVertex)), RESULT_OK);
	// A small draw straight after the large one has to land in its own place with its own colour.
	DrawScreenQuad(Device(), 40, 16, 48, 24, RED);
	const CPixelImage image = ReadBack();
	EXPECT_EQ(CountPixels(image, GREEN), 64);
	EXPECT_EQ(CountPixels(image, RED), 64);
}

TEST_F(GlRenderDevice, DrawsWithoutWhatTheyNeedAreSkipped)
{
	ClearTo(Device(), BLACK);
	Plain(Device());
	Device().SetFVF(COLOURED_FVF);
	// No stream is bound yet, so there are no vertices to read. The next two lack indices and a
	// data pointer.
	EXPECT_EQ(Device().DrawPrimitive(PRIMITIVE_TRIANGLELIST, 0, 1), RESULT_INVALID_CALL);
	EXPECT_EQ(Device().DrawIndexedPrimitive(PRIMITIVE_TRIANGLELIST, 0, 0, 3, 0, 1), RESULT_INVALID_CALL);
	EXPECT_EQ(Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, nullptr, 16), RESULT_INVALID_CALL);
	// 32 bytes hold two vertices of 16 bytes: too few for a triangle, which is refused, but enough
	// for the line drawn after it.
	CResourceRef<CVertexBuffer> small;
	ASSERT_EQ(Device().CreateVertexBuffer(32, 0, COLOURED_FVF, POOL_MANAGED, small.Receive()), RESULT_OK);
	Device().SetStreamSource(0, small.Get(), 0, sizeof(SColouredVertex));
	EXPECT_EQ(Device().DrawPrimitive(PRIMITIVE_TRIANGLELIST, 0, 1), RESULT_INVALID_CALL);
	EXPECT_EQ(Device().DrawPrimitive(PRIMITIVE_LINELIST, 0, 1), RESULT_OK);
	CResourceRef<CShaderProgram> broken;
	std::string errors;
	// A program that does not compile leaves the reference empty, and the error text names the
	// stage that failed.
	EXPECT_EQ(Device().CreateShaderProgram("void main() { nonsense }", "void main() {}", broken.Receive(), &errors), RESULT_INVALID_CALL);
	EXPECT_FALSE(broken);
	EXPECT_NE(errors.find("Vertex shader"), std::string::npos);
}

TEST_F(GlRenderDevice, TextureFormatsKeepTheirBytesAsTheEngineLaysThemOut)
{
	struct
	{
		// The pixel is given as a number whose low bytes are stored. Short channels are widened to
		// eight bits, so in A4R4G4B4 the value 0x80F0 has alpha 8, which becomes 0x88, and green
		// F, which becomes 0xFF. Formats without alpha read as opaque, and A8 alone reads as
		// black.
		EFormat format;
		uint32_t bytes;
		uint32_t expected;
	} cases[] = {
		{FORMAT_A8R8G8B8, 0x80123456, 0x80123456},
		{FORMAT_X8R8G8B8, 0x00123456, 0xFF123456},
		{FORMAT_R5G6B5, 0xF800, 0xFFFF0000},
		{FORMAT_A4R4G4B4, 0x80F0, 0x8800FF00},
		{FORMAT_A1R5G5B5, 0x801F, 0xFF0000FF},
		{FORMAT_L8, 0x40, 0xFF404040},
		{FORMAT_A8, 0x40, 0x40000000},
		{FORMAT_A8L8, 0x8040, 0x80404040},
	};
	for (const auto& c : cases)
	{
		ClearTo(Device(), BLACK);
		Plain(Device());
		CResourceRef<CTexture> texture = MakeTexture(Device(), 1, 1, {c.bytes}, c.format);
		Device().SetTexture(0, texture.Get());
		// Colour comes from the texture alone. The vertex colour is opaque white, so it would not
		// change the alpha either.
		Device().SetTextureStageState(0, TSS_COLOROP, TOP_SELECTARG1);
		DrawScreenQuad(Device(), 0, 0, 4, 4, WHITE);
		EXPECT_EQ(ReadBack().GetPixel(1, 1), c.expected) << "format " << c.format << std::hex << " " << ReadBack().GetPixel(1, 1);
	}
}

TEST_F(GlRenderDevice, ADiscardingLockReplacesWhatTheNextDrawReads)
{
	CResourceRef<CVertexBuffer> buffer;
	ASSERT_EQ(Device().CreateVertexBuffer(4 * sizeof(SScreenVertex), USAGE_WRITEONLY | USAGE_DYNAMIC, SCREEN_FVF, POOL_DEFAULT, buffer.Receive()),
		RESULT_OK);
	Plain(Device());
	Device().SetFVF(SCREEN_FVF);
	// Format and stream are set once, before the loop. The second round binds nothing again, so
	// the draw has to find the new contents through the binding it already has.
	Device().SetStreamSource(0, buffer.Get(), 0, sizeof(SScreenVertex));
	for (uint32_t colour : {RED, GREEN})
	{
		const SScreenVertex quad[4] = {{0, 0, 0.5f, 1, colour, 0, 0}, {8, 0, 0.5f, 1, colour, 0, 0}, {0, 8, 0.5f, 1, colour, 0, 0},
			{8, 8, 0.5f, 1, colour, 0, 0}};
		// The discarding lock gives up the old contents, so the whole quad is written each time.
		// Green must appear in the second round although red was drawn from the same buffer just
		// before.
		std::memcpy(buffer->Lock(0, 0, LOCK_DISCARD), quad, sizeof(quad));
		buffer->Unlock();
		ASSERT_EQ(Device().DrawPrimitive(PRIMITIVE_TRIANGLESTRIP, 0, 2), RESULT_OK);
		EXPECT_EQ(ReadBack().GetPixel(3, 3), colour);
	}
}

TEST_F(GlRenderDevice, StretchRectCopiesARectangleBetweenTargets)
{
	ClearTo(Device(), BLACK);
	const SRect square{40, 20, 60, 40};
	Device().Clear(1, &square, CLEAR_TARGET, RED, 1.0f, 0);
	CResourceRef<CSurface> backBuffer;
	CResourceRef<CSurface> target;
	ASSERT_EQ(Device().GetBackBuffer(backBuffer.Receive()), RESULT_OK);
	ASSERT_EQ(Device().CreateRenderTarget(32, 32, FORMAT_A8R8G8B8, target.Receive()), RESULT_OK);
	// As large as the source, 20 by 20 pixels, so nothing is scaled and the copy moves to the
	// target's top left corner.
	const SRect into{0, 0, 20, 20};
	ASSERT_EQ(Device().StretchRect(backBuffer.Get(), &square, target.Get(), &into, TEXF_NONE), RESULT_OK);
	const CPixelImage copy = Headless().ReadBack(target.Get());
	EXPECT_EQ(copy.GetPixel(0, 0), RED);
	EXPECT_EQ(copy.GetPixel(19, 19), RED);
	// The target is 32 pixels wide, so red ending at 19 shows that the copy stayed inside its
	// rectangle.
	EXPECT_EQ(Covered(copy, RED).right, 19);
	EXPECT_EQ(Device().StretchRect(nullptr, nullptr, target.Get(), nullptr, TEXF_NONE), RESULT_INVALID_CALL);
}

// A depth surface copied into another of its size and format, a render buffer or a depth texture's level, carries
// its depths: a later drawing behind them is kept out, one in front of the cleared depth is not; surfaces of other
// sizes are refused.
TEST_F(GlRenderDevice, StretchRectCopiesTheDepthsBetweenDepthSurfaces)
{
	CResourceRef<CSurface> depth;
	ASSERT_EQ(Device().GetDepthStencilSurface(depth.Receive()), RESULT_OK);
	// The other surfaces take their size and format from the device's own depth surface, which the
	// copy needs. The smaller one differs in size only, so it is refused for that.
	const SSurfaceDesc desc = depth->GetDesc();
	CResourceRef<CSurface> kept;
	CResourceRef<CSurface> smaller;
	CResourceRef<CTexture> texture;
	ASSERT_EQ(Device().CreateDepthStencilSurface(desc.width, desc.height, desc.format, kept.Receive()), RESULT_OK);
	ASSERT_EQ(Device().CreateDepthStencilSurface(desc.width / 2, desc.height / 2, desc.format, smaller.Receive()), RESULT_OK);
	ASSERT_EQ(Device().CreateTexture(desc.width, desc.height, 1, USAGE_DEPTHSTENCIL, desc.format, POOL_DEFAULT, texture.Receive()), RESULT_OK);
	const CResourceRef<CSurface> level(texture->GetSurfaceLevel(0));
	Plain(Device());
	Device().SetRenderState(RS_ZENABLE, 1);
	Device().SetFVF(SCREEN_FVF);
	// The near triangle's depth of 0.2 goes into this surface, which is the source of both copies.
	Device().SetDepthStencilSurface(kept.Get());
	Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, BLACK, 1.0f, 0);
	const SScreenVertex near[3] = {{0, 0, 0.2f, 1, RED, 0, 0}, {100, 0, 0.2f, 1, RED, 0, 0}, {0, 100, 0.2f, 1, RED, 0, 0}};
	Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, near, sizeof(SScreenVertex));
	for (CSurface* into : {depth.Get(), level.Get()})
	{
		const char* const kind = into == depth.Get() ? "a render buffer" : "a depth texture";
		Device().SetDepthStencilSurface(into);
		// This clears the destination's depth to 1 before the copy, so any nearer depth found in
		// it afterwards can only have been copied. It also wipes the red out of the frame.
		ClearTo(Device(), BLACK);
		Plain(Device());
		Device().SetRenderState(RS_ZENABLE, 1);
		Device().SetFVF(SCREEN_FVF);
		ASSERT_EQ(Device().StretchRect(kept.Get(), nullptr, into, nullptr, TEXF_NONE), RESULT_OK) << kind;
		// Sides of 200 reach past those of the near triangle, which are 100. At (20, 20) the
		// copied 0.2 hides this drawing, while (80, 80) lies outside the small triangle and inside
		// this one, over the cleared depth.
		const SScreenVertex far[3] = {{0, 0, 0.7f, 1, BLUE, 0, 0}, {200, 0, 0.7f, 1, BLUE, 0, 0}, {0, 200, 0.7f, 1, BLUE, 0, 0}};
		Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, far, sizeof(SScreenVertex));
		const CPixelImage image = ReadBack();
		EXPECT_EQ(image.GetPixel(20, 20), BLACK) << "behind the depth copied into " << kind;
		EXPECT_EQ(image.GetPixel(80, 80), BLUE) << "in front of the cleared depth in " << kind;
		EXPECT_EQ(Device().StretchRect(smaller.Get(), nullptr, into, nullptr, TEXF_NONE), RESULT_INVALID_CALL) << kind;
	}
	// The device's own depth surface is bound again before the references to the others run out.
	Device().SetDepthStencilSurface(depth.Get());
}

TEST_F(GlRenderDevice, PointSpritesShowTheirTextureUpright)
{
	ClearTo(Device(), BLACK);
	Plain(Device());
	// Top half red, bottom half blue.
	CResourceRef<CTexture> texture = MakeTexture(Device(), 2, 2, {RED, RED, BLUE, BLUE});
	Device().SetTexture(0, texture.Get());
	Device().SetRenderState(RS_POINTSPRITEENABLE, 1);
	Device().SetRenderState(RS_POINTSIZE, FloatState(8.0f));
	// The point stands for the middle of the sprite, whose 8 by 8 pixels come from the point size.
	const SScreenVertex point = {20, 20, 0.5f, 1, WHITE, 0, 0};
	Device().SetFVF(SCREEN_FVF);
	ASSERT_EQ(Device().DrawPrimitiveUP(PRIMITIVE_POINTLIST, 1, &point, sizeof(point)), RESULT_OK);
	const CPixelImage image = ReadBack();
	// Half of the 64 pixels show each colour. The last check then makes sure that red is the upper
	// half and not only the right amount.
	EXPECT_EQ(CountPixels(image, RED), 32);
	EXPECT_EQ(CountPixels(image, BLUE), 32);
	EXPECT_LT(Covered(image, RED).bottom, Covered(image, BLUE).top);
}

TEST_F(GlRenderDevice, MinifiedTexturesSampleTheSmallerLevel)
{
	CResourceRef<CTexture> texture;
	// Two levels, of 8 by 8 and 4 by 4 texels, filled with different colours so that a pixel tells
	// which one was read.
	ASSERT_EQ(Device().CreateTexture(8, 8, 2, 0, FORMAT_A8R8G8B8, POOL_MANAGED, texture.Receive()), RESULT_OK);
	for (uint32_t level = 0; level < 2; ++level)
	{
		SLockedRect locked;
		ASSERT_EQ(texture->LockRect(level, locked, nullptr, 0), RESULT_OK);
		const uint32_t side = 8 >> level;
		for (uint32_t y = 0; y < side; ++y)
			for (uint32_t x = 0; x < side; ++x)
				reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + y * static_cast<uint32_t>(locked.pitch))[x] = level == 0 ? RED : GREEN;
		texture->UnlockRect(level);
	}
	ClearTo(Device(), BLACK);
	Plain(Device());
	Device().SetTexture(0, texture.Get());
	// Eight texels across four pixels is a step of two per pixel, which picks level 1, the green
	// one. With the filter set to none below, the same quad has to read level 0.
	Device().SetSamplerState(0, SAMP_MIPFILTER, TEXF_POINT);
	DrawScreenQuad(Device(), 0, 0, 4, 4, WHITE);
	EXPECT_EQ(ReadBack().GetPixel(1, 1), GREEN);
	Device().SetSamplerState(0, SAMP_MIPFILTER, TEXF_NONE);
	DrawScreenQuad(Device(), 0, 0, 4, 4, WHITE);
	EXPECT_EQ(ReadBack().GetPixel(1, 1), RED);
}

TEST_F(GlRenderDevice, ALitCubeSeenThroughTheCameraMatchesItsPicture)
{
	struct SLitVertex
	{
		float x, y, z;
		float nx, ny, nz;
		uint32_t colour;
	};
	// Six faces, each two triangles, coloured by the axis they face.
	std::vector<SLitVertex> vertices;
	// Each row is the normal of one pair of faces. The two rows after it, counted round, span the
	// face.
	const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
	const uint32_t colours[3] = {0xFFE04030, 0xFF40B060, 0xFF3060E0};
	for (int axis = 0; axis < 3; ++axis)
		for (float side : {-1.0f, 1.0f})
		{
			const float* n = axes[axis];
			const float* u = axes[(axis + 1) % 3];
			const float* v = axes[(axis + 2) % 3];
			// A corner is the face's middle plus a along one side and b along the other. For the
			// first axis with side 1, a = -1 and b = 1 give (1, -1, 1), with the normal (1, 0, 0).
			auto corner = [&](float a, float b) {
				return SLitVertex{side * n[0] + a * u[0] + b * v[0], side * n[1] + a * u[1] + b * v[1], side * n[2] + a * u[2] + b * v[2],
					side * n[0], side * n[1], side * n[2], colours[axis]};
			};
			for (const auto& ab : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}})
				vertices.push_back(corner(ab.first, ab.second));
		}
	ClearTo(Device(), 0xFF202830);
	// Opposite faces use the same corner order, so one of each pair winds the other way and
	// culling would drop faces that should be seen. Plain is not called, since it would turn off
	// the lighting and the depth test.
	Device().SetRenderState(RS_CULLMODE, CULL_NONE);
	Device().SetRenderState(RS_AMBIENT, 0xFF303030);
	SLight light;
	light.type = LIGHT_DIRECTIONAL;
	light.diffuse = SColorValue{1, 1, 1, 1};
	light.direction[0] = -0.3f;
	light.direction[1] = -1.0f;
	light.direction[2] = 0.5f;
	Device().SetLight(0, light);
	Device().LightEnable(0, true);
	SMaterial material;
	material.ambient = SColorValue{1, 1, 1, 1};
	Device().SetMaterial(material);
	// Seen from above and to the front left, y up: the top face shows above the front faces.
	CCamera camera(false, 0.785f, 1.0f, 0.5f, 50.0f);
	camera.SetUp({0, 1, 0});
	camera.SetEye({-3.5f, 3.0f, -4.5f});
	camera.SetLookAt({0, 0, 0});
	SMatrix spin;
	// A turn about the upright axis, applied as the world transform, so the normals have to be
	// turned with the cube for the lighting to match the picture.
	RotationY(spin, 0.3f);
	Device().SetTransform(TRANSFORM_WORLD, spin);
	Device().SetTransform(TRANSFORM_VIEW, camera.GetViewMatrix());
	Device().SetTransform(TRANSFORM_PROJECTION, camera.GetProjectionMatrix());
	Device().SetFVF(FVF_XYZ | FVF_NORMAL | FVF_DIFFUSE);
	// Six faces of two triangles give 36 vertices and so 12 triangles.
	ASSERT_EQ(Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, static_cast<uint32_t>(vertices.size() / 3), vertices.data(), sizeof(SLitVertex)),
		RESULT_OK);
	// The picture fixes the sum of everything set above: a change to a colour, the light, the
	// camera or the turn needs a new picture.
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/litcube.png"));
}

// The headless context keeps no display ramp, so the device draws the ramp over the frame at Present.
TEST_F(GlRenderDevice, APresentedFrameShowsARampTheDisplayRefusesAndAnIdentityRampLeavesItAlone)
{
	// Multiplying by 257 spreads eight bits over a ramp entry's sixteen, so 255 gives 65535. For
	// this grey, 64, the doubled ramp holds 64 * 2 * 257 = 0x8080, shown as 0x80, and the inverted
	// one shows 255 - 64 = 0xBF.
	const uint32_t grey = 0xFF404040;
	const struct
	{
		const char* name;
		std::function<int(int)> entry;
		uint32_t shown;
	} cases[] = {
		{"doubled", [](int i) { return i * 2 * 257; }, 0xFF808080},
		{"inverted", [](int i) { return (255 - i) * 257; }, 0xFFBFBFBF},
		{"identity", [](int i) { return i * 257; }, grey},
	};
	for (const auto& c : cases)
	{
		Device().SetGammaRamp(MakeGammaRamp(c.entry));
		// Every round starts from plain grey again, since the frame still shows the ramp of the
		// round before.
		Device().Clear(0, nullptr, CLEAR_TARGET, grey, 1.0f, 0);
		ASSERT_EQ(Device().Present(), RESULT_OK);
		const CPixelImage image = ReadBack();
		// Opposite corners are read, so a ramp drawn over only part of the frame is noticed.
		EXPECT_EQ(image.GetPixel(0, 0), c.shown) << c.name;
		EXPECT_EQ(image.GetPixel(255, 255), c.shown) << c.name;
	}
}

// The ramp covers the frame whatever the last draw left (a scissor rectangle, blending), and the draws after it land as before.
TEST_F(GlRenderDevice, TheGammaRampIgnoresTheDrawStatesAndLeavesThemToTheNextDraws)
{
	Device().SetGammaRamp(MakeGammaRamp([](int i) { return i * 2 * 257; }));
	Device().Clear(0, nullptr, CLEAR_TARGET, 0xFF404040, 1.0f, 0);
	Plain(Device());
	Device().SetRenderState(RS_SCISSORTESTENABLE, 1);
	Device().SetRenderState(RS_ALPHABLENDENABLE, 1);
	// The frame is 256 pixels wide, so a ramp held back by this rectangle would leave the grey at
	// (100, 100) as it was.
	Device().SetScissorRect(SRect{0, 0, 8, 8});
	DrawScreenQuad(Device(), 0, 0, 4, 4, RED);
	ASSERT_EQ(Device().Present(), RESULT_OK);
	const CPixelImage presented = ReadBack();
	EXPECT_EQ(presented.GetPixel(100, 100), 0xFF808080);
	// Doubling leaves pure red alone: 0xFF is clamped to the top and 0 stays 0.
	EXPECT_EQ(presented.GetPixel(1, 1), RED);

	Device().SetRenderState(RS_SCISSORTESTENABLE, 0);
	Device().SetRenderState(RS_ALPHABLENDENABLE, 0);
	ClearTo(Device(), BLACK);
	// This quad lies outside the old scissor rectangle, so it appears only if turning the scissor
	// test off really reaches the device after Present.
	DrawScreenQuad(Device(), 10, 10, 14, 14, RED);
	const CPixelImage drawn = ReadBack();
	EXPECT_EQ(Covered(drawn, RED).left, 10);
	EXPECT_EQ(Covered(drawn, RED).bottom, 13);
	EXPECT_EQ(CountPixels(drawn, RED), 16);
}

// A depth texture is a depth buffer that shaders read: drawn into as the depth surface, it keeps the nearer
// drawing's depth, and a program reading it finds that depth where the drawing lies and the cleared 1 elsewhere.
// Only a texture of one level made for depth holds depth, and nothing made for depth holds colour.
TEST_F(GlRenderDevice, ADepthTextureKeepsTheDepthDrawnIntoItForShadersToRead)
{
	CResourceRef<CTexture> refused;
	// Refused for its two levels, the next for a colour format with the depth usage, and the third
	// for a depth format without that usage.
	EXPECT_NE(Device().CreateTexture(64, 64, 2, USAGE_DEPTHSTENCIL, FORMAT_D24X8, POOL_DEFAULT, refused.Receive()), RESULT_OK);
	EXPECT_NE(Device().CreateTexture(64, 64, 1, USAGE_DEPTHSTENCIL, FORMAT_A8R8G8B8, POOL_DEFAULT, refused.Receive()), RESULT_OK);
	EXPECT_NE(Device().CreateTexture(64, 64, 1, 0, FORMAT_D24X8, POOL_DEFAULT, refused.Receive()), RESULT_OK);
	CResourceRef<CTexture> colour;
	CResourceRef<CTexture> depth;
	ASSERT_EQ(Device().CreateTexture(64, 64, 1, USAGE_RENDERTARGET, FORMAT_A8R8G8B8, POOL_DEFAULT, colour.Receive()), RESULT_OK);
	ASSERT_EQ(Device().CreateTexture(64, 64, 1, USAGE_DEPTHSTENCIL, FORMAT_D24X8, POOL_DEFAULT, depth.Receive()), RESULT_OK);
	CResourceRef<CSurface> backBuffer;
	CResourceRef<CSurface> backDepth;
	// The frame's own colour and depth surfaces are kept, to be bound again before the depth
	// texture is read.
	Device().GetRenderTarget(0, backBuffer.Receive());
	Device().GetDepthStencilSurface(backDepth.Receive());
	const CResourceRef<CSurface> colourLevel(colour->GetSurfaceLevel(0));
	const CResourceRef<CSurface> depthLevel(depth->GetSurfaceLevel(0));
	Device().SetRenderTarget(0, colourLevel.Get());
	Device().SetDepthStencilSurface(depthLevel.Get());
	// The helper clears both new surfaces first, so depth is 0.25 inside a triangle with sides of
	// 32 pixels and 1 in the rest of the texture.
	DrawNearThenFar(Device(), 32.0f, 0.25f, 0.75f);
	EXPECT_EQ(Headless().ReadBack(colourLevel.Get()).GetPixel(5, 5), RED);
	Device().SetRenderTarget(0, backBuffer.Get());
	// From here on the texture is no longer the depth surface being drawn with, so the shader can
	// read it without reading and writing the same image in one draw.
	Device().SetDepthStencilSurface(backDepth.Get());
	ClearTo(Device(), BLACK);
	Plain(Device());
	CResourceRef<CShaderProgram> program;
	std::string errors;
	// The fragment shader fetches the texel at its own pixel position, with no filtering, and puts
	// the depth into red.
	ASSERT_EQ(Device().CreateShaderProgram("in vec4 vantor_Position;\nvoid main() { gl_Position = VantorClip(vec4(vantor_Position.xy, 0.5, 1.0)); }\n",
				  "uniform sampler2D depth;\nout vec4 vantor_FragColor;\n"
				  "void main() { vantor_FragColor = vec4(texelFetch(depth, ivec2(gl_FragCoord.xy), 0).r, 0.0, 0.0, 1.0); }\n",
				  program.Receive(), &errors),
		RESULT_OK)
		<< errors;
	const SVertexElement element{0, 0, DECLTYPE_FLOAT2, DECLUSAGE_POSITION, 0};
	CResourceRef<CVertexDeclaration> declaration;
	ASSERT_EQ(Device().CreateVertexDeclaration(&element, 1, declaration.Receive()), RESULT_OK);
	Device().SetShaderProgram(program.Get());
	Device().SetVertexDeclaration(declaration.Get());
	Device().SetTexture(0, depth.Get());
	// One triangle reaching from -1 to 3 covers the whole clip square from -1 to 1, so no second
	// one is needed. Each corner is just two floats, as the declaration says.
	const float whole[6] = {-1.0f, -1.0f, 3.0f, -1.0f, -1.0f, 3.0f};
	ASSERT_EQ(Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, 1, whole, 2 * sizeof(float)), RESULT_OK);
	const CPixelImage image = ReadBack();
	// The near depth of 0.25 gives 0.25 * 255 = 63.75, about 64. The far triangle's 0.75 would
	// have given about 191.
	EXPECT_NEAR(static_cast<int>((image.GetPixel(5, 5) >> 16) & 0xFF), 64, 1) << std::hex << image.GetPixel(5, 5);
	EXPECT_EQ(image.GetPixel(40, 40), RED) << "the cleared depth reads 1";
	// The program and the texture are unbound before the references held by this test run out.
	Device().SetShaderProgram(nullptr);
	Device().SetTexture(0, nullptr);
}
