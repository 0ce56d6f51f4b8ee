/*
 * Checks how a text object fits, anchors, measures, hit-tests and draws its box. The fixture's
 * Make places an object at (10, 20) against a reference area of 300 x 200, so the expected places
 * are sums of those numbers. Layout is read back through the object's getters. One test hands in a
 * font that counts calls, to tell whether a text reached the font at all, and another renders and
 * then reads the rectangles that the object and its font kept.
 */
#include <gtest/gtest.h>

#include "TextObjectFixture.h"

#include "graphics/TextRenderObject.h"

namespace
{
	// A font that counts what is asked of it.
	class CCountingFont : public CFont
	{
	public:
		CResourceRef<CTexture> RenderToTexture(CResourceRef<CTexture> texture, STextPair&, STextPair&, const std::string&, CBaseTexture*, int, int,
			const STextPair&, int, bool, int, bool) override
		{
			++m_Calls;
			return texture;
		}
		void Draw(const std::string&, int, int, int, int, int, int, int, int, STextPair&) override { ++m_Calls; }
		// The running count doubles as the measured size, so a text measured with this font is at
		// least 1 high or wide.
		int GetTextHeight(const std::string&) override { return ++m_Calls; }
		int GetTextWidth(const char*, int) override { return ++m_Calls; }
		// This getter and GetColor are const and leave m_Calls alone, so a call to either does not
		// show in the count.
		int GetLineHeight() const override { return 0; }
		void FitText(const std::string&, std::string&, int, int, const STextPair&) override { ++m_Calls; }
		void WrapText(const std::string&, std::string&, int, int, const STextPair&) override { ++m_Calls; }
		void PushColor(const CColor&) override { ++m_Calls; }
		CColor GetColor() const override { return CColor(); }
		void PopColor() override { ++m_Calls; }

		int m_Calls = 0;
	};

	class TextRenderObject : public CTextObjectFixture
	{
	protected:
		CTextRenderObject Make(const std::string& text, int boxWidth, int boxHeight, int format, int orientation, bool clickThrough = false)
		{
			return CTextRenderObject(*m_Graphics, "test", STextPair{10, 20}, boxWidth, boxHeight, text, STextPair{0, 0}, format, orientation,
				STextPair{300, 200}, true, clickThrough);
		}
	};
}

TEST_F(TextRenderObject, AZeroBoxBecomes200After)
{
	CTextRenderObject object = Make("Hello there", 0, 0, 0, CTextRenderObject::UPPER_LEFT);
	ASSERT_NE(object.GetFont(), nullptr);
	EXPECT_EQ(object.GetBoxWidth(), 200);
	EXPECT_EQ(object.GetBoxHeight(), 200);
	EXPECT_EQ(object.GetText(), "Hello there") << "fitted to the zero box, which nothing fits";
}

TEST_F(TextRenderObject, AnchorsTheBoxByOrientationAndFormat)
{
	// From (10, 20), a right anchor adds 300 and a lower one 200. The centre adds half of each,
	// giving (160, 120); format 2 also takes off half the box width, 160 - 50 = 110. Orientation 9
	// is no known value and adds nothing.
	struct
	{
		int orientation;
		int format;
		float x;
		float y;
	} cases[] = {
		{CTextRenderObject::UPPER_LEFT, 0, 10, 20},
		{CTextRenderObject::UPPER_RIGHT, 0, 310, 20},
		{CTextRenderObject::LOWER_LEFT, 0, 10, 220},
		{CTextRenderObject::LOWER_RIGHT, 0, 310, 220},
		{CTextRenderObject::CENTER, 2, 110, 120},
		{CTextRenderObject::CENTER, 0, 160, 120},
		{CTextRenderObject::CENTER_UP, 0, 160, 20},
		{CTextRenderObject::CENTER_DOWN, 0, 160, 220},
		{9, 0, 10, 20},
	};
	for (const auto& c : cases)
	{
		CTextRenderObject object = Make("x", 100, 30, c.format, c.orientation);
		float x = 0;
		float y = 0;
		object.GetScreenPosition(x, y);
		EXPECT_FLOAT_EQ(x, c.x) << "orientation " << c.orientation << " format " << c.format;
		EXPECT_FLOAT_EQ(y, c.y) << "orientation " << c.orientation << " format " << c.format;
	}
}

TEST_F(TextRenderObject, HitsStrictlyInsideTheBoxUnlessClickThrough)
{
	CTextRenderObject object = Make("x", 100, 30, 0, CTextRenderObject::UPPER_LEFT);
	// The box spans x 10 to 110 and y 20 to 50, and its edges count as outside: 10 and 110 miss,
	// 11 and 109 hit.
	struct
	{
		float x;
		float y;
		float hit;
	} cases[] = {{11, 21, 1}, {10, 25, 0}, {110, 25, 0}, {50, 20, 0}, {50, 50, 0}, {109, 49, 1}};
	for (const auto& c : cases)
		EXPECT_EQ(object.HitTest(c.x, c.y, nullptr, SVector3{}, false), c.hit) << c.x << ", " << c.y;
	CTextRenderObject through = Make("x", 100, 30, 0, CTextRenderObject::UPPER_LEFT, true);
	EXPECT_EQ(through.HitTest(50, 30, nullptr, SVector3{}, false), 0.0f);
}

TEST_F(TextRenderObject, ASizeIsAtLeastTheBoxWide)
{
	CTextRenderObject object = Make("Hi", 200, 30, 0, CTextRenderObject::UPPER_LEFT);
	// The width sits in the low 16 bits and the height in the high 16. "Hi" is narrower than the
	// box, so the box's 200 wins; forty letters at 7 each give 280, which beats 20.
	EXPECT_EQ(object.GetSize() & 0xFFFF, 200u);
	EXPECT_EQ(object.GetSize() >> 16, 16u);
	CTextRenderObject wide = Make(std::string(40, 'w'), 20, 30, 0, CTextRenderObject::UPPER_LEFT);
	EXPECT_EQ(wide.GetSize() & 0xFFFF, 280u) << "one word wider than its box";
}

TEST_F(TextRenderObject, AnEmptyTextNeverCallsTheFont)
{
	CTextRenderObject object = Make("", 100, 30, 0, CTextRenderObject::UPPER_LEFT);
	CCountingFont font;
	// This call hands over the font although the text is empty. The two-argument SetText calls
	// below go through that same font, which is why the last one raises its count.
	object.SetText(m_Graphics.get(), "", &font, 1);
	object.SetText("", true);
	EXPECT_EQ(font.m_Calls, 0);
	object.SetText("text", false);
	EXPECT_EQ(font.m_Calls, 1) << "a text is fitted";
}

TEST_F(TextRenderObject, DrawsTheBoxThroughTheFontInItsColour)
{
	CTextRenderObject object = Make("x", 100, 30, 0, CTextRenderObject::LOWER_LEFT);
	SMatrix world;
	SetIdentity(world);
	// Row 3 of the matrix holds the translation.
	world.m[3][0] = 4;
	world.m[3][1] = 6;
	object.Render(m_Graphics.get(), m_Graphics->GetDevice(), &world, 0, 0);
	auto* font = dynamic_cast<CSystemFont*>(object.GetFont());
	ASSERT_NE(font, nullptr);
	EXPECT_EQ(font->GetDrawRect().top, 220) << "the font moved the box down by the reference height";
	EXPECT_EQ(object.GetDrawRect().left, 4);
	EXPECT_EQ(object.GetDrawRect().top, 24);
}
