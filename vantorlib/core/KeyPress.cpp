/*
 * Classifies a key press by its code together with its message, so that a typed character is not
 * taken for a key of the same number. The press stores no modifiers: tests involving Ctrl or Shift
 * ask the installed query when they are called, so their answer for one press can change with
 * time. IsSpecialKey builds on these tests, while KeyPressFromName goes the other way and makes a
 * press from a name.
 */
#include "core/KeyPress.h"

#include "core/InputCodes.h"

namespace
{
	bool NoKeyHeld(int)
	{
		return false;
	}

	CKeyPress::KeyHeldQuery s_keyHeldQuery = &NoKeyHeld;

	bool IsControlHeld()
	{
		return CKeyPress::IsKeyHeld(KEY_CONTROL);
	}

	bool IsShiftHeld()
	{
		return CKeyPress::IsKeyHeld(KEY_SHIFT);
	}
}

void CKeyPress::SetKeyHeldQuery(KeyHeldQuery query)
{
	// Null puts the default back, so IsKeyHeld can call the pointer without a test.
	s_keyHeldQuery = query ? query : &NoKeyHeld;
}

bool CKeyPress::IsKeyHeld(int keyCode)
{
	return s_keyHeldQuery(keyCode);
}

void CKeyPress::Clear()
{
	m_keyCode = 0;
	m_message = 0;
}

bool CKeyPress::IsEmpty() const
{
	return m_keyCode == 0 && m_message == 0;
}

bool CKeyPress::IsCharacter() const
{
	return m_message == MSG_CHAR;
}

std::string CKeyPress::GetText() const
{
	if (!IsCharacter())
		return std::string();
	// Only the low byte is kept: a code of 0x141 would give the character 0x41.
	return std::string(1, static_cast<char>(m_keyCode & 0xFF));
}

bool CKeyPress::IsDownArrow() const
{
	return m_keyCode == KEY_DOWN && !IsCharacter();
}

bool CKeyPress::IsUpArrow() const
{
	return m_keyCode == KEY_UP && !IsCharacter();
}

bool CKeyPress::IsPause() const
{
	return m_keyCode == KEY_PAUSE && !IsCharacter();
}

bool CKeyPress::IsHome() const
{
	return m_keyCode == KEY_HOME && !IsCharacter();
}

bool CKeyPress::IsEnd() const
{
	return m_keyCode == KEY_END && !IsCharacter();
}

bool CKeyPress::IsShiftLeft() const
{
	return m_keyCode == KEY_LEFT && !IsCharacter() && IsShiftHeld();
}

bool CKeyPress::IsShiftRight() const
{
	return m_keyCode == KEY_RIGHT && !IsCharacter() && IsShiftHeld();
}

bool CKeyPress::IsLeftArrow() const
{
	return m_keyCode == KEY_LEFT && !IsControlHeld() && !IsShiftHeld();
}

bool CKeyPress::IsRightArrow() const
{
	return m_keyCode == KEY_RIGHT && !IsControlHeld() && !IsShiftHeld();
}

bool CKeyPress::IsSpaceCharacter() const
{
	return m_keyCode == KEY_SPACE && IsCharacter();
}

bool CKeyPress::IsEscape() const
{
	return m_keyCode == KEY_ESCAPE;
}

bool IsSpecialKey(const CKeyPress& press)
{
	// Characters leave here, because several tests below look at the code alone and would match a
	// character of the same number.
	if (press.IsCharacter())
		return press.GetKeyCode() == KEY_TAB;
	int key = press.GetKeyCode();
	// Modifiers decide for some keys: Delete counts only without Shift, Insert only with Ctrl or
	// Shift. Left and Right pass in every combination, through separate tests.
	return key == KEY_DOWN || key == KEY_UP
		|| press.IsLeftArrow() || press.IsRightArrow()
		|| (key == KEY_INSERT && IsControlHeld())
		|| (key == KEY_DELETE && !IsShiftHeld())
		|| press.IsHome()
		|| (key == KEY_LEFT && IsControlHeld())
		|| press.IsShiftLeft() || press.IsShiftRight()
		|| key == KEY_SHIFT || key == KEY_CONTROL
		|| (key == KEY_INSERT && IsShiftHeld())
		|| press.IsPause()
		|| (key == KEY_RIGHT && IsControlHeld())
		|| press.IsEnd()
		|| key == KEY_ESCAPE
		|| (key >= KEY_F1 && key <= KEY_F24)
		|| key == KEY_PAGE_DOWN || key == KEY_PAGE_UP
		|| key == KEY_TAB;
}

CKeyPress KeyPressFromName(const std::string& name)
{
	static const struct
	{
		const char* name;
		int keyCode;
		int message;
	} names[] = {
		{"RIGHT", KEY_RIGHT, MSG_KEY_DOWN},
		{"LEFT", KEY_LEFT, MSG_KEY_DOWN},
		{"UP", KEY_UP, MSG_KEY_DOWN},
		{"DOWN", KEY_DOWN, MSG_KEY_DOWN},
		{"ESCAPE", KEY_ESCAPE, MSG_KEY_DOWN},
		{"SPACE", KEY_SPACE, MSG_CHAR},
		{"ENTER", KEY_RETURN, MSG_CHAR},
		{"PAGE_UP", KEY_PAGE_UP, MSG_KEY_DOWN},
		{"PAGE_DOWN", KEY_PAGE_DOWN, MSG_KEY_DOWN},
		{"F1", KEY_F1, MSG_KEY_DOWN},
		{"F2", KEY_F1 + 1, MSG_KEY_DOWN},
		{"F3", KEY_F1 + 2, MSG_KEY_DOWN},
		{"F4", KEY_F1 + 3, MSG_KEY_DOWN},
		{"F5", KEY_F1 + 4, MSG_KEY_DOWN},
		{"F6", KEY_F1 + 5, MSG_KEY_DOWN},
		{"F7", KEY_F1 + 6, MSG_KEY_DOWN},
		{"F8", KEY_F1 + 7, MSG_KEY_DOWN},
		{"DEL", KEY_DELETE, MSG_KEY_DOWN},
	};
	// Names match exactly, case included.
	for (const auto& entry : names)
		if (name == entry.name)
			return CKeyPress(entry.keyCode, entry.message);
	// The cast keeps bytes from 0x80 up from becoming negative codes.
	if (name.size() == 1)
		return CKeyPress(static_cast<unsigned char>(name[0]), MSG_CHAR);
	// "F9" and the empty name end here, and IsEmpty tells the caller so.
	return CKeyPress();
}
