/*
 * Steps an icon's frame by a clock passed in from outside.
 */
#include "dialogs/IconBlink.h"

#include "gui/Icon.h"

// The start is copied from m_LastSwitch, so the members' order of declaration matters: the clock
// first, then the last switch, then the start.
CIconBlink::CIconBlink(CIcon& icon, std::function<double()> clock)
	: m_Icon(icon)
	, m_Clock(std::move(clock))
	, m_LastSwitch(m_Clock())
	, m_Start(m_LastSwitch)
{
	m_Icon.SetFrozen(true);
}

void CIconBlink::AdvanceFrame()
{
	if (m_Over)
		return;
	const double now = m_Clock();
	if (now - m_Start > DURATION)
	{
		m_Icon.SetFrame(0);
		m_Over = true;
	}
	else if (now - m_LastSwitch > SWITCH_SECONDS)
	{
		m_LastSwitch = now;
		m_Icon.SetFrame(m_Icon.GetFrame() == 0 ? 2 : 0);
	}
}
