// What a scrollbar tells those listening to it: the new value, then that it changed.
#pragma once

#include <cstdint>

class CScrollbar;

class CScrollbarListener
{
public:
	virtual ~CScrollbarListener() = default;
	virtual void OnChanged(CScrollbar* scrollbar) = 0;
	// The value in fixed point (1000 is 1.0).
	virtual void OnValueChanged(CScrollbar* scrollbar, int32_t value)
	{
		(void)scrollbar;
		(void)value;
	}
	// The scrollbar is being deleted: a listener that keeps it forgets it.
	virtual void OnScrollbarDeleted(CScrollbar* scrollbar) { (void)scrollbar; }
};
