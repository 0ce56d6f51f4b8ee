/*
 * Runs the course shared by the loan dialogs. Each frame looks the loan up again, updates the
 * agree button and, past the deadline, declines through the derived class's OnDecline. Both
 * answers go through Answer, which finishes the dialog even when there is no debt left to post a
 * command for.
 */
#include "dialogs/RepayLoanDialog.h"

#include "country/Country.h"
#include "country/Loan.h"
#include "country/PayLoanCommand.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gui/GuiControl.h"
#include "rules/Localise.h"

CRepayLoanDialog::CRepayLoanDialog(CViewContext& context, const CLoan& loan, const CCountryTag& debtor, const CDate& date)
	: CDiplomacyDialog(context, "DefaultDialog")
	, m_Loan(&loan, std::string())
	, m_Debtor(debtor)
	, m_Deadline(date)
{
	// A loan due on 10 March gets 10 May; the later check is strict, so 10 May itself is still in
	// time.
	m_Deadline.AddMonths(DEADLINE_MONTHS);
}

CLoan* CRepayLoanDialog::FindLoan() const
{
	auto* loan = dynamic_cast<CLoan*>(m_Loan.Resolve());
	const CCountry* debtor = m_Debtor.GetCountry();
	return loan != nullptr && debtor != nullptr && debtor->OwesLoan(loan) ? loan : nullptr;
}

void CRepayLoanDialog::SetLoanTexts(const std::string& title, const std::string& description, const char* agreeKey,
	const char* declineKey)
{
	SetTitle(title);
	SetDescription(description);
	if (CDialogWindow* window = GetWindow())
	{
		window->SetAgreeText(Localise(agreeKey));
		window->SetDeclineText(Localise(declineKey));
	}
}

void CRepayLoanDialog::Answer(std::unique_ptr<CCommand> (*make)(const CCountryTag& debtor, const CLoan& loan))
{
	if (const CLoan* loan = FindLoan())
		GetContext().PostCommand(make(m_Debtor, *loan));
	Finish();
}

void CRepayLoanDialog::OnAgree()
{
	AnswerWith<CPayLoanCommand>();
}

bool CRepayLoanDialog::IsPastDeadline() const
{
	return CGameState::GetInstance()->GetDate() > m_Deadline;
}

void CRepayLoanDialog::AdvanceFrame()
{
	// An answered dialog is never answered again.
	if (IsFinished())
		return;
	const CLoan* loan = FindLoan();
	if (CGuiControl* agree = GetAgreeButton())
	{
		// The division drops the fraction: a raw treasury of 99999 counts as 99 and doesn't cover
		// a loan of 100. A loan found by FindLoan implies that the debtor's country exists, so it
		// isn't checked again.
		const bool covered = loan == nullptr || loan->GetAmount() <= m_Debtor.GetCountry()->GetTreasury().GetRaw() / 1000;
		if (covered)
			agree->Enable();
		else
			agree->Disable();
	}
	if (loan != nullptr && IsPastDeadline())
		OnDecline();
}

bool CRepayLoanDialog::IsValid() const
{
	return !IsFinished() && FindLoan() != nullptr && !IsPastDeadline();
}
