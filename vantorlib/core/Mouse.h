// The mouse as the engine polls it: tracked position and movement, buttons, wheel and the cursor shown.
#pragma once

#include <string>
#include <vector>

#include "core/ListenerList.h"
#include "core/MouseListeners.h"

struct SPoint
{
	int x = 0;
	int y = 0;
	bool operator==(const SPoint& other) const = default;
};

// Positions of the last button message, left, right and middle; the buttons not concerned hold -1, -1.
struct SMouseButtonRecord
{
	SPoint left{-1, -1};
	SPoint right{-1, -1};
	SPoint middle{-1, -1};
};

class CMouse
	: public CListenerList<CMouseButtonPressedListener>
	, public CListenerList<CMouseButtonReleasedListener>
	, public CListenerList<CMouseDoubleClickListener>
	, public CListenerList<CMouseMovementListener>
	, public CListenerList<CMouseWheelListener>
{
public:
	using CListenerList<CMouseButtonPressedListener>::AddListener;
	using CListenerList<CMouseButtonReleasedListener>::AddListener;
	using CListenerList<CMouseDoubleClickListener>::AddListener;
	using CListenerList<CMouseMovementListener>::AddListener;
	using CListenerList<CMouseWheelListener>::AddListener;
	using CListenerList<CMouseButtonPressedListener>::RemoveListener;
	using CListenerList<CMouseButtonReleasedListener>::RemoveListener;
	using CListenerList<CMouseDoubleClickListener>::RemoveListener;
	using CListenerList<CMouseMovementListener>::RemoveListener;
	using CListenerList<CMouseWheelListener>::RemoveListener;

	~CMouse() override = default;

	// Shows the cursor of a slot of the cursor table (0 to 15).
	virtual void SetCursor(int index) = 0;
	virtual int GetCursor() const { return m_cursor; }
	// Fills the cursor table from cursor files; unreadable or missing entries show the system arrow.
	virtual void LoadCursors(const std::vector<std::string>& fileNames) = 0;
	// Button and wheel messages of the main window; true when handled.
	virtual bool OnMessage(unsigned message, unsigned long wParam, long lParam);
	// Called once a frame: measures the movement since the last update; true when the cursor moved.
	virtual bool Update();
	// Accepts 1 to 4; the speed does not change the tracked positions.
	virtual void SetSpeed(int speed);
	virtual void SetWheelScale(int scale) { m_wheelScale = scale; }
	virtual bool IsRightDown() const { return m_rightDown; }
	virtual bool IsLeftDown() const { return m_leftDown; }
	virtual bool IsMiddleDown() const { return m_middleDown; }
	// Sets the tracked position, within the bounds; the system cursor does not move.
	virtual void SetPosition(const SPoint& position);
	virtual void SetBounds(const SPoint& bounds) { m_bounds = bounds; }
	virtual void ClearChanged() { m_changed = false; }
	virtual bool IsInsideWindow() const = 0;
	virtual SPoint GetMovement() const { return m_movement; }
	// The cursor position relative to the window.
	virtual SPoint GetPosition() const = 0;
	virtual int GetWheelTotal() const { return m_wheelScale * m_wheelTotal; }
	virtual int GetWheelDelta() const { return m_wheelScale * m_wheelDelta; }
	virtual bool HasChanged() const { return m_changed; }
	// Limits the tracked position to 0 .. bounds on each axis.
	virtual void ClampPosition();

	int GetSpeed() const { return m_speed; }
	SPoint GetTrackedPosition() const { return m_position; }

protected:
	// The system cursor position in screen pixels.
	virtual SPoint GetCursorScreenPosition() const = 0;

	int m_cursor = 0;

private:
	void NotifyButtons(unsigned message, const SMouseButtonRecord& record);

	SPoint m_movement;
	int m_wheelDelta = 0;
	SPoint m_position;
	int m_wheelTotal = 0;
	bool m_leftDown = false;
	bool m_rightDown = false;
	bool m_middleDown = false;
	int m_speed = 5;
	int m_wheelScale = 1;
	SPoint m_bounds;
	bool m_changed = false;
	bool m_wheelSeen = false;
};
