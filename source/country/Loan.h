// A loan a country owes to the bank or to another country: the sum, the yearly interest and the day it falls due.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "script/Id.h"

class CLoan : public CId
{
public:
	// A bank loan falls due this many months after it is taken.
	static constexpr int BANK_LOAN_MONTHS = 60;

	// A bank loan of nothing that never falls due, for a saved block to fill.
	CLoan();
	// Falls due the given number of months after the game's current date; with newId the loan is registered
	// under the id (a fresh one when that id is taken).
	CLoan(const CCountryTag& lender, const CIdPair& id, CFixedPoint interest, int amount, int months, bool newId);

	// The id block, "lender", "interest", "amount" and "expiry_date".
	void WriteMembers(CScriptWriter& writer) const override;
	// The same keys in any order; the id registers the loan under it. A lender no country has is the bank.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const CCountryTag& GetLender() const { return m_Lender; }
	void SetLender(const CCountryTag& lender) { m_Lender = lender; }
	CFixedPoint GetInterest() const { return m_Interest; }
	void SetInterest(CFixedPoint interest) { m_Interest = interest; }
	int GetAmount() const { return m_Amount; }
	const CDate& GetExpiryDate() const { return m_ExpiryDate; }
	void SetExpiryDate(const CDate& date) { m_ExpiryDate = date; }
	bool IsDue() const { return m_Due; }
	void SetDue(bool due) { m_Due = due; }

	// Lent by the bank: the lender is "---" or "XXX".
	bool IsBankLoan() const;
	// A month's interest: the amount x the yearly interest in percent / 1200.
	CFixedPoint GetMonthlyInterest() const;

private:
	bool m_Due = false;
	CCountryTag m_Lender;
	CFixedPoint m_Interest;
	int m_Amount = 0;
	CDate m_ExpiryDate = CDate::InitNull();
};
