/*
 * Looks elements up by name and changes them only if they exist and have the right type, so a
 * window laid out without one of them still works.
 */
#include "warviews/BattleViewElements.h"

#include "core/StringUtils.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/Icon.h"

CIcon* FindBattleIcon(const CFixedWindow& window, const std::string& name)
{
	return dynamic_cast<CIcon*>(FindElement(window, name));
}

void ShowBattleElement(const CFixedWindow& window, const std::string& name, bool shown)
{
	CGuiObject* element = FindElement(window, name);
	auto* control = dynamic_cast<CGuiControl*>(element);
	// An element that is not a control has no hold to set or release, so it is merely shown or
	// hidden.
	if (control == nullptr)
	{
		if (element != nullptr)
			shown ? element->Show() : element->Hide();
		return;
	}
	if (shown)
	{
		// The hold left by an earlier HideAndHold is lifted before the control is shown.
		control->ReleaseHold();
		control->Show();
	}
	else
		control->HideAndHold();
}

void SetBattleIconFrame(const CFixedWindow& window, const std::string& name, int frame)
{
	if (CIcon* icon = FindBattleIcon(window, name))
		icon->SetFrame(frame);
}

void SetBattleText(const CFixedWindow& window, const std::string& name, const std::string& text)
{
	SetElementText(FindElement(window, name), text);
}

std::string CountOrEmpty(int count)
{
	return count != 0 ? IntToString(count) : std::string();
}
