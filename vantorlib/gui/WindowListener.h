// What a window tells the views listening to it: that it was hidden, and the wheel turned over it.
#pragma once

class CWindowListener
{
public:
	virtual ~CWindowListener() = default;
	virtual void OnWindowHidden() {}
	// The wheel's movement of the event, as the mouse reports it.
	virtual void OnMouseWheel(float delta) { (void)delta; }
};
