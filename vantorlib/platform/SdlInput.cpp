/*
 * Turns SDL events into the window messages and virtual-key codes the engine takes, and converts
 * text between UTF-8 and Windows-1252. TranslateSdlEvent passes key, button, wheel and window
 * events to helpers that append to one list. Key messages and the polled key state both go through
 * VirtualKeyFromSdl, so a key has the same code in either. Key releases give no message; a caller
 * learns of them from the polled state. Nothing is kept between calls.
 */
#include "platform/SdlInput.h"

#include <SDL.h>

#include <cstddef>
#include <utility>

#include "core/InputCodes.h"
#include "core/StringUtils.h"

namespace
{
	// Scancodes whose virtual key does not depend on the keyboard layout.
	struct SScancodeKey
	{
		SDL_Scancode scancode;
		int keyCode;
	};

	// Searched from the top by VirtualKeyFromSdl after its range checks, so letters, digits,
	// function keys and keypad 1 to 9 need no entry. Scancodes may share a code: both Enter keys
	// give KEY_RETURN, both Shift keys KEY_SHIFT.
	const SScancodeKey s_scancodeKeys[] = {
		{SDL_SCANCODE_RETURN, KEY_RETURN}, {SDL_SCANCODE_ESCAPE, KEY_ESCAPE}, {SDL_SCANCODE_BACKSPACE, KEY_BACK},
		{SDL_SCANCODE_TAB, KEY_TAB}, {SDL_SCANCODE_SPACE, KEY_SPACE}, {SDL_SCANCODE_MINUS, KEY_MINUS},
		{SDL_SCANCODE_EQUALS, KEY_PLUS}, {SDL_SCANCODE_LEFTBRACKET, KEY_LEFT_BRACKET},
		{SDL_SCANCODE_RIGHTBRACKET, KEY_RIGHT_BRACKET}, {SDL_SCANCODE_BACKSLASH, KEY_BACKSLASH},
		{SDL_SCANCODE_NONUSHASH, KEY_BACKSLASH}, {SDL_SCANCODE_SEMICOLON, KEY_SEMICOLON},
		{SDL_SCANCODE_APOSTROPHE, KEY_APOSTROPHE}, {SDL_SCANCODE_GRAVE, KEY_GRAVE}, {SDL_SCANCODE_COMMA, KEY_COMMA},
		{SDL_SCANCODE_PERIOD, KEY_PERIOD}, {SDL_SCANCODE_SLASH, KEY_SLASH}, {SDL_SCANCODE_CAPSLOCK, KEY_CAPITAL},
		{SDL_SCANCODE_PRINTSCREEN, KEY_PRINT_SCREEN}, {SDL_SCANCODE_SCROLLLOCK, KEY_SCROLL_LOCK},
		{SDL_SCANCODE_PAUSE, KEY_PAUSE}, {SDL_SCANCODE_INSERT, KEY_INSERT}, {SDL_SCANCODE_HOME, KEY_HOME},
		{SDL_SCANCODE_PAGEUP, KEY_PAGE_UP}, {SDL_SCANCODE_DELETE, KEY_DELETE}, {SDL_SCANCODE_END, KEY_END},
		{SDL_SCANCODE_PAGEDOWN, KEY_PAGE_DOWN}, {SDL_SCANCODE_RIGHT, KEY_RIGHT}, {SDL_SCANCODE_LEFT, KEY_LEFT},
		{SDL_SCANCODE_DOWN, KEY_DOWN}, {SDL_SCANCODE_UP, KEY_UP}, {SDL_SCANCODE_NUMLOCKCLEAR, KEY_NUM_LOCK},
		{SDL_SCANCODE_KP_DIVIDE, KEY_DIVIDE}, {SDL_SCANCODE_KP_MULTIPLY, KEY_MULTIPLY},
		{SDL_SCANCODE_KP_MINUS, KEY_SUBTRACT}, {SDL_SCANCODE_KP_PLUS, KEY_ADD}, {SDL_SCANCODE_KP_ENTER, KEY_RETURN},
		{SDL_SCANCODE_KP_0, KEY_NUMPAD_0}, {SDL_SCANCODE_KP_PERIOD, KEY_DECIMAL},
		{SDL_SCANCODE_NONUSBACKSLASH, KEY_OEM_102}, {SDL_SCANCODE_APPLICATION, KEY_APPLICATION},
		{SDL_SCANCODE_LCTRL, KEY_CONTROL}, {SDL_SCANCODE_RCTRL, KEY_CONTROL}, {SDL_SCANCODE_LSHIFT, KEY_SHIFT},
		{SDL_SCANCODE_RSHIFT, KEY_SHIFT}, {SDL_SCANCODE_LALT, KEY_ALT}, {SDL_SCANCODE_RALT, KEY_ALT},
		{SDL_SCANCODE_LGUI, KEY_LEFT_WINDOWS}, {SDL_SCANCODE_RGUI, KEY_RIGHT_WINDOWS},
	};

	// The left or right code of a modifier key, 0 for other keys.
	int SidedModifier(int scancode)
	{
		// VirtualKeyFromSdl folds both sides into one code, so VirtualKeysDown asks here for the
		// second code to mark.
		switch (scancode)
		{
		case SDL_SCANCODE_LSHIFT: return KEY_LEFT_SHIFT;
		case SDL_SCANCODE_RSHIFT: return KEY_RIGHT_SHIFT;
		case SDL_SCANCODE_LCTRL: return KEY_LEFT_CONTROL;
		case SDL_SCANCODE_RCTRL: return KEY_RIGHT_CONTROL;
		case SDL_SCANCODE_LALT: return KEY_LEFT_ALT;
		case SDL_SCANCODE_RALT: return KEY_RIGHT_ALT;
		default: return 0;
		}
	}

	// Packs two 16-bit values as a message's lParam. The masks keep a negative low value from
	// spilling into the high half: (-1, 5) gives 0x0005FFFF, and the reader must sign-extend each
	// half to get -1 back.
	long MakeLong(int low, int high)
	{
		return static_cast<long>((static_cast<unsigned long>(high & 0xFFFF) << 16) | (static_cast<unsigned long>(low) & 0xFFFF));
	}

	// Keys whose press also types a control character.
	bool TypesControlCharacter(int keyCode)
	{
		return keyCode == KEY_BACK || keyCode == KEY_TAB || keyCode == KEY_RETURN || keyCode == KEY_ESCAPE;
	}

	void TranslateKeyDown(const SDL_KeyboardEvent& key, std::vector<SWindowMessage>& out)
	{
		int keyCode = VirtualKeyFromSdl(key.keysym.scancode, key.keysym.sym);
		if (keyCode == 0)
			return;
		bool alt = (key.keysym.mod & KMOD_ALT) != 0 || keyCode == KEY_ALT;
		// Bits 0 to 15 hold a repeat count of 1 and bits 16 to 23 the low byte of SDL's scancode;
		// bit 30, set below, marks a key that was already down.
		long lParam = 1 | ((key.keysym.scancode & 0xFF) << 16);
		if (key.repeat)
			lParam |= 1L << 30;
		if (alt)
			lParam |= KEY_ALT_CONTEXT_BIT;
		bool system = alt || keyCode == KEY_F10;
		out.push_back({system ? unsigned(MSG_SYS_KEY_DOWN) : unsigned(MSG_KEY_DOWN), static_cast<unsigned long>(keyCode), lParam});
		// With Alt or Ctrl held no character follows: Tab gives its key message and then MSG_CHAR,
		// Ctrl+Tab the key message alone. The key code itself serves as the character.
		if (!system && (key.keysym.mod & KMOD_CTRL) == 0 && TypesControlCharacter(keyCode))
			out.push_back({MSG_CHAR, static_cast<unsigned long>(keyCode), lParam});
	}

	void TranslateButton(const SDL_MouseButtonEvent& button, std::vector<SWindowMessage>& out)
	{
		int first;
		switch (button.button)
		{
		case SDL_BUTTON_LEFT: first = MSG_LBUTTON_DOWN; break;
		case SDL_BUTTON_RIGHT: first = MSG_RBUTTON_DOWN; break;
		case SDL_BUTTON_MIDDLE: first = MSG_MBUTTON_DOWN; break;
		default: return;
		}
		// Relies on each button's messages being numbered down, up, double click in a row: the
		// release is first + 1, the double click first + 2.
		int message = first + 1;
		if (button.type == SDL_MOUSEBUTTONDOWN)
			// Every second click in a row, within the double-click time, is a double click.
			message = button.clicks >= 2 && button.clicks % 2 == 0 ? first + 2 : first;
		out.push_back({static_cast<unsigned>(message), 0, MakeLong(button.x, button.y)});
	}

	void TranslateWheel(const SDL_MouseWheelEvent& wheel, std::vector<SWindowMessage>& out)
	{
		// SDL reports flipped (natural) scrolling with the sign reversed; negating it gives the
		// wheel's own direction.
		int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
		if (notches == 0)
			return;
		// The signed amount goes through 16 bits: one notch of -1 is stored as 65536 - WHEEL_NOTCH
		// in the high word and is negative again when read as a short.
		unsigned long wParam = static_cast<unsigned long>(static_cast<uint16_t>(notches * WHEEL_NOTCH)) << 16;
		out.push_back({MSG_MOUSE_WHEEL, wParam, MakeLong(wheel.mouseX, wheel.mouseY)});
	}

	void TranslateWindowEvent(const SDL_WindowEvent& window, std::vector<SWindowMessage>& out)
	{
		switch (window.event)
		{
		case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({MSG_ACTIVATE_APP, 1, 0}); break;
		case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({MSG_ACTIVATE_APP, 0, 0}); break;
		case SDL_WINDOWEVENT_ENTER: out.push_back({MSG_SET_CURSOR, 0, 0}); break;
		default: break;
		}
	}
}

std::vector<SWindowMessage> TranslateSdlEvent(const SDL_Event& event)
{
	std::vector<SWindowMessage> out;
	switch (event.type)
	{
	case SDL_KEYDOWN:
		TranslateKeyDown(event.key, out);
		break;
	case SDL_TEXTINPUT:
		// One message per Windows-1252 byte; the cast keeps bytes from 0x80 up positive. Text that
		// can't be converted whole comes back empty and gives no message.
		for (char byte : Utf8ToWindows1252(event.text.text))
			out.push_back({MSG_CHAR, static_cast<unsigned char>(byte), 1});
		break;
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
		TranslateButton(event.button, out);
		break;
	case SDL_MOUSEWHEEL:
		TranslateWheel(event.wheel, out);
		break;
	case SDL_MOUSEMOTION:
		out.push_back({MSG_MOUSE_MOVE, 0, MakeLong(event.motion.x, event.motion.y)});
		break;
	case SDL_WINDOWEVENT:
		TranslateWindowEvent(event.window, out);
		break;
	default:
		break;
	}
	return out;
}

int VirtualKeyFromSdl(int scancode, int keycode)
{
	// The layout decides letters first: on a German keyboard the key at SDL_SCANCODE_Y has keycode
	// 'z' and gives 'Z'.
	if (keycode >= 'a' && keycode <= 'z')
		return keycode - 'a' + 'A';
	// Layouts without Latin letters, such as Cyrillic ones, fall back to the key's position.
	if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
		return scancode - SDL_SCANCODE_A + 'A';
	// SDL numbers the digit row 1 to 9 and then 0, so 0 needs its own test. Position counts here,
	// not the character, as a French layout types other signs on this row.
	if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
		return scancode - SDL_SCANCODE_1 + '1';
	if (scancode == SDL_SCANCODE_0)
		return '0';
	if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
		return scancode - SDL_SCANCODE_F1 + KEY_F1;
	// The scancodes of F13 to F24 do not follow those of F12, but the key codes run on: F13 gives
	// KEY_F1 + 12.
	if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
		return scancode - SDL_SCANCODE_F13 + KEY_F1 + 12;
	if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
		return scancode - SDL_SCANCODE_KP_1 + KEY_NUMPAD_0 + 1;
	for (const SScancodeKey& entry : s_scancodeKeys)
		if (entry.scancode == scancode)
			return entry.keyCode;
	return 0;
}

void VirtualKeysDown(const uint8_t* state, int count, bool down[256])
{
	// Cleared once up front, as the loop only sets entries: scancodes can share a code, and a
	// released left Shift must not undo a held right one.
	for (int i = 0; i < 256; ++i)
		down[i] = false;
	for (int scancode = 0; scancode < count; ++scancode)
	{
		if (!state[scancode])
			continue;
		int keyCode = VirtualKeyFromSdl(scancode, SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode)));
		if (keyCode > 0 && keyCode < 256)
			down[keyCode] = true;
		if (int sided = SidedModifier(scancode))
			down[sided] = true;
	}
}

bool IsVirtualKeyHeld(int keyCode)
{
	if (keyCode < 0 || keyCode > 255)
		return false;
	int count = 0;
	// SDL refreshes this array when it pumps events, so the answer is as fresh as the last pump.
	// The whole table is built for one key, which lets KEY_SHIFT answer for either side.
	const uint8_t* state = SDL_GetKeyboardState(&count);
	bool down[256];
	VirtualKeysDown(state, count, down);
	return down[keyCode];
}

namespace
{
	// The code point of the UTF-8 sequence that starts at i, and its length; 0 as the length when the sequence is
	// cut short or malformed, longer than the character needs (an overlong form) or no character (a surrogate, or
	// beyond U+10FFFF).
	std::pair<char32_t, std::size_t> DecodeUtf8(const std::string& utf8, std::size_t i)
	{
		const auto lead = static_cast<unsigned char>(utf8[i]);
		const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
		if (length == 0 || i + length > utf8.size())
			return {0, 0};
		// Keeps the data bits of the lead byte: for C3 A9 the length is 2, 0xC3 & 0x1F is 3, and
		// the loop makes 3 << 6 | 0x29 = 0xE9.
		char32_t code = length == 1 ? lead : lead & (0x7F >> length);
		for (std::size_t k = 1; k < length; ++k)
		{
			const auto next = static_cast<unsigned char>(utf8[i + k]);
			if ((next & 0xC0) != 0x80)
				return {0, 0};
			code = (code << 6) | (next & 0x3F);
		}
		// The smallest code point allowed, indexed by sequence length: C0 80 decodes to 0, below
		// 0x80, and is refused as overlong.
		static constexpr char32_t LEAST[] = {0, 0, 0x80, 0x800, 0x10000};
		if (code < LEAST[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
			return {0, 0};
		return {code, length};
	}
}

std::string Utf8ToWindows1252(const std::string& utf8)
{
	std::string result;
	for (std::size_t i = 0; i < utf8.size();)
	{
		const auto [code, length] = DecodeUtf8(utf8, i);
		// Code points above 0xFFFF must be refused before the cast to 16 bits, which would turn
		// U+100E9 into U+00E9. An accepted length is at least 1, so the loop moves on.
		if (length == 0 || code > 0xFFFF)
			return std::string();
		const char16_t wide = static_cast<char16_t>(code);
		const std::string byte = WideBufferToString(&wide, 1);
		if (byte.size() != 1)
			return std::string();
		result += byte;
		i += length;
	}
	return result;
}

std::string Windows1252ToUtf8(const std::string& text)
{
	std::string utf8;
	for (const char byte : text)
	{
		// The cast keeps bytes from 0x80 up from going negative where char is signed. A 16-bit
		// value needs at most three UTF-8 bytes, so there is no four-byte case.
		const char16_t wide = Windows1252ToWide(static_cast<unsigned char>(byte));
		if (wide < 0x80)
			utf8 += static_cast<char>(wide);
		else if (wide < 0x800)
		{
			// For U+00E9, 0xE9 >> 6 is 3 and gives C3; the low six bits, 0x29, give A9.
			utf8 += static_cast<char>(0xC0 | wide >> 6);
			utf8 += static_cast<char>(0x80 | (wide & 0x3F));
		}
		else
		{
			// Splits the value into 4, 6 and 6 bits: U+20AC gives E2 82 AC.
			utf8 += static_cast<char>(0xE0 | wide >> 12);
			utf8 += static_cast<char>(0x80 | (wide >> 6 & 0x3F));
			utf8 += static_cast<char>(0x80 | (wide & 0x3F));
		}
	}
	return utf8;
}
