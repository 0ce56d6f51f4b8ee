/*
 * Each initialiser first resets the whole event, so a reused one carries over neither handled mark
 * nor old fields.
 */
#include "core/InputEvent.h"

#include "core/KeyPress.h"

void CInputEvent::InitKey(const CKeyPress& press)
{
	*this = CInputEvent();
	m_keyCode = press.GetKeyCode();
	m_message = press.GetMessage();
	m_isKey = 1;
}

void CInputEvent::InitMouseButton(CMouse* mouse, int action, int button)
{
	*this = CInputEvent();
	m_mouse = mouse;
	m_action = action;
	m_button = button;
}
