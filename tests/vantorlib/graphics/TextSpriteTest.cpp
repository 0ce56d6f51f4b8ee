/*
 * Checks the life of a text sprite: when it renders its text into a texture, when it keeps or
 * drops that texture, and how it is drawn and hit. The fixture reads three sprite types, and each
 * test makes sprites from them through the graphics object. A sprite has no texture until Show,
 * and Hide gives texture, background and atlas slot back. Rendering is observed through the render
 * system's call log, so tests clear the log just before the step they measure. The last tests
 * follow a shown text onto an atlas page and into the interface pass.
 */
#include <gtest/gtest.h>

#include "TextObjectFixture.h"

#include "graphics/InlineFlagSource.h"
#include "graphics/ResourceRef.h"
#include "graphics/SystemFont.h"
#include "graphics/TextSpriteObject.h"
#include "graphics/TextSpriteType.h"

#include <functional>
#include <string>

namespace
{
	class TextSprite : public CTextObjectFixture
	{
	protected:
		void SetUp() override
		{
			CTextObjectFixture::SetUp();
			// The two strips share one picture and differ in frame count alone, so a difference
			// between them comes from the count. The label type gives no frame count and names a
			// click sound, which the button state test reads back.
			ReadGfx("spriteTypes = {"
					" textSpriteType = { name = \"strip4\" noOfFrames = 4 textureFile = \"gfx/button_strip.tga\" }"
					" textSpriteType = { name = \"strip2\" noOfFrames = 2 textureFile = \"gfx/button_strip.tga\" }"
					" textSpriteType = { name = \"label\" textureFile = \"gfx/panel_frame.tga\" clicksound = \"click\" }"
					"}");
		}

		CTextSpriteObject& Make(const std::string& type, const std::string& font = "test")
		{
			CTextSpriteObject* sprite = m_Graphics->CreateTextSprite(type, "Go", font, "", 0, 0, nullptr, 0, false, 4, 4);
			// ASSERT_NE works only in functions that return void, so this helper has to use
			// EXPECT_NE.
			EXPECT_NE(sprite, nullptr);
			return *sprite;
		}

		// Meant for a background that is loaded: once its last user lets go, FindTextureIndex
		// gives -1 instead of an index.
		int BackgroundUsers(const std::string& name) { return Textures().GetReferenceCount(Textures().FindTextureIndex(name)); }
	};

	// Flags of no picture whose count of makings a test sets.
	class CCountedFlags : public CInlineFlagSource
	{
	public:
		CBaseTexture* GetFlag(const std::string&, float (&)[4]) const override { return nullptr; }
		int GetFlagAdvance() const override { return 9; }
		int GetFlagWidth() const override { return 8; }
		int GetFlagHeight() const override { return 6; }
		// Adding one stands for the flags being made again: a text with flag codes must then
		// render anew, though the source object is the same.
		uint64_t m_Generation = 1;

	protected:
		uint64_t GetFlagGeneration() const override { return m_Generation; }
	};
}

TEST_F(TextSprite, FramesTakeAQuarterOfTheBackgroundWhateverTheirCount)
{
	// One frame is 256 / 4 = 64 wide for both types. The rendered width is 64 times the frame
	// count: 4 x 64 = 256 and 2 x 64 = 128.
	struct
	{
		const char* type;
		int rendered;
	} cases[] = {{"strip4", 256}, {"strip2", 128}};
	for (const auto& c : cases)
	{
		CTextSpriteObject& sprite = Make(c.type);
		sprite.Show();
		ASSERT_NE(sprite.GetTextTexture(), nullptr) << c.type;
		EXPECT_EQ(sprite.GetBackgroundWidth(), 256);
		EXPECT_EQ(sprite.GetRenderedWidth(), c.rendered) << c.type;
		EXPECT_EQ(sprite.GetSize() & 0xFFFF, 64u) << c.type;
		EXPECT_EQ(sprite.GetSize() >> 16, 32u) << c.type;
		SSurfaceDesc desc;
		sprite.GetTextTexture()->GetLevelDesc(0, desc);
		EXPECT_EQ(static_cast<int>(desc.width), c.rendered) << "the texture holds every frame";
	}
}

TEST_F(TextSprite, InsetsThatLeaveNoAreaDrawNothing)
{
	CTextSpriteObject& sprite = Make("strip4");
	sprite.Show();
	ASSERT_TRUE(sprite.HasQuad());
	// One frame is 64 x 32, so an inset of 64 uses up the whole width.
	sprite.SetTextureArea(64, 0);
	EXPECT_FALSE(sprite.HasQuad());
	m_System->GetCalls().Clear();
	sprite.Render(m_Graphics.get(), m_Graphics->GetDevice(), nullptr, 0, 0);
	EXPECT_EQ(m_System->GetCalls().Count("DrawPrimitive"), 0);
	// The width inset goes back to zero first, so that the missing quad below is due to the height
	// alone.
	sprite.SetTextureArea(0, 0);
	sprite.SetTextureArea2(0, 32);
	EXPECT_FALSE(sprite.HasQuad()) << "no height left";
	sprite.SetTextureArea2(0, 0);
	EXPECT_TRUE(sprite.HasQuad());
}

TEST_F(TextSprite, HideLetsGoAndShowRendersAgain)
{
	CTextSpriteObject& sprite = Make("label");
	EXPECT_EQ(sprite.GetTextTexture(), nullptr) << "nothing renders before it is shown";
	sprite.Show();
	ASSERT_NE(sprite.GetTextTexture(), nullptr);
	EXPECT_EQ(BackgroundUsers("gfx/panel_frame.tga"), 1);
	sprite.Hide();
	EXPECT_EQ(sprite.GetTextTexture(), nullptr);
	// The sprite was the sole user, so hiding it drops the background from the texture list
	// altogether.
	EXPECT_EQ(Textures().FindTextureIndex("gfx/panel_frame.tga"), -1) << "the background is let go";
	sprite.Show();
	EXPECT_NE(sprite.GetTextTexture(), nullptr);
	EXPECT_EQ(BackgroundUsers("gfx/panel_frame.tga"), 1);
}

TEST_F(TextSprite, ADeviceLossWhileHiddenRendersAtShow)
{
	CTextSpriteObject& sprite = Make("label");
	sprite.Show();
	sprite.Hide();
	sprite.OnLostDevice();
	sprite.OnResetDevice();
	// The reset alone must not render a hidden sprite; the next Show does it.
	EXPECT_EQ(sprite.GetTextTexture(), nullptr);
	sprite.Show();
	EXPECT_NE(sprite.GetTextTexture(), nullptr);
	sprite.OnLostDevice();
	EXPECT_EQ(sprite.GetTextTexture(), nullptr);
	sprite.OnResetDevice();
	EXPECT_NE(sprite.GetTextTexture(), nullptr) << "a shown sprite renders again at the reset";
	// A count of 2 would mean that rendering after the reset took a second hold without giving up
	// the first.
	EXPECT_EQ(BackgroundUsers("gfx/panel_frame.tga"), 1) << "and holds its background once";
}

// A text sprite hears of device loss from the graphics object: a display change renders its text again into a new
// texture; a deleted sprite is heard no more.
TEST_F(TextSprite, ADisplayChangeRendersTheTextAgain)
{
	CTextSpriteObject& sprite = Make("label");
	sprite.Show();
	const CTexture* before = sprite.GetTextTexture();
	ASSERT_NE(before, nullptr);
	// Held here, the old texture cannot be freed and its memory handed to the new one.
	const CResourceRef<CTexture> held = CResourceRef<CTexture>::Share(const_cast<CTexture*>(before));
	m_Graphics->ChangeDisplayMode(640, 480, 0, false);
	EXPECT_NE(sprite.GetTextTexture(), nullptr);
	EXPECT_NE(sprite.GetTextTexture(), before);
	{
		// The block ends this sprite's life before the next mode change. Were it still registered
		// with the graphics object, that change would call into a destroyed sprite.
		CTextSpriteObject other(*dynamic_cast<CTextSpriteType*>(m_Graphics->GetSpriteType("label")), *m_Graphics);
	}
	m_Graphics->ChangeDisplayMode(800, 600, 0, false);
	EXPECT_NE(sprite.GetTextTexture(), nullptr);
}

TEST_F(TextSprite, TheLookFollowsTheButtonState)
{
	CTextSpriteObject& sprite = Make("label");
	EXPECT_EQ(sprite.GetStateName(), "up");
	// The order matters: 7 follows "disable", so reading "up" shows that an unknown state falls
	// back to it rather than keeping the look before.
	struct
	{
		int state;
		const char* look;
	} cases[] = {{2, "down"}, {3, "over"}, {4, "disable"}, {7, "up"}, {1, "up"}};
	for (const auto& c : cases)
	{
		sprite.SetFrame(c.state);
		sprite.UpdateState();
		EXPECT_EQ(sprite.GetStateName(), c.look) << c.state;
	}
	// This is the click sound named by the label type.
	EXPECT_EQ(sprite.GetTypeString(), "click");
	EXPECT_NE(sprite.GetEffect(), nullptr) << "the button effect, loaded by the sprite";
}

TEST_F(TextSprite, WithoutItsFontItRendersNothingAndTriesAgain)
{
	CTextSpriteObject& sprite = Make("label", "later");
	sprite.Show();
	EXPECT_EQ(sprite.GetTextTexture(), nullptr);
	// The font "later" is not defined yet, so this attempt leaves the sprite without a texture.
	// The Render after the font is read has to try again by itself, with no new Show.
	sprite.Render(m_Graphics.get(), m_Graphics->GetDevice(), nullptr, 0, 0);
	EXPECT_EQ(sprite.GetTextTexture(), nullptr);
	ReadGfx("fonts = { font = { name = \"later\" height = 12 } }");
	sprite.Render(m_Graphics.get(), m_Graphics->GetDevice(), nullptr, 0, 0);
	EXPECT_NE(sprite.GetTextTexture(), nullptr);
}

TEST_F(TextSprite, HitsInsideOneFrame)
{
	CTextSpriteObject& sprite = Make("strip4");
	sprite.Show();
	sprite.SetPosition(100, 50);
	// No interface pass runs here, so the position is carried into the world matrix by hand before
	// the hit tests.
	sprite.UpdateWorldMatrix();
	sprite.SetWorldMatrix(sprite.GetLocalMatrix());
	// The frame spans x 100 to 164 and y 50 to 82, edges outside. The rendered strip is 256 wide,
	// so the miss at 164 shows that a single frame counts, not the whole texture.
	struct
	{
		float x;
		float y;
		float hit;
	} cases[] = {{120, 60, 1}, {100, 60, 0}, {164, 60, 0}, {163, 81, 1}, {120, 50, 0}, {120, 82, 0}};
	for (const auto& c : cases)
		EXPECT_EQ(sprite.HitTest(c.x, c.y, nullptr, SVector3{}, false), c.hit) << c.x << ", " << c.y;
}

// A text asked for again as the sprite shows it is not laid out and rendered again; another text is.
TEST_F(TextSprite, AnUnchangedTextIsNotRenderedAgain)
{
	CTextSpriteObject& sprite = Make("label");
	sprite.Show();
	auto* font = dynamic_cast<CFont*>(m_Graphics->GetFont("test"));
	ASSERT_NE(font, nullptr);
	// This sets the state to compare with; the log is cleared after it, so its own rendering is
	// not counted.
	sprite.SetText(m_Graphics.get(), "Go on", font, 0);
	CCallLog& calls = m_System->GetCalls();
	calls.Clear();
	sprite.SetText(m_Graphics.get(), "Go on", font, 0);
	sprite.SetTextFormatted("Go on", "test", "gfx/panel_frame.tga", 0, 0, 4, 4, 0, true);
	EXPECT_EQ(calls.GetCalls(), std::vector<std::string>{});
	sprite.SetText(m_Graphics.get(), "Go back", font, 0);
	EXPECT_FALSE(calls.GetCalls().empty()) << "another text renders";
	// The size of one full rendering of "Go back", against which the change of format is measured
	// below.
	const size_t renderCalls = calls.GetCalls().size();
	calls.Clear();
	sprite.SetTextFormatted("Go back", "test", "gfx/panel_frame.tga", 0, 0, 4, 4, 1, true);
	EXPECT_EQ(calls.GetCalls().size(), renderCalls) << "another format renders";
}

// A text kept from before is rendered again when anything it was drawn with changes, though its words, font name and
// background name stay: the flags its "@TAG" codes show come, are made again or go, the background is read again, or
// the font's face is opened again. A text without codes is kept when only the flags change.
TEST_F(TextSprite, AKeptTextIsRenderedAgainWhenWhatItIsDrawnWithChanges)
{
	CCountedFlags flags;
	auto* font = dynamic_cast<CSystemFont*>(m_Graphics->GetFont("test"));
	ASSERT_NE(font, nullptr);
	// The rows run in order and share one flag source: it is installed in the second row, changed
	// in the third, removed in the fourth and installed again in the fifth, where it stays to the
	// end. Moving a row changes what the later ones test.
	const struct
	{
		const char* change;
		const char* text;
		std::function<void()> apply;
		bool rendered;
	} cases[] = {
		{"nothing", "@FRA holds", [] {}, false},
		{"the flags installed", "@FRA holds", [&] { CInlineFlagSource::Install(&flags); }, true},
		{"the flags made again", "@FRA holds", [&] { ++flags.m_Generation; }, true},
		{"the flags gone", "@FRA holds", [&] { CInlineFlagSource::Uninstall(&flags); }, true},
		{"the flags installed, for a text without codes", "Go on", [&] { CInlineFlagSource::Install(&flags); }, false},
		{"the background read again", "Go on", [&] { ASSERT_TRUE(Textures().ReloadTextureByName("gfx/panel_frame.tga", false)); }, true},
		{"the font's face opened again", "Go on", [&] { font->PostRead(); }, true},
	};
	CCallLog& calls = m_System->GetCalls();
	for (const auto& c : cases)
	{
		CTextSpriteObject& sprite = Make("label");
		sprite.Show();
		sprite.SetText(m_Graphics.get(), c.text, font, 0);
		c.apply();
		// Cleared after the change, so that calls made by the change itself, such as reading the
		// background again, are not taken for a rendering of the text.
		calls.Clear();
		sprite.SetText(m_Graphics.get(), c.text, font, 0);
		EXPECT_EQ(!calls.GetCalls().empty(), c.rendered) << c.change;
	}
	// The source is a local of this test and the fifth row left it installed, so it must be taken
	// out before it goes out of scope.
	CInlineFlagSource::Uninstall(&flags);
}

// A shown text sprite draws in the interface pass as a quad from memory, at the corners its own quad holds, moved to
// its place.
TEST_F(TextSprite, TheInterfacePassDrawsItAsAQuad)
{
	CTextSpriteObject& sprite = Make("label");
	sprite.Show();
	ASSERT_TRUE(sprite.IsInterfaceQuad());
	SInterfaceQuad quad;
	sprite.FillInterfaceQuad(quad);
	ASSERT_TRUE(sprite.GetAtlasSlot().IsHeld());
	EXPECT_EQ(quad.texture, sprite.GetAtlasSlot().page);
	const SMatrix& world = sprite.GetWorldMatrix();
	// The sprite's own quad starts at the origin, so its first corner lands exactly on the
	// translation of the world matrix.
	EXPECT_EQ(quad.corners[0].x, world.m[3][0]);
	EXPECT_EQ(quad.corners[0].y, world.m[3][1]);
	m_System->GetCalls().Clear();
	m_Graphics->RenderInterface(true);
	// Two triangles make the one quad; 20 is the size of a vertex in bytes.
	EXPECT_EQ(m_System->GetCalls().Count("DrawPrimitiveUP TRIANGLELIST 2 20"), 1);
	// The space after the name keeps the DrawPrimitiveUP call counted above from matching.
	EXPECT_EQ(m_System->GetCalls().Count("DrawPrimitive "), 0);
}

// Texts are drawn from copies on a page of the graphics object's atlas: the quad's coordinates are moved from the
// text's own texture onto the slot, and the texts of several sprites draw in one call.
TEST_F(TextSprite, TextsOfSeveralSpritesDrawFromOnePageInOneCall)
{
	CTextSpriteObject& first = Make("label");
	CTextSpriteObject& second = Make("label");
	second.SetTextFormatted("Further", "test", "", 0, 0, 4, 4, 0, true);
	first.Show();
	second.Show();
	const CTextAtlas::SSlot& a = first.GetAtlasSlot();
	const CTextAtlas::SSlot& b = second.GetAtlasSlot();
	ASSERT_TRUE(a.IsHeld());
	ASSERT_TRUE(b.IsHeld());
	EXPECT_EQ(a.page, b.page);
	EXPECT_NE(first.GetDrawnTexture(), first.GetTextTexture());
	SInterfaceQuad quad;
	first.FillInterfaceQuad(quad);
	// Multiplying by the page size turns texture coordinates into texels, which can be compared
	// with the slot's place; 0.01 of a texel allows for float rounding.
	const float page = static_cast<float>(CTextAtlas::PAGE_SIZE);
	for (const SInterfaceQuad::SVertex& corner : quad.corners)
	{
		EXPECT_GE(corner.u * page, static_cast<float>(a.x) - 0.01f);
		EXPECT_LE(corner.u * page, static_cast<float>(a.x + a.width) + 0.01f);
		EXPECT_GE(corner.v * page, static_cast<float>(a.y) - 0.01f);
		EXPECT_LE(corner.v * page, static_cast<float>(a.y + a.height) + 0.01f);
	}
	m_System->GetCalls().Clear();
	m_Graphics->RenderInterface(true);
	// Two sprites of two triangles each arrive as four triangles in a single call.
	EXPECT_EQ(m_System->GetCalls().Count("DrawPrimitiveUP TRIANGLELIST 4 20"), 1);
	const int used = m_Graphics->GetTextAtlas().GetUsedSlotCount();
	second.Hide();
	EXPECT_EQ(m_Graphics->GetTextAtlas().GetUsedSlotCount(), used - 1) << "a hidden text gives its slot back";
}
