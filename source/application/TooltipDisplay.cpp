#include "application/TooltipDisplay.h"

#include "core/StringUtils.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/GuiPoint.h"
#include "gui/TextBox.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const TOOLTIP_TEXT_BOX = "text";
}

std::string CTooltipDisplay::BuildText(const CTooltipInfo& info, SPoint mouse, double clock, bool shortcuts)
{
	if (!(mouse == m_LastMouse))
		m_LastMove = std::floor(clock);
	m_LastMouse = mouse;
	const bool rested = clock - m_LastMove > REST_SECONDS;
	std::string text = info.text;
	if (rested && !info.description.empty())
		text += std::string(SEPARATOR) + "\n" + info.description;
	if (shortcuts && rested && !info.shortcut.empty())
	{
		if (!text.empty())
			text += SEPARATOR;
		text += "\n" + info.shortcut;
	}
	return text;
}

SPoint CTooltipDisplay::Place(const CTooltipInfo& info, SPoint size, SPoint viewport)
{
	SPoint at{info.x, info.y};
	if (info.flags[0] == 0)
		at.y -= size.y;
	if (at.x + size.x > viewport.x)
		at.x = viewport.x - size.x;
	if (at.y + size.y > viewport.y)
		at.y = viewport.y - size.y;
	return at;
}

void CTooltipDisplay::Show(CFixedWindow& window, const CTooltipInfo& info, SPoint mouse, double clock, bool shortcuts, SPoint viewport)
{
	const std::string text = BuildText(info, mouse, clock, shortcuts);
	if (text != m_Shown)
	{
		m_Shown = text;
		const std::string trimmed = StringTrim(text);
		auto* box = dynamic_cast<CTextBox*>(window.Find(GUI_KIND_TEXTBOX, TOOLTIP_TEXT_BOX));
		if (trimmed.empty() || box == nullptr)
			window.Hide();
		else
		{
			// Shown first: a hidden text box lays its text out only when shown, and would answer the last text's size.
			window.Show();
			box->SetTextFormatted(trimmed, box->GetDefinition().format, true);
			// As wide as the text box may grow, as high as the wrapped text.
			const SPoint textSize = UnpackPoint(box->GetSize());
			const SPoint offset = box->GetPosition();
			window.SetSize(SPoint{box->GetMaxWidth() + offset.x * 2, std::max(textSize.y, 1) + offset.y * 2});
		}
	}
	// Over every window, those the frame raised before it (the top bar, the open dialogs) among them.
	if (window.IsVisible())
		window.BringToFront();
	window.SetPosition(Place(info, window.GetSize(), viewport));
}
