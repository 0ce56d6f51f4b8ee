#include "EconomyTestSupport.h"

namespace
{
using LoanAndBankruptcyTest = CEconomyTest;
}

// A bank loan's interest follows the borrower's interest modifier month by month; a country's loan keeps its
// own, and the lender earns it.
TEST_F(LoanAndBankruptcyTest, MonthlyInterestIsBookedByBorrowerAndLender)
{
	CCountry& france = Country("FRA");
	CCountry& britain = Country("GBR");
	france.AddLoan(Loan("---", 1200));
	france.AddLoan(Loan("GBR", 1000, 6));
	france.ChargeLoanInterest();
	EXPECT_EQ(france.GetLedger().GetThisMonthExpense()[EXPENSE_INTEREST], CFixedPoint(9));
	EXPECT_EQ(france.GetTreasury(), CFixedPoint(-9));
	EXPECT_EQ(britain.GetLedger().GetThisMonthIncome()[INCOME_AGREEMENTS], CFixedPoint(5));
	EXPECT_EQ(britain.GetTreasury(), CFixedPoint(5));

	// 4 - 5 + 1 for the bank loan held is below the floor of 1 %.
	france.AddCountryModifier("cheap_credit", -1);
	france.ChargeLoanInterest();
	EXPECT_EQ(france.GetLoans()[0]->GetInterest(), CFixedPoint(1));
	EXPECT_EQ(france.GetLoans()[1]->GetInterest(), CFixedPoint(6));
	EXPECT_EQ(france.GetLedger().GetThisMonthExpense()[EXPENSE_INTEREST], CFixedPoint(15));
	EXPECT_EQ(britain.GetTreasury(), CFixedPoint(10));
}

// No loan leaves the books on its own: each falls due once, and the computer either repays another country's loan
// or cancels it, which the country's record keeps.
TEST_F(LoanAndBankruptcyTest, ALoanFallsDueOnceAndStaysOwed)
{
	CCountry& france = Country("FRA");
	france.AddLoan(Loan("---", 100, 4, 1));
	france.AddLoan(Loan("GBR", 100, 4, 2));
	SetDate("1700.1.31");
	EXPECT_TRUE(france.MarkDueLoans().empty());
	SetDate("1700.2.1");
	const std::vector<CLoan*> due = france.MarkDueLoans();
	ASSERT_EQ(due.size(), 1u);
	EXPECT_TRUE(due[0]->IsBankLoan());
	EXPECT_TRUE(france.MarkDueLoans().empty());
	SetDate("1700.3.1");
	ASSERT_EQ(france.MarkDueLoans().size(), 1u);
	EXPECT_EQ(france.GetLoans().size(), 2u);

	struct
	{
		std::size_t loan;
		double treasury;
		bool repay;
	} cases[] = {{1, 200, true}, {1, 199.999, false}};
	for (const auto& c : cases)
	{
		france.SetTreasury(Fixed(c.treasury));
		EXPECT_EQ(france.ShouldRepayDueLoan(*france.GetLoans()[c.loan]), c.repay) << c.loan << " " << c.treasury;
	}
}

// A bank loan of the computer's country that falls due is written off at once, unpaid; the player's stays for his
// answer.
TEST_F(LoanAndBankruptcyTest, TheComputersDueBankLoanIsWrittenOffUnpaid)
{
	struct
	{
		const char* tag;
		std::size_t loansLeft;
	} cases[] = {{"GBR", 0}, {"FRA", 1}};
	for (const auto& c : cases)
	{
		CCountry& country = Country(c.tag);
		country.SetTreasury(CFixedPoint(500));
		country.AddLoan(Loan("---", 100, 4, 1));
	}
	SetDate("1700.2.1");
	for (const auto& c : cases)
	{
		CCountry& country = Country(c.tag);
		country.HandleDueLoans();
		EXPECT_EQ(country.GetLoans().size(), c.loansLeft) << c.tag;
		EXPECT_EQ(country.GetTreasury(), CFixedPoint(500)) << c.tag;
	}
}

TEST_F(LoanAndBankruptcyTest, ACountryInDebtBorrowsUntilItsLimitThenGoesBankrupt)
{
	Own("FRA", 1);
	Own("REB", 2);
	CCountry& france = Country("FRA");
	france.UpdateModifiers();
	EXPECT_EQ(france.GetDebtAction(), CCountry::DEBT_NONE);
	france.SetTreasury(Fixed(-0.001));
	EXPECT_EQ(france.GetDebtAction(), CCountry::DEBT_TAKE_BANK_LOAN);
	for (int i = 0; i < CCountry::MIN_MAX_LOANS; ++i)
		france.AddLoan(Loan("---", 1));
	EXPECT_EQ(france.GetDebtAction(), CCountry::DEBT_GO_BANKRUPT);

	Country("REB").SetTreasury(CFixedPoint(-100));
	EXPECT_EQ(Country("REB").GetDebtAction(), CCountry::DEBT_NONE);
	// A country without provinces has nothing to pledge.
	Country("GBR").SetTreasury(CFixedPoint(-100));
	EXPECT_EQ(Country("GBR").GetDebtAction(), CCountry::DEBT_NONE);
}

TEST_F(LoanAndBankruptcyTest, BankruptcyWipesTheLoansAndLeavesItsFigures)
{
	Own("FRA", 1);
	CCountry& france = Country("FRA");
	france.AddLoan(Loan("---", 500));
	france.AddLoan(Loan("GBR", 800));
	france.SetTreasury(CFixedPoint(-300));
	france.AddPrestige(CFixedPoint(10));
	france.UpdateModifiers();
	EXPECT_FALSE(france.IsBankrupt());

	france.GoBankrupt();
	EXPECT_TRUE(france.GetLoans().empty());
	EXPECT_EQ(france.GetTreasury(), CFixedPoint(5));
	EXPECT_EQ(france.GetLastBankrupt(), CDate::FromString("1700.1.1"));
	EXPECT_EQ(france.GetPrestige(), CFixedPoint(-40));
	EXPECT_TRUE(france.IsBankrupt());
	EXPECT_EQ(france.GetModifier().GetValue(MODIFIER_LAND_MORALE), Fixed(0.5));
	EXPECT_EQ(france.GetModifier().GetValue(MODIFIER_INTEREST), CFixedPoint(2));
	EXPECT_EQ(france.GetMaxManpower(), CFixedPoint(2000));

	Country("GBR").GoBankrupt();
	EXPECT_EQ(m_Recorder.Types(), (std::vector<std::string>{"BANKRUPT", "BANKRUPT_OTHER"}));

	// The penalty lasts five years of 365 days.
	m_State->SetDate(CDate(CDate::FromString("1700.1.1").GetHours() + 5 * CDate::HOURS_PER_YEAR));
	EXPECT_TRUE(france.IsBankrupt());
	m_State->SetDate(CDate(CDate::FromString("1700.1.1").GetHours() + 5 * CDate::HOURS_PER_YEAR + 1));
	EXPECT_FALSE(france.IsBankrupt());
}

// A bankrupt country of one province takes its capital's culture; with more provinces or no capital it keeps its own.
TEST_F(LoanAndBankruptcyTest, BankruptcyLeavesALoneProvinceCountryWithItsCapitalsCulture)
{
	ReadProvince(1, "culture = brennish");
	ReadProvince(2, "culture = valdorian");
	struct
	{
		const char* what;
		int provinces;
		int capital;
		const char* culture;
	} cases[] = {{"one province", 1, 1, "brennish"}, {"two provinces", 2, 1, "frankish"}, {"no capital", 1, 0, "frankish"}};
	for (const auto& c : cases)
	{
		CCountry& france = Country("FRA");
		france.Reset();
		for (int id = 1; id <= c.provinces; ++id)
			Own("FRA", id);
		france.SetCapital(c.capital);
		france.SetPrimaryCulture(Culture("frankish"));
		france.GoBankrupt();
		EXPECT_EQ(france.GetPrimaryCulture(), Culture(c.culture)) << c.what;
		for (int id = 1; id <= c.provinces; ++id)
			france.RemoveOwnedProvince(id);
	}
}
