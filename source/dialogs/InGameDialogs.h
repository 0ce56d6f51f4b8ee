// The dialogs the running game asks the local player to answer: each diplomatic request in the dialog of its kind,
// the due loans in their repayment dialogs, and the event windows on screen; the requests and loans join the popup
// list open, with the notification sound.
#pragma once

#include <memory>

class CDate;
class CDiplomacyDialog;
class CDiplomaticAction;
class CCountryTag;
class CEventWindow;
class CIdler;
class CLoan;
class CPopup;
class CViewContext;

class CInGameDialogs
{
public:
	explicit CInGameDialogs(CViewContext& context);

	// The dialog of the request's kind; null for an action no dialog answers.
	static std::unique_ptr<CDiplomacyDialog> MakeRequestDialog(CViewContext& context, const CDiplomaticAction& request);

	void ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request);
	void ShowRepayLoanDialog(CLoan& loan, const CCountryTag& country, const CDate& date);
	// The event window drawn in its own window.
	std::unique_ptr<CPopup> MakeEventPopup(std::unique_ptr<CEventWindow> window, CIdler& state);

private:
	// Announces the dialog and opens it among the popups.
	void Open(std::unique_ptr<CDiplomacyDialog> dialog);

	CViewContext& m_Context;
};
