#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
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

// Many quads of two textures, two looks and scissoring, strewn over the screen and beyond it, some larger than the
// screen, are batched as the plain rule batches them: a quad joins the latest of the last 64 batches of its kind unless
// a quad of a later batch overlaps it (each extent widened by a pixel); the draws hold the quads in that order.
TEST_F(InterfaceBatches, ManyQuadsAreBatchedAsThePlainRuleBatchesThem)
{
	CSpriteObject& red = Sprite("GFX_red", 0, 0);
	CSpriteObject& blue = Sprite("GFX_blue", 0, 0);
	CShaderEffect& effect = *red.GetEffect();
	CBaseTexture* const textures[] = {red.GetSpriteType().GetTexture(), blue.GetSpriteType().GetTexture()};
	const std::string techniques[] = {"up", "over"};
	struct SQuad
	{
		int kind;
		float left, bottom, right, top;
	};
	std::vector<SQuad> quads;
	uint32_t seed = 12345;
	const auto next = [&seed](int range) {
		seed = seed * 1664525u + 1013904223u;
		return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
	};
	for (int i = 0; i < 4000; ++i)
	{
		const float left = static_cast<float>(next(6000) - 3000);
		const float bottom = static_cast<float>(next(12000) - 6000);
		const bool large = next(100) == 0;
		const float width = static_cast<float>(large ? 2000 + next(8000) : 1 + next(300));
		const float height = static_cast<float>(large ? 2000 + next(8000) : 1 + next(40));
		quads.push_back(SQuad{next(8), left, bottom, left + width, bottom + height});
	}
	// The plain rule, each quad against every quad of the batches it passes.
	std::vector<std::pair<int, std::vector<size_t>>> expected;
	for (size_t i = 0; i < quads.size(); ++i)
	{
		const SQuad& quad = quads[i];
		const auto overlaps = [&](size_t other) {
			const SQuad& b = quads[other];
			return quad.left - 1 < b.right + 1 && b.left - 1 < quad.right + 1 && quad.bottom - 1 < b.top + 1 && b.bottom - 1 < quad.top + 1;
		};
		bool joined = false;
		for (size_t back = 1; back <= std::min<size_t>(expected.size(), 64) && !joined; ++back)
		{
			auto& batch = expected[expected.size() - back];
			if (batch.first == quad.kind)
			{
				batch.second.push_back(i);
				joined = true;
			}
			else if (std::any_of(batch.second.begin(), batch.second.end(), overlaps))
				break;
		}
		if (!joined)
			expected.push_back({quad.kind, {i}});
	}
	CInterfaceBatch batches;
	for (size_t i = 0; i < quads.size(); ++i)
	{
		const SQuad& quad = quads[i];
		SInterfaceQuad added;
		added.texture = textures[quad.kind % 2];
		added.textureParameter = effect.GetParameterByName(0, "tex0");
		// The quad's number in u, to find it in the draws.
		const float u = static_cast<float>(i);
		added.corners[0] = {quad.left, quad.bottom, 0.0f, u, 0.0f};
		added.corners[1] = {quad.left, quad.top, 0.0f, u, 1.0f};
		added.corners[2] = {quad.right, quad.bottom, 0.0f, u, 0.0f};
		added.corners[3] = {quad.right, quad.top, 0.0f, u, 1.0f};
		batches.Add(effect, techniques[(quad.kind / 2) % 2], added, quad.kind >= 4);
	}
	Device().m_Draws.clear();
	batches.Flush(Device(), SRect{0, 0, 100, 100});
	ASSERT_EQ(Device().m_Draws.size(), expected.size());
	for (size_t draw = 0; draw < expected.size(); ++draw)
	{
		const std::vector<uint8_t>& bytes = Device().m_Draws[draw].bytes;
		std::vector<size_t> drawn;
		for (size_t at = 0; at < bytes.size(); at += 6 * sizeof(SInterfaceQuad::SVertex))
		{
			SInterfaceQuad::SVertex vertex;
			std::memcpy(&vertex, bytes.data() + at, sizeof(vertex));
			drawn.push_back(static_cast<size_t>(vertex.u));
		}
		EXPECT_EQ(drawn, expected[draw].second) << "draw " << draw;
	}
	EXPECT_GT(expected.size(), 100u) << "the quads make batches enough to reach past the batches searched";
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
