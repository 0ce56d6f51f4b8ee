#include "gui/HoverTooltip.h"

#include "core/SystemInterface.h"

namespace
{
	constexpr double TOOLTIP_DELAY = 0.5;
	constexpr double DELAYED_TOOLTIP_DELAY = 2.0;
	constexpr int TOOLTIP_OFFSET_X = 30;
	constexpr int TOOLTIP_OFFSET_Y = 10;
}

CHoverTooltip::CHoverTooltip(std::string text, std::string delayedText, std::unique_ptr<CClock> clock)
	: m_Text(std::move(text))
	, m_DelayedText(std::move(delayedText))
	, m_Clock(clock != nullptr ? std::move(clock) : std::unique_ptr<CClock>(GetSystemInterface()->CreateClock()))
{
}

void CHoverTooltip::Hover(SPoint controlPosition)
{
	if (m_Clock->GetSeconds() == 0.0)
		m_Clock->Start();
	const double seconds = m_Clock->GetSeconds();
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
	m_Info.x = static_cast<std::int16_t>(controlPosition.x + TOOLTIP_OFFSET_X);
	m_Info.y = static_cast<std::int16_t>(controlPosition.y + TOOLTIP_OFFSET_Y);
	m_Shown = true;
}
