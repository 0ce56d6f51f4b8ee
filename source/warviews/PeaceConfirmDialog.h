// The question before a white peace is offered: it shows whether the opponent would accept, and agreeing sends
// the peace view's offer as it stands then.
#pragma once

#include "dialogs/Dialog.h"

class CPeaceView;
class CRequestPeaceAction;

// The localised estimate of the action's answer.
std::string PeaceAcceptanceText(const CRequestPeaceAction& action);

class CPeaceConfirmDialog : public CDialog
{
public:
	CPeaceConfirmDialog(CViewContext& context, CPeaceView& view);

	void OnAgree() override;
	bool IsValid() const override { return true; }

private:
	CPeaceView& m_View;
};
