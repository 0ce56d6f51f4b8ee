// One key press as the interface sees it (a key code and the message it came with) and the tests that classify it.
#pragma once

#include <string>

class CKeyPress
{
public:
	CKeyPress() = default;
	CKeyPress(int keyCode, int message) : m_keyCode(keyCode), m_message(message) {}

	void Clear();
	bool IsEmpty() const;
	bool IsCharacter() const;
	// The character of a character press; empty for any other press.
	std::string GetText() const;
	bool IsDownArrow() const;
	bool IsUpArrow() const;
	bool IsPause() const;
	bool IsHome() const;
	bool IsEnd() const;
	bool IsShiftLeft() const;
	bool IsShiftRight() const;
	// Left and right arrows without Ctrl or Shift; any message.
	bool IsLeftArrow() const;
	bool IsRightArrow() const;
	bool IsSpaceCharacter() const;
	bool IsEscape() const;

	int GetKeyCode() const { return m_keyCode; }
	int GetMessage() const { return m_message; }
	bool operator==(const CKeyPress& other) const = default;

	// Where the tests ask whether a key is held at this moment; the platform installs its query,
	// and until it does no key counts as held.
	using KeyHeldQuery = bool (*)(int keyCode);
	static void SetKeyHeldQuery(KeyHeldQuery query);
	static bool IsKeyHeld(int keyCode);

private:
	int m_keyCode = 0;
	int m_message = 0;
};

// Whether the window's message handler passes this press on as a key event: keys that make no text.
bool IsSpecialKey(const CKeyPress& press);

// The press a key name stands for ("ESCAPE", "F1", "a"); {0, 0} for an unknown name.
CKeyPress KeyPressFromName(const std::string& name);
