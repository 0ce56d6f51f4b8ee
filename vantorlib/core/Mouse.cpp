/*
 * Turns window messages into button and wheel state and listener calls, and tracks the cursor by
 * polling. OnMessage handles buttons and wheel as they arrive; Update, once a frame, measures
 * movement and expires the wheel delta. The changed flag covers messages since the last Update or
 * ClearChanged, not movement.
 */
#include "core/Mouse.h"

#include "core/InputCodes.h"

namespace
{
	// Calls every listener of one kind from head to tail; a listener may unregister itself meanwhile.
	template <class TListener, class TCall>
	void Notify(CList<TListener*>& listeners, TCall call)
	{
		listeners.Lock();
		// The next link is read after the call, so a node must outlive its own removal until
		// Unlock.
		for (auto* node = listeners.GetHead(); node != nullptr; node = node->m_Next)
			if (!node->m_Removed)
				call(node->m_Value);
		listeners.Unlock();
	}

	SPoint PositionOf(long lParam)
	{
		// The low 16 bits are x and the next 16 y, both unsigned: 0x0014000A gives 10, 20.
		unsigned long bits = static_cast<unsigned long>(lParam);
		return SPoint{static_cast<int>(bits & 0xFFFF), static_cast<int>((bits >> 16) & 0xFFFF)};
	}
}

bool CMouse::OnMessage(unsigned message, unsigned long wParam, long lParam)
{
	SMouseButtonRecord record;
	switch (message)
	{
	case MSG_LBUTTON_DOWN:
	case MSG_LBUTTON_UP:
	case MSG_LBUTTON_DOUBLE_CLICK:
		record.left = PositionOf(lParam);
		if (message != MSG_LBUTTON_DOUBLE_CLICK)
			m_leftDown = message == MSG_LBUTTON_DOWN;
		break;
	case MSG_RBUTTON_DOWN:
	case MSG_RBUTTON_UP:
	case MSG_RBUTTON_DOUBLE_CLICK:
		record.right = PositionOf(lParam);
		if (message != MSG_RBUTTON_DOUBLE_CLICK)
			m_rightDown = message == MSG_RBUTTON_DOWN;
		break;
	case MSG_MBUTTON_DOWN:
	case MSG_MBUTTON_UP:
	case MSG_MBUTTON_DOUBLE_CLICK:
		record.middle = PositionOf(lParam);
		if (message != MSG_MBUTTON_DOUBLE_CLICK)
			m_middleDown = message == MSG_MBUTTON_DOWN;
		break;
	case MSG_MOUSE_WHEEL:
	{
		int previous = m_wheelDelta;
		// The high word is signed, and the division drops the remainder: 120 gives 1, -120 gives
		// -1, 60 gives 0.
		m_wheelDelta = static_cast<short>((wParam >> 16) & 0xFFFF) / 100;
		// Listeners receive the delta from before this message, and the total does not yet include
		// the new one.
		Notify(CListenerList<CMouseWheelListener>::m_Listeners, [previous](CMouseWheelListener* l) { l->OnWheel(previous); });
		m_wheelTotal += m_wheelDelta;
		m_wheelSeen = true;
		m_changed = true;
		return true;
	}
	default:
		return false;
	}
	NotifyButtons(message, record);
	m_changed = true;
	return true;
}

void CMouse::NotifyButtons(unsigned message, const SMouseButtonRecord& record)
{
	// Relies on the codes running down, up, double click for each button in turn without gaps: a
	// code 4 past MSG_LBUTTON_DOWN gives 1, a release.
	switch ((message - MSG_LBUTTON_DOWN) % 3)
	{
	case 0:
		Notify(CListenerList<CMouseButtonPressedListener>::m_Listeners, [&record](CMouseButtonPressedListener* l) { l->OnButtonPressed(&record); });
		break;
	case 1:
		Notify(CListenerList<CMouseButtonReleasedListener>::m_Listeners, [&record](CMouseButtonReleasedListener* l) { l->OnButtonReleased(&record); });
		break;
	default:
		Notify(CListenerList<CMouseDoubleClickListener>::m_Listeners, [&record](CMouseDoubleClickListener* l) { l->OnDoubleClick(&record); });
		break;
	}
}

bool CMouse::Update()
{
	m_changed = false;
	SPoint cursor = GetCursorScreenPosition();
	// Must come before m_position is replaced, as it is the difference from the last tracked
	// position.
	m_movement = SPoint{cursor.x - m_position.x, cursor.y - m_position.y};
	bool moved = m_movement.x != 0 || m_movement.y != 0;
	if (moved)
		Notify(CListenerList<CMouseMovementListener>::m_Listeners, [cursor](CMouseMovementListener* l) { l->OnMouseMoved(cursor.x, cursor.y); });
	m_position = cursor;
	ClampPosition();
	// A wheel delta lasts through the first Update after its message; the next one clears it
	// unless the wheel turned again.
	if (m_wheelSeen)
		m_wheelSeen = false;
	else
		m_wheelDelta = 0;
	return moved;
}

void CMouse::SetSpeed(int speed)
{
	if (speed >= 1 && speed <= 4)
		m_speed = speed;
}

void CMouse::SetPosition(const SPoint& position)
{
	m_position = position;
	ClampPosition();
}

void CMouse::ClampPosition()
{
	// Both ends are inclusive. Until SetBounds is called the bounds are 0, 0, which holds the
	// position at the origin.
	if (m_position.x < 0)
		m_position.x = 0;
	else if (m_position.x > m_bounds.x)
		m_position.x = m_bounds.x;
	if (m_position.y < 0)
		m_position.y = 0;
	else if (m_position.y > m_bounds.y)
		m_position.y = m_bounds.y;
}
