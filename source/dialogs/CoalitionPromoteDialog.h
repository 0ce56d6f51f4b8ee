// A coalition leader offers the player the lead: against whom, what the members cost, and what leaving or
// dissolving the player's own coalition would cost.
#pragma once

#include <string>

#include "dialogs/DiplomaticRequestDialog.h"

class CCountryTag;

class CCoalitionPromoteDialog : public CDiplomaticRequestDialog
{
public:
	// Without a possible enemy the dialog keeps only its shields and its type's texts; it can still be answered.
	CCoalitionPromoteDialog(CViewContext& context, const CDiplomaticAction& action);

	// The description as the player reads it, for the enemy given.
	static std::string Describe(const CDiplomaticAction& action, const CCountryTag& enemy);
	// The enemy of the actor's coalition, or of the coalition the actor would found.
	static CCountryTag FindEnemy(const CDiplomaticAction& action);
};
