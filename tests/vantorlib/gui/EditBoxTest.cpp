#include <memory>

#include "ControlFixture.h"
#include "graphics/RenderObject.h"
#include "HandClock.h"
#include "core/InputCodes.h"
#include "core/InterfaceClock.h"
#include "core/KeyPress.h"
#include "core/NullSystemInterface.h"
#include "graphics/Font.h"
#include "gui/EditBox.h"
#include "gui/GuiOrientation.h"

namespace
{
	int g_EditBoxHeldKey = 0;

	bool EditBoxTestKeyHeld(int keyCode)
	{
		return keyCode == g_EditBoxHeldKey;
	}

	class EditBoxTest : public CControlFixture
	{
	protected:
		void SetUp() override
		{
			CControlFixture::SetUp();
			ReadGfx("bitmapfonts = { bitmapfont = { name = \"fps\" fontName = \"fps\" } }"
					" spriteTypes = { spriteType = { name = \"cursor\" textureFile = \"gfx/pip.tga\" } }");
			m_Graphics->LoadAllTypes();
			CKeyPress::SetKeyHeldQuery(&EditBoxTestKeyHeld);
			CHandClock::Seconds() = 0.0;
		}
		void TearDown() override
		{
			CKeyPress::SetKeyHeldQuery(nullptr);
			CControlFixture::TearDown();
		}

		// With clock false the box takes its own clock, as the windows make it.
		CEditBox& Make(int orientation = ORIENTATION_UPPER_LEFT, bool clock = true)
		{
			SEditBoxDefinition definition;
			definition.name = "probe_edit";
			definition.font = "fps";
			definition.position = SPoint{10, 20};
			definition.size = SPoint{200, 24};
			definition.borderSize = SPoint{4, 2};
			definition.orientation = orientation;
			definition.text = "ab";
			auto* box = new CEditBox(*m_Graphics, *m_Manager, definition, nullptr, SPoint{800, 600}, nullptr,
				clock ? std::make_unique<CHandClock>() : nullptr);
			m_Manager->Register(box);
			box->Show();
			box->OnFocusGained();
			return *box;
		}

		// Offers the key as the GUI manager does; answers whether the box took it.
		bool Key(CEditBox& box, int key, int message, int held = 0)
		{
			g_EditBoxHeldKey = held;
			CInputEvent event;
			event.InitKey(CKeyPress(key, message));
			box.HandleInput(event, &m_Buttons);
			g_EditBoxHeldKey = 0;
			return event.m_handled;
		}

		int Width(const std::string& text) { return dynamic_cast<CFont*>(m_Graphics->GetFont("fps"))->GetTextWidth(text.c_str(), static_cast<int>(text.size())); }
	};
}

TEST_F(EditBoxTest, KeysPassTheFilterOrAreLeftAlone)
{
	struct SKeyCase
	{
		const char* name;
		int key;
		int message;
		int held;
		bool taken;
		const char* text;
	};
	const SKeyCase cases[] = {
		{"a letter", 'x', MSG_CHAR, 0, true, "abx"},
		{"an accented letter", 0xE9, MSG_CHAR, 0, true, "ab\xE9"},
		{"a tab", KEY_TAB, MSG_CHAR, 0, false, "ab"},
		{"an at sign", '@', MSG_CHAR, 0, false, "ab"},
		{"a brace", '{', MSG_CHAR, 0, false, "ab"},
		{"a rejected character", '#', MSG_CHAR, 0, false, "ab"},
		{"up", KEY_UP, MSG_KEY_DOWN, 0, false, "ab"},
		{"control insert", KEY_INSERT, MSG_KEY_DOWN, KEY_CONTROL, false, "ab"},
		{"backspace", KEY_BACK, MSG_CHAR, 0, true, "a"},
	};
	for (const SKeyCase& c : cases)
	{
		CEditBox& box = Make();
		box.AddRejectedChar('#');
		box.GetEditor().SetText("ab");
		box.GetEditor().CaretToTextEnd();
		EXPECT_EQ(Key(box, c.key, c.message, c.held), c.taken) << c.name;
		EXPECT_EQ(box.GetEditor().GetRawText(), c.text) << c.name;
	}
}

// A box pre-filled with the last address or name selects it whole when it takes the focus, so that what the player
// types replaces it; a text the player typed himself is kept when the focus comes back.
TEST_F(EditBoxTest, APrefilledTextIsSelectedOnFocusSoThatTypingReplacesIt)
{
	struct SFocusCase
	{
		const char* name;
		int key;
		int message;
		const char* text;
	};
	const SFocusCase cases[] = {
		{"a letter", '1', MSG_CHAR, "1"},
		{"backspace", KEY_BACK, MSG_CHAR, ""},
		{"left, then a letter", KEY_LEFT, MSG_KEY_DOWN, "127.0.0.11"},
		{"end, then a letter", KEY_END, MSG_KEY_DOWN, "127.0.0.11"},
		{"home, then a letter", KEY_HOME, MSG_KEY_DOWN, "1127.0.0.1"},
	};
	for (const SFocusCase& c : cases)
	{
		CEditBox& box = Make();
		box.OnFocusLost();
		box.GetEditor().SetText("127.0.0.1");
		box.RefreshText();
		box.OnFocusGained();
		EXPECT_EQ(box.GetShownText(), "\xA7Y127.0.0.1\xA7!") << c.name;
		EXPECT_EQ(box.GetCursorPosition().x, 10 + 4 + Width("127.0.0.1") + 3) << c.name;
		Key(box, c.key, c.message);
		if (c.message == MSG_KEY_DOWN)
			Key(box, '1', MSG_CHAR);
		EXPECT_EQ(box.GetEditor().GetRawText(), c.text) << c.name;
		EXPECT_EQ(box.GetShownText(), c.text) << c.name;
	}
	CEditBox& box = Make();
	box.GetEditor().SetText("");
	box.RefreshText();
	for (char c : std::string("Host"))
		Key(box, c, MSG_CHAR);
	box.OnFocusLost();
	box.OnFocusGained();
	Key(box, '2', MSG_CHAR);
	EXPECT_EQ(box.GetEditor().GetRawText(), "Host2");
	box.GetEditor().SelectAll();
	box.OnFocusLost();
	EXPECT_EQ(box.GetShownText(), "Host2");
}

TEST_F(EditBoxTest, AMaskShowsStarsWithTheCursorAfterTheLast)
{
	CEditBox& box = Make();
	box.GetEditor().SetText("");
	box.SetMask("*");
	for (char c : std::string("abc"))
		Key(box, c, MSG_CHAR);
	box.UpdateFrame(&m_Buttons);
	EXPECT_EQ(box.GetShownText(), "***");
	EXPECT_EQ(box.GetEditor().GetRawText(), "abc");
	EXPECT_EQ(box.GetCursorPosition().x, 10 + 4 + Width("***") + 3);
	box.GetEditor().SelectLeft();
	box.GetEditor().Copy();
	EXPECT_EQ(m_Manager->GetClipboard(), "");
}

TEST_F(EditBoxTest, TextSetByAViewPutsTheCursorAfterIt)
{
	CEditBox& box = Make();
	box.GetEditor().SetText("reply to Ann");
	box.GetEditor().CaretToTextEnd();
	box.RefreshText();
	EXPECT_EQ(box.GetCursorPosition().x, 10 + 4 + Width("reply to Ann") + 3);
}

TEST_F(EditBoxTest, CenterUpDrawsTextAndCursorHalfTheParentRight)
{
	CEditBox& left = Make();
	CEditBox& centred = Make(ORIENTATION_CENTER_UP);
	left.UpdateFrame(&m_Buttons);
	centred.UpdateFrame(&m_Buttons);
	int leftX = 0;
	int centredX = 0;
	int y = 0;
	left.GetTextSprite()->GetPosition(leftX, y);
	centred.GetTextSprite()->GetPosition(centredX, y);
	EXPECT_EQ(centredX - leftX, 400);
	EXPECT_EQ(centred.GetCursorPosition().x - left.GetCursorPosition().x, 400);
}

TEST_F(EditBoxTest, TheCursorHidesAfterAKeyAndBlinksBack)
{
	CEditBox& box = Make();
	EXPECT_TRUE(box.IsCursorShown());
	Key(box, 'a', MSG_CHAR);
	box.UpdateFrame(&m_Buttons);
	EXPECT_FALSE(box.IsCursorShown());
	CHandClock::Seconds() = 0.7;
	box.UpdateFrame(&m_Buttons);
	CHandClock::Seconds() = 0.2;
	box.UpdateFrame(&m_Buttons);
	EXPECT_TRUE(box.IsCursorShown());
}

// While the interface's clock counts frames (a frame script drives the program), the cursor blinks on the frames,
// however long they took on the system's clock.
TEST_F(EditBoxTest, OnCountedFramesTheCursorBlinksOnTheFramesNotOnTheSystemsClock)
{
	// The system's clock is the hand clock; the interface counts frames of a fifth of a second.
	struct SCountedFrames
	{
		SCountedFrames()
		{
			SetSystemInterface(new CHandClockSystem);
			CInterfaceClock::FollowFrames(0.2);
		}
		~SCountedFrames()
		{
			CInterfaceClock::FollowFrames(0.0);
			SetSystemInterface(new CNullSystemInterface);
		}
	} counted;
	CEditBox& box = Make(ORIENTATION_UPPER_LEFT, false);
	struct SCase
	{
		int frames;
		double systemSeconds;
		bool shown;
	};
	// Five frames make a second: shown for the first half, hidden for the second, shown again after.
	const SCase cases[] = {{0, 0.7, true}, {2, 0.1, true}, {3, 0.1, false}, {4, 5.0, false}, {5, 5.0, false}, {6, 0.1, true}};
	int frames = 0;
	for (const SCase& c : cases)
	{
		for (; frames < c.frames; ++frames)
			CInterfaceClock::AdvanceFrame();
		CHandClock::Seconds() = c.systemSeconds;
		box.UpdateFrame(&m_Buttons);
		EXPECT_EQ(box.IsCursorShown(), c.shown) << "frame " << c.frames << " at " << c.systemSeconds << " s";
	}
}

TEST_F(EditBoxTest, AnInactiveBoxLeavesKeys)
{
	CEditBox& box = Make();
	box.OnFocusLost();
	EXPECT_FALSE(Key(box, 'a', MSG_CHAR));
	box.SetLocked(true);
	box.OnFocusGained();
	EXPECT_FALSE(box.IsActive());
}

TEST_F(EditBoxTest, TickGivesTheEditorTheStoredKey)
{
	struct STickCase
	{
		const char* name;
		int key;
		int message;
		bool active;
		const char* text;
		// The line the text sprite was given; empty while nothing refreshed it.
		const char* shown;
		bool cursorShown;
	};
	const STickCase cases[] = {
		{"a typed letter", 'x', MSG_CHAR, true, "abx", "abx", false},
		// A stored key passes the filter of typed keys.
		// The box selected its text when it took the focus.
		{"a refused tab", KEY_TAB, MSG_CHAR, true, "ab", "\xA7Yab\xA7!", true},
		{"a key-down arrow", KEY_LEFT, MSG_KEY_DOWN, true, "ab", "ab", false},
		{"no key", 0, 0, true, "ab", "\xA7Yab\xA7!", true},
		// Losing the focus took the selection back.
		{"an inactive box", 'x', MSG_CHAR, false, "ab", "ab", false},
	};
	for (const STickCase& c : cases)
	{
		CEditBox& box = Make();
		box.GetEditor().CaretToTextEnd();
		if (!c.active)
			box.OnFocusLost();
		box.SetStoredKey(c.key, c.message);
		box.Tick(&m_Buttons);
		EXPECT_EQ(box.GetEditor().GetRawText(), c.text) << c.name;
		EXPECT_EQ(box.GetShownText(), c.shown) << c.name;
		EXPECT_EQ(box.IsCursorShown(), c.cursorShown) << c.name;
	}
}

TEST_F(EditBoxTest, TickPlacesTheCursorAfterAMaskedKeyAndAsksForTheFocusWhenPressed)
{
	CEditBox& box = Make();
	box.GetEditor().SetText("");
	box.SetMask("*");
	box.SetStoredKey('a', MSG_CHAR);
	box.Tick(&m_Buttons);
	EXPECT_EQ(box.GetShownText(), "*");
	EXPECT_EQ(box.GetCursorPosition().x, 10 + 4 + Width("*") + 3);
	EXPECT_FALSE(box.EndFrame());
	box.SetPickRank(0);
	m_Buttons.m_LeftDown = true;
	box.Tick(&m_Buttons);
	EXPECT_TRUE(box.EndFrame());
}

// The manager hands the focused box over as the window's text field, and takes it back whenever the focus moves on
// or the box goes, before it is deleted.
TEST_F(EditBoxTest, TheFocusedBoxIsHandedOverAndTakenBackBeforeItGoes)
{
	std::vector<CTextInputWidget*> handed;
	m_Manager->SetTextInputHandOver([&handed](CTextInputWidget* widget) { handed.push_back(widget); });
	CEditBox& first = Make();
	CEditBox& second = Make();
	CProbeControl* probe = AddProbe("probe");
	m_Manager->SetFocus(&first);
	m_Manager->SetFocus(probe);
	m_Manager->SetFocus(&first);
	first.Release();
	Frame();
	m_Manager->SetFocus(&second);
	m_Manager->Clear();
	EXPECT_EQ(handed, (std::vector<CTextInputWidget*>{nullptr, &first, nullptr, &first, nullptr, &second, nullptr}));
}

// What the window hands the box but the box does not use reaches the interface a frame later: Tab moves the focus,
// a click reaches the control under the pointer, and a press outside every control takes the focus away.
TEST_F(EditBoxTest, TabAndClicksHandedToTheBoxReachTheInterface)
{
	CTextInputWidget* handed = nullptr;
	m_Manager->SetTextInputHandOver([&handed](CTextInputWidget* widget) { handed = widget; });
	CEditBox& first = Make();
	CEditBox& second = Make();
	CProbeControl* probe = AddProbe("probe", {600, 400}, {50, 50});
	probe->Show();
	m_Manager->SetFocus(&first);
	RouteTextInputKey(first, KEY_TAB);
	Frame();
	EXPECT_EQ(m_Manager->GetFocus(), &second);
	EXPECT_EQ(handed, &second);
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"probe key 9"}));
	m_Journal.clear();
	m_Mouse.m_Position = {610, 410};
	m_Mouse.m_LeftDown = true;
	second.OnLeftButton(true);
	EXPECT_TRUE(m_Journal.empty());
	Frame();
	EXPECT_EQ(m_Journal, (std::vector<std::string>{"probe mouse"}));
	EXPECT_EQ(handed, nullptr);
	EXPECT_FALSE(second.IsActive());
}

// A single-line box never wraps a line wider than itself: at rest it shows the line's beginning cut short, and while
// typed in the part up to the caret, with the caret inside the box.
TEST_F(EditBoxTest, ASingleLineWiderThanTheBoxStaysOnOneLine)
{
	CEditBox& box = Make();
	box.GetEditor().SetSingleLine(true);
	const std::string name = "Kessalian Flotilla of the Northern Straits and the Western Isles";
	ASSERT_GT(Width(name), 200);
	box.GetEditor().SetText(name);
	box.GetEditor().CaretToTextEnd();
	box.OnFocusLost();
	const std::string rest = box.GetShownText();
	ASSERT_TRUE(rest.ends_with("...")) << rest;
	EXPECT_EQ(name.rfind(rest.substr(0, rest.size() - 3), 0), 0u) << rest;
	EXPECT_LE(Width(rest), 200 - 2 * 4);
	box.OnFocusGained();
	const std::string typed = box.GetShownText();
	EXPECT_TRUE(name.ends_with(typed)) << typed;
	EXPECT_LE(Width(typed) + 3, 200 - 2 * 4);
	EXPECT_EQ(box.GetCursorPosition().x, 10 + 4 + Width(typed) + 3);
	box.GetEditor().SetText("Home Fleet");
	box.RefreshText();
	EXPECT_EQ(box.GetShownText(), "Home Fleet");
}
