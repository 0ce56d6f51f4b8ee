/*
 * Builds the province sale dialog by handing the base class's Fill an error text and a function
 * that produces the description.
 */
#include "dialogs/SellProvinceDialog.h"

#include "core/StringUtils.h"
#include "diplomacy/SellProvAction.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Localise.h"

CSellProvinceDialog::CSellProvinceDialog(CViewContext& context, const CSellProvAction& action)
	: CDiplomaticRequestDialog(context, action, "DefaultDialog", RULE_PLAIN)
{
	Fill("Atempted to open sellprov screen when not actually a proposal", [&action] {
		// An id that matches no province leaves the name empty, while the seller and price still
		// appear.
		const CProvince* province = CGameState::GetInstance()->FindProvince(action.GetProvince());
		return Localise3("SELLPROV_REQDESC", "ACTOR", action.GetActor().GetName(), "PROV",
			province != nullptr ? province->GetName() : std::string(), "PRICE", IntToString(action.GetAmount()));
	});
}
