/*
 * Hand-built SDL events go through TranslateSdlEvent, and the resulting lists of Windows-style
 * messages are compared whole, so number and order of messages count too. An empty list means the
 * event is dropped. Keys, text, mouse buttons, wheel and motion are covered, and the last test
 * turns an SDL key state array into virtual key flags with VirtualKeysDown.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "core/InputCodes.h"
#include "platform/SdlInput.h"

namespace
{
	// Starting from a zeroed event leaves the repeat field at 0, so this is a first press unless
	// the test changes it.
	SDL_Event KeyDown(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod = KMOD_NONE)
	{
		SDL_Event event{};
		event.type = SDL_KEYDOWN;
		event.key.keysym.scancode = scancode;
		event.key.keysym.sym = keycode;
		event.key.keysym.mod = mod;
		return event;
	}

	SDL_Event Text(const char* utf8)
	{
		SDL_Event event{};
		event.type = SDL_TEXTINPUT;
		// Copying one byte less than the field keeps the zero at its end, even for text that is
		// too long.
		std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
		return event;
	}

	SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks, int x, int y)
	{
		SDL_Event event{};
		event.type = type;
		event.button.button = button;
		event.button.clicks = clicks;
		event.button.x = x;
		event.button.y = y;
		return event;
	}

	// The sideways amount stays 0, so y = 0 yields an event with no vertical movement at all.
	SDL_Event Wheel(int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
	{
		SDL_Event event{};
		event.type = SDL_MOUSEWHEEL;
		event.wheel.y = y;
		event.wheel.direction = direction;
		return event;
	}

	// Builds the expected lParam: repeat count 1 in the low word, the SDL scancode from bit 16 and
	// the Alt bit on top. For A, scancode 4, without Alt this is 0x40001.
	long Keys(SDL_Scancode scancode, bool alt)
	{
		return 1 | (static_cast<long>(scancode) << 16) | (alt ? KEY_ALT_CONTEXT_BIT : 0);
	}

	using Messages = std::vector<SWindowMessage>;
}

TEST(SdlInput, KeysBecomeKeyMessagesWithVirtualKeyCodes)
{
	// Message 256 is a key press, 260 a system key press and 258 a character. Letters follow the
	// layout's keycode, so the Q position with keycode a gives 'A', but a non-Latin keycode such
	// as 0x43A falls back to the scancode's letter. Function keys count up from 112, so F12 is 112
	// + 11 = 123. Enter and Escape give a key message followed by a character, except with the
	// modifiers shown.
	struct
	{
		SDL_Event event;
		Messages expected;
		const char* what;
	} cases[] = {
		{KeyDown(SDL_SCANCODE_A, SDLK_a), {{256, 'A', Keys(SDL_SCANCODE_A, false)}}, "letter"},
		{KeyDown(SDL_SCANCODE_Q, SDLK_a), {{256, 'A', Keys(SDL_SCANCODE_Q, false)}}, "letter of the layout"},
		{KeyDown(SDL_SCANCODE_Z, 0x43A), {{256, 'Z', Keys(SDL_SCANCODE_Z, false)}}, "letter of a non-Latin layout"},
		{KeyDown(SDL_SCANCODE_7, SDLK_7), {{256, '7', Keys(SDL_SCANCODE_7, false)}}, "digit"},
		{KeyDown(SDL_SCANCODE_0, SDLK_0), {{256, '0', Keys(SDL_SCANCODE_0, false)}}, "zero"},
		{KeyDown(SDL_SCANCODE_F1, SDLK_F1), {{256, 112, Keys(SDL_SCANCODE_F1, false)}}, "F1"},
		{KeyDown(SDL_SCANCODE_F12, SDLK_F12), {{256, 123, Keys(SDL_SCANCODE_F12, false)}}, "F12"},
		{KeyDown(SDL_SCANCODE_F10, SDLK_F10), {{260, 121, Keys(SDL_SCANCODE_F10, false)}}, "F10 is a system key"},
		{KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), {{260, 13, Keys(SDL_SCANCODE_RETURN, true)}}, "Alt+Enter"},
		{KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN),
			{{256, 13, Keys(SDL_SCANCODE_RETURN, false)}, {258, 13, Keys(SDL_SCANCODE_RETURN, false)}}, "Enter types 13"},
		{KeyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER),
			{{256, 13, Keys(SDL_SCANCODE_KP_ENTER, false)}, {258, 13, Keys(SDL_SCANCODE_KP_ENTER, false)}}, "the keypad's Enter types 13 as Return"},
		{KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE),
			{{256, 27, Keys(SDL_SCANCODE_ESCAPE, false)}, {258, 27, Keys(SDL_SCANCODE_ESCAPE, false)}}, "Escape"},
		{KeyDown(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LCTRL), {{256, 8, Keys(SDL_SCANCODE_BACKSPACE, false)}}, "Ctrl+Backspace types nothing"},
		{KeyDown(SDL_SCANCODE_LALT, SDLK_LALT), {{260, 18, Keys(SDL_SCANCODE_LALT, true)}}, "Alt itself"},
		{KeyDown(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT), {{256, 16, Keys(SDL_SCANCODE_RSHIFT, false)}}, "Shift"},
		{KeyDown(SDL_SCANCODE_RCTRL, SDLK_RCTRL), {{256, 17, Keys(SDL_SCANCODE_RCTRL, false)}}, "Ctrl"},
		{KeyDown(SDL_SCANCODE_LEFT, SDLK_LEFT), {{256, 37, Keys(SDL_SCANCODE_LEFT, false)}}, "left arrow"},
		{KeyDown(SDL_SCANCODE_KP_5, SDLK_KP_5), {{256, 101, Keys(SDL_SCANCODE_KP_5, false)}}, "keypad 5"},
		{KeyDown(SDL_SCANCODE_DELETE, SDLK_DELETE), {{256, 46, Keys(SDL_SCANCODE_DELETE, false)}}, "Delete"},
		{KeyDown(SDL_SCANCODE_MUTE, SDLK_MUTE), {}, "key without a code"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(TranslateSdlEvent(c.event), c.expected) << c.what;
}

TEST(SdlInput, RepeatedKeySetsThePreviousStateBit)
{
	SDL_Event event = KeyDown(SDL_SCANCODE_B, SDLK_b);
	event.key.repeat = 1;
	Messages messages = TranslateSdlEvent(event);
	ASSERT_EQ(messages.size(), 1u);
	// Bit 30 says the key was already down before this message.
	EXPECT_NE(messages[0].lParam & (1L << 30), 0);
}

TEST(SdlInput, TextBecomesWindows1252CharactersOrIsRefusedWhole)
{
	// UTF-8 is decoded first and then mapped: E2 82 AC is U+20AC, which Windows-1252 stores as
	// 0x80. Among the refused cases, C0 A8 would come out as '(' (0x28) if overlong forms were
	// accepted, C4 B0 is U+0130 and would turn into '0' if cut to its low byte, and F4 90 80 80
	// lies past U+10FFFF.
	struct
	{
		const char* utf8;
		std::vector<unsigned long> characters;
	} cases[] = {
		{"a", {'a'}},
		{" ", {' '}},
		{"\xC3\xA9", {0xE9}},
		{"\xE2\x82\xAC", {0x80}},
		{"\xC5\x93", {0x9C}},
		{"\xC5\xA0ilje", {0x8A, 'i', 'l', 'j', 'e'}},
		// A character with no Windows-1252 byte refuses the whole text: no letter of it is left out silently.
		{"\xE6\x97\xA5", {}},
		{"\xF0\x9F\x98\x80", {}},
		{"x\xE6\x97\xA5y", {}},
		{"\xC4\xB0lse", {}},
		// Malformed, overlong and surrogate sequences are refused, never read as another character.
		{"\xC3", {}},
		{"\xC3(", {}},
		{"\xC0\xA8", {}},
		{"\xC1\xBF", {}},
		{"\xE0\x80\xA8", {}},
		{"\xF0\x80\x80\xA8", {}},
		{"\xED\xA0\x80", {}},
		{"\xF4\x90\x80\x80", {}},
		{"\xA8", {}},
		{"Ilse\xC0\xA8", {}},
	};
	for (const auto& c : cases)
	{
		// One message per character is expected, each with repeat count 1; refused text leaves the
		// list empty.
		Messages expected;
		for (unsigned long character : c.characters)
			expected.push_back({258, character, 1});
		EXPECT_EQ(TranslateSdlEvent(Text(c.utf8)), expected) << c.utf8;
	}
}

TEST(SdlInput, ButtonsClicksAndWheel)
{
	// The lParam holds y in the high word and x in the low word. Wheel steps count 120 each in the
	// high word of wParam as a signed 16-bit value: one step back is -120, or 0xFF88, and two
	// flipped steps are -240, or 0xFF10. SDL keeps counting clicks, so the second press becomes a
	// double click and the third a plain press again.
	struct
	{
		SDL_Event event;
		Messages expected;
		const char* what;
	} cases[] = {
		{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 16, 32), {{513, 0, (32 << 16) | 16}}, "left down"},
		{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, 16, 32), {{515, 0, (32 << 16) | 16}}, "second click is a double click"},
		{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, 16, 32), {{513, 0, (32 << 16) | 16}}, "third click starts again"},
		{Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, 1, 2), {{514, 0, (2 << 16) | 1}}, "left up"},
		{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 0, 0), {{516, 0, 0}}, "right down"},
		{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, 0, 0), {{518, 0, 0}}, "right double click"},
		{Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 0, 0), {{520, 0, 0}}, "middle up"},
		{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 2, 0, 0), {{521, 0, 0}}, "middle double click"},
		{Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 0, 0), {}, "extra button"},
		{Wheel(1), {{522, 120ul << 16, 0}}, "wheel away"},
		{Wheel(-1), {{522, 0xFF88ul << 16, 0}}, "wheel toward"},
		{Wheel(2, SDL_MOUSEWHEEL_FLIPPED), {{522, 0xFF10ul << 16, 0}}, "flipped wheel"},
		{Wheel(0), {}, "sideways wheel"},
	};
	for (const auto& c : cases)
		EXPECT_EQ(TranslateSdlEvent(c.event), c.expected) << c.what;

	SDL_Event motion{};
	motion.type = SDL_MOUSEMOTION;
	// A negative position must survive packing: -3 is stored as 0xFFFD, and the cast to short
	// below brings the sign back.
	motion.motion.x = -3;
	motion.motion.y = 40;
	Messages moved = TranslateSdlEvent(motion);
	ASSERT_EQ(moved.size(), 1u);
	EXPECT_EQ(moved[0].message, 512u);
	EXPECT_EQ(static_cast<short>(moved[0].lParam & 0xFFFF), -3);
	EXPECT_EQ(static_cast<short>((moved[0].lParam >> 16) & 0xFFFF), 40);
}

TEST(SdlInput, HeldModifiersMarkGenericAndSidedCodes)
{
	Uint8 state[SDL_NUM_SCANCODES] = {};
	state[SDL_SCANCODE_LSHIFT] = 1;
	state[SDL_SCANCODE_RALT] = 1;
	state[SDL_SCANCODE_G] = 1;
	// Left uninitialised, so the false results below hold only if VirtualKeysDown also writes the
	// keys that are up.
	bool down[256];
	VirtualKeysDown(state, SDL_NUM_SCANCODES, down);
	// A held sided key sets both the generic code and its own, but not that of the other side.
	EXPECT_TRUE(down[KEY_SHIFT]);
	EXPECT_TRUE(down[KEY_LEFT_SHIFT]);
	EXPECT_FALSE(down[KEY_RIGHT_SHIFT]);
	EXPECT_TRUE(down[KEY_ALT]);
	EXPECT_TRUE(down[KEY_RIGHT_ALT]);
	EXPECT_TRUE(down['G']);
	EXPECT_FALSE(down[KEY_CONTROL]);
}
