#include "application/ElementScreenPosition.h"

#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "gui/EditBox.h"
#include "gui/GuiButton.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/SimpleButton.h"
#include "gui/TextBox.h"

namespace
{
template <typename TControl>
bool FindDrawnPosition(const CGuiObject& element, SPoint& position)
{
	const auto* control = dynamic_cast<const TControl*>(&element);
	if (control != nullptr)
		position = control->GetScreenPosition();
	return control != nullptr;
}
}

SPoint GetElementScreenPosition(const CGuiObject& element)
{
	SPoint position = element.GetPosition();
	FindDrawnPosition<CGuiButton>(element, position) || FindDrawnPosition<CIcon>(element, position) ||
		FindDrawnPosition<CTextBox>(element, position) || FindDrawnPosition<CButton>(element, position) ||
		FindDrawnPosition<CCheckBox>(element, position) || FindDrawnPosition<CEditBox>(element, position) ||
		FindDrawnPosition<CInstantTextBox>(element, position) || FindDrawnPosition<CSimpleButton>(element, position);
	return position;
}
