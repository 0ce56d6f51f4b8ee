/*
 * Asks for confirmation of a white peace: the estimate is written once, at construction, and
 * agreeing sends the offer through the view before finishing the dialog.
 */
#include "warviews/PeaceConfirmDialog.h"

#include "diplomacy/RequestPeaceAction.h"
#include "rules/Localise.h"
#include "warviews/PeaceView.h"

std::string PeaceAcceptanceText(const CRequestPeaceAction& action)
{
	// Below 1 counts as a refusal, so 0 does too.
	return Localise(action.GetAcceptance() < 1 ? "PEACE_WILL_NOT_ACCEPT" : "PEACE_WILL_ACCEPT");
}

CPeaceConfirmDialog::CPeaceConfirmDialog(CViewContext& context, CPeaceView& view)
	: CDialog(context, "DefaultConfirm")
	, m_View(view)
{
	SetTitle(Localise("CONFIRM_WHITE_PEACE"));
	SetDescription(Localise1("CONFIRM_WHITE_PEACE_DESC", "ACCEPTANCE", PeaceAcceptanceText(*view.MakeAction())));
}

void CPeaceConfirmDialog::OnAgree()
{
	m_View.SendOffer();
	Finish();
}
