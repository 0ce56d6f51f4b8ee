// A coalition request: a country invites the player into its coalition (or one it founds), or asks to join the
// player's; the text names the enemy and the subsidy the membership brings.
#pragma once

#include "dialogs/DiplomaticRequestDialog.h"

class CAllianceRequestDialog : public CDiplomaticRequestDialog
{
public:
	CAllianceRequestDialog(CViewContext& context, const CDiplomaticAction& action);

	// The description as the player reads it.
	static std::string Describe(const CDiplomaticAction& action);
};
