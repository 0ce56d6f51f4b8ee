/*
 * Finds controls in a lobby window by name and reads or writes them. A missing window, a missing
 * child or a child of another class all end as a null pointer; the setters then do nothing and the
 * getters return an empty text or false, so callers need not know which controls a layout has.
 */
#include "lobbyclient/LobbyControls.h"

#include "gui/CheckBox.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "gui/TextEditor.h"
#include "gui/WindowHandle.h"

namespace
{
CGuiObject* FindLobbyChild(const CWindowHandle& window, EGuiKind kind, const std::string& name)
{
	CFixedWindow* fixed = window.GetWindow();
	return fixed != nullptr ? fixed->Find(kind, name) : nullptr;
}
}

CEditBox* FindLobbyEditBox(const CWindowHandle& window, const std::string& name)
{
	// A dynamic_cast of null is null, so a failed search needs no test of its own.
	return dynamic_cast<CEditBox*>(FindLobbyChild(window, GUI_KIND_EDITBOX, name));
}

CListBox* FindLobbyListBox(const CWindowHandle& window, const std::string& name)
{
	return dynamic_cast<CListBox*>(FindLobbyChild(window, GUI_KIND_LISTBOX, name));
}

std::string GetLobbyEditText(const CWindowHandle& window, const std::string& name)
{
	CEditBox* box = FindLobbyEditBox(window, name);
	return box != nullptr ? box->GetEditor().GetRawText() : std::string();
}

void SetLobbyEditText(const CWindowHandle& window, const std::string& name, const std::string& text)
{
	if (CEditBox* box = FindLobbyEditBox(window, name))
	{
		box->GetEditor().SetText(text);
		// The editor holds the text, and the box is refreshed afterwards to show it.
		box->RefreshText();
	}
}

void SetLobbyText(const CWindowHandle& window, const std::string& name, const std::string& text)
{
	// A text box of that name wins; only without one is a button of the same name given the text.
	if (auto* box = dynamic_cast<CTextBox*>(FindLobbyChild(window, GUI_KIND_TEXTBOX, name)))
		box->SetText(text);
	else if (CFixedWindow* fixed = window.GetWindow())
	{
		if (auto* button = dynamic_cast<CGuiButton*>(fixed->FindButton(name)))
			button->SetText(text, nullptr);
	}
}

std::string GetLobbyText(const CWindowHandle& window, const std::string& name)
{
	// Searched in the same order as SetLobbyText, text box before button, so a text is read back
	// from the control it was written to.
	if (auto* box = dynamic_cast<CTextBox*>(FindLobbyChild(window, GUI_KIND_TEXTBOX, name)))
		return box->GetText();
	CFixedWindow* fixed = window.GetWindow();
	auto* button = fixed != nullptr ? dynamic_cast<CGuiButton*>(fixed->FindButton(name)) : nullptr;
	return button != nullptr ? button->GetButtonText() : std::string();
}

bool IsLobbyBoxChecked(const CWindowHandle& window, const std::string& name)
{
	auto* box = dynamic_cast<CCheckBox*>(FindLobbyChild(window, GUI_KIND_CHECKBOX, name));
	// A missing check box counts as unchecked.
	return box != nullptr && box->IsChecked();
}
