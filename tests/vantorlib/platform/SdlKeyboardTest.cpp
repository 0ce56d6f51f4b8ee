/*
 * Key messages and a polled key state feed CSdlKeyboard, and the tests check how the two combine
 * over a frame. A message marks a key at once as pressed and down; EndFrame then clears the
 * pressed mark and takes the held state from ReadKeysDown.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/InputCodes.h"
#include "platform/SdlKeyboard.h"

namespace
{
	// A keyboard whose keys the test holds down.
	class CTestKeyboard : public CSdlKeyboard
	{
	public:
		// Only EndFrame brings changes here into the keyboard's state.
		std::set<int> m_down;

	protected:
		void ReadKeysDown(bool down[256]) const override
		{
			// Every entry is written, so released keys become false.
			for (int key = 0; key < 256; ++key)
				down[key] = m_down.count(key) != 0;
		}
	};
}

TEST(SdlKeyboard, KeyStaysHeldUntilReleasedAndPressedForOneFrame)
{
	CTestKeyboard keyboard;
	// m_down is still empty, so the message alone must mark the key.
	EXPECT_TRUE(keyboard.OnMessage(MSG_KEY_DOWN, 65, 1));
	EXPECT_TRUE(keyboard.WasPressed(65));
	EXPECT_TRUE(keyboard.IsDown(65));
	EXPECT_TRUE(keyboard.AnyKeyPressed());

	keyboard.m_down = {65};
	keyboard.EndFrame();
	EXPECT_TRUE(keyboard.IsDown(65));
	EXPECT_FALSE(keyboard.WasPressed(65));
	EXPECT_FALSE(keyboard.AnyKeyPressed());

	keyboard.m_down.clear();
	keyboard.EndFrame();
	EXPECT_FALSE(keyboard.IsDown(65));
	EXPECT_FALSE(keyboard.WasPressed(65));
}

TEST(SdlKeyboard, AltEnterMarksEnterAndAltButNotTheSidedAlt)
{
	CTestKeyboard keyboard;
	// One message marks two keys, because the context bit in lParam stands for a held Alt.
	keyboard.OnMessage(MSG_SYS_KEY_DOWN, KEY_RETURN, 1 | KEY_ALT_CONTEXT_BIT);
	EXPECT_TRUE(keyboard.IsDown(KEY_RETURN));
	EXPECT_TRUE(keyboard.WasPressed(KEY_RETURN));
	EXPECT_TRUE(keyboard.IsDown(KEY_ALT));
	EXPECT_TRUE(keyboard.WasPressed(KEY_ALT));
	EXPECT_FALSE(keyboard.IsAltDown());
	// F10 arrives as a system key even without the Alt bit.
	keyboard.OnMessage(MSG_SYS_KEY_DOWN, KEY_F10, 1);
	EXPECT_TRUE(keyboard.IsDown(KEY_F10));
}

TEST(SdlKeyboard, CharactersAndOtherMessagesChangeNothing)
{
	CTestKeyboard keyboard;
	// True is returned even for messages that change no key.
	EXPECT_TRUE(keyboard.OnMessage(MSG_CHAR, 'a', 1));
	EXPECT_TRUE(keyboard.OnMessage(MSG_LBUTTON_DOWN, 0, 0));
	EXPECT_FALSE(keyboard.AnyKeyPressed());
	EXPECT_FALSE(keyboard.IsDown('A'));
	keyboard.OnMessage(MSG_KEY_DOWN, KEY_CONTROL, 1);
	keyboard.OnMessage(MSG_KEY_DOWN, KEY_SHIFT, 1);
	EXPECT_TRUE(keyboard.IsControlDown());
	EXPECT_TRUE(keyboard.IsShiftDown());
	// F8 is 112 + 7 = 119.
	EXPECT_EQ(keyboard.GetKeyPress("F8"), CKeyPress(119, 256));
	EXPECT_TRUE(keyboard.GetBufferedKeys().empty());
}
