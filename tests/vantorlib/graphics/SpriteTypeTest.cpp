/*
 * Checks how sprite types turn textures into textured quads, and how the sprites that share a type
 * steer its frame, orientation, crop and texture lifetime. The fixture writes small images and a
 * script of types, loads them, and the tests then create sprites by type name. Showing a sprite
 * makes its type hold the texture; rendering passes the sprite's settings to the type, which
 * rebuilds its one quad. That quad and the effect's texture are shared, so a test has to read them
 * right after rendering the sprite it means. Hit tests, button states and sprites with a texture
 * of their own are covered as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "InterfaceArtFixture.h"
#include "TgaBytes.h"
#include "graphics/ShaderEffect.h"
#include "graphics/SpriteObject.h"
#include "graphics/SpriteType.h"
#include "graphics/TextureSprite.h"

namespace
{
	// Mirrors the layout of the quad's vertex buffer, which is read through a plain cast: the
	// order and the size of these five floats must match what the type writes.
	struct SQuadVertex
	{
		float x, y, z, u, v;
	};

	class SpriteTypes : public CInterfaceArtFixture
	{
	protected:
		// The images and the script have to be in place before the types are loaded. Whatever
		// loading logs is therefore already in the log when a test begins.
		void SetUp() override
		{
			CInterfaceArtFixture::SetUp();
			m_Folder.Write("gfx/odd.tga", MakeTgaBytes(100, 30, [](int, int) { return 0xFF808080u; }));
			// Clear on the left half, opaque on the right.
			m_Folder.Write("gfx/half.tga", MakeTgaBytes(40, 20, [](int x, int) { return x < 20 ? 0x00FFFFFFu : 0xFFFFFFFFu; }));
			ReadGfx("spriteTypes = {"
					" spriteType = { name = \"GFX_odd\" textureFile = \"gfx/odd.tga\" }"
					" spriteType = { name = \"GFX_strip\" textureFile = \"gfx/button_strip.tga\" noOfFrames = 4 clicksound = \"click\" }"
					" spriteType = { name = \"GFX_half\" textureFile = \"gfx/half.tga\" transparencecheck = yes }"
					" spriteType = { name = \"GFX_ghost\" textureFile = \"gfx/half.tga\" transparencecheck = yes allwaystransparent = yes }"
					" spriteType = { name = \"GFX_stubborn\" textureFile = \"gfx/half.tga\" transparencecheck = no }"
					" spriteType = { name = \"GFX_emblem\" textureFile = \"gfx/emblem.dds\" transparencecheck = yes norefcount = yes }"
					" spriteType = { name = \"GFX_missing\" textureFile = \"gfx/missing.tga\" }"
					"}");
			m_Graphics->LoadAllTypes();
		}

		// The name must be one of the script's sprite types, because the result of the cast is
		// dereferenced unchecked.
		CSpriteType& Type(const std::string& name) { return *dynamic_cast<CSpriteType*>(m_Graphics->GetSpriteType(name)); }

		CSpriteObject& Sprite(const std::string& type)
		{
			auto* sprite = dynamic_cast<CSpriteObject*>(m_Graphics->CreateSprite(type, nullptr));
			EXPECT_NE(sprite, nullptr);
			return *sprite;
		}

		// The default counter of 1 selects the first frame of a sprite that has no frame index of
		// its own.
		void Render(CSpriteObject& sprite, int16_t counter = 1)
		{
			sprite.Render(m_Graphics.get(), &Device(), &sprite.GetWorldMatrix(), 0.0f, counter);
		}

		// Returns a copy, as the locked memory may not be read after Unlock and the next rendering
		// may rewrite the buffer. A type without a vertex buffer gives an empty list.
		static std::vector<SQuadVertex> QuadOf(const CSpriteType& type)
		{
			CVertexBuffer* buffer = type.GetQuad().GetVertexBuffer();
			if (buffer == nullptr)
				return {};
			const auto* vertices = static_cast<const SQuadVertex*>(buffer->Lock(0, 0, LOCK_READONLY));
			std::vector<SQuadVertex> quad(vertices, vertices + 4);
			buffer->Unlock();
			return quad;
		}

		// Places the sprite's corner at the screen point and updates the interface's matrices.
		void Place(CSpriteObject& sprite, int x, int y)
		{
			sprite.SetPosition(x, y);
			m_Graphics->GetInterfaceRoot().UpdateWorldMatrix();
		}

		// The hit test answers with a number, and anything above zero counts as a hit.
		bool Hits(CSpriteObject& sprite, float x, float y) { return sprite.HitTest(x, y, nullptr, SVector3{}, true) > 0.0f; }
	};
}

TEST_F(SpriteTypes, ATextureOf100By30MapsOverItsPowersOfTwo)
{
	CSpriteObject& sprite = Sprite("GFX_odd");
	sprite.Show();
	Render(sprite);
	const std::vector<SQuadVertex> quad = QuadOf(Type("GFX_odd"));
	ASSERT_EQ(quad.size(), 4u);
	// The quad is shifted by half a pixel, which lines texels up with pixel centres in Direct3D 9
	// style rasterisation: 100 pixels run from -0.5 to 99.5. The image fills only part of a 128 by
	// 32 texture, so u ends at 100/128 = 0.78125 and v at 30/32 = 0.9375.
	EXPECT_FLOAT_EQ(quad[0].x, -0.5f);
	EXPECT_FLOAT_EQ(quad[0].y, -0.5f);
	EXPECT_FLOAT_EQ(quad[3].x, 99.5f);
	EXPECT_FLOAT_EQ(quad[3].y, 29.5f);
	EXPECT_FLOAT_EQ(quad[3].u, 100.0f / 128.0f);
	EXPECT_FLOAT_EQ(quad[0].v, 30.0f / 32.0f);
	EXPECT_FLOAT_EQ(quad[1].v, 0.0f);
	// A size packs the width into the low 16 bits and the height into the high 16.
	EXPECT_EQ(sprite.GetSize(), 100u | 30u << 16);
}

TEST_F(SpriteTypes, TheFrameArgumentOrTheCounterPicksTheFrame)
{
	CSpriteObject& sprite = Sprite("GFX_strip");
	sprite.Show();
	struct
	{
		int frameIndex;
		int16_t counter;
		// A frame index of 0 or more wins over the counter and counts from one, with 0 also giving
		// the first frame: 3 gives frame 2. At -1 the counter decides, also from one and wrapping
		// over the 4 frames: 6 gives 5 mod 4 = 1, and 0 wraps back to frame 3.
		int frame;
	} cases[] = {{3, 1, 2}, {0, 3, 0}, {1, 4, 0}, {-1, 3, 2}, {-1, 1, 0}, {-1, 0, 3}, {-1, 6, 1}};
	for (const auto& c : cases)
	{
		sprite.SetFrameIndex(static_cast<int16_t>(c.frameIndex));
		Render(sprite, c.counter);
		EXPECT_EQ(Type("GFX_strip").GetCurrentFrame(), c.frame) << c.frameIndex << " " << c.counter;
	}
	EXPECT_EQ(sprite.GetSize(), 64u | 32u << 16);
	EXPECT_EQ(sprite.GetTypeString(), "click");
}

TEST_F(SpriteTypes, OrientationsTurnTheTextureButKeepTheQuad)
{
	CSpriteObject& sprite = Sprite("GFX_strip");
	sprite.Show();
	Render(sprite);
	const std::vector<SQuadVertex> upright = QuadOf(Type("GFX_strip"));
	// Corners 0 and 3 lie diagonally opposite, so these two hold both ends of u and v. Orientation
	// 2 is a half turn, after which each of them must carry the other's texture coordinates.
	const float u0 = upright[0].u;
	const float u1 = upright[3].u;
	const float v0 = upright[3].v;
	const float v1 = upright[0].v;
	sprite.SetOrientation(2.0f);
	Render(sprite);
	const std::vector<SQuadVertex> turned = QuadOf(Type("GFX_strip"));
	EXPECT_EQ(turned[0].u, u1);
	EXPECT_EQ(turned[0].v, v0);
	EXPECT_EQ(turned[3].u, u0);
	EXPECT_EQ(turned[3].v, v1);
	// For the quarter turns only the positions are compared: the picture turns inside a quad that
	// keeps its place and size.
	for (float orientation : {1.0f, 3.0f})
	{
		sprite.SetOrientation(orientation);
		Render(sprite);
		const std::vector<SQuadVertex> quad = QuadOf(Type("GFX_strip"));
		for (size_t corner = 0; corner < 4; ++corner)
		{
			EXPECT_EQ(quad[corner].x, upright[corner].x) << orientation;
			EXPECT_EQ(quad[corner].y, upright[corner].y) << orientation;
		}
	}
}

TEST_F(SpriteTypes, ATypeHoldsItsTextureOnlyWhileAnObjectIsShown)
{
	CSpriteType& type = Type("GFX_strip");
	CSpriteObject& first = Sprite("GFX_strip");
	CSpriteObject& second = Sprite("GFX_strip");
	CTextureManager& textures = m_Graphics->GetTextureManager();
	EXPECT_EQ(type.GetTextureIndex(), -1);
	EXPECT_EQ(textures.FindTextureIndex("gfx/button_strip.tga"), -1);
	first.Show();
	second.Show();
	ASSERT_GE(type.GetTextureIndex(), 0);
	EXPECT_EQ(textures.GetReferenceCount(type.GetTextureIndex()), 2);
	first.Hide();
	// Hiding an already hidden sprite must not give back a second reference, or the texture would
	// vanish under the other sprite, which is still shown.
	first.Hide();
	EXPECT_EQ(textures.GetReferenceCount(type.GetTextureIndex()), 1);
	second.Hide();
	// With the last sprite hidden, the type gives up its slot and the texture manager no longer
	// knows the file.
	EXPECT_EQ(type.GetTextureIndex(), -1);
	EXPECT_EQ(textures.FindTextureIndex("gfx/button_strip.tga"), -1);
	// A type marked norefcount has its texture from loading on, with no sprite shown and a count
	// of 0.
	EXPECT_EQ(Type("GFX_emblem").GetReferenceCount(), 0);
	EXPECT_GE(Type("GFX_emblem").GetTextureIndex(), 0);
}

TEST_F(SpriteTypes, HitTestsReadTheAlphaOfTheTexel)
{
	struct
	{
		const char* type;
		float x;
		// Sprites stand at 100, 100, so x = 105 reads column 5 of the 40 wide image, which is
		// clear, 130 reads column 30, which is opaque, and 141 lies outside. The ghost is missed
		// even on an opaque texel. The stubborn type is hit on a clear one, as its "no" outweighs
		// the check the sprite asks for.
		bool hit;
	} cases[] = {
		{"GFX_half", 105.0f, false},
		{"GFX_half", 130.0f, true},
		{"GFX_half", 141.0f, false},
		{"GFX_ghost", 130.0f, false},
		{"GFX_stubborn", 105.0f, true},
		{"GFX_odd", 105.0f, true},
	};
	for (const auto& c : cases)
	{
		CSpriteObject& sprite = Sprite(c.type);
		sprite.Show();
		sprite.SetTransparencyCheck(true);
		Place(sprite, 100, 100);
		EXPECT_EQ(Hits(sprite, c.x, 110.0f), c.hit) << c.type << " at " << c.x;
	}
}

TEST_F(SpriteTypes, ACompressionWithoutReadableAlphaSwitchesTheCheckOff)
{
	// The script asks for the check, but loading the type turns it off again and logs why; no
	// sprite has to be shown for that.
	EXPECT_FALSE(Type("GFX_emblem").HasTransparencyCheck());
	EXPECT_EQ(LinesStartingWith("Texture gfx/emblem.dds have forbidden compression"), 1u);
}

TEST_F(SpriteTypes, AMissingTextureIsLoggedOnceAndDrawsNothing)
{
	CSpriteObject& first = Sprite("GFX_missing");
	CSpriteObject& second = Sprite("GFX_missing");
	// The type is shown twice with a release in between, so its texture is wanted anew the second
	// time, and still the error may appear only once.
	first.Show();
	first.Hide();
	second.Show();
	Render(second);
	EXPECT_EQ(LinesStartingWith("Error initialising texture: gfx/missing.tga for spritetype GFX_missing"), 1u);
	EXPECT_EQ(Device().GetCalls().Count("DrawPrimitive "), 0);
}

TEST_F(SpriteTypes, ATextureSpriteDrawsItsOwnTextureOrElseItsTypes)
{
	CSpriteType& type = Type("GFX_strip");
	const uint32_t screen = SCREEN_WIDTH | SCREEN_HEIGHT << 16;
	CTextureSprite own(screen, "gfx/panel.tga", type, *m_Graphics);
	CTextureSprite unloadable(screen, "gfx/missing_portrait.tga", type, *m_Graphics);
	own.Show();
	unloadable.Show();
	CShaderEffect* effect = type.GetEffect();
	ASSERT_NE(effect, nullptr);
	const EffectHandle texture = effect->GetParameterByName(0, "tex0");
	ASSERT_NE(own.GetTexture(), nullptr);
	Render(own);
	// Both sprites draw through their type's effect, so "tex0" holds the texture of whichever was
	// rendered last and is checked after each rendering.
	EXPECT_EQ(effect->GetTexture(texture), own.GetTexture());
	EXPECT_EQ(unloadable.GetTexture(), nullptr);
	Render(unloadable);
	EXPECT_EQ(effect->GetTexture(texture), type.GetTexture());
	EXPECT_EQ(own.GetSize(), 64u | 32u << 16);
	// Losing the device drops the sprite's own texture, and the reset loads it again.
	own.OnLostDevice();
	EXPECT_EQ(own.GetTexture(), nullptr);
	own.OnResetDevice();
	EXPECT_NE(own.GetTexture(), nullptr);
	// Both sprites also hold their type's texture while shown, even the one that draws its own, so
	// the type lets go only after both are hidden.
	own.Hide();
	unloadable.Hide();
	EXPECT_EQ(type.GetTextureIndex(), -1);
}

TEST_F(SpriteTypes, ButtonStatesNameTheirLooks)
{
	CSpriteObject& sprite = Sprite("GFX_strip");
	// States 2, 3 and 4 have looks of their own; 0, 1 and the out-of-range 5 fall back to "up".
	// The name changes in UpdateState, so that call has to follow SetFrame.
	const std::pair<int, const char*> cases[] = {{0, "up"}, {1, "up"}, {2, "down"}, {3, "over"}, {4, "disable"}, {5, "up"}};
	for (const auto& [state, look] : cases)
	{
		sprite.SetFrame(state);
		sprite.UpdateState();
		EXPECT_EQ(sprite.GetStateName(), look) << state;
	}
}

TEST_F(SpriteTypes, ACropOfAWholeFrameKeepsThePreviousQuad)
{
	CSpriteObject& sprite = Sprite("GFX_strip");
	CSpriteType& type = Type("GFX_strip");
	sprite.Show();
	Render(sprite);
	const std::vector<SQuadVertex> before = QuadOf(type);
	// A frame is 64 wide, so this crop leaves nothing to draw, and building the geometry leaves
	// the last quad as it was. PrepareTypeForDraw has to come first, as it hands the sprite's crop
	// to the shared type.
	sprite.SetCropTopLeft(64, 0);
	sprite.PrepareTypeForDraw();
	type.BuildGeometry();
	const std::vector<SQuadVertex> after = QuadOf(type);
	for (size_t corner = 0; corner < 4; ++corner)
	{
		EXPECT_EQ(after[corner].u, before[corner].u);
		EXPECT_EQ(after[corner].x, before[corner].x);
	}
	sprite.SetCropTopLeft(16, 0);
	sprite.PrepareTypeForDraw();
	type.BuildGeometry();
	// A crop of 16 leaves part of the frame, so the quad is rebuilt: the strip is 4 * 64 = 256
	// wide and u now starts at 16/256 = 0.0625.
	EXPECT_FLOAT_EQ(QuadOf(type)[0].u, 16.0f / 256.0f);
}
