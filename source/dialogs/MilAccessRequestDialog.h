// The request for military access through the player's land, and the offer of access through the sender's: one
// dialog whose text follows the kind of the request.
#pragma once

#include "dialogs/DiplomaticRequestDialog.h"

class CMilAccessRequestDialog : public CDiplomaticRequestDialog
{
public:
	CMilAccessRequestDialog(CViewContext& context, const CDiplomaticAction& action);
};
