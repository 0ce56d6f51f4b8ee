/*
 * Builds one icon entry in its own small window: the modifier's icon number picks the frame, and
 * its script name becomes the scope; without a window, nothing is set.
 */
#include "panels/OverviewModifierEntry.h"

#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/Icon.h"
#include "rules/NamedModifier.h"

COverviewModifierEntry::COverviewModifierEntry(CViewContext& context, const CNamedModifier& modifier)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "overview_modifier_entry_window")
{
	if (GetWindow() == nullptr)
		return;
	if (auto* icon = dynamic_cast<CIcon*>(FindElement(*GetWindow(), "modifier_icon")))
		icon->SetFrame(modifier.GetIcon());
	SetScope(modifier.GetScriptName());
}
