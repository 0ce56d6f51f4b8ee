#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InterfaceArtFixture.h"
#include "TgaBytes.h"
#include "graphics/InterfaceBatch.h"
#include "graphics/ShaderEffect.h"
#include "graphics/SpriteObject.h"
#include "graphics/SpriteType.h"

namespace
{
	class InterfaceBatches : public CInterfaceArtFixture
	{
	protected:
		void SetUp() override
		{
			CInterfaceArtFixture::SetUp();
			m_Folder.Write("gfx/red.tga", MakeTgaBytes(16, 8, [](int, int) { return 0xFFFF0000u; }));
			m_Folder.Write("gfx/blue.tga", MakeTgaBytes(32, 8, [](int, int) { return 0xFF0000FFu; }));
			ReadGfx("spriteTypes = {"
					" spriteType = { name = \"GFX_red\" textureFile = \"gfx/red.tga\" }"
					" spriteType = { name = \"GFX_red_too\" textureFile = \"gfx/red.tga\" }"
					" spriteType = { name = \"GFX_blue\" textureFile = \"gfx/blue.tga\" noOfFrames = 2 }"
					"}");
			m_Graphics->LoadAllTypes();
		}

		// A shown sprite of the type on the interface root with its corner at the screen point.
		CSpriteObject& Sprite(const std::string& type, int x, int y)
		{
			auto* sprite = dynamic_cast<CSpriteObject*>(m_Graphics->CreateSprite(type, &m_Graphics->GetInterfaceRoot()));
			EXPECT_NE(sprite, nullptr);
			sprite->Show();
			sprite->SetPosition(x, y);
			sprite->UpdateState();
			m_Sprites.push_back(sprite);
			return *sprite;
		}

		// The calls of one interface pass that draw.
		std::vector<std::string> Draws()
		{
			Device().GetCalls().Clear();
			Device().m_Draws.clear();
			m_Graphics->RenderInterface(true);
			std::vector<std::string> draws;
			for (const std::string& call : Device().GetCalls().GetCalls())
				if (call.rfind("Draw", 0) == 0)
					draws.push_back(call);
			return draws;
		}

		// The x of the first corner of each draw's vertices.
		std::vector<float> FirstCornersX() const
		{
			std::vector<float> xs;
			for (const CVertexCaptureDevice::SDraw& draw : Device().m_Draws)
			{
				SInterfaceQuad::SVertex vertex;
				std::memcpy(&vertex, draw.bytes.data(), sizeof(vertex));
				xs.push_back(vertex.x);
			}
			return xs;
		}

		// Hides every sprite made so far.
		void HideSprites()
		{
			for (CSpriteObject* sprite : m_Sprites)
				sprite->Hide();
			m_Sprites.clear();
		}

		CVertexCaptureDevice& Device() const { return *static_cast<CVertexCaptureDevice*>(m_Graphics->GetDevice()); }

		std::vector<CSpriteObject*> m_Sprites;
	};

	constexpr const char* ONE_QUAD = "DrawPrimitiveUP TRIANGLELIST 2 20";
}

// Sprites of one texture in a row draw in one call, of two triangles each, whatever their types; each quad lies where
// the sprite's own draw would place it (the type's quad moved by the sprite's world matrix).
TEST_F(InterfaceBatches, SpritesOfOneTextureDrawInOneCall)
{
	CSpriteObject& first = Sprite("GFX_red", 10, 20);
	Sprite("GFX_red_too", 40, 20);
	Sprite("GFX_red", 70, 100);
	Sprite("GFX_red", 100, 200);
	EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawPrimitiveUP TRIANGLELIST 8 20"}));
	EXPECT_EQ(Device().m_BufferDraws, 0);
	const std::vector<SInterfaceQuad::SVertex> vertices = Device().VerticesOf<SInterfaceQuad::SVertex>(20);
	ASSERT_EQ(vertices.size(), 24u);
	const SMatrix& world = first.GetWorldMatrix();
	// The first triangle's corners: bottom left, top left, bottom right of the 16 x 8 texture.
	const float expected[3][2] = {{-0.5f, -0.5f}, {-0.5f, 7.5f}, {15.5f, -0.5f}};
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_EQ(vertices[static_cast<size_t>(i)].x, expected[i][0] + world.m[3][0]) << i;
		EXPECT_EQ(vertices[static_cast<size_t>(i)].y, expected[i][1] + world.m[3][1]) << i;
		EXPECT_EQ(vertices[static_cast<size_t>(i)].z, 0.0f) << i;
	}
	CShaderEffect* effect = first.GetEffect();
	ASSERT_NE(effect, nullptr);
	EXPECT_EQ(effect->GetTexture(effect->GetParameterByName(0, "tex0")), first.GetSpriteType().GetTexture());
}

// A quad that differs from the batch before it draws in a call of its own, and a quad of that batch that overlaps it
// draws after it, in the sprites' order: another texture, scissoring, colour or look each split the batch so.
TEST_F(InterfaceBatches, WhatDiffersSplitsTheBatchAndOverlapsKeepTheOrder)
{
	struct SCase
	{
		const char* name;
		void (*change)(CSpriteObject& middle);
		const char* middleType;
	};
	const SCase cases[] = {
		{"another texture", [](CSpriteObject&) {}, "GFX_blue"},
		{"scissored", [](CSpriteObject& middle) { middle.SetScissored(true); }, "GFX_red"},
		{"another colour", [](CSpriteObject& middle) { middle.SetAlpha(0.5f); }, "GFX_red"},
		{"another look", [](CSpriteObject& middle) { middle.SetFrame(3); middle.UpdateState(); }, "GFX_red"},
	};
	for (const SCase& test : cases)
	{
		HideSprites();
		Sprite("GFX_red", 10, 10);
		Sprite("GFX_red", 30, 10);
		test.change(Sprite(test.middleType, 50, 10));
		Sprite("GFX_red", 58, 12);
		EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawPrimitiveUP TRIANGLELIST 4 20", ONE_QUAD, ONE_QUAD})) << test.name;
		const float left = -SCREEN_WIDTH / 2.0f - 0.5f;
		EXPECT_EQ(FirstCornersX(), (std::vector<float>{left + 10.0f, left + 50.0f, left + 58.0f})) << test.name;
	}
}

// A quad that overlaps none of the quads drawn after a batch of its kind joins that batch, which then draws before them.
TEST_F(InterfaceBatches, AQuadClearOfWhatCameBetweenJoinsAnEarlierBatch)
{
	Sprite("GFX_red", 10, 10);
	Sprite("GFX_blue", 50, 10);
	Sprite("GFX_red", 100, 10);
	Sprite("GFX_blue", 120, 10);
	EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawPrimitiveUP TRIANGLELIST 4 20", "DrawPrimitiveUP TRIANGLELIST 4 20"}));
	const float left = -SCREEN_WIDTH / 2.0f - 0.5f;
	EXPECT_EQ(FirstCornersX(), (std::vector<float>{left + 10.0f, left + 50.0f}));
}

// A scissored run draws with the scissor test on, in the graphics object's rectangle, and turns it off after.
TEST_F(InterfaceBatches, AScissoredRunDrawsInsideTheRectangle)
{
	Sprite("GFX_red", 10, 10).SetScissored(true);
	Sprite("GFX_red", 30, 10).SetScissored(true);
	m_Graphics->SetScissorRect(SRect{5, 6, 50, 60});
	Draws();
	std::vector<std::string> sequence;
	for (const std::string& call : Device().GetCalls().GetCalls())
		if (call.rfind("SetRenderState SCISSORTESTENABLE", 0) == 0 || call.rfind("SetScissorRect", 0) == 0 || call.rfind("Draw", 0) == 0)
			sequence.push_back(call);
	EXPECT_EQ(sequence, (std::vector<std::string>{"SetRenderState SCISSORTESTENABLE 1", "SetScissorRect 5 6 50 60",
							"DrawPrimitiveUP TRIANGLELIST 4 20", "SetRenderState SCISSORTESTENABLE 0"}));
}

// A sprite showing the second frame of its strip joins the run of the first frame's: the frame's offset moves its
// texture coordinates instead of the effect's offset.
TEST_F(InterfaceBatches, FramesOfOneStripShareARun)
{
	Sprite("GFX_blue", 10, 10).SetFrameIndex(1);
	Sprite("GFX_blue", 40, 10).SetFrameIndex(2);
	EXPECT_EQ(Draws(), (std::vector<std::string>{"DrawPrimitiveUP TRIANGLELIST 4 20"}));
	const std::vector<SInterfaceQuad::SVertex> vertices = Device().VerticesOf<SInterfaceQuad::SVertex>(20);
	ASSERT_EQ(vertices.size(), 12u);
	// The 32-wide texture holds two frames of 16: the second starts half way.
	EXPECT_EQ(vertices[0].u, 0.0f);
	EXPECT_EQ(vertices[6].u, 0.5f);
	EXPECT_EQ(vertices[8].u, 1.0f);
}

// An effect binds a texture, a program, a render or a sampler state only when the device holds another: a commit of
// the texture the pass began with binds nothing, and the end puts back only what the passes changed.
TEST_F(InterfaceBatches, ABoundTextureIsNotBoundAgain)
{
	CSpriteObject& sprite = Sprite("GFX_red", 10, 10);
	CShaderEffect& effect = *sprite.GetEffect();
	const EffectHandle texture = effect.GetParameterByName(0, "tex0");
	effect.SetTexture(texture, sprite.GetSpriteType().GetTexture());
	effect.SetTechnique("up");
	CCallLog& calls = Device().GetCalls();
	calls.Clear();
	uint32_t passes = 0;
	effect.Begin(&passes);
	effect.BeginPass(0);
	effect.CommitChanges();
	effect.CommitChanges();
	EXPECT_EQ(calls.Count("SetTexture 0 set"), 1);
	EXPECT_EQ(calls.Count("SetShaderProgram set"), 1);
	const int states = calls.Count("SetRenderState");
	EXPECT_GT(states, 0);
	effect.EndPass();
	effect.End();
	EXPECT_EQ(calls.Count("SetTexture 0 null"), 1);
	calls.Clear();
	effect.Begin(&passes);
	effect.BeginPass(0);
	effect.EndPass();
	effect.End();
	EXPECT_EQ(calls.Count("SetTexture 0 set"), 1) << "bound again after the end put the old one back";
	EXPECT_EQ(calls.Count("SetRenderState"), 2 * states) << "each state the pass changes is set and put back once";
}
