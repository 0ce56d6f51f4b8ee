/*
 * Runs the loan and bankruptcy commands and checks their effect on treasury, prestige, ledger and
 * messages. A command is first judged valid or not, and an invalid one leaves the countries
 * untouched. The later tests start from the daily and monthly updates instead, which post commands
 * that the session then carries out, so the session is updated before the outcome is checked.
 * France is the local player's country here, and Britain the computer's until a test hands it to a
 * remote player.
 */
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
		// These settings are global to the program, so the old values are kept and put back in
		// TearDown; otherwise they would carry over into other tests.
		m_PrestigeCost = NBase::LOAN_PRESTIGE_COST;
		NBase::LOAN_PRESTIGE_COST = Fixed(0.5);
		m_RelationBounds = {NDiplomacy::RELATION_MIN, NDiplomacy::RELATION_MAX};
		NDiplomacy::RELATION_MIN = CFixedPoint(-200);
		NDiplomacy::RELATION_MAX = CFixedPoint(200);
		Own("FRA", 1);
		CCountry& france = Country("FRA");
		// A bank loan pays the loan size times the monthly income, here 10 x 25 = 250.
		france.SetLoanSize(10);
		france.SetEstimatedMonthlyIncome(CFixedPoint(25));
	}
	void TearDown() override
	{
		// Whatever SetUp replaces has to be restored here, before the base fixture is taken down.
		NBase::LOAN_PRESTIGE_COST = m_PrestigeCost;
		NDiplomacy::RELATION_MIN = m_RelationBounds.first;
		NDiplomacy::RELATION_MAX = m_RelationBounds.second;
		CCommandWorld::TearDown();
	}

	// A loan the country owes, registered under a fresh id as a loan of a save is.
	CLoan* Owe(const char* debtor, const char* lender, int amount)
	{
		CIdPair id;
		MakeDynamicId(id);
		Country(debtor).AddLoan(std::make_unique<CLoan>(Tag(lender), id, CFixedPoint(4), amount, 12, true));
		// The new loan is the last in the list. The country owns it, so the pointer is good only
		// until the loan is repaid, cancelled or wiped by a bankruptcy.
		return Country(debtor).GetLoans().back().get();
	}

	CFixedPoint m_PrestigeCost;
	std::pair<CFixedPoint, CFixedPoint> m_RelationBounds;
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
	// A bank loan runs for 60 calendar months from the day it is taken.
	expiry.AddMonths(60);
	EXPECT_EQ(loan.GetExpiryDate(), expiry);
	ASSERT_EQ(m_Idler.types, std::vector<std::string>{"BANKLOAN"});
	EXPECT_EQ(m_Idler.parameters[0].GetValue("VALUE"), "250");
	EXPECT_EQ(m_Idler.parameters[0].GetValue("PRESTIGE"), "2.00");
	EXPECT_EQ(m_Idler.parameters[0].GetValue("INTEREST"), "4.00");

	// Britain gets the same figures so that its loan is really granted, and the unchanged message
	// count is not merely the result of a refusal.
	Country("GBR").SetLoanSize(10);
	Country("GBR").SetEstimatedMonthlyIncome(CFixedPoint(25));
	Run(new CTakeBankLoanCommand(Tag("GBR")));
	EXPECT_EQ(Country("GBR").GetLoans().size(), 1u);
	EXPECT_EQ(m_Idler.types.size(), 1u) << "only the borrowing player hears of it";
}

TEST_F(LoanCommandsTest, ABankLoanNeedsARealCountryBelowItsLimit)
{
	// Nothing is checked after these two: the point is that a tag of no country passes through
	// without harm.
	Run(new CTakeBankLoanCommand(CCountryTag()));
	Run(new CGoBankruptCommand(CCountryTag()));
	CCountry& france = Country("FRA");
	// Borrows up to the limit, whatever it is, so that the next command is the first one beyond
	// it.
	while (france.CanTakeLoan())
		Run(new CTakeBankLoanCommand(Tag("FRA")));
	const std::size_t atLimit = france.GetLoans().size();
	Run(new CTakeBankLoanCommand(Tag("FRA")));
	EXPECT_EQ(france.GetLoans().size(), atLimit);
	// The loan's id is fixed when the command is made, and copies share it. Once one copy has run,
	// a loan with that id exists and another copy is no longer valid, so one command cannot grant
	// two loans.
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
	// Copied before the run, since the command changes the loan itself.
	const CDate expiry = loan->GetExpiryDate();
	Run(new CExtendLoanCommand(Tag("FRA"), loan));
	// Five years of 365 days in hours: 5 x 365 x 24 = 43800, with no leap day added. The extension
	// costs the same prestige as a new loan but brings no money.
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
	// One thousandth below the 100 owed, so the command is refused and both loans stay.
	france.SetTreasury(Fixed(99.999));
	Run(new CPayLoanCommand(Tag("FRA"), fromBank));
	EXPECT_EQ(france.GetLoans().size(), 2u) << "one money unit short";
	// Exactly 100 + 50: the first payment leaves 50, just enough for the second, and the treasury
	// ends at zero. Being able to pay the exact amount is sufficient.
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
	// Neither side's treasury moves, so this count is what remains of the default once the loan is
	// gone.
	EXPECT_EQ(Country("FRA").GetCancelledLoans(), 1);
	EXPECT_EQ(Country("FRA").GetTreasury(), CFixedPoint());
	EXPECT_EQ(Country("GBR").GetTreasury(), CFixedPoint());
	EXPECT_EQ(m_Idler.types, std::vector<std::string>{"CANCELLOAN"});
}

TEST_F(LoanCommandsTest, ACommandOnALoanMustNameALoanOfItsOwnCountry)
{
	// The loan exists but belongs to Britain, while the commands below are given in the name of
	// France. France could afford it, so the refusal is due to the ownership and not to the
	// treasury.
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

// A loan falling due: the local player is asked; the computer writes a bank loan off unpaid, and for another
// country's loan the host posts the repayment when the treasury holds more than it (a lender it likes) or twice it
// (any lender), and the cancellation otherwise; a player of another machine is asked there.
TEST_F(LoanCommandsTest, ALoanFallingDueIsRepaidCancelledOrPutToThePlayer)
{
	Own("GBR", 2);
	CCountry& britain = Country("GBR");
	// For a loan of 100 from a country it likes, the computer needs strictly more than the amount:
	// 100.001 repays, 100 cancels. For any other lender exactly twice is enough: 200 repays,
	// 199.999 cancels. The bank rows set neither flag, as a write-off takes no money and is not
	// counted as a cancellation.
	struct
	{
		const char* lender;
		int relation;
		double treasury;
		bool repaid;
		bool cancelled;
	} cases[] = {
		{"---", 0, 100, false, false},
		{"---", 0, 99.999, false, false},
		{"VEN", 50, 100.001, true, false},
		{"VEN", 50, 100, false, true},
		{"VEN", 0, 199.999, false, true},
		{"VEN", 0, 200, true, false},
	};
	for (const auto& c : cases)
	{
		CLoan* loan = Owe("GBR", c.lender, 100);
		// An expiry of today makes the loan due at the next daily update, without moving the date.
		loan->SetExpiryDate(m_State->GetDate());
		britain.SetRelation(Tag("VEN"), CFixedPoint(c.relation));
		britain.SetTreasury(Fixed(c.treasury));
		// Britain is reused from row to row and its count keeps growing, so each row compares with
		// the count before it.
		const int cancelled = britain.GetCancelledLoans();
		britain.DailyUpdate();
		// The daily update only posts the repayment or cancellation; the session has to run before
		// the loan is gone.
		m_Session.Update();
		EXPECT_FALSE(britain.OwesLoan(loan)) << c.lender << " " << c.treasury;
		EXPECT_EQ(britain.GetCancelledLoans(), cancelled + (c.cancelled ? 1 : 0)) << c.lender << " " << c.treasury;
		EXPECT_EQ(britain.GetTreasury(), Fixed(c.treasury) - (c.repaid ? CFixedPoint(100) : CFixedPoint()));
	}

	CLoan* own = Owe("FRA", "---", 100);
	own->SetExpiryDate(m_State->GetDate());
	// The second update meets a loan already marked as due, so the player is not asked again.
	Country("FRA").DailyUpdate();
	Country("FRA").DailyUpdate();
	m_Session.Update();
	ASSERT_EQ(m_Idler.dueLoans.size(), 1u) << "once";
	EXPECT_EQ(m_Idler.dueLoans[0].first, own);
	EXPECT_EQ(m_Idler.dueLoans[0].second, Tag("FRA"));
	EXPECT_TRUE(Country("FRA").OwesLoan(own)) << "the player answers";

	// With a remote player in control Britain's bank loan is no longer written off, and the local
	// player is not asked either: the list still holds only the French loan.
	m_State->SetController(Tag("GBR"), Tag("GBR").GetIndex(), CGameState::CONTROLLER_REMOTE_PLAYER);
	CLoan* remote = Owe("GBR", "---", 100);
	remote->SetExpiryDate(m_State->GetDate());
	britain.DailyUpdate();
	m_Session.Update();
	EXPECT_TRUE(britain.OwesLoan(remote));
	EXPECT_EQ(m_Idler.dueLoans.size(), 1u);
}

// At a month's end a country in debt borrows from the bank, a loan a month, and at its limit goes bankrupt with its
// news; a country out of debt does neither.
TEST_F(LoanCommandsTest, AtTheMonthsEndACountryInDebtBorrowsUntilItsLimitThenGoesBankrupt)
{
	Own("GBR", 2);
	CCountry& britain = Country("GBR");
	// The debt is deep enough that the loans do not clear it, so Britain is still in debt at each
	// month's end.
	britain.SetTreasury(CFixedPoint(-1000));
	std::vector<std::size_t> loans;
	for (const char* month : {"1700.2.1", "1700.3.1", "1700.4.1", "1700.5.1"})
	{
		SetDate(month);
		britain.MonthlyUpdate(true);
		// The loan or the bankruptcy takes effect here, so the loans are counted after it.
		m_Session.Update();
		loans.push_back(britain.GetLoans().size());
	}
	EXPECT_EQ(loans, (std::vector<std::size_t>{1, 2, 3, 0})) << "three bank loans at the smallest income, then bankruptcy";
	// Bankruptcy replaces the debt with a small positive treasury, which is why the June update
	// below takes no new loan.
	EXPECT_EQ(britain.GetTreasury(), CFixedPoint(5));
	EXPECT_EQ(britain.GetLastBankrupt(), CDate::FromString("1700.5.1"));
	// The local player hears of a foreign bankruptcy under this type, and once only.
	EXPECT_EQ(std::count(m_Idler.types.begin(), m_Idler.types.end(), "BANKRUPT_OTHER"), 1);
	SetDate("1700.6.1");
	britain.MonthlyUpdate(true);
	m_Session.Update();
	EXPECT_TRUE(britain.GetLoans().empty()) << "out of debt";
}
