// A country's books: income and expenses by category for this and the last month and year, and the monthly
// history series that the budget panel and the ledger window show, each a history of one dated value a month
// whose kind is the category or figure the ledger window draws it as.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "gamestate/LedgerSeries.h"
#include "script/Persistent.h"
#include "script/WrittenSumCache.h"

#include <array>
#include <vector>

class CCountry;

enum EIncomeCategory : int
{
	INCOME_PROVINCE_TAX = 0,
	INCOME_VASSALS = 1,
	INCOME_AGREEMENTS = 2,
	INCOME_EVENTS = 3,
	INCOME_SUBSIDIES = 4,
	INCOME_SPOILS_OF_WAR = 5,
	INCOME_HARBOUR_FEES = 6,
	INCOME_TOTAL = 7,
	INCOME_CATEGORY_COUNT = 8,
};

// The budget shows the pairs 0-1, 2-3 and 4-5 as one line each.
enum EExpenseCategory : int
{
	EXPENSE_LAND_MAINTENANCE = 0,
	EXPENSE_NAVAL_MAINTENANCE = 1,
	EXPENSE_LAND_RECRUITMENT = 2,
	EXPENSE_NAVAL_RECRUITMENT = 3,
	EXPENSE_BUILDINGS = 4,
	EXPENSE_BUILDINGS_OTHER = 5,
	EXPENSE_REPAID_LOANS = 6,
	EXPENSE_INTEREST = 7,
	EXPENSE_EVENTS = 8,
	EXPENSE_PEACE = 9,
	EXPENSE_WAR_SUBSIDIES = 10,
	EXPENSE_VASSALS = 11,
	EXPENSE_TOTAL = 12,
	EXPENSE_CATEGORY_COUNT = 13,
};

class CLedger : public CPersistent
{
public:
	using IncomeTable = std::array<CFixedPoint, INCOME_CATEGORY_COUNT>;
	using ExpenseTable = std::array<CFixedPoint, EXPENSE_CATEGORY_COUNT>;

	// Zero tables and one zero entry in every series, dated the first day of the month before the game's date.
	CLedger();

	void WriteMembers(CScriptWriter& writer) const override;
	// Tables and series lists read by position into the entries there are; further ones are passed over.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

	// The country whose treasury, manpower and ideas the monthly rollover records; not saved.
	void SetOwner(const CCountry* owner) { m_Owner = owner; }

	// Books the amount in this month's and this year's tables at the category and at the total.
	void AddIncome(int category, CFixedPoint amount);
	void AddExpense(int category, CFixedPoint amount);
	// While a game is being played: a rise counts as this month's gain, a drop as this month's loss.
	void BookManpowerChange(CFixedPoint change);
	void AddLandDominanceEntry(CFixedPoint value, const CDate& date) { m_LandDominanceHistory.AddEntry(value, date); }
	void AddNavalDominanceEntry(CFixedPoint value, const CDate& date) { m_NavalDominanceHistory.AddEntry(value, date); }

	// Moves this month's figures to last month's and records them in the series, dated the first day of the
	// month that has just ended.
	void MonthlyUpdate();
	// Moves this year's tables to last year's and zeroes this year's and this month's.
	void YearlyUpdate();
	// Zeroes every table, the last month's balance and the four manpower figures.
	void Reset();
	// Empties every series.
	void ClearHistory();

	const IncomeTable& GetThisYearIncome() const { return m_Income; }
	const ExpenseTable& GetThisYearExpense() const { return m_Expense; }
	const IncomeTable& GetThisMonthIncome() const { return m_ThisMonthIncome; }
	const ExpenseTable& GetThisMonthExpense() const { return m_ThisMonthExpense; }
	const IncomeTable& GetLastMonthIncome() const { return m_LastMonthIncome; }
	const ExpenseTable& GetLastMonthExpense() const { return m_LastMonthExpense; }
	const IncomeTable& GetLastYearIncome() const { return m_LastYearIncome; }
	const ExpenseTable& GetLastYearExpense() const { return m_LastYearExpense; }
	CFixedPoint GetLastMonthBalance() const { return m_LastMonthBalance; }
	CFixedPoint GetThisMonthManpowerGain() const { return m_ThisMonthManpowerGain; }
	CFixedPoint GetThisMonthManpowerLoss() const { return m_ThisMonthManpowerLoss; }
	CFixedPoint GetLastMonthManpowerGain() const { return m_LastMonthManpowerGain; }
	CFixedPoint GetLastMonthManpowerLoss() const { return m_LastMonthManpowerLoss; }

	const std::vector<CLedgerSeries>& GetIncomeHistory() const { return m_IncomeHistory; }
	const std::vector<CLedgerSeries>& GetExpenseHistory() const { return m_ExpenseHistory; }
	const CLedgerSeries& GetTreasuryHistory() const { return m_TreasuryHistory; }
	const CLedgerSeries& GetManpowerGainHistory() const { return m_ManpowerGainHistory; }
	const CLedgerSeries& GetManpowerLossHistory() const { return m_ManpowerLossHistory; }
	const CLedgerSeries& GetManpowerTotalHistory() const { return m_ManpowerTotalHistory; }
	const CLedgerSeries& GetLandDominanceHistory() const { return m_LandDominanceHistory; }
	const CLedgerSeries& GetNavalDominanceHistory() const { return m_NavalDominanceHistory; }
	const CLedgerSeries& GetIdeaCountHistory() const { return m_IdeaCountHistory; }
	const CLedgerSeries& GetIdeaPointsHistory() const { return m_IdeaPointsHistory; }
	const CLedgerSeries& GetIdeaPointsTotalHistory() const { return m_IdeaPointsTotalHistory; }

private:
	// The series that are not one per category, in their saved order, with their keys.
	template<class Self, class Visit>
	static void ForEachSeries(Self& self, Visit visit);

	IncomeTable m_Income{};
	ExpenseTable m_Expense{};
	IncomeTable m_ThisMonthIncome{};
	ExpenseTable m_ThisMonthExpense{};
	IncomeTable m_LastMonthIncome{};
	ExpenseTable m_LastMonthExpense{};
	IncomeTable m_LastYearIncome{};
	ExpenseTable m_LastYearExpense{};
	CFixedPoint m_LastMonthBalance;
	// The tables and the balance as the state's checksum last summed them.
	mutable CWrittenSumCache m_TablesSum;
	std::vector<CLedgerSeries> m_IncomeHistory;
	std::vector<CLedgerSeries> m_ExpenseHistory;
	CLedgerSeries m_TreasuryHistory;
	CLedgerSeries m_ManpowerGainHistory;
	CLedgerSeries m_ManpowerLossHistory;
	CLedgerSeries m_ManpowerTotalHistory;
	CLedgerSeries m_LandDominanceHistory;
	CLedgerSeries m_NavalDominanceHistory;
	CLedgerSeries m_IdeaCountHistory;
	CLedgerSeries m_IdeaPointsHistory;
	CLedgerSeries m_IdeaPointsTotalHistory;
	CFixedPoint m_ThisMonthManpowerGain;
	CFixedPoint m_ThisMonthManpowerLoss;
	CFixedPoint m_LastMonthManpowerGain;
	CFixedPoint m_LastMonthManpowerLoss;
	const CCountry* m_Owner = nullptr;
};
