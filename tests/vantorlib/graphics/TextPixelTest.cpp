/*
 * Draws text with a real font and checks the pixels: the screen is read back and held against
 * reference pictures, while the atlas test reads its page texel by texel. The fixture reads one
 * font and clears the screen to a known colour. A drawing test prepares its textures or sprites,
 * draws between BeginScene and EndScene, and only then reads back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GlGraphicsFixture.h"
#include "graphics/FontSprite.h"
#include "graphics/Graphics.h"
#include "graphics/RenderDevice.h"
#include "graphics/ResourceRef.h"
#include "graphics/ShaderEffect.h"
#include "graphics/Surface.h"
#include "graphics/TextAtlas.h"
#include "graphics/TextSpriteObject.h"
#include "graphics/Texture.h"

namespace
{
	constexpr uint32_t TEXT_PICTURE_CLEAR = 0xFF283040;
	constexpr uint32_t BOX_SHADE = 0xFF3C4A60;

	// The pixel fixture with the system font "label": DejaVu Sans of 16 pixels.
	class TextPixels : public CGlGraphicsFixture
	{
	protected:
		void SetUp() override
		{
			CGlGraphicsFixture::SetUp();
			// A return inside the base's SetUp does not end this one, so readiness is asked for
			// before the device is touched.
			if (!IsReady())
				return;
			ReadGfx("fonts = { font = { name = \"label\" fontName = \"DejaVu Sans\" height = 16 color = -1 } }");
			Device().Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, TEXT_PICTURE_CLEAR, 1.0f, 0);
		}

		CFont& Label() { return *dynamic_cast<CFont*>(m_Graphics->GetFont("label")); }

		void ShadeBox(int left, int top, int width, int height)
		{
			const SRect box{left, top, left + width, top + height};
			Device().Clear(1, &box, CLEAR_TARGET, BOX_SHADE, 1.0f, 0);
		}

		// The texture's top left width x height texels at (x, y) on the screen.
		void DrawTexture(CBaseTexture* texture, int x, int y, int width, int height, int textureWidth, int textureHeight)
		{
			CFontSprite sprite;
			sprite.Begin(Device());
			// The share of the texture that is shown, so that one texel falls on one pixel: 248 of
			// 256 columns give a right edge of 0.96875.
			const float uv[4] = {0.0f, 0.0f, static_cast<float>(width) / textureWidth, static_cast<float>(height) / textureHeight};
			sprite.DrawQuad(texture, static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width), static_cast<float>(y + height), uv,
				0xFFFFFFFF);
			sprite.End();
		}

	};
}

TEST_F(TextPixels, DrawsInFourAlignmentsWithWordBreaks)
{
	const std::string text = "Talvora breaks long lines of text at its words";
	STextPair size{128, 128};
	ShadeBox(4, 4, 120, 120);
	ShadeBox(132, 4, 120, 120);
	ShadeBox(4, 132, 120, 120);
	ShadeBox(132, 132, 120, 120);
	Device().BeginScene();
	Label().Draw(text, 0, 0, 4, 4, 120, 120, 4, 4, size);
	Label().Draw(text, 1, 0, 132, 4, 120, 120, 4, 4, size);
	Label().Draw(text, 2, 0, 4, 132, 120, 120, 4, 4, size);
	// Mode 4 adds half the size of 128, so 68 + 64 = 132 puts this text into the fourth box.
	Label().Draw(text, 2, 4, 68, 68, 120, 120, 4, 4, size);
	Device().EndScene();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/text_alignments.png"));
}

TEST_F(TextPixels, RendersAFramedTextIntoATexture)
{
	CTextureManager& textures = m_Graphics->GetTextureManager();
	CBaseTexture* frame = textures.GetTexture(textures.LoadTexture("gfx/panel_frame.tga", true, false));
	ASSERT_NE(frame, nullptr);
	Label().PushColor(CColor(0.2f, 0.1f, 0.05f, 1.0f));
	STextPair textureSize;
	STextPair box{64, 64};
	CResourceRef<CTexture> framed =
		Label().RenderToTexture({}, textureSize, box, "Framed text", frame, 160, 48, STextPair{8, 8}, 2, true, 1, true);
	STextPair copiesSize;
	STextPair copiesBox{64, 64};
	// A width of 80 would fit into 128; with 3 in place of 1 the texture is 256 wide, enough for
	// three pictures, 3 x 80 = 240.
	CResourceRef<CTexture> copies =
		Label().RenderToTexture({}, copiesSize, copiesBox, "Aye", frame, 80, 40, STextPair{8, 8}, 2, true, 3, true);
	Label().PopColor();
	ASSERT_TRUE(framed);
	ASSERT_TRUE(copies);
	EXPECT_EQ(textureSize.x, 256);
	EXPECT_EQ(copiesSize.x, 256);
	Device().BeginScene();
	DrawTexture(framed.Get(), 8, 16, box.x, box.y, textureSize.x, textureSize.y);
	// Drawn by the width of the texture, not of the box, so that all the copies show: 256 - 8 =
	// 248 columns.
	DrawTexture(copies.Get(), 8, 120, copiesSize.x - 8, copiesBox.y, copiesSize.x, copiesSize.y);
	Device().EndScene();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/text_framed.png"));
}

TEST_F(TextPixels, DrawsTextSpritesInTheirFourLooks)
{
	ReadGfx("spriteTypes = { textSpriteType = { name = \"button\" textureFile = \"gfx/button.tga\" } }");
	const int states[] = {1, 3, 2, 4};
	const char* const labels[] = {"Up", "Over", "Down", "Disabled"};
	std::vector<CTextSpriteObject*> sprites;
	for (int i = 0; i < 4; ++i)
	{
		CTextSpriteObject* sprite = m_Graphics->CreateTextSprite("button", labels[i], "label", "", 0, 0, nullptr, 2, true, 0, 0);
		ASSERT_NE(sprite, nullptr);
		sprite->SetFrame(states[i]);
		// Called after SetFrame, so that the state name used below as the technique is that of the
		// new frame.
		sprite->UpdateState();
		sprite->Show();
		sprite->SetPosition(64, 24 + i * 56);
		sprites.push_back(sprite);
	}
	// The world matrices are worked out once all positions are set, since Render is handed them as
	// they stand.
	m_Graphics->GetInterfaceRoot().UpdateWorldMatrix();
	Device().BeginScene();
	for (CTextSpriteObject* sprite : sprites)
	{
		// The test runs the effect itself: the technique first, then Begin, which tells the number
		// of passes, and Render inside each pass.
		CShaderEffect* effect = sprite->GetEffect();
		ASSERT_NE(effect, nullptr);
		ASSERT_FALSE(Failed(effect->SetTechnique(sprite->GetStateName())));
		uint32_t passes = 0;
		effect->Begin(&passes);
		for (uint32_t pass = 0; pass < passes; ++pass)
		{
			effect->BeginPass(pass);
			sprite->Render(m_Graphics.get(), &Device(), &sprite->GetWorldMatrix(), 0.0f, 0);
			effect->EndPass();
		}
		effect->End();
	}
	Device().EndScene();
	EXPECT_TRUE(MatchesReference(ReadBack(), TEST_DATA_DIR "/text_sprite_states.png"));
}


// The device copies a text into its slot of a page with its edge and corner texels repeated in the gap around it, so
// that filtering at the slot's edge reads what it reads in the text's own texture.
TEST_F(TextPixels, AnAtlasPageHoldsTheTextWithItsEdgesRepeated)
{
	constexpr int WIDTH = 32;
	constexpr int HEIGHT = 8;
	// Each texel holds its own place, x in the second byte and y in the lowest, so a shifted or
	// swapped copy shows.
	const auto texel = [](int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y); };
	CTextAtlas atlas;
	std::vector<CResourceRef<CTexture>> texts(2);
	CTextAtlas::SSlot slots[2];
	// Two texts are stored before anything is read, because the second one's repeated edge must
	// not overwrite the first one's in the gap between them.
	for (size_t i = 0; i < texts.size(); ++i)
	{
		ASSERT_FALSE(Failed(Device().CreateTexture(WIDTH, HEIGHT, 1, 0, FORMAT_A8R8G8B8, POOL_MANAGED, texts[i].Receive())));
		SLockedRect locked;
		ASSERT_FALSE(Failed(texts[i]->LockRect(0, locked, nullptr, 0)));
		// Rows are stepped by the pitch, which may be more than 32 x 4 bytes.
		for (int y = 0; y < HEIGHT; ++y)
			for (int x = 0; x < WIDTH; ++x)
				reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.bits) + static_cast<ptrdiff_t>(y) * locked.pitch)[x] = texel(x, y);
		texts[i]->UnlockRect(0);
		ASSERT_TRUE(atlas.Store(Device(), *texts[i].Get(), slots[i]));
	}
	// Only the first slot's page is read, so both texts have to lie on it, as two small ones in a
	// new atlas do.
	const CResourceRef<CSurface> page(slots[0].page->GetSurfaceLevel(0));
	CResourceRef<CSurface> copy;
	ASSERT_FALSE(Failed(Device().CreateOffscreenPlainSurface(CTextAtlas::PAGE_SIZE, CTextAtlas::PAGE_SIZE, FORMAT_A8R8G8B8, POOL_SYSTEMMEM,
		copy.Receive())));
	ASSERT_FALSE(Failed(Device().GetRenderTargetData(page.Get(), copy.Get())));
	SLockedRect read;
	ASSERT_FALSE(Failed(copy->LockRect(read, nullptr, LOCK_READONLY)));
	const auto at = [&read](int x, int y) {
		return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(read.bits) + static_cast<ptrdiff_t>(y) * read.pitch)[x];
	};
	// The loops go one texel beyond the text on each side: (-1, -1) must equal texel (0, 0), and
	// (32, 8) must equal texel (31, 7), which is 0xFF001F07.
	for (const CTextAtlas::SSlot& slot : slots)
		for (int y = -1; y <= HEIGHT; ++y)
			for (int x = -1; x <= WIDTH; ++x)
				ASSERT_EQ(at(slot.x + x, slot.y + y), texel(std::clamp(x, 0, WIDTH - 1), std::clamp(y, 0, HEIGHT - 1))) << x << ", " << y;
	copy->UnlockRect();
}
