/*
 * Keeps two tables by virtual-key code, keys held and keys pressed. OnMessage sets both; EndFrame
 * wipes the presses and clears held keys that SDL no longer reports down, so it must run after the
 * frame's code has read the keys.
 */
#include "platform/SdlKeyboard.h"

#include <SDL.h>

#include "core/InputCodes.h"
#include "platform/SdlInput.h"

CSdlKeyboard::CSdlKeyboard()
{
	CKeyPress::SetKeyHeldQuery(&IsVirtualKeyHeld);
}

bool CSdlKeyboard::OnMessage(unsigned message, unsigned long wParam, long lParam)
{
	if (message != MSG_KEY_DOWN && message != MSG_SYS_KEY_DOWN)
		return true;
	if (message == MSG_SYS_KEY_DOWN && (lParam & KEY_ALT_CONTEXT_BIT) != 0)
		m_held[KEY_ALT] = m_pressed[KEY_ALT] = 1;
	m_held[wParam & 0xFF] = m_pressed[wParam & 0xFF] = 1;
	m_anyPressed = 1;
	return true;
}

bool CSdlKeyboard::EndFrame()
{
	bool down[256];
	ReadKeysDown(down);
	for (int key = 0; key < 256; ++key)
	{
		// Polling only releases keys. One found down without a key message is not marked held, and
		// one tapped within a frame reads as held until here.
		if (!down[key])
			m_held[key] = 0;
		m_pressed[key] = 0;
	}
	m_anyPressed = 0;
	return true;
}

bool CSdlKeyboard::AnyKeyPressed() const
{
	for (unsigned char pressed : m_pressed)
		if (pressed == 1)
			return true;
	return false;
}

bool CSdlKeyboard::IsShiftDown() const
{
	return m_held[KEY_SHIFT] != 0;
}

bool CSdlKeyboard::IsAltDown() const
{
	return m_held[KEY_LEFT_ALT] != 0 || m_held[KEY_RIGHT_ALT] != 0;
}

bool CSdlKeyboard::IsControlDown() const
{
	return m_held[KEY_CONTROL] != 0;
}

void CSdlKeyboard::ReadKeysDown(bool down[256]) const
{
	int count = 0;
	const uint8_t* state = SDL_GetKeyboardState(&count);
	VirtualKeysDown(state, count, down);
}
