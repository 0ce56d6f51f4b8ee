/*
 * Supplies the sentence for a diplomatic request dialog: who offers, which army, and where it is.
 */
#include "dialogs/ExpeditionaryForceDialog.h"

#include "diplomacy/SendExpeditionaryForceAction.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "rules/Localise.h"

CExpeditionaryForceDialog::CExpeditionaryForceDialog(CViewContext& context, const CSendExpeditionaryForceAction& action)
	: CDiplomaticRequestDialog(context, action, "DefaultDialog", RULE_PLAIN)
{
	Fill("Atempted to open expedition proposal screen when not actually a proposal", [&action] {
		// An army gone since the offer keeps the name it was offered under, and stands nowhere.
		const CUnit* army = action.FindUnit();
		// Null both when the army is gone and when it has no location; either way WHERE gets an
		// empty string and the sentence is still built.
		const CProvince* location = army != nullptr ? army->GetLocation() : nullptr;
		return Localise3("SENDEXPEDITIONARY_REQ", "WHO", action.GetActor().GetName(), "UNIT",
			army != nullptr ? army->GetName() : action.GetUnitReference().GetName(), "WHERE",
			location != nullptr ? location->GetName() : std::string());
	});
}
