#include "CommandWorld.h"

#include "country/CancelLoanCommand.h"
#include "country/ExtendLoanCommand.h"
#include "country/GoBankruptCommand.h"
#include "country/PayLoanCommand.h"
#include "country/TakeBankLoanCommand.h"

namespace
{
class LoanCommandsTest : public CCommandWorld
{
protected:
	void SetUp() override
	{
		CCommandWorld::SetUp();
		m_PrestigeCost = NBase::LOAN_PRESTIGE_COST;
		NBase::LOAN_PRESTIGE_COST = Fixed(0.5);
		Own("FRA", 1);
		CCountry& france = Country("FRA");
		france.SetLoanSize(10);
		france.SetEstimatedMonthlyIncome(CFixedPoint(25));
	}
	void TearDown() override
	{
		NBase::LOAN_PRESTIGE_COST = m_PrestigeCost;
		CCommandWorld::TearDown();
	}

	// A loan the country owes, registered under a fresh id as a loan of a save is.
	CLoan* Owe(const char* debtor, const char* lender, int amount)
	{
		CIdPair id;
		MakeDynamicId(id);
		Country(debtor).AddLoan(std::make_unique<CLoan>(Tag(lender), id, CFixedPoint(4), amount, 12, true));
		return Country(debtor).GetLoans().back().get();
	}

	CFixedPoint m_PrestigeCost;
};
}

TEST_F(LoanCommandsTest, ABankLoanPaysOutCostsPrestigeAndTellsTheBorrowingPlayer)
{
	CCountry& france = Country("FRA");
	Run(new CTakeBankLoanCommand(Tag("FRA")));
	ASSERT_EQ(france.GetLoans().size(), 1u);
	const CLoan& loan = *france.GetLoans()[0];
	EXPECT_TRUE(loan.IsBankLoan());
	EXPECT_EQ(loan.GetAmount(), 250);
	EXPECT_EQ(france.GetTreasury(), CFixedPoint(250));
	EXPECT_EQ(france.GetLedger().GetThisMonthIncome()[INCOME_AGREEMENTS], CFixedPoint(250));
	EXPECT_EQ(france.GetPrestige(), CFixedPoint(-2));
	CDate expiry = m_State->GetDate();
	expiry.AddMonths(60);
	EXPECT_EQ(loan.GetExpiryDate(), expiry);
	ASSERT_EQ(m_Idler.types, std::vector<std::string>{"BANKLOAN"});
	EXPECT_EQ(m_Idler.parameters[0].GetValue("VALUE"), "250");
	EXPECT_EQ(m_Idler.parameters[0].GetValue("PRESTIGE"), "2.00");
	EXPECT_EQ(m_Idler.parameters[0].GetValue("INTEREST"), "4.00");

	Country("GBR").SetLoanSize(10);
	Country("GBR").SetEstimatedMonthlyIncome(CFixedPoint(25));
	Run(new CTakeBankLoanCommand(Tag("GBR")));
	EXPECT_EQ(Country("GBR").GetLoans().size(), 1u);
	EXPECT_EQ(m_Idler.types.size(), 1u) << "only the borrowing player hears of it";
}

TEST_F(LoanCommandsTest, ABankLoanNeedsARealCountryBelowItsLimit)
{
	Run(new CTakeBankLoanCommand(CCountryTag()));
	Run(new CGoBankruptCommand(CCountryTag()));
	CCountry& france = Country("FRA");
	while (france.CanTakeLoan())
		Run(new CTakeBankLoanCommand(Tag("FRA")));
	const std::size_t atLimit = france.GetLoans().size();
	Run(new CTakeBankLoanCommand(Tag("FRA")));
	EXPECT_EQ(france.GetLoans().size(), atLimit);
	CTakeBankLoanCommand taken(Tag("GBR"));
	Run(new CTakeBankLoanCommand(taken));
	EXPECT_FALSE(CTakeBankLoanCommand(taken).IsValid()) << "a loan of that id exists";
	Run(new CGoBankruptCommand(Tag("FRA")));
	EXPECT_TRUE(france.GetLoans().empty());
	EXPECT_EQ(france.GetLastBankrupt(), m_State->GetDate());
}

TEST_F(LoanCommandsTest, ExtendingALoanMovesItsExpiryFiveYearsAndClearsItsDueMark)
{
	CLoan* loan = Owe("FRA", "---", 100);
	loan->SetDue(true);
	const CDate expiry = loan->GetExpiryDate();
	Run(new CExtendLoanCommand(Tag("FRA"), loan));
	EXPECT_EQ(loan->GetExpiryDate().GetHours() - expiry.GetHours(), 43800);
	EXPECT_FALSE(loan->IsDue());
	EXPECT_EQ(Country("FRA").GetPrestige(), CFixedPoint(-2));
	EXPECT_EQ(Country("FRA").GetTreasury(), CFixedPoint());
}

TEST_F(LoanCommandsTest, RepayingTakesExactlyTheAmountAndCreditsALendingCountry)
{
	CCountry& france = Country("FRA");
	CLoan* fromBank = Owe("FRA", "---", 100);
	CLoan* fromBritain = Owe("FRA", "GBR", 50);
	france.SetTreasury(Fixed(99.999));
	Run(new CPayLoanCommand(Tag("FRA"), fromBank));
	EXPECT_EQ(france.GetLoans().size(), 2u) << "one money unit short";
	france.SetTreasury(CFixedPoint(150));
	Run(new CPayLoanCommand(Tag("FRA"), fromBank));
	Run(new CPayLoanCommand(Tag("FRA"), fromBritain));
	EXPECT_TRUE(france.GetLoans().empty());
	EXPECT_EQ(france.GetTreasury(), CFixedPoint());
	EXPECT_EQ(france.GetLedger().GetThisMonthExpense()[EXPENSE_REPAID_LOANS], CFixedPoint(150));
	EXPECT_EQ(Country("GBR").GetTreasury(), CFixedPoint(50));
	EXPECT_EQ(m_Idler.types, (std::vector<std::string>{"REPAIDLOAN", "REPAIDLOAN"}));
}

TEST_F(LoanCommandsTest, CancellingALoanMovesNoMoneyAndIsCounted)
{
	CLoan* loan = Owe("FRA", "GBR", 50);
	Run(new CCancelLoanCommand(Tag("FRA"), loan));
	EXPECT_TRUE(Country("FRA").GetLoans().empty());
	EXPECT_EQ(Country("FRA").GetCancelledLoans(), 1);
	EXPECT_EQ(Country("FRA").GetTreasury(), CFixedPoint());
	EXPECT_EQ(Country("GBR").GetTreasury(), CFixedPoint());
	EXPECT_EQ(m_Idler.types, std::vector<std::string>{"CANCELLOAN"});
}

TEST_F(LoanCommandsTest, ACommandOnALoanMustNameALoanOfItsOwnCountry)
{
	CLoan* british = Owe("GBR", "---", 50);
	Country("FRA").SetTreasury(CFixedPoint(100));
	Run(new CPayLoanCommand(Tag("FRA"), british));
	Run(new CCancelLoanCommand(Tag("FRA"), british));
	Run(new CExtendLoanCommand(Tag("FRA"), british));
	EXPECT_EQ(Country("GBR").GetLoans().size(), 1u);
	EXPECT_EQ(Country("FRA").GetCancelledLoans(), 0);
	EXPECT_EQ(Country("FRA").GetTreasury(), CFixedPoint(100));
	EXPECT_FALSE(CPayLoanCommand(Tag("FRA"), nullptr).IsValid()) << "no loan";
}
