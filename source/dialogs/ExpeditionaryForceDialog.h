// A coalition partner offers the player one of its armies as an expeditionary force: which army and where it
// stands.
#pragma once

#include "dialogs/DiplomaticRequestDialog.h"

class CSendExpeditionaryForceAction;

class CExpeditionaryForceDialog : public CDiplomaticRequestDialog
{
public:
	CExpeditionaryForceDialog(CViewContext& context, const CSendExpeditionaryForceAction& action);
};
