#include "gui/DeclaredControls.h"

#include "gui/FixedWindow.h"

CGuiObject* FindElement(const CFixedWindow& window, const std::string& name)
{
	for (int kind = 0; kind < GUI_KIND_DECLARED; ++kind)
		if (CGuiObject* element = window.Find(static_cast<EGuiKind>(kind), name))
			return element;
	return window.FindChild(name);
}
