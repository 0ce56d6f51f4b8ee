/*
 * Fills just the fields whose key the element's type has; the others, or both when there is no
 * type, keep what the caller put there.
 */
#include "application/DefaultTooltip.h"

#include "gui/GuiObject.h"
#include "gui/GuiType.h"
#include "rules/Localise.h"
#include "script/TextEntry.h"

void GetDefaultTooltip(const CGuiObject& element, CTooltipInfo& info)
{
	const CGuiType* type = element.GetType();
	if (type == nullptr)
		return;
	if (const CTextEntry* title = type->GetTooltip())
		info.text = title->Render({}, GetLocaliseSelector());
	if (const CTextEntry* text = type->GetDelayedTooltip())
		info.description = text->Render({}, GetLocaliseSelector());
}
