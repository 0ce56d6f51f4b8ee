/*
 * Builds the military access dialog by handing the base class's Fill an error text and a function
 * that produces the localised description.
 */
#include "dialogs/MilAccessRequestDialog.h"

#include "diplomacy/DiplomaticAction.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/TextObject.h"

CMilAccessRequestDialog::CMilAccessRequestDialog(CViewContext& context, const CDiplomaticAction& action)
	: CDiplomaticRequestDialog(context, action, "DefaultDialog", RULE_PLAIN)
{
	Fill("Atempted to open annexation proposal screen when not actually a proposal", [&action] {
		// A type other than KEYWORD_OFFERMILACCESS falls back to the text of a request.
		const char* key = action.GetType() == KEYWORD_OFFERMILACCESS ? "MILACC_OFFER_REQ_DESC" : "MILACCREQDESC";
		return Localise1Text(key, "COUNTRY", CTextObject(action.GetActor().GetName()));
	});
}
