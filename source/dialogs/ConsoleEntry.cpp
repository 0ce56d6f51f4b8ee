/*
 * Creates a console output row and puts the text in its box. The text is kept even when the window
 * is missing.
 */
#include "dialogs/ConsoleEntry.h"

#include "gui/FixedWindow.h"
#include "gui/TextBox.h"

CConsoleEntry::CConsoleEntry(CGuiManager& gui, CScene* parent, const std::string& text)
	: CWindowHandle(gui, parent, "console_entry_wnd")
	, m_Text(text)
{
	if (GetWindow() == nullptr)
		return;
	if (auto* box = dynamic_cast<CTextBox*>(GetWindow()->FindChild("console_text")))
		box->SetText(text);
}
