// A running game the test plays as a hand does, with a pointer it moves and keys it gives: a press and a release of a
// button (the pointer may move on between them), a click on an element's middle, a key, each in a frame of its own.
#pragma once

#include "InGameFixture.h"
#include "PointerMouse.h"

#include "application/ElementScreenPosition.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"

class InGameHandTest : public InGameIdlerTest
{
protected:
	// The press of the button at the point and its release at the other, each in a frame; the left button is held
	// from the press to the release.
	void Click(SPoint at, SPoint release, int button = CInputEvent::BUTTON_LEFT)
	{
		for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
		{
			m_Mouse->m_At = action == CInputEvent::ACTION_PRESSED ? at : release;
			m_Mouse->m_LeftDown = button == CInputEvent::BUTTON_LEFT && action == CInputEvent::ACTION_PRESSED;
			CInputEvent event;
			event.InitMouseButton(m_Mouse, action, button);
			m_Idler->QueueInputEvent(event);
			Frames(1);
		}
	}

	// A press and a release of the button at the point.
	void ClickAt(SPoint at, int button = CInputEvent::BUTTON_LEFT) { Click(at, at, button); }

	// A click on the element's middle; false when it has no place on the screen.
	bool ClickOn(const CGuiObject* element)
	{
		SPoint middle;
		if (element == nullptr || !GetElementScreenMiddle(*element, middle))
			return false;
		ClickAt(middle);
		return true;
	}

	// The key's message and a frame.
	void Key(int code, int message = MSG_KEY_DOWN)
	{
		CInputEvent event;
		event.InitKey(CKeyPress(code, message));
		m_Idler->QueueInputEvent(event);
		Frames(1);
	}

	CPointerMouse* m_Mouse = nullptr;
};
