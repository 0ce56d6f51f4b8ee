/*
 * Drives icons and sprite buttons through frames of made-up input and checks the sprite they show,
 * the events they send and the shortcut they hold. The fixture makes a single icon on demand,
 * while the button tests fill in a definition and build the button on the stack. Drive and Run
 * pass the frames to the control, after which the tests read the state back from its sprite object
 * or from the journal a listener writes. The last test takes the other way in, from a script
 * through CreateWindow to the icons in the window.
 */
#include "ControlFixture.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/Icon.h"
#include "gui/TextBox.h"
#include "graphics/2DGfxType.h"
#include "graphics/TextRenderObject.h"
#include "graphics/TextSpriteObject.h"

namespace
{
	class IconsAndSpriteButtons : public CControlFixture
	{
	protected:
		// The icon was made from the graphics and the manager, so it goes before the base class
		// tears down. Left to the member's destructor, it would go only after that.
		void TearDown() override
		{
			m_Icon.reset();
			CControlFixture::TearDown();
		}

		// A second call replaces the icon, which leaves references from the first call dangling;
		// call it once per test and keep the reference.
		CIcon& Icon()
		{
			m_Icon = std::make_unique<CIcon>(*m_Graphics, *m_Manager, "GFX_probe_button", nullptr, CIcon::SPlacement{}, nullptr);
			return *m_Icon;
		}

		std::unique_ptr<CIcon> m_Icon;
	};

	// 0.5 has an exact float value, so the comparison needs no tolerance. Alpha is left out.
	bool IsGrey(const CColor& colour)
	{
		return colour.GetRed() == 0.5f && colour.GetGreen() == 0.5f && colour.GetBlue() == 0.5f;
	}
}

TEST_F(IconsAndSpriteButtons, AnIconShowsItsHighlightColourUntilHoveredThenWhite)
{
	CIcon& icon = Icon();
	icon.SetHighlightColour(CColor(0.5f, 0.5f, 0.5f, 1.0f), true);
	const CRenderObject& sprite = *icon.GetSpriteObject();
	// The third frame shows that white lasts only as long as the hover and the highlight colour
	// comes back.
	const bool hovered[] = {false, true, false};
	for (bool over : hovered)
	{
		Drive(icon, SControlFrame{over});
		EXPECT_EQ(IsGrey(sprite.GetColor()), !over) << over;
		EXPECT_EQ(sprite.GetColor().IsWhite(), over) << over;
	}
}

TEST_F(IconsAndSpriteButtons, AnIconsLookFollowsItsButtonStateThroughANewSprite)
{
	CIcon& icon = Icon();
	icon.SetButtonState(CGuiControl::STATE_DISABLED);
	// Frame 4 is the disabled look; the sprite set next has to take it over without another
	// SetButtonState.
	EXPECT_EQ(icon.GetSpriteObject()->GetFrame(), 4);
	icon.SetSpriteByName("GFX_probe_mark");
	EXPECT_EQ(dynamic_cast<C2DGfxObject*>(icon.GetSpriteObject())->GetGfxType()->GetName(), "GFX_probe_mark");
	EXPECT_EQ(icon.GetSpriteObject()->GetFrame(), 4);
	// Taken after the change to "GFX_probe_mark", so the check is that an unknown name leaves that
	// sprite object in place, not merely one like it.
	CRenderObject* kept = icon.GetSpriteObject();
	icon.SetSpriteByName("GFX_nowhere");
	EXPECT_EQ(icon.GetSpriteObject(), kept);
}

TEST_F(IconsAndSpriteButtons, ClickingAnIconTellsItsListeners)
{
	CIcon& icon = Icon();
	CJournalListener listener(m_Journal);
	icon.Connect(&listener);
	// The press and the release come in separate frames, both over the icon. The journal keeps
	// repeats and order, so the two "press" entries are part of what is expected.
	Run(icon, {SControlFrame{true, true, false, {Mouse(PRESS, LEFT)}}, SControlFrame{true, false, false, {Mouse(RELEASE, LEFT)}}});
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"press", "press", "activate", "click", "release"}));
}

TEST_F(IconsAndSpriteButtons, ASpriteButtonIsASpriteATextOnASpriteOrAPlainText)
{
	struct
	{
		const char* name;
		const char* sprite;
		const char* text;
		bool textSprite;
		bool plainText;
	} cases[] = {
		{"sprite", "GFX_probe_button", "", false, false},
		{"text on a sprite", "probe_label", "Ready", true, false},
		{"plain text", "", "Ready", false, true},
	};
	for (const auto& c : cases)
	{
		SButtonDefinition definition;
		definition.name = c.name;
		definition.spriteType = c.sprite;
		definition.buttonText = c.text;
		// The font goes with the text: the button without text gets no font name either.
		definition.buttonFont = *c.text != '\0' ? "vic_18" : "";
		CGuiButton button(*m_Graphics, *m_Manager, definition, nullptr, SPoint{});
		ASSERT_NE(button.GetSpriteObject(), nullptr) << c.name;
		// The two casts sort the sprite object into three kinds: a text on a sprite, a plain text,
		// or, when both fail, a sprite alone.
		EXPECT_EQ(dynamic_cast<CTextSpriteObject*>(button.GetSpriteObject()) != nullptr, c.textSprite) << c.name;
		EXPECT_EQ(dynamic_cast<CTextRenderObject*>(button.GetSpriteObject()) != nullptr, c.plainText) << c.name;
	}
}

TEST_F(IconsAndSpriteButtons, ASpriteButtonKeepsItsSpriteForAMissingNameAndItsLookForANewOne)
{
	SButtonDefinition definition;
	definition.name = "probe_swapped";
	definition.spriteType = "GFX_probe_button";
	definition.position = SPoint{30, 40};
	CGuiButton button(*m_Graphics, *m_Manager, definition, nullptr, SPoint{});
	// The button is pressed and not released, so the sprites are changed while it shows its
	// pressed look. Frame 2 below is that look on the new sprite, and (30, 40) the position from
	// the definition.
	Drive(button, SControlFrame{true, true, false, {Mouse(PRESS, LEFT)}});
	CRenderObject* kept = button.GetSpriteObject();
	button.SetSpriteByName("GFX_nowhere");
	EXPECT_EQ(button.GetSpriteObject(), kept);
	button.SetSpriteByName("GFX_probe_mark");
	EXPECT_EQ(button.GetSpriteName(), "GFX_probe_mark");
	EXPECT_EQ(button.GetSpriteObject()->GetFrame(), 2);
	int x = 0;
	int y = 0;
	button.GetSpriteObject()->GetPosition(x, y);
	EXPECT_EQ((SPoint{x, y}), (SPoint{30, 40}));
}

TEST_F(IconsAndSpriteButtons, ShortcutNamesBecomeKeyPresses)
{
	struct
	{
		const char* name;
		int keyCode;
		int message;
	} cases[] = {
		{"ENTER", KEY_RETURN, MSG_CHAR},
		{"SPACE", KEY_SPACE, MSG_CHAR},
		{"ESCAPE", KEY_ESCAPE, MSG_KEY_DOWN},
		{"F1", KEY_F1, MSG_KEY_DOWN},
		{"a", 'a', MSG_CHAR},
		{"NO_SUCH_KEY", 0, 0},
	};
	// One icon serves all cases, so the unknown name comes while 'a' is still set; the zeros
	// expected for it show that it clears the old shortcut instead of keeping it.
	CIcon& icon = Icon();
	for (const auto& c : cases)
	{
		icon.SetShortcut(c.name);
		EXPECT_EQ(icon.GetShortcutKey(), c.keyCode) << c.name;
		EXPECT_EQ(icon.GetShortcutMessage(), c.message) << c.name;
	}
}

// A window makes the icons its type declares: placed by their orientation in the window's area, at their frame, found
// by their name in any letter case.
TEST_F(IconsAndSpriteButtons, AWindowMakesTheIconsItsTypeDeclares)
{
	LoadGui(R"(guitypes = { windowType = { name = "Framed" size = { x = 200 y = 100 }
		iconType = { name = "Corner" spriteType = "GFX_probe_button" position = { x = -20 y = -10 } orientation = LOWER_RIGHT frame = 3 }
		iconType = { name = "Mark" spriteType = "GFX_probe_mark" position = { x = 4 y = 6 } }
	} })");
	CFixedWindow* window = m_Manager->CreateWindow("Framed");
	ASSERT_NE(window, nullptr);
	auto* corner = dynamic_cast<CIcon*>(window->Find(GUI_KIND_ICON, "corner"));
	auto* mark = dynamic_cast<CIcon*>(window->Find(GUI_KIND_ICON, "Mark"));
	ASSERT_TRUE(corner != nullptr && mark != nullptr);
	// LOWER_RIGHT counts from the window's far corner: 200 - 20 = 180 and 100 - 10 = 90. "Mark"
	// names no orientation, so its (4, 6) stands unchanged.
	EXPECT_EQ(corner->GetPosition(), (SPoint{180, 90}));
	EXPECT_EQ(corner->GetFrame(), 3);
	EXPECT_EQ(mark->GetPosition(), (SPoint{4, 6}));
	EXPECT_EQ(window->GetChildrenInOrder(), (std::vector<CGuiObject*>{corner, mark}));
}
