/*
 * Shows an army as a named button and tells which army the row stands for. The click goes to a
 * handler owned elsewhere, which must outlive the row because the destructor disconnects it.
 * Whether the row is chosen is kept in the button's frame alone, and the army is looked up again
 * at each GetUnit call.
 */
#include "panels/DiplomacyUnitEntry.h"

#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "military/Unit.h"
#include "military/UnitCommand.h"
#include "rules/ExpeditionaryForce.h"

namespace
{
	constexpr int UNIT_FRAME_CHOSEN = 2;
	constexpr int UNIT_FRAME_OTHER = 1;

	CGuiButton* UnitEntryButton(const CWindowHandle& entry)
	{
		return entry.GetWindow() != nullptr ? dynamic_cast<CGuiButton*>(FindElement(*entry.GetWindow(), "unit_button"))
											: nullptr;
	}
}

CDiplomacyUnitEntry::CDiplomacyUnitEntry(CViewContext& context, const CUnit& army, const CCountryTag& target,
	CGuiEventHandler& click)
	: CWindowHandle(context.GetGui(), context.GetGuiParent(), "unit_option_entry")
	, m_Unit(&army, army.GetName())
	, m_Click(click)
{
	if (GetWindow() == nullptr)
		return;
	if (CGuiButton* button = UnitEntryButton(*this))
		button->Connect(&m_Click);
	// The colour code works on the text after it, so it comes before the name; nothing follows the
	// name that would need the colour ended.
	const std::string colour = HasForeignSubUnit(army, target) ? "\xA7Y" : "";
	SetElementText(FindElement(*GetWindow(), "unit_text"), colour + army.GetName());
	SetScope("country_view");
}

CDiplomacyUnitEntry::~CDiplomacyUnitEntry()
{
	if (CGuiButton* button = UnitEntryButton(*this))
		button->Disconnect(&m_Click);
}

void CDiplomacyUnitEntry::SetChosen(bool chosen)
{
	if (CGuiButton* button = UnitEntryButton(*this))
		button->SetFrame(chosen ? UNIT_FRAME_CHOSEN : UNIT_FRAME_OTHER);
}

int CDiplomacyUnitEntry::GetFrame() const
{
	const CGuiButton* button = UnitEntryButton(*this);
	// 0 stands for a missing button; SetChosen sets 1 or 2.
	return button != nullptr ? button->GetFrame() : 0;
}

CUnit* CDiplomacyUnitEntry::GetUnit() const
{
	return CUnitCommand::ResolveUnit(m_Unit);
}

bool CDiplomacyUnitEntry::HasElement(const CGuiObject& element) const
{
	if (GetWindow() == nullptr)
		return false;
	// Elements are compared by address, and a missing one gives null, which matches nothing.
	return FindElement(*GetWindow(), "unit_button") == &element || FindElement(*GetWindow(), "unit_text") == &element;
}
