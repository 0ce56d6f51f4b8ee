/*
 * Adds a log of battle events to the common report. PrepareFill finds the log and measures a
 * sample line before the parameters are walked; dates and texts then arrive one after the other,
 * are joined, wrapped to the measured width and added as separate entries.
 */
#include "warviews/EndOfLandCombatPopup.h"

#include "dialogs/ViewContext.h"
#include "gamestate/MessageParameter.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/InstantTextBox.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "gui/TextEditor.h"
#include "gui/WindowHandle.h"
#include "rules/SubUnitType.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	// Guard, infantry, cavalry, artillery, light infantry, militia, service.
	const std::vector<int> LAND_ROWS = {SUBUNIT_GUARD, SUBUNIT_INFANTRY, SUBUNIT_CAVALRY, SUBUNIT_ARTILLERY,
		SUBUNIT_LIGHT_INFANTRY, SUBUNIT_MILITIA, SUBUNIT_SERVICE};
	// Event lines keep this far clear of the log's right edge.
	constexpr int EVENT_LINE_MARGIN = 30;
	// The height given to the wrapping editor, which is not shown.
	constexpr int EVENT_AREA_HEIGHT = 2000;

	// The font name and the maximum width of a text box of either kind.
	void AddCombatEventLine(CListBox& events, CViewContext& context, const std::string& line)
	{
		auto* entry = new CWindowHandle(context.GetGui(), context.GetGuiParent(), "combat_event_text");
		entry->Show();
		if (CFixedWindow* window = entry->GetWindow())
			SetElementText(FindElement(*window, "text"), line);
		events.AddItem(entry, false);
	}
}

CEndOfLandCombatPopup::CEndOfLandCombatPopup(CViewContext& context, const CMessageValue& message)
	: CEndOfCombatPopup(context, message, "EndOfLandCombatPopup", "EndOfLandCombatDialog", LAND_ROWS)
{
	// Run here because the overrides that Fill calls are reachable only once the base is
	// constructed.
	Fill();
}

void CEndOfLandCombatPopup::PrepareFill(CFixedWindow& window)
{
	m_Events = dynamic_cast<CListBox*>(FindElement(window, "events"));
	m_LineFont = nullptr;
	m_LineWidth = 0;
	m_PendingDate.clear();
	// A temporary entry, made just to read the font and width of its text box and gone when this
	// method returns.
	CWindowHandle sample(GetContext().GetGui(), GetContext().GetGuiParent(), "combat_event_text");
	std::string font;
	if (sample.GetWindow() != nullptr && GetTextBoxMetrics(FindElement(*sample.GetWindow(), "text"), font, m_LineWidth))
		m_LineFont = dynamic_cast<CFont*>(GetContext().GetGui().GetGraphics().GetFont(font));
	if (m_Events != nullptr)
		m_Events->DeleteAllItems();
}

// A date waits in m_PendingDate for the text after it and is used once. A text without a waiting
// date is shown alone.
void CEndOfLandCombatPopup::ApplyOwnParameter(const std::vector<const CMessageParameter*>& parameters, size_t& position)
{
	const CMessageParameter& parameter = *parameters[position];
	if (parameter.GetKey() == "EVENT_DATE")
		m_PendingDate = parameter.GetValue();
	else if (parameter.GetKey() == "EVENT_TEXT")
	{
		AddEventLines(m_PendingDate.empty() ? parameter.GetValue() : m_PendingDate + "\xA7! - " + parameter.GetValue());
		m_PendingDate.clear();
	}
}

void CEndOfLandCombatPopup::AddEventLines(const std::string& text)
{
	if (m_Events == nullptr)
		return;
	// Declared before the editor, which holds its address, so that it is destroyed after it.
	std::string clipboard;
	CTextEditor editor(&clipboard, m_LineFont);
	editor.SetMultiLine(true);
	// The margin narrows the wrapping: a box 400 wide wraps at 370.
	editor.SetSize(m_LineWidth - EVENT_LINE_MARGIN, EVENT_AREA_HEIGHT);
	editor.SetText(text);
	for (const SWrappedLine& line : editor.GetLines())
		AddCombatEventLine(*m_Events, GetContext(), line.text);
	m_Events->Refresh();
}
