// Draws the eye to an icon: for two seconds it switches between frame 2 and frame 0 every tenth of a second, then
// rests on frame 0 and the popup list lets it go.
#pragma once

#include <functional>

#include "dialogs/GuiHandler.h"

class CIcon;

class CIconBlink : public CGuiHandler
{
public:
	static constexpr double DURATION = 2.0;
	static constexpr double SWITCH_SECONDS = 0.1;

	// The clock answers seconds; the icon stops taking its frame from the mouse.
	CIconBlink(CIcon& icon, std::function<double()> clock);

	// Switches the frame when its time has come; once the blink is over, rests the icon on frame 0.
	void AdvanceFrame() override;
	// False once the blink is over.
	bool IsActive() const override { return !m_Over; }

private:
	CIcon& m_Icon;
	std::function<double()> m_Clock;
	double m_LastSwitch;
	double m_Start;
	bool m_Over = false;
};
