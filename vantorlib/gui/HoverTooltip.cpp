/*
 * Times how long a control is hovered and picks the tooltip text due. The control calls Hover each
 * frame while the pointer is on it and Reset when it leaves; GetShown then gives the result.
 */
#include "gui/HoverTooltip.h"

#include "core/InterfaceClock.h"

namespace
{
	constexpr double TOOLTIP_DELAY = 0.5;
	constexpr double DELAYED_TOOLTIP_DELAY = 2.0;
	constexpr int TOOLTIP_OFFSET_X = 30;
	constexpr int TOOLTIP_OFFSET_Y = 10;
}

CHoverTooltip::CHoverTooltip(const std::string& boxType, std::string text, std::string delayedText, std::unique_ptr<CClock> clock)
	: m_Text(NamesBox(boxType) ? std::move(text) : std::string())
	, m_DelayedText(NamesBox(boxType) ? std::move(delayedText) : std::string())
	, m_Clock(clock != nullptr ? std::move(clock) : std::unique_ptr<CClock>(CInterfaceClock::CreateClock()))
{
}

bool CHoverTooltip::NamesBox(const std::string& boxType)
{
	return !boxType.empty() && boxType != "NOTOOLTIP";
}

SPoint CHoverTooltip::Beside(SPoint controlPosition)
{
	return SPoint{controlPosition.x + TOOLTIP_OFFSET_X, controlPosition.y + TOOLTIP_OFFSET_Y};
}

void CHoverTooltip::Hover(SPoint controlPosition)
{
	// A running clock is left alone, so repeated frames add up instead of restarting the delay.
	if (m_Clock->GetSeconds() == 0.0)
		m_Clock->Start();
	const double seconds = m_Clock->GetSeconds();
	// At 0.4 seconds nothing is shown, at 1.0 the normal text, at 2.5 the delayed one.
	if (seconds > TOOLTIP_DELAY && seconds < DELAYED_TOOLTIP_DELAY)
		ShowText(m_Text, controlPosition);
	else if (seconds > DELAYED_TOOLTIP_DELAY)
		ShowText(m_DelayedText, controlPosition);
}

void CHoverTooltip::Reset()
{
	m_Shown = false;
	m_Clock->Reset();
}

void CHoverTooltip::ShowText(const std::string& text, SPoint controlPosition)
{
	if (m_Text.empty() && m_DelayedText.empty())
		return;
	m_Info.text = text;
	// A control at (100, 50) gets its tooltip at (130, 60).
	const SPoint place = Beside(controlPosition);
	m_Info.x = static_cast<std::int16_t>(place.x);
	m_Info.y = static_cast<std::int16_t>(place.y);
	m_Shown = true;
}
