// A key or mouse-button action queued to the current main-loop state, which marks it handled once it acts on it.
#pragma once

class CKeyPress;
class CMouse;

class CInputEvent
{
public:
	enum EAction
	{
		ACTION_NONE = 0,
		ACTION_PRESSED = 3,
		ACTION_RELEASED = 4,
		ACTION_DOUBLE_CLICK = 5
	};

	enum EButton
	{
		BUTTON_NONE = 0,
		BUTTON_LEFT = 1,
		BUTTON_RIGHT = 2,
		BUTTON_MIDDLE = 3,
		BUTTON_WHEEL = 4
	};

	void InitKey(const CKeyPress& press);
	void InitMouseButton(CMouse* mouse, int action, int button);
	void SetHandled() { m_handled = true; }

	int m_keyCode = 0;
	int m_message = 0;
	int m_isKey = 0;
	CMouse* m_mouse = nullptr;
	int m_action = ACTION_NONE;
	int m_button = BUTTON_NONE;
	bool m_handled = false;
};
