// The economy tab: the value lines of last month's books, the loan buttons and what they post, and the tooltips
// of the loans and the subsidies.

#include "PanelWorldFixture.h"

#include "country/Country.h"
#include "country/Loan.h"
#include "country/PayLoanCommand.h"
#include "country/TakeBankLoanCommand.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/SubsidiesAgreement.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/TextBox.h"
#include "panels/CountryBudgetView.h"
#include "rules/Localise.h"

namespace
{
// Checks the economy tab against a country whose loans and books are emptied before the view is
// built. A test changes the country, calls Refresh, and then reads texts and button states from
// window elements found by name. The loan handlers are called directly, and their effect is read
// from the commands posted and the sounds played in the context. Tooltips are asked for straight
// from the view, without a Refresh.
class CountryBudgetViewTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(false, {"scrollbars.gui", "countrybudget.gui"});
		// The loop runs over a copied list of pointers, so it does not walk the country's own loan
		// list while TakeLoan works on it.
		for (const auto& loan : std::vector<const CLoan*>(LoanPointers()))
			Country().TakeLoan(loan);
		Country().GetLedger().Reset();
		m_View = std::make_unique<CCountryBudgetView>(*m_Context);
	}

	void TearDown() override
	{
		m_View.reset();
		CPanelWorldFixture::TearDown();
	}

	// The pointers do not own the loans and hold only as long as the loans themselves live.
	std::vector<const CLoan*> LoanPointers()
	{
		std::vector<const CLoan*> loans;
		for (const auto& loan : Country().GetLoans())
			loans.push_back(loan.get());
		return loans;
	}
	CCountry& Country() { return *Player().GetCountry(); }
	// The name must exist in the loaded window, as the result of the search is dereferenced at
	// once.
	CGuiObject& Element(const char* name) { return *FindElement(*m_View->GetWindow(), name); }
	std::string Text(const char* name) { return dynamic_cast<CTextBox&>(Element(name)).GetText(); }
	CGuiButton& Button(const char* name) { return dynamic_cast<CGuiButton&>(Element(name)); }
	// Last month's books hold only the income and the expense given, in raw thousandths.
	void BookLastMonth(int incomeRaw, int expenseRaw)
	{
		CLedger& ledger = Country().GetLedger();
		// Resetting first keeps the figures of an earlier case out of this one.
		ledger.Reset();
		ledger.AddIncome(INCOME_PROVINCE_TAX, CFixedPoint::FromRaw(incomeRaw));
		ledger.AddExpense(EXPENSE_INTEREST, CFixedPoint::FromRaw(expenseRaw));
		// Closing the month comes last: it turns the amounts just booked into last month's
		// figures, which the view shows.
		ledger.MonthlyUpdate();
	}
	void AddLoan(int amount)
	{
		Country().AddLoan(std::make_unique<CLoan>(CCountryTag(), CIdPair(), CFixedPoint(5), amount, 12, true));
	}

	std::unique_ptr<CCountryBudgetView> m_View;
};
}

TEST_F(CountryBudgetViewTest, TotalsCarryASignOnlyAboveZero)
{
	// The sign follows the exact value, not the shown one: 1 raw is 0.001, which reads "+0.00".
	// 12345 is 12.345 and is cut to 12.34, and less 2345 it leaves 10000, or "+10.00". 1000 less
	// 3500 gives -2500, which brings its own minus.
	struct
	{
		int income;
		int expense;
		const char* incomeText;
		const char* totalText;
	} cases[] = {
		{0, 0, "0.00", "0.00"},
		{1, 0, "+0.00", "+0.00"},
		{12345, 2345, "+12.34", "+10.00"},
		{1000, 3500, "+1.00", "-2.50"},
	};
	for (const auto& c : cases)
	{
		BookLastMonth(c.income, c.expense);
		m_View->Refresh();
		EXPECT_EQ(Text("income_summary_value"), c.incomeText) << c.income;
		EXPECT_EQ(Text("total_summary_value"), c.totalText) << c.income << " - " << c.expense;
	}
	// The view still shows the last case, with 3500 booked as interest: the sum of expenses
	// carries a minus, the interest line does not.
	EXPECT_EQ(Text("expenses_summary_value"), "-3.50");
	EXPECT_EQ(Text("interests_value"), "3.50");
}

TEST_F(CountryBudgetViewTest, WithoutLoansRepayingIsDisabledAndPostsNothing)
{
	m_View->Refresh();
	EXPECT_TRUE(Button("repay_loan_button").IsDisabled());
	EXPECT_EQ(Button("repay_loan_button").GetButtonText(), Localise1Text("CV_REPAY_LOAN", "NUM", 0));
	EXPECT_EQ(m_View->GetTooltip(Element("repay_loan_button")).description, Localise("CV_BUDGET_TOOLTIP_REPAY_LOAN_NO_LOAN"));
	// The call bypasses the disabled button, so the handler itself must refuse, without a command,
	// a sound or a refresh request.
	m_View->OnRepayLoan();
	EXPECT_TRUE(m_Context->m_Posted.empty());
	EXPECT_TRUE(m_Context->m_Played.empty());
	EXPECT_FALSE(m_View->IsRefreshRequested());
}

TEST_F(CountryBudgetViewTest, ATreasuryEqualToTheFirstLoanRepaysIt)
{
	// The order matters: at 299 the treasury would cover the second loan of 50, yet the button
	// stays disabled because the first loan of 300 decides.
	AddLoan(300);
	AddLoan(50);
	for (const auto& [treasury, enabled] : {std::pair{299, false}, std::pair{300, true}})
	{
		Country().SetTreasury(CFixedPoint(treasury));
		m_View->Refresh();
		EXPECT_EQ(Button("repay_loan_button").IsDisabled(), !enabled) << treasury;
	}
	EXPECT_EQ(Button("repay_loan_button").GetButtonText(), Localise1Text("CV_REPAY_LOAN", "NUM", 2));
	// The loop left the treasury at 300, just enough for the first loan.
	m_View->OnRepayLoan();
	ASSERT_EQ(m_Context->m_Posted.size(), 1U);
	EXPECT_NE(dynamic_cast<CPayLoanCommand*>(m_Context->m_Posted[0].get()), nullptr);
	EXPECT_EQ(m_Context->m_Played, std::vector<std::string>{"coins"});
	EXPECT_TRUE(m_View->IsRefreshRequested());
}

TEST_F(CountryBudgetViewTest, TakingALoanPostsTheBankLoanWhileTheCountryMay)
{
	ASSERT_TRUE(Country().CanTakeLoan());
	m_View->OnTakeLoan();
	ASSERT_EQ(m_Context->m_Posted.size(), 1U);
	EXPECT_NE(dynamic_cast<CTakeBankLoanCommand*>(m_Context->m_Posted[0].get()), nullptr);
	EXPECT_EQ(m_Context->m_Played, std::vector<std::string>{"coins"});
}

TEST_F(CountryBudgetViewTest, SubsidyLinesAreJoinedByOneNewline)
{
	CGuiObject& given = Element("war_subsidies_value");
	EXPECT_EQ(m_View->GetTooltip(given).description, "");
	// The vector owns the agreements and must keep them alive from Apply until Remove.
	std::vector<std::unique_ptr<CSubsidiesAgreement>> agreements;
	for (const char* tag : {"GBR", "VAL"})
	{
		auto agreement = std::make_unique<CSubsidiesAgreement>();
		agreement->Init(Player(), Tag(tag), CDate::FromString("1805.1.1"));
		agreement->SetAmount(CFixedPoint(3));
		agreement->SetDuration(12);
		agreement->Apply();
		agreements.push_back(std::move(agreement));
	}
	const std::string lines = m_View->GetTooltip(given).description;
	// Two agreements make two lines, so one newline between them and none at the ends.
	EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
	EXPECT_NE(lines.front(), '\n');
	EXPECT_NE(lines.find(Tag("GBR").GetName()), std::string::npos) << lines;
	EXPECT_EQ(lines.find(Localise("NEVER")), std::string::npos) << "a running agreement shows its end: " << lines;
	// Taken back before the vector frees them, so that no country is left with an ended agreement.
	for (auto& agreement : agreements)
		agreement->Remove();
}

TEST_F(CountryBudgetViewTest, ACoalitionLeaderListsOnlyMembersItPays)
{
	CCoalition coalition;
	for (const char* tag : {"FRA", "KES", "VAL"})
		coalition.AddMember(Tag(tag));
	// The country is given the address of a local object, so ClearCoalition must run before the
	// test returns.
	Country().SetCoalition(&coalition);
	Tag("KES").GetCountry()->SetEstimatedMonthlyIncome(CFixedPoint(40));
	// No income means a subsidy of 0, while the 40 of KES gives one above 0.
	Tag("VAL").GetCountry()->SetEstimatedMonthlyIncome(CFixedPoint());
	const std::string lines = m_View->GetTooltip(Element("war_subsidies_value")).description;
	Country().ClearCoalition();
	EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 0) << lines;
	EXPECT_NE(lines.find(Tag("KES").GetName()), std::string::npos) << lines;
	// Unlike an agreement with a duration, a coalition subsidy has no end, and its line says so.
	EXPECT_NE(lines.find(Localise("NEVER")), std::string::npos) << lines;
	EXPECT_EQ(lines.find(Tag("VAL").GetName()), std::string::npos) << "a subsidy of 0 gives no line: " << lines;
}
