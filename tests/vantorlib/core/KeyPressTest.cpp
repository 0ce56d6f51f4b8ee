/*
 * Checks how a key code and message together are read as named keys, special keys, arrows and
 * text, and how input events are filled. In these cases a press with message 258 yields text and
 * one with 256 does not. Held modifiers are not part of a press: the key tests ask a global query,
 * which the fixture points at a set the tests fill.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"

namespace
{
	// At namespace scope because the query is a plain function pointer and cannot carry state of
	// its own.
	std::set<int> s_held;

	bool HeldInTest(int keyCode)
	{
		return s_held.count(keyCode) != 0;
	}

	// Installs a key-held query that answers from s_held for the test's lifetime.
	class KeyPressTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			s_held.clear();
			CKeyPress::SetKeyHeldQuery(&HeldInTest);
		}
		// The query outlives the fixture, so it is withdrawn before other tests run.
		void TearDown() override { CKeyPress::SetKeyHeldQuery(nullptr); }
	};
}

TEST_F(KeyPressTest, KeyNamesGivePresses)
{
	// Names are case-sensitive, and an unknown or empty one gives the empty press {0, 0}. The byte
	// 0xE9 must come out as 233, not as a negative char.
	struct
	{
		const char* name;
		CKeyPress expected;
	} cases[] = {
		{"ENTER", {13, 258}}, {"SPACE", {32, 258}}, {"F8", {119, 256}}, {"F1", {112, 256}}, {"F9", {0, 0}},
		{"a", {97, 258}}, {"right", {0, 0}}, {"RIGHT", {39, 256}}, {"", {0, 0}}, {"DEL", {46, 256}},
		{"ESCAPE", {27, 256}}, {"PAGE_DOWN", {34, 256}}, {"\xE9", {0xE9, 258}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(KeyPressFromName(c.name), c.expected) << c.name;
}

TEST_F(KeyPressTest, SpecialKeysAreThoseWithoutText)
{
	// Held keys can reverse the answer: 46 is special until shift is held, 45 only with control or
	// shift.
	struct
	{
		CKeyPress press;
		std::set<int> held;
		bool special;
	} cases[] = {
		{{9, 258}, {}, true},
		{{65, 258}, {}, false},
		{{65, 256}, {}, false},
		{{46, 256}, {}, true},
		{{46, 256}, {KEY_SHIFT}, false},
		{{121, 256}, {}, true},
		{{135, 256}, {}, true},
		{{136, 256}, {}, false},
		{{45, 256}, {}, false},
		{{45, 256}, {KEY_CONTROL}, true},
		{{45, 256}, {KEY_SHIFT}, true},
		{{37, 256}, {KEY_CONTROL}, true},
		{{39, 256}, {KEY_SHIFT}, true},
		{{16, 256}, {}, true},
		{{27, 256}, {}, true},
		{{33, 256}, {}, true},
		{{13, 256}, {}, false},
	};
	for (const auto& c : cases)
	{
		s_held = c.held;
		EXPECT_EQ(IsSpecialKey(c.press), c.special) << c.press.GetKeyCode() << "/" << c.press.GetMessage();
	}
}

TEST_F(KeyPressTest, ArrowTestsReadHeldModifiers)
{
	CKeyPress apostrophe(39, 258);
	EXPECT_TRUE(apostrophe.IsRightArrow());
	s_held = {KEY_SHIFT};
	EXPECT_FALSE(apostrophe.IsShiftRight());
	EXPECT_TRUE(CKeyPress(39, 256).IsShiftRight());
	// Shift or control rules out the plain arrow, so one press does not count as both.
	EXPECT_FALSE(CKeyPress(39, 256).IsRightArrow());
	s_held = {KEY_CONTROL};
	EXPECT_FALSE(CKeyPress(37, 256).IsLeftArrow());
	EXPECT_TRUE(CKeyPress(27, 258).IsEscape());
}

TEST_F(KeyPressTest, TextOnlyForCharacters)
{
	EXPECT_EQ(CKeyPress(0xE9, 258).GetText(), "\xE9");
	EXPECT_EQ(CKeyPress(65, 256).GetText(), "");
	CKeyPress press(32, 258);
	EXPECT_TRUE(press.IsSpaceCharacter());
	press.Clear();
	EXPECT_TRUE(press.IsEmpty());
}

TEST(InputEvent, KeyAndMouseEventsStartUnhandled)
{
	CInputEvent key;
	// Marked as handled first, to show that InitKey resets the flag.
	key.SetHandled();
	key.InitKey(CKeyPress(13, 260));
	EXPECT_EQ(key.m_keyCode, 13);
	EXPECT_EQ(key.m_message, 260);
	EXPECT_EQ(key.m_isKey, 1);
	EXPECT_FALSE(key.m_handled);

	CInputEvent click;
	click.InitMouseButton(nullptr, CInputEvent::ACTION_DOUBLE_CLICK, CInputEvent::BUTTON_RIGHT);
	EXPECT_EQ(click.m_isKey, 0);
	EXPECT_EQ(click.m_keyCode, 0);
	EXPECT_EQ(click.m_action, 5);
	EXPECT_EQ(click.m_button, 2);
}
