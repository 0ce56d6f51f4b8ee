/*
 * Looks up a window's elements by name, one declared kind after another and then the children
 * added later, and sets the text of text boxes.
 */
#include "gui/DeclaredControls.h"

#include "gui/FixedWindow.h"
#include "gui/InstantTextBox.h"
#include "gui/TextBox.h"

CGuiObject* FindElement(const CFixedWindow& window, const std::string& name)
{
	for (int kind = 0; kind < GUI_KIND_DECLARED; ++kind)
		if (CGuiObject* element = window.Find(static_cast<EGuiKind>(kind), name))
			return element;
	return window.FindChild(name);
}

void SetElementText(CGuiObject* element, const std::string& text)
{
	// A cast of null gives null, so a failed search can be passed in directly.
	if (auto* instant = dynamic_cast<CInstantTextBox*>(element))
		instant->SetText(text);
	else if (auto* plain = dynamic_cast<CTextBox*>(element))
		plain->SetText(text);
}
