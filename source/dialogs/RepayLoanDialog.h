// A loan of the player's country has fallen due: agreeing repays it; the answer on decline, and what the dialog
// says, belong to the kind of loan. The loan is looked up by its id each time, so a loan settled elsewhere closes
// the dialog without an answer.
#pragma once

#include <memory>
#include <string>

#include "core/Date.h"
#include "country/CountryTag.h"
#include "dialogs/DiplomacyDialog.h"
#include "script/ObjectRef.h"

class CCommand;
class CLoan;

class CRepayLoanDialog : public CDiplomacyDialog
{
public:
	// Unanswered this many months after it fell due, the dialog declines by itself.
	static constexpr int DEADLINE_MONTHS = 2;

	// Posts "pay_loan" and finishes.
	void OnAgree() override;
	// Until the dialog is answered, the agree button follows whether the treasury's whole part covers the loan, and
	// past the deadline the dialog declines.
	void AdvanceFrame() override;
	// Valid while the loan is owed, the deadline not passed and the dialog unanswered.
	bool IsValid() const override;

	// The loan while the debtor still owes it; null otherwise.
	CLoan* FindLoan() const;
	const CCountryTag& GetDebtor() const { return m_Debtor; }
	const CDate& GetDeadline() const { return m_Deadline; }

protected:
	CRepayLoanDialog(CViewContext& context, const CLoan& loan, const CCountryTag& debtor, const CDate& date);

	// The title, the description and the captions, each a localised text.
	void SetLoanTexts(const std::string& title, const std::string& description, const char* agreeKey,
		const char* declineKey);
	// Posts the command made for the debtor and the loan, then finishes; a loan no longer owed posts nothing.
	void Answer(std::unique_ptr<CCommand> (*make)(const CCountryTag& debtor, const CLoan& loan));
	// Answers with a command of that class, made for the debtor and the loan.
	template <class TCommand>
	void AnswerWith()
	{
		Answer([](const CCountryTag& debtor, const CLoan& loan) -> std::unique_ptr<CCommand> {
			return std::make_unique<TCommand>(debtor, &loan);
		});
	}

private:
	bool IsPastDeadline() const;

	CObjectRef m_Loan;
	CCountryTag m_Debtor;
	CDate m_Deadline;
};
