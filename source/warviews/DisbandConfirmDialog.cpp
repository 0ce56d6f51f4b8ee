/*
 * Asks before disbanding a unit and keeps a reference to it instead of a pointer. The unit is
 * looked up again on agreement and at each validity check, so one that has gone meanwhile gets no
 * command.
 */
#include "warviews/DisbandConfirmDialog.h"

#include "dialogs/ViewContext.h"
#include "military/DisbandUnitCommand.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "warviews/UnitViewHelpers.h"

CDisbandConfirmDialog::CDisbandConfirmDialog(CViewContext& context, const CUnit* unit)
	: CDialog(context, "DefaultConfirm")
{
	if (unit == nullptr)
		return;
	m_Unit = RefToUnit(*unit);
	SetTitle(Localise("CONFIRM_DISBAND_TITLE"));
	SetDescription(Localise1("CONFIRM_DISBAND_DESC", "NAME", unit->GetName()));
}

void CDisbandConfirmDialog::OnAgree()
{
	if (const CUnit* unit = FindUnit(m_Unit))
		GetContext().PostCommand(std::make_unique<CDisbandUnitCommand>(*unit));
	Finish();
}

bool CDisbandConfirmDialog::IsValid() const
{
	return FindUnit(m_Unit) != nullptr;
}
