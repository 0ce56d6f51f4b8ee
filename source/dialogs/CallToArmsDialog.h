// A country at war calls the player to arms: the enemies the player would fight, the grounds of the call, and the
// allies, overlords and guarantors behind each enemy.
#pragma once

#include <string>

#include "dialogs/DiplomaticRequestDialog.h"

class CCallToArmsDialog : public CDiplomaticRequestDialog
{
public:
	CCallToArmsDialog(CViewContext& context, const CDiplomaticAction& action);

	// The description as the player reads it.
	static std::string Describe(const CDiplomaticAction& action);
};
