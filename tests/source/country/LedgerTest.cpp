/*
 * Checks how a ledger books income, expenses and manpower, and how its rollovers pass the figures
 * on. Bookings go into the current tables, the monthly and yearly updates move these to the last
 * period and zero them, and the monthly one also records the history series. Dates come from the
 * game state, so it has to be set before a ledger is created. Reading and writing go through text
 * in memory.
 */
#include "CountryTestSupport.h"

namespace
{
class LedgerTest : public CCountryTest
{
protected:
	void SetUp() override
	{
		// The date is set after the base fixture is ready and before a test creates a ledger,
		// since a new ledger dates its first entries from it.
		CCountryTest::SetUp();
		CGameState::GetInstance()->SetDate(CDate::FromString("1700.3.1"));
	}
};

// Returns the ledger's members as the text they are saved as.
std::string Written(const CLedger& ledger)
{
	CMemoryWriter memory;
	ledger.WriteMembers(memory.Writer());
	return memory.Bytes();
}
}

TEST_F(LedgerTest, ANewLedgerHoldsOneZeroEntryDatedAtTheMonthBefore)
{
	CLedger ledger;
	for (const CLedgerSeries* series : {&ledger.GetTreasuryHistory(), &ledger.GetExpenseHistory()[EXPENSE_TOTAL],
			 &ledger.GetIdeaPointsTotalHistory(), &ledger.GetManpowerLossHistory()})
	{
		ASSERT_EQ(series->GetCount(), 1);
		EXPECT_EQ(series->GetValue(0), CFixedPoint());
		EXPECT_EQ(series->GetDate(0), CDate::FromString("1700.2.1"));
	}
	// A series in a table has its category as its kind, while the single series have fixed
	// numbers.
	EXPECT_EQ(ledger.GetIncomeHistory()[INCOME_HARBOUR_FEES].GetKind(), INCOME_HARBOUR_FEES);
	EXPECT_EQ(ledger.GetManpowerLossHistory().GetKind(), 3);
	EXPECT_EQ(ledger.GetNavalDominanceHistory().GetKind(), 1);
	// The entry is dated the first of the previous month whatever the day, and January steps back
	// into the old year.
	CGameState::GetInstance()->SetDate(CDate::FromString("1700.1.15"));
	EXPECT_EQ(CLedger().GetTreasuryHistory().GetDate(0), CDate::FromString("1699.12.1"));
}

TEST_F(LedgerTest, TheMonthlyRolloverMovesTheMonthAndRecordsItsSeries)
{
	LoadIdeas();
	LoadCountries("FRA = { graphical_culture = latingfx land_ideas = 2 naval_ideas = 1 idea_points = 50 }\n");
	CCountry& france = Country("FRA");
	// Booked through the country, which passes the sums to its ledger; the totals are kept along
	// with the category.
	france.AddIncome(INCOME_PROVINCE_TAX, CFixedPoint(10));
	france.AddExpense(EXPENSE_INTEREST, CFixedPoint(4));
	CLedger& ledger = france.GetLedger();
	ledger.MonthlyUpdate();
	EXPECT_EQ(ledger.GetLastMonthIncome()[INCOME_PROVINCE_TAX], CFixedPoint(10));
	EXPECT_EQ(ledger.GetLastMonthIncome()[INCOME_TOTAL], CFixedPoint(10));
	EXPECT_EQ(ledger.GetLastMonthExpense()[EXPENSE_INTEREST], CFixedPoint(4));
	EXPECT_EQ(ledger.GetLastMonthExpense()[EXPENSE_TOTAL], CFixedPoint(4));
	// Only the month starts again from zero; the year goes on adding up.
	EXPECT_EQ(ledger.GetThisMonthIncome()[INCOME_TOTAL], CFixedPoint());
	EXPECT_EQ(ledger.GetThisYearIncome()[INCOME_TOTAL], CFixedPoint(10));
	EXPECT_EQ(ledger.GetLastMonthBalance(), CFixedPoint(6));
	const CLedgerSeries& tax = ledger.GetIncomeHistory()[INCOME_PROVINCE_TAX];
	// Still one entry: the rollover records for the month before the current date, which is the
	// month of the starting entry, so that entry is filled in and none is added.
	ASSERT_EQ(tax.GetCount(), 1);
	EXPECT_EQ(tax.GetValue(0), CFixedPoint(10));
	EXPECT_EQ(tax.GetDate(0), CDate::FromString("1700.2.1"));
	// Two land ideas and one naval idea make three. The points total of 650 stands 600 above the
	// 50 in hand, so it covers more than unspent points.
	EXPECT_EQ(ledger.GetIdeaCountHistory().GetValue(0), CFixedPoint(3));
	EXPECT_EQ(ledger.GetIdeaPointsTotalHistory().GetValue(0), CFixedPoint(650));
}

TEST_F(LedgerTest, ManpowerChangesAreBookedOnlyWhileAGameIsPlayed)
{
	LoadCountries("FRA = { graphical_culture = latingfx }\n");
	CCountry& france = Country("FRA");
	france.SetManpower(CFixedPoint(5));
	// The manpower did change, but without a running game no gain is booked.
	EXPECT_EQ(france.GetLedger().GetThisMonthManpowerGain(), CFixedPoint());
	CGameState::GetInstance()->SetGameRunning(true);
	// From 5 to 3.5 books a loss of 1.5, then up to 4.2 a gain of 0.7. The two are kept apart and
	// not netted.
	france.SetManpower(CFixedPoint::FromRaw(3500));
	france.SetManpower(CFixedPoint::FromRaw(4200));
	EXPECT_EQ(france.GetLedger().GetThisMonthManpowerLoss(), CFixedPoint::FromRaw(1500));
	EXPECT_EQ(france.GetLedger().GetThisMonthManpowerGain(), CFixedPoint::FromRaw(700));
	france.GetLedger().MonthlyUpdate();
	EXPECT_EQ(france.GetLedger().GetLastMonthManpowerLoss(), CFixedPoint::FromRaw(1500));
	const CLedgerSeries& total = france.GetLedger().GetManpowerTotalHistory();
	EXPECT_EQ(total.GetValue(total.GetCount() - 1), CFixedPoint::FromRaw(4200));
}

TEST_F(LedgerTest, TheYearlyRolloverKeepsTheYearAndZeroesTheCurrentTables)
{
	CLedger ledger;
	ledger.AddIncome(INCOME_SUBSIDIES, CFixedPoint(7));
	ledger.AddExpense(EXPENSE_PEACE, CFixedPoint(2));
	// No monthly update is needed first, because a booking enters the year's tables directly.
	ledger.YearlyUpdate();
	EXPECT_EQ(ledger.GetLastYearIncome()[INCOME_SUBSIDIES], CFixedPoint(7));
	EXPECT_EQ(ledger.GetLastYearIncome()[INCOME_TOTAL], CFixedPoint(7));
	EXPECT_EQ(ledger.GetLastYearExpense()[EXPENSE_TOTAL], CFixedPoint(2));
	EXPECT_EQ(ledger.GetThisYearIncome()[INCOME_TOTAL], CFixedPoint());
	// The yearly rollover clears the month's tables too.
	EXPECT_EQ(ledger.GetThisMonthExpense()[EXPENSE_PEACE], CFixedPoint());
}

// Tables and series lists read by position: what lies beyond the categories is passed over.
TEST_F(LedgerTest, ReadingKeepsTheNumberOfCategories)
{
	CLedger ledger;
	// The text stands for the inside of a ledger's block, so it ends with a closing brace that has
	// no opening one.
	auto reader = ReaderOver("income = { 1 2 3 4 5 6 7 8 9 }\n"
							 "lastmonthexpensetable = { 1.5 }\n"
							 "treasuryhistory = { value = 0 history = { date = \"1699.1.1.0\" value = 3 date = \"1699.2.1.0\" } }\n"
							 "incomehistory = { { value = 0 history = { } } }\n"
							 "thismonthmanpowerloss = 2.5\n"
							 "}");
	ledger.Read(*reader);
	// The total is the last of eight categories and is taken as read: 8, not the sum of the
	// others, 28. The ninth value is passed over.
	EXPECT_EQ(ledger.GetThisYearIncome()[INCOME_TOTAL], CFixedPoint(8));
	EXPECT_EQ(ledger.GetLastMonthExpense()[0], CFixedPoint::FromRaw(1500));
	// A table shorter than the categories leaves the rest at zero.
	EXPECT_EQ(ledger.GetLastMonthExpense()[1], CFixedPoint());
	// a date without its value is dropped
	EXPECT_EQ(ledger.GetTreasuryHistory().GetCount(), 2);
	// Entry 0 is there even without any history, as the empty income series below shows, so the
	// first pair read lands at index 1.
	EXPECT_EQ(ledger.GetTreasuryHistory().GetDate(1), CDate::FromString("1699.1.1"));
	// Only one series was given, yet all eight remain.
	EXPECT_EQ(ledger.GetIncomeHistory().size(), 8u);
	EXPECT_EQ(ledger.GetIncomeHistory()[0].GetCount(), 1);
	EXPECT_EQ(ledger.GetThisMonthManpowerLoss(), CFixedPoint::FromRaw(2500));
	const std::string text = Written(ledger);
	EXPECT_NE(text.find("income={ 1.000 2.000 3.000 4.000 5.000 6.000 7.000 8.000 }"), std::string::npos) << text;
}
