#include "country/Country.h"

#include "core/SynchedRandom.h"
#include "country/CancelLoanCommand.h"
#include "country/GoBankruptCommand.h"
#include "country/Loan.h"
#include "country/PayLoanCommand.h"
#include "country/RebelManager.h"
#include "country/TakeBankLoanCommand.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "network/Session.h"
#include "rules/Defines.h"
#include "rules/ModifierKey.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
// A bankrupt country's treasury starts again from this.
constexpr CFixedPoint BANKRUPT_TREASURY = CFixedPoint(5);
// Every new bank loan costs this much yearly interest in percent, with the "interest" modifier added.
constexpr CFixedPoint BASE_LOAN_INTEREST = CFixedPoint(4);
constexpr CFixedPoint MIN_LOAN_INTEREST = CFixedPoint(1);

// The amount in money units as a raw fixed-point value, in 64 bits.
std::int64_t RawAmount(int amount)
{
	return std::int64_t{amount} * 1000;
}

// The session through which the host posts what a country's own passes decide; null on a client, or without one.
CSession* GetHostSession()
{
	CSession* session = CGameState::GetInstance()->GetIdler()->GetSession();
	return session != nullptr && session->IsHosting() ? session : nullptr;
}
}

void CCountry::AddLoan(std::unique_ptr<CLoan> loan)
{
	m_Loans.push_back(std::move(loan));
}

std::unique_ptr<CLoan> CCountry::TakeLoan(const CLoan* loan)
{
	const auto found = std::find_if(m_Loans.begin(), m_Loans.end(), [loan](const auto& entry) { return entry.get() == loan; });
	if (found == m_Loans.end())
		return nullptr;
	std::unique_ptr<CLoan> taken = std::move(*found);
	m_Loans.erase(found);
	return taken;
}

bool CCountry::OwesLoan(const CLoan* loan) const
{
	return loan != nullptr &&
		   std::any_of(m_Loans.begin(), m_Loans.end(), [loan](const auto& entry) { return entry.get() == loan; });
}

CFixedPoint CCountry::GetLoanInterest() const
{
	return std::max(MIN_LOAN_INTEREST, BASE_LOAN_INTEREST + m_Modifier.GetValue(MODIFIER_INTEREST));
}

CFixedPoint CCountry::GetProjectedMonthlyIncome() const
{
	return GetProvinceTaxIncome() + GetVassalTribute();
}

CFixedPoint CCountry::GetLoanIncome() const
{
	return HasClosedMonth() ? m_EstimatedMonthlyIncome : GetProjectedMonthlyIncome();
}

int CCountry::GetLoanAmount() const
{
	const std::int64_t amount = std::int64_t{m_LoanSize} * GetLoanIncome().GetRaw() / 1000;
	return static_cast<int>(std::clamp<std::int64_t>(amount, 1, std::numeric_limits<std::int32_t>::max()));
}

int CCountry::GetMaxLoans() const
{
	// Before any month has closed the income is only projected: the bank lends the least number of loans.
	if (!HasClosedMonth())
		return MIN_MAX_LOANS;
	// The monthly interest of a new loan, (amount x interest / 100) / 12 in fixed point: the amount is whole
	// money units, so amount x interest is the raw interest times the amount.
	const std::int64_t monthlyInterest = std::int64_t{GetLoanAmount()} * GetLoanInterest().GetRaw() / 100 / 12;
	if (monthlyInterest == 0)
		return MIN_MAX_LOANS;
	const std::int64_t loansPaid = std::int64_t{m_EstimatedMonthlyIncome.GetRaw()} * 1000 / monthlyInterest;
	const std::int64_t limit = std::max<std::int64_t>(loansPaid, 0) / 1000 + 1;
	return static_cast<int>(std::clamp<std::int64_t>(limit, MIN_MAX_LOANS, std::numeric_limits<std::int32_t>::max()));
}

int CCountry::GetNumActiveLoans() const
{
	return static_cast<int>(std::count_if(m_Loans.begin(), m_Loans.end(), [](const auto& loan) { return loan->IsBankLoan(); }));
}

void CCountry::RemoveLoansFrom(int lenderIndex)
{
	std::erase_if(m_Loans, [lenderIndex](const auto& loan) { return loan->GetLender().GetIndex() == lenderIndex; });
}

void CCountry::ChargeLoanInterest()
{
	for (const auto& loan : m_Loans)
	{
		if (loan->IsBankLoan())
			loan->SetInterest(GetLoanInterest());
		const CFixedPoint payment = loan->GetMonthlyInterest();
		AddExpense(EXPENSE_INTEREST, payment);
		if (loan->IsBankLoan())
			continue;
		if (CCountry* lender = loan->GetLender().GetCountry())
			lender->AddIncome(INCOME_AGREEMENTS, payment);
	}
}

std::vector<CLoan*> CCountry::MarkDueLoans()
{
	const CDate& now = CGameState::GetInstance()->GetDate();
	std::vector<CLoan*> due;
	for (const auto& loan : m_Loans)
	{
		if (loan->IsDue() || now < loan->GetExpiryDate())
			continue;
		loan->SetDue(true);
		due.push_back(loan.get());
	}
	return due;
}

bool CCountry::ShouldRepayDueLoan(const CLoan& loan) const
{
	const std::int64_t amount = RawAmount(loan.GetAmount());
	const std::int64_t treasury = m_Treasury.GetRaw();
	const CRelation* relation = GetRelation(loan.GetLender().GetIndex());
	const bool liked = relation != nullptr && relation->GetValue() > CFixedPoint();
	return (liked && treasury > amount) || treasury >= 2 * amount;
}

void CCountry::HandleDueLoans()
{
	CGameState* state = CGameState::GetInstance();
	for (CLoan* loan : MarkDueLoans())
	{
		// The local player answers in a dialog, and a player of another machine on that machine; for the computer
		// the host posts the repayment or the default, once for every machine.
		if (IsLocalPlayerCountry() && state->HasIdler())
			state->GetIdler()->ShowRepayLoanDialog(*loan, m_Tag, state->GetDate());
		else if (state->IsAIControlled(m_Tag.GetIndex()) && loan->IsBankLoan())
		{
			// The computer's due bank loan is written off at once on every machine, unpaid.
			TakeLoan(loan);
		}
		else if (state->IsAIControlled(m_Tag.GetIndex()))
		{
			CSession* session = GetHostSession();
			if (session != nullptr && ShouldRepayDueLoan(*loan))
				session->PostCommand(new CPayLoanCommand(m_Tag, loan));
			else if (session != nullptr)
				session->PostCommand(new CCancelLoanCommand(m_Tag, loan));
		}
	}
}

void CCountry::PostDebtCommand() const
{
	const EDebtAction action = GetDebtAction();
	CSession* session = GetHostSession();
	if (action == DEBT_NONE || session == nullptr)
		return;
	const bool outside = IsOutsideExecution();
	SetOutsideExecution(true);
	if (action == DEBT_TAKE_BANK_LOAN)
		session->PostCommand(new CTakeBankLoanCommand(m_Tag));
	else
		session->PostCommand(new CGoBankruptCommand(m_Tag));
	SetOutsideExecution(outside);
}

CCountry::EDebtAction CCountry::GetDebtAction() const
{
	if (m_Tag.IsRebel() || m_OwnedProvinces.empty() || m_Treasury >= CFixedPoint())
		return DEBT_NONE;
	return CanTakeLoan() ? DEBT_TAKE_BANK_LOAN : DEBT_GO_BANKRUPT;
}

void CCountry::GoBankrupt()
{
	m_LastBankrupt = CGameState::GetInstance()->GetDate();
	AddPrestige(CFixedPoint(NBase::BANKRUPCY_PRESTIGE_COST));
	m_Loans.clear();
	m_RuleSet.Clear();
	UpdateModifiers();
	// The troops are paid off and stand at the morale the country now allows.
	for (CUnit* unit : m_Units)
		unit->ResetMoraleToMax();
	TakeCapitalCultureIfAlone();
	SetTreasury(BANKRUPT_TREASURY);
	CRebelManager::GetInstance()->CheckRisings(*this, 0);
	DisplayCountryMessage(IsLocalPlayerCountry() ? "BANKRUPT" : "BANKRUPT_OTHER", GetMessageParameters(), CMessageAction());
	UpdateMaxManpower();
}

void CCountry::TakeCapitalCultureIfAlone()
{
	// Capital 0 is no capital.
	const CProvince* capital = m_Capital != 0 ? CGameState::GetInstance()->FindProvince(m_Capital) : nullptr;
	if (m_OwnedProvinces.size() == 1 && capital != nullptr && capital->GetCulture() != m_PrimaryCulture)
		SetPrimaryCulture(capital->GetCulture());
}
