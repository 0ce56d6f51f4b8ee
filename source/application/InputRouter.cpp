#include "application/InputRouter.h"

#include <SDL.h>

#include "application/Idler.h"
#include "graphics/TextInputWidget.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"
#include "core/Keyboard.h"
#include "core/Mouse.h"
#include "platform/SdlInput.h"

namespace
{
	// Non-client hit test of a window's caption.
	const unsigned long HIT_CAPTION = 2;

	int SignedLow(long lParam)
	{
		return static_cast<short>(lParam & 0xFFFF);
	}

	int SignedHigh(long lParam)
	{
		return static_cast<short>((lParam >> 16) & 0xFFFF);
	}

	// What the interface must see only after it has answered a click made at the point: the pointer moved away, a
	// button event elsewhere, a key or typed text (a click on a button that opens a text field, then typing).
	bool FollowsClickAt(const SDL_Event& event, SPoint at)
	{
		switch (event.type)
		{
		case SDL_MOUSEMOTION: return event.motion.x != at.x || event.motion.y != at.y;
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP: return event.button.x != at.x || event.button.y != at.y;
		case SDL_KEYDOWN:
		case SDL_TEXTINPUT: return true;
		default: return false;
		}
	}
}

void CInputRouter::SetDevices(CKeyboard* keyboard, CMouse* mouse)
{
	m_keyboard = keyboard;
	m_mouse = mouse;
}

bool CInputRouter::HandleMessage(unsigned message, unsigned long wParam, long lParam)
{
	switch (message)
	{
	case MSG_KEY_DOWN:
		return HandleKeyDown(wParam, lParam);
	case MSG_CHAR:
		return HandleCharacter(wParam, lParam);
	case MSG_SYS_KEY_DOWN:
		return HandleSystemKey(wParam, lParam);
	case MSG_MOUSE_MOVE:
		m_mouse->OnMessage(message, wParam, lParam);
		if (IsWidgetActive())
			m_widget->OnCursorMove(SignedLow(lParam), SignedHigh(lParam));
		return true;
	case MSG_MOUSE_WHEEL:
	{
		m_mouse->OnMessage(message, wParam, lParam);
		CInputEvent event;
		event.InitMouseButton(m_mouse, CInputEvent::ACTION_PRESSED, CInputEvent::BUTTON_WHEEL);
		Queue(event);
		return true;
	}
	case MSG_ACTIVATE_APP:
		m_active = wParam != 0;
		m_mouse->SetCursor(m_mouse->GetCursor());
		return true;
	case MSG_SET_CURSOR:
		m_mouse->SetCursor(m_mouse->GetCursor());
		return true;
	default:
		if ((message >= MSG_LBUTTON_DOWN && message <= MSG_MBUTTON_DOUBLE_CLICK)
			|| (message >= MSG_NC_LBUTTON_DOWN && message <= MSG_NC_MBUTTON_DOUBLE_CLICK))
			return HandleButton(message, wParam, lParam);
		return false;
	}
}

bool CInputRouter::PumpEvents()
{
	bool open = true;
	SDL_Event event;
	// The frame before has ended: the keys let go since then are no longer held (a Shift typed for a capital letter
	// would otherwise make every later click add to the selection).
	m_keyboard->EndFrame();
	SDL_PumpEvents();
	bool clicked = false;
	SPoint clickedAt;
	m_holdingBack = false;
	while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
	{
		// The interface handles a frame's clicks after the pump, with the mouse where the last one was made: what
		// the hand did after a click (moved the pointer on, typed) waits for the next frame, so the click is handled
		// at its own place and the keys reach what it opened.
		if (clicked && FollowsClickAt(event, clickedAt))
		{
			m_holdingBack = true;
			break;
		}
		SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
		if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
		{
			clicked = true;
			clickedAt = SPoint{event.button.x, event.button.y};
		}
		if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
			open = false;
		if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
		{
			m_resized = true;
			m_width = event.window.data1;
			m_height = event.window.data2;
		}
		for (const SWindowMessage& message : TranslateSdlEvent(event))
			HandleMessage(message.message, message.wParam, message.lParam);
	}
	return open;
}

bool CInputRouter::TakeWindowSize(int& width, int& height)
{
	if (!m_resized)
		return false;
	m_resized = false;
	width = m_width;
	height = m_height;
	return true;
}

void CInputRouter::ApplyMouseSpeed(float mouseSpeed)
{
	m_mouse->SetSpeed(static_cast<int>(mouseSpeed * 0.01f * 4.0f + 1.0f));
}

bool CInputRouter::HandleKeyDown(unsigned long wParam, long lParam)
{
	if (IsWidgetActive() && !IsTakenFromWidget(static_cast<int>(wParam), MSG_KEY_DOWN))
	{
		RouteTextInputKey(*m_widget, static_cast<int>(wParam));
		m_keyboard->OnMessage(MSG_KEY_DOWN, wParam, lParam);
		return true;
	}
	CKeyPress press(static_cast<int>(wParam), MSG_KEY_DOWN);
	if (IsSpecialKey(press) || m_keyboard->IsControlDown())
	{
		CInputEvent event;
		event.InitKey(press);
		Queue(event);
		m_keyboard->OnMessage(MSG_KEY_DOWN, wParam, lParam);
	}
	return true;
}

bool CInputRouter::HandleCharacter(unsigned long wParam, long lParam)
{
	if (m_keyboard->IsControlDown())
		return true;
	if (IsWidgetActive() && !IsTakenFromWidget(static_cast<int>(wParam), MSG_CHAR))
	{
		if ((wParam & 0xFFFF) > 13)
			m_widget->OnCharacter(static_cast<int>(wParam));
		m_keyboard->OnMessage(MSG_CHAR, wParam, lParam);
		return true;
	}
	CKeyPress press(static_cast<int>(wParam), MSG_CHAR);
	if (IsSpecialKey(press))
		return true;
	CInputEvent event;
	event.InitKey(press);
	Queue(event);
	m_keyboard->OnMessage(MSG_CHAR, wParam, lParam);
	return true;
}

bool CInputRouter::HandleSystemKey(unsigned long wParam, long lParam)
{
	bool altEnter = wParam == KEY_RETURN && (lParam & KEY_ALT_CONTEXT_BIT) != 0;
	if (!altEnter && wParam != KEY_F10)
		return false;
	CInputEvent event;
	event.InitKey(CKeyPress(static_cast<int>(wParam), MSG_SYS_KEY_DOWN));
	Queue(event);
	m_keyboard->OnMessage(MSG_SYS_KEY_DOWN, wParam, lParam);
	return true;
}

bool CInputRouter::HandleButton(unsigned message, unsigned long wParam, long lParam)
{
	bool nonClient = message < MSG_LBUTTON_DOWN;
	int index = static_cast<int>(message - (nonClient ? MSG_NC_LBUTTON_DOWN : MSG_LBUTTON_DOWN));
	int button = CInputEvent::BUTTON_LEFT + index / 3;
	int action = CInputEvent::ACTION_PRESSED + index % 3;
	if (nonClient && index == 0 && wParam == HIT_CAPTION)
		return false;
	m_mouse->OnMessage(message, wParam, lParam);
	if (IsWidgetActive() && button == CInputEvent::BUTTON_LEFT && action != CInputEvent::ACTION_DOUBLE_CLICK)
	{
		m_widget->OnLeftButton(action == CInputEvent::ACTION_PRESSED);
		return true;
	}
	CInputEvent event;
	event.InitMouseButton(m_mouse, action, button);
	Queue(event);
	return true;
}

bool CInputRouter::IsWidgetActive() const
{
	return m_widget && m_widget->IsActive();
}

bool CInputRouter::IsTakenFromWidget(int keyCode, int message) const
{
	return m_idler != nullptr && m_idler->TakesKeyFromTextInput(keyCode, message);
}

void CInputRouter::Queue(const CInputEvent& event)
{
	if (m_idler)
		m_idler->QueueInputEvent(event);
}
