/*
 * Draws textured quads through effect files and checks what comes out: two tests compare pixels
 * with each other or with fixed values, one compares the picture with a stored image, and two
 * check render states and the logged error text. The fixture owns a mounted copy of the sample gfx
 * folder plus a texture and an effect manager, so tests load files by name and may add effect
 * files of their own. DrawSprite draws one quad and expects the caller to have called BeginScene;
 * pixels are read back after EndScene.
 */
#include <gtest/gtest.h>

#include "GfxFolder.h"
#include "LogRecorder.h"
#include "PixelFixture.h"

#include "core/LogChannels.h"
#include "core/Matrix.h"
#include "graphics/EffectManager.h"
#include "graphics/RenderDevice.h"
#include "graphics/ShaderEffect.h"
#include "graphics/TextureManager.h"

#include <string>

namespace
{
	// The layout has to match FVF_XYZ | FVF_TEX1 in DrawSprite: three position floats, then one
	// texture coordinate pair. Its size is also the vertex stride.
	struct SSpriteVertex
	{
		float x, y, z;
		float u, v;
	};

	class EffectPixels : public CPixelFixture
	{
	protected:
		void SetUp() override
		{
			CPixelFixture::SetUp();
			// A skip raised in the base's SetUp returns only from that function, so it is checked
			// again before the device is used.
			if (IsSkipped())
				return;
			ASSERT_TRUE(m_Folder.IsStarted());
			m_Textures.SetDevice(&Device());
			Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF283040, 1.0f, 0);
		}

		// Null when the effect fails to load, so callers assert on the result before drawing.
		CShaderEffect* Buttons()
		{
			return m_Effects.GetEffect(m_Effects.LoadEffect("gfx/FX/buttonstate.fx", "gfx/FX/buttonstate.fx", &Device()));
		}

		// Draws the texture with the technique over the pixels from (x, y), size x size.
		void DrawSprite(CShaderEffect& effect, const char* technique, CBaseTexture* texture, float x, float y, float size)
		{
			// Screen pixels, y down, to clip space, y up.
			SMatrix toClip;
			// Vectors are rows, with the translation in row 3: y becomes 1 - 2y / SIZE, so 0 maps
			// to 1 at the top and SIZE to -1 at the bottom. The entries not set here keep the
			// matrix's defaults.
			toClip.m[0][0] = 2.0f / SIZE;
			toClip.m[1][1] = -2.0f / SIZE;
			toClip.m[3][0] = -1.0f;
			toClip.m[3][1] = 1.0f;
			// Direct3D 9 puts pixel centres on whole coordinates, hence the half pixel shift: a
			// sprite of 96 at 16 spans 15.5 to 111.5 and covers pixels 16 to 111.
			const float left = x - 0.5f;
			const float top = y - 0.5f;
			const SSpriteVertex quad[] = {{left, top, 0.5f, 0, 0}, {left + size, top, 0.5f, 1, 0}, {left, top + size, 0.5f, 0, 1},
				{left + size, top + size, 0.5f, 1, 1}};
			// A failed ASSERT leaves only DrawSprite; the calling test is marked as failed but
			// goes on with its next statement.
			ASSERT_FALSE(Failed(effect.SetTechnique(technique)));
			// Both parameters are found by name, so an effect drawn here has to use the names
			// WorldViewProjectionMatrix and tex0.
			effect.SetMatrix(effect.GetParameterByName(0, "WorldViewProjectionMatrix"), toClip);
			effect.SetTexture(effect.GetParameterByName(0, "tex0"), texture);
			Device().SetFVF(FVF_XYZ | FVF_TEX1);
			uint32_t passes = 0;
			ASSERT_FALSE(Failed(effect.Begin(&passes)));
			for (uint32_t pass = 0; pass < passes; ++pass)
			{
				effect.BeginPass(pass);
				Device().DrawPrimitiveUP(PRIMITIVE_TRIANGLESTRIP, 2, quad, sizeof(SSpriteVertex));
				effect.EndPass();
			}
			effect.End();
		}

		// Declared before the managers, so it is destroyed after them and the file system outlives
		// both.
		CGfxFolder m_Folder;
		CTextureManager m_Textures;
		CEffectManager m_Effects;
	};
}

TEST_F(EffectPixels, DrawsWhiteAndADxt5TextureThroughTheButtonEffect)
{
	CShaderEffect* effect = Buttons();
	ASSERT_NE(effect, nullptr);
	CBaseTexture* white = m_Textures.GetTexture(m_Textures.LoadTexture("gfx/white.tga", true, false));
	CBaseTexture* emblem = m_Textures.GetTexture(m_Textures.LoadTexture("gfx/emblem.dds", true, false));
	ASSERT_NE(white, nullptr);
	ASSERT_NE(emblem, nullptr);
	Device().BeginScene();
	DrawSprite(*effect, "up", white, 16, 16, 96);
	const SVector4 tint{0.4f, 0.7f, 1.0f, 1.0f};
	effect->SetVector(effect->GetParameterByName(0, "Color"), tint);
	DrawSprite(*effect, "up", white, 144, 16, 96);
	// The effect keeps Color between draws; without this the emblems would be tinted like the
	// second white sprite.
	effect->SetVector(effect->GetParameterByName(0, "Color"), SVector4{1.0f, 1.0f, 1.0f, 1.0f});
	DrawSprite(*effect, "up", emblem, 16, 144, 96);
	DrawSprite(*effect, "disable", emblem, 144, 144, 96);
	Device().EndScene();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/buttonstate.png"));
}

TEST_F(EffectPixels, UpAndOverDrawDifferentPixels)
{
	CShaderEffect* effect = Buttons();
	ASSERT_NE(effect, nullptr);
	CBaseTexture* emblem = m_Textures.GetTexture(m_Textures.LoadTexture("gfx/emblem.dds", true, false));
	Device().BeginScene();
	DrawSprite(*effect, "up", emblem, 0, 0, 128);
	DrawSprite(*effect, "over", emblem, 128, 0, 128);
	Device().EndScene();
	const CPixelImage image = ReadBack();
	// The sprites lie side by side, so both samples take the same spot of the emblem, 128 pixels
	// apart.
	const uint32_t up = image.GetPixel(64, 80);
	const uint32_t over = image.GetPixel(128 + 64, 80);
	EXPECT_NE(up, over);
	EXPECT_GT(over & 0xFF, up & 0xFF) << "over is brighter";
	EXPECT_EQ(image.GetPixel(2, 2), image.GetPixel(130, 2)) << "the clear field shows the background in both";
}

TEST_F(EffectPixels, EndRestoresTheStatesThePassesSet)
{
	CShaderEffect* effect = Buttons();
	ASSERT_NE(effect, nullptr);
	// The two blend states start with values other than those the pass sets, so a missing restore
	// would show up after End.
	Device().SetRenderState(RS_ALPHABLENDENABLE, 0);
	Device().SetRenderState(RS_SRCBLEND, BLEND_ONE);
	Device().SetRenderState(RS_ZENABLE, 1);
	ASSERT_FALSE(Failed(effect->SetTechnique("up")));
	uint32_t passes = 0;
	effect->Begin(&passes);
	effect->BeginPass(0);
	EXPECT_EQ(Device().GetRenderState(RS_ALPHABLENDENABLE), 1u);
	EXPECT_EQ(Device().GetRenderState(RS_SRCBLEND), static_cast<uint32_t>(BLEND_SRCALPHA));
	effect->EndPass();
	effect->End();
	EXPECT_EQ(Device().GetRenderState(RS_ALPHABLENDENABLE), 0u);
	EXPECT_EQ(Device().GetRenderState(RS_SRCBLEND), static_cast<uint32_t>(BLEND_ONE));
	EXPECT_EQ(Device().GetRenderState(RS_ZENABLE), 1u);
}

TEST_F(EffectPixels, AShaderErrorNamesTheFileLineAndTheDriversMessage)
{
	m_Folder.Write("gfx/FX/typo.fx", "parameters { mat4 M; }\n"
									 "vertex { vec4 Flat() { return M * vantor_Position; } }\n"
									 "fragment\n{\n\tvec4 Red()\n\t{\n\t\treturn vec4(1.0, 0.0, 0.0) + undefinedValue;\n\t}\n}\n"
									 "technique up { pass { vertex = Flat; fragment = Red; } }\n");
	CLogRecorderGuard log;
	EXPECT_EQ(m_Effects.GetEffect(m_Effects.LoadEffect("gfx/FX/typo.fx", "typo", &Device())), nullptr);
	// An ASSERT, because the next line reads the first entry.
	ASSERT_EQ(log->m_Lines.size(), 1u);
	const std::string& text = log->m_Lines[0].m_Text;
	EXPECT_NE(text.find("gfx/FX/typo.fx(7)"), std::string::npos) << text;
	EXPECT_NE(text.find("undefinedValue"), std::string::npos) << text;
}

TEST_F(EffectPixels, SamplesCubeAndVolumeTexturesLoadedByName)
{
	// Deep copies the sampled alpha into all four channels, so the test can read it from the low
	// byte of the pixel. Point filtering keeps neighbouring slices from blending in.
	m_Folder.Write("gfx/FX/sky.fx", "parameters\n{\n\tmat4 WorldViewProjectionMatrix;\n\tsamplerCube tex0 { MinFilter = Point; MagFilter = Point; }\n"
									"\tsampler3D fog { MinFilter = Point; MagFilter = Point; }\n}\n"
									"vertex { vec4 Flat() { return WorldViewProjectionMatrix * vantor_Position; } }\n"
									"fragment\n{\n\tvec4 East() { return texture(tex0, vec3(1.0, 0.0, 0.0)); }\n"
									"\tvec4 Deep() { return vec4(texture(fog, vec3(0.5, 0.5, 0.875)).a); }\n}\n"
									"technique east { pass { vertex = Flat; fragment = East; } }\n"
									"technique deep { pass { vertex = Flat; fragment = Deep; } }\n");
	CShaderEffect* effect = m_Effects.GetEffect(m_Effects.LoadEffect("gfx/FX/sky.fx", "sky", &Device()));
	ASSERT_NE(effect, nullptr);
	CBaseTexture* sky = m_Textures.GetTexture(m_Textures.LoadTexture("gfx/sky-cube.dds", true, true));
	CBaseTexture* fog = m_Textures.GetTexture(m_Textures.LoadTexture("gfx/fog-VOLUME.dds", true, false));
	ASSERT_NE(sky, nullptr);
	ASSERT_NE(fog, nullptr);
	// DrawSprite sets only tex0, so the volume texture is bound here; the sky passed to the "deep"
	// draw is not sampled by its fragment function.
	effect->SetTexture(effect->GetParameterByName(0, "fog"), fog);
	Device().BeginScene();
	DrawSprite(*effect, "east", sky, 0, 0, 64);
	DrawSprite(*effect, "deep", sky, 64, 0, 64);
	Device().EndScene();
	const CPixelImage image = ReadBack();
	EXPECT_EQ(image.GetPixel(32, 32) & 0xFFFFFF, 0xC84040u) << "the face +X";
	EXPECT_NEAR(static_cast<int>(image.GetPixel(96, 32) & 0xFF), 244, 1) << "the alpha of the deepest slice";
}
