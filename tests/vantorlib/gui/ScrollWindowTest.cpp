/*
 * Checks how a scroll window places, scrolls and crops its children, and when its scrollbars show.
 * Make fills a definition, registers the window with the fixture's manager and shows it, so a test
 * starts from a visible window and moves its content through the scrollbars. A child's screen
 * position is the frame's corner plus the child's own position less the scroll offset. What
 * reaches beyond the frame is read back as crop amounts on the child's sprite.
 */
#include "ControlFixture.h"
#include "graphics/SpriteObject.h"
#include "gui/ScrollWindow.h"
#include "gui/ScrollWindowButton.h"
#include "gui/Scrollbar.h"

namespace
{
	SButtonDefinition ScrollPart(const std::string& name, const std::string& sprite, SPoint position = {})
	{
		SButtonDefinition definition;
		definition.name = name;
		definition.spriteType = sprite;
		definition.position = position;
		return definition;
	}

	class ScrollWindowTest : public CControlFixture
	{
	protected:
		// A 200 x 100 frame at (100, 100); children of 64 x 32 (the probe button's frame).
		CScrollWindow& Make(std::vector<SPoint> children)
		{
			SScrollWindowDefinition definition;
			definition.position = SPoint{100, 100};
			definition.size = SPoint{200, 100};
			definition.background = ScrollPart("Back", "GFX_probe_mark");
			definition.horizontalBorder = ScrollPart("HBorder", "GFX_probe_mark");
			definition.verticalBorder = ScrollPart("VBorder", "GFX_probe_mark");
			// This entry has the background's name and so must not become a child:
			// FindButton("Back") is expected to give null.
			definition.buttons.push_back(ScrollPart("Back", "GFX_probe_mark"));
			for (size_t i = 0; i < children.size(); ++i)
				definition.buttons.push_back(ScrollPart("Child" + std::to_string(i), "GFX_probe_button", children[i]));
			definition.horizontalScrollbar.name = "Scroll";
			definition.horizontalScrollbar.size = SPoint{200, 16};
			definition.horizontalScrollbar.horizontal = 1;
			definition.verticalScrollbar.name = "Scroll2";
			definition.verticalScrollbar.size = SPoint{16, 100};
			auto* window = new CScrollWindow(*m_Graphics, *m_Manager, definition);
			m_Manager->Register(window);
			window->Show();
			return *window;
		}
	};
}

TEST_F(ScrollWindowTest, BackgroundAndBorderNamesAreNotChildrenAndTheLayerIsFixed)
{
	CScrollWindow& window = Make({{10, 10}});
	EXPECT_EQ(window.FindButton("Back"), nullptr);
	ASSERT_NE(window.FindChild("Child0"), nullptr);
	EXPECT_EQ(window.FindChild("Child0")->GetPosition(), (SPoint{110, 110}));
	EXPECT_FLOAT_EQ(window.GetLayer(), 94.0f);
	EXPECT_FLOAT_EQ(window.FindChild("Child0")->GetLayer(), 94.1f);
	EXPECT_EQ(window.GetSize(), (SPoint{200, 100}));
}

TEST_F(ScrollWindowTest, FittingContentHidesTheScrollbarsWhichStillScroll)
{
	CScrollWindow& window = Make({{10, 10}});
	EXPECT_FALSE(window.GetHorizontalScrollbar()->IsVisible());
	EXPECT_FALSE(window.GetVerticalScrollbar()->IsVisible());
	EXPECT_EQ(window.GetHorizontalScrollbar()->GetRange().max, 200000);
	// The offset is in whole pixels: 30.4 scrolls by 30, which takes the child from x 110 to 80,
	// 20 pixels left of the frame.
	window.GetHorizontalScrollbar()->SetValue(30.4f, true, true);
	EXPECT_EQ(window.GetScrollOffset().x, 30);
	EXPECT_EQ(window.FindChild("Child0")->GetPosition(), (SPoint{80, 110}));
	EXPECT_TRUE(window.GetHorizontalScrollbar()->IsVisible());
	window.GetVerticalScrollbar()->SetValue(100.0f, true, true);
	EXPECT_EQ(window.FindChild("Child0")->GetPosition(), (SPoint{80, 10}));
}

TEST_F(ScrollWindowTest, ChildrenOutsideTheFrameAreCroppedOnEverySide)
{
	struct SCase
	{
		SPoint position;
		int left, top, right, bottom;
	};
	// The crop is the overhang on that side. A 64 x 32 child at (150, 80) ends at (214, 112) in a
	// 200 x 100 frame, so 14 pixels go on the right and 12 at the bottom.
	const SCase cases[] = {
		{{-10, -5}, 10, 5, 0, 0},
		{{150, 80}, 0, 0, 14, 12},
		{{10, 10}, 0, 0, 0, 0},
	};
	for (const SCase& c : cases)
	{
		CScrollWindow& window = Make({c.position});
		// The crop getters are reached through CSpriteObject, hence the cast; the assertion stops
		// the test before a null sprite is used.
		auto* sprite = dynamic_cast<CSpriteObject*>(window.FindButton("Child0")->GetSpriteObject());
		ASSERT_NE(sprite, nullptr);
		EXPECT_EQ(sprite->GetCropLeft(), c.left) << c.position.x;
		EXPECT_EQ(sprite->GetCropTop(), c.top) << c.position.x;
		EXPECT_EQ(sprite->GetCropRight(), c.right) << c.position.x;
		EXPECT_EQ(sprite->GetCropBottom(), c.bottom) << c.position.x;
		window.ReleaseAll();
	}
}
