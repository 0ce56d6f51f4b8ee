// The tooltip window of a main-loop state: the short text at once, the description and the shortcut line once the
// mouse has rested for a second (counted from its last movement, truncated to whole seconds), laid out anew only
// when the text changes, and kept inside the viewport.
#pragma once

#include "core/Mouse.h"
#include "core/TooltipInfo.h"

#include <string>

class CFixedWindow;

class CTooltipDisplay
{
public:
	// Seconds the mouse must rest before the longer texts show.
	static constexpr double REST_SECONDS = 1.0;
	static constexpr const char* SEPARATOR = "\n--------------";

	// The text shown for the record with the mouse at the point at the clock time; shortcuts adds the third text.
	std::string BuildText(const CTooltipInfo& info, SPoint mouse, double clock, bool shortcuts);
	// Where a window of the size goes for the record: its position (its bottom edge with the first flag clear),
	// pushed back inside the viewport.
	static SPoint Place(const CTooltipInfo& info, SPoint size, SPoint viewport);
	// The frame's step on the window: a new text is laid out and shown (hidden when empty), and the window moved and
	// raised over every other.
	void Show(CFixedWindow& window, const CTooltipInfo& info, SPoint mouse, double clock, bool shortcuts, SPoint viewport);

	const std::string& GetShownText() const { return m_Shown; }

private:
	SPoint m_LastMouse{-1, -1};
	double m_LastMove = 0.0;
	std::string m_Shown;
};
