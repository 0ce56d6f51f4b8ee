// The tooltip a control shows once the pointer has rested on it: its text after half a second, its delayed text
// after two, 30 pixels right of and 10 below the control, timed by a clock of the control.
#pragma once

#include <memory>
#include <string>

#include "core/Clock.h"
#include "core/Mouse.h"
#include "core/TooltipInfo.h"

class CHoverTooltip
{
public:
	// A tooltip box type of "" or "NOTOOLTIP" shows no tooltip. Without a clock the system interface makes one.
	CHoverTooltip(const std::string& boxType, std::string text, std::string delayedText, std::unique_ptr<CClock> clock = nullptr);

	// Whether the tooltip box type names a box: neither "" nor "NOTOOLTIP".
	static bool NamesBox(const std::string& boxType);
	// Where a control's tooltip goes: 30 pixels right of and 10 below the control.
	static SPoint Beside(SPoint controlPosition);

	// A frame of hovering a control at that position: starts the clock when it reads 0, then shows the text that
	// is due. A control without tooltip texts times all the same and shows nothing.
	void Hover(SPoint controlPosition);
	// Hides the tooltip and stops the clock at 0.
	void Reset();
	// The shown tooltip, or null.
	const CTooltipInfo* GetShown() const { return m_Shown ? &m_Info : nullptr; }
	void SetClock(std::unique_ptr<CClock> clock) { m_Clock = std::move(clock); }

private:
	void ShowText(const std::string& text, SPoint controlPosition);

	std::string m_Text;
	std::string m_DelayedText;
	std::unique_ptr<CClock> m_Clock;
	CTooltipInfo m_Info;
	bool m_Shown = false;
};
