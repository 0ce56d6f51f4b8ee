// The kinds of listeners the mouse reports to: button presses, releases and double clicks, movement and the wheel.
#pragma once

struct SMouseButtonRecord;

class CMouseButtonPressedListener
{
public:
	virtual ~CMouseButtonPressedListener() = default;
	virtual void OnButtonPressed(const SMouseButtonRecord* buttons) = 0;
};

class CMouseButtonReleasedListener
{
public:
	virtual ~CMouseButtonReleasedListener() = default;
	virtual void OnButtonReleased(const SMouseButtonRecord* buttons) = 0;
};

class CMouseDoubleClickListener
{
public:
	virtual ~CMouseDoubleClickListener() = default;
	virtual void OnDoubleClick(const SMouseButtonRecord* buttons) = 0;
};

class CMouseMovementListener
{
public:
	virtual ~CMouseMovementListener() = default;
	// The new cursor position in screen pixels.
	virtual void OnMouseMoved(int x, int y) = 0;
};

class CMouseWheelListener
{
public:
	virtual ~CMouseWheelListener() = default;
	// The wheel steps of the frame before this wheel message.
	virtual void OnWheel(int previousDelta) = 0;
};
