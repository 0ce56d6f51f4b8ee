#include "dialogs/InGameDialogs.h"

#include "core/Log.h"
#include "country/Loan.h"
#include "dialogs/AllianceRequestDialog.h"
#include "dialogs/CallToArmsDialog.h"
#include "dialogs/CoalitionPromoteDialog.h"
#include "dialogs/EventDialog.h"
#include "dialogs/ExpeditionaryForceDialog.h"
#include "dialogs/MilAccessRequestDialog.h"
#include "dialogs/PeaceOfferDialog.h"
#include "dialogs/RepayBankLoanDialog.h"
#include "dialogs/RepayCountryLoanDialog.h"
#include "dialogs/SellProvinceDialog.h"
#include "dialogs/ViewContext.h"
#include "diplomacy/RequestPeaceAction.h"
#include "diplomacy/SellProvAction.h"
#include "diplomacy/SendExpeditionaryForceAction.h"
#include "effects/EventWindow.h"
#include "script/Keywords.h"

CInGameDialogs::CInGameDialogs(CViewContext& context)
	: m_Context(context)
{
}

std::unique_ptr<CDiplomacyDialog> CInGameDialogs::MakeRequestDialog(CViewContext& context, const CDiplomaticAction& request)
{
	switch (request.GetType())
	{
	case KEYWORD_ALLIANCEACTION:
		return std::make_unique<CAllianceRequestDialog>(context, request);
	case KEYWORD_COALITION_PROMOTE:
		return std::make_unique<CCoalitionPromoteDialog>(context, request);
	case KEYWORD_MILACCESS:
	case KEYWORD_OFFERMILACCESS:
		return std::make_unique<CMilAccessRequestDialog>(context, request);
	case KEYWORD_SELLPROV:
		return std::make_unique<CSellProvinceDialog>(context, static_cast<const CSellProvAction&>(request));
	case KEYWORD_SEND_EXPEDITIONARY_FORCE:
		return std::make_unique<CExpeditionaryForceDialog>(context, static_cast<const CSendExpeditionaryForceAction&>(request));
	case KEYWORD_REQUESTPEACE:
		return std::make_unique<CPeaceOfferDialog>(context, static_cast<const CRequestPeaceAction&>(request));
	case KEYWORD_CALLACTION:
		return std::make_unique<CCallToArmsDialog>(context, request);
	default:
		return nullptr;
	}
}

void CInGameDialogs::Open(std::unique_ptr<CDiplomacyDialog> dialog)
{
	dialog->PlayNotifySound();
	dialog->BringToFront();
	m_Context.AddPopup(std::move(dialog));
}

void CInGameDialogs::ShowDiplomaticRequest(std::unique_ptr<CDiplomaticAction> request)
{
	std::unique_ptr<CDiplomacyDialog> dialog = MakeRequestDialog(m_Context, *request);
	if (dialog == nullptr)
	{
		CLog("diplomacydialogs", __LINE__, LOG_ERROR) << "No dialog answers the request " << request->GetNameKey() << std::endl;
		return;
	}
	Open(std::move(dialog));
}

void CInGameDialogs::ShowRepayLoanDialog(CLoan& loan, const CCountryTag& country, const CDate& date)
{
	if (loan.IsBankLoan())
		Open(std::make_unique<CRepayBankLoanDialog>(m_Context, loan, country, date));
	else
		Open(std::make_unique<CRepayCountryLoanDialog>(m_Context, loan, country, date));
}

std::unique_ptr<CPopup> CInGameDialogs::MakeEventPopup(std::unique_ptr<CEventWindow> window, CIdler& state)
{
	return std::make_unique<CEventDialog>(std::move(window), state, m_Context.GetGui());
}
