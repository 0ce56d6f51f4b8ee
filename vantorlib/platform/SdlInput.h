// SDL input as the engine takes it: window messages with virtual-key codes, and text input as Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;

struct SWindowMessage
{
	unsigned message = 0;
	unsigned long wParam = 0;
	long lParam = 0;
	bool operator==(const SWindowMessage& other) const = default;
};

// The window messages an SDL event stands for, in the order the window would receive them; none
// for events that carry no input. A key that types a control character (Backspace, Tab, Enter,
// Escape) also gives its character message; other characters come from text input.
std::vector<SWindowMessage> TranslateSdlEvent(const SDL_Event& event);

// The virtual-key code of a key (its scancode and layout keycode); 0 for keys without one.
int VirtualKeyFromSdl(int scancode, int keycode);

// Fills down[] (256 entries) with the virtual keys held in an SDL keyboard state array. Shift,
// Ctrl and Alt mark both their generic code and their left or right code.
void VirtualKeysDown(const uint8_t* state, int count, bool down[256]);

// Whether a virtual key is held now, from SDL's keyboard state.
bool IsVirtualKeyHeld(int keyCode);

// UTF-8 text as Windows-1252 bytes; the empty text when it is no valid UTF-8 (a malformed or overlong sequence, a
// surrogate) or holds a character that has no Windows-1252 byte: such a text is refused whole, never read as other
// characters or with letters left out.
std::string Utf8ToWindows1252(const std::string& utf8);
// Windows-1252 bytes as UTF-8 text.
std::string Windows1252ToUtf8(const std::string& text);
