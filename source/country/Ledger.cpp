/*
 * Keeps a country's books: income and expense by category, manpower changes, and histories for the
 * ledger's series. AddIncome, AddExpense and BookManpowerChange add to the running figures;
 * MonthlyUpdate moves the month's figures into last month's and the histories, and YearlyUpdate
 * moves the year's tables into last year's. Tables are saved as bare values in category order, so
 * position alone tells which category a value belongs to. The single series go through
 * ForEachSeries for writing, reading and clearing.
 */
#include "country/Ledger.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "rules/DataFile.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace
{
enum ESeriesKind : int
{
	// The kind of the treasury and idea series, which the ledger window finds by their keys, not by a kind.
	SERIES_OTHER = 0,
	// Has the same value as SERIES_OTHER, so the kind alone does not tell these series apart.
	SERIES_LAND_DOMINANCE = 0,
	SERIES_NAVAL_DOMINANCE = 1,
	SERIES_MANPOWER_GAIN = 2,
	SERIES_MANPOWER_LOSS = 3,
	SERIES_MANPOWER_TOTAL = 4,
};

// What one idea level costs, in idea points.
constexpr CFixedPoint IDEA_LEVEL_POINTS = CFixedPoint(200);

// The first day of the month before the date's month.
CDate FirstDayOfPreviousMonth(const CDate& date)
{
	// Counting in whole months lets January step back into the previous year's December.
	const int months = date.GetTotalMonths() - 1;
	// Integer division rounds towards zero, so negative counts need their own formula to round
	// down. For -1 month the year is -((11 + 1) / 12) = -1 and the month -1 + 12 = 11, which is
	// December; for 17 months they are 1 and 5, giving "1.6.1".
	const int year = months >= 0 ? months / 12 : -((11 - months) / 12);
	const int month = months - year * 12;
	return CDate::FromString(std::to_string(year) + "." + std::to_string(month + 1) + ".1");
}

void WriteFixedValue(CScriptWriter& writer, CFixedPoint value)
{
	CToken token;
	// The binary form stores the raw integer and the text form the decimal number; ReadTable
	// parses by the same distinction, so the two must change together.
	if (writer.IsBinary())
		token.SetInt(value.GetRaw());
	else
		token.SetFixedPoint(value);
	writer.WriteTokenValue(token);
	writer.WriteTokenValue(CToken(TOKEN_SPACE, " "));
}

// Consumes the tokens of a block whose "{" was just read, up to its "}".
void SkipNestedBlock(CLexer& lexer)
{
	// Counts the brace already read, so the loop ends on the matching one, when the tokens run
	// out, or when the nesting is too deep.
	int open = 1;
	while (open > 0 && open <= CScriptReader::MAX_DEPTH && lexer.Next())
	{
		if (lexer.GetToken().type == TOKEN_OPEN_BRACE)
			++open;
		else if (lexer.GetToken().type == TOKEN_CLOSE_BRACE)
			--open;
	}
	if (open > CScriptReader::MAX_DEPTH)
		lexer.Stop("Blocks nested deeper than " + std::to_string(CScriptReader::MAX_DEPTH));
}

template<std::size_t N>
void WriteTable(CScriptWriter& writer, int keyword, const std::array<CFixedPoint, N>& table)
{
	writer.WriteKey(keyword);
	writer.BeginBlock(true);
	// No category is written with a value, so changing the order of the categories would shift the
	// figures of existing saves.
	for (CFixedPoint value : table)
		WriteFixedValue(writer, value);
	writer.EndBlock(true);
}

// Reads the values of the block by position; values beyond the table are passed over.
template<std::size_t N>
void ReadTable(CScriptReader& reader, std::array<CFixedPoint, N>& table)
{
	if (reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		reader.SkipUnexpected();
		return;
	}
	CLexer& lexer = reader.GetLexer();
	std::size_t index = 0;
	// Peeking leaves the closing brace unread for the Next after the loop.
	while (lexer.Peek() && lexer.GetToken().type != TOKEN_CLOSE_BRACE && lexer.GetToken().type != TOKEN_END)
	{
		lexer.Next();
		const CToken& token = lexer.GetToken();
		if (token.type == TOKEN_OPEN_BRACE)
		{
			// A nested block is reported and passed over without using up a position, so the next
			// value takes the current one.
			reader.ReportMalformed();
			SkipNestedBlock(lexer);
			continue;
		}
		int raw = 0;
		// Gets the raw number in both forms, from an integer in binary and from a decimal in text.
		const bool ok = lexer.IsBinary() ? token.ParseInt(raw) : token.ParseFixedPoint(raw);
		// A malformed value leaves its entry as it was but still uses up its position, which keeps
		// the values after it in their own categories.
		if (!ok)
			reader.ReportMalformed();
		else if (index < N)
			table[index] = CFixedPoint::FromRaw(raw);
		++index;
	}
	lexer.Next();
}

void WriteSeriesList(CScriptWriter& writer, int keyword, const std::vector<CLedgerSeries>& list)
{
	writer.WriteKey(keyword);
	writer.BeginBlock(false);
	for (const CLedgerSeries& series : list)
		series.Write(writer);
	writer.EndBlock(false);
}

// Reads the series blocks of a list into the series there are, by position.
class CSeriesListReader : public CPersistent
{
public:
	explicit CSeriesListReader(std::vector<CLedgerSeries>& list) : m_List(list) {}

	void ReadMember(CScriptReader& reader, int) override
	{
		// Blocks are matched to series by order alone. Extra blocks are skipped, and with too few
		// the remaining series are left untouched.
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
			reader.SkipUnexpected();
		else if (m_Next < m_List.size())
			reader.ReadObject(m_List[m_Next++]);
		else
			reader.SkipValue();
	}
	void PostRead() override {}

private:
	std::vector<CLedgerSeries>& m_List;
	std::size_t m_Next = 0;
};

void ReadSeriesList(CScriptReader& reader, std::vector<CLedgerSeries>& list)
{
	CSeriesListReader listReader(list);
	reader.ReadObject(listReader);
}

}

CLedger::CLedger()
	: m_TreasuryHistory(CLedgerSeries::MakeHistory(SERIES_OTHER))
	, m_ManpowerGainHistory(CLedgerSeries::MakeHistory(SERIES_MANPOWER_GAIN))
	, m_ManpowerLossHistory(CLedgerSeries::MakeHistory(SERIES_MANPOWER_LOSS))
	, m_ManpowerTotalHistory(CLedgerSeries::MakeHistory(SERIES_MANPOWER_TOTAL))
	, m_LandDominanceHistory(CLedgerSeries::MakeHistory(SERIES_LAND_DOMINANCE))
	, m_NavalDominanceHistory(CLedgerSeries::MakeHistory(SERIES_NAVAL_DOMINANCE))
	, m_IdeaCountHistory(CLedgerSeries::MakeHistory(SERIES_OTHER))
	, m_IdeaPointsHistory(CLedgerSeries::MakeHistory(SERIES_OTHER))
	, m_IdeaPointsTotalHistory(CLedgerSeries::MakeHistory(SERIES_OTHER))
{
	// Added in category order, so that a category is also the position of its series, as
	// MonthlyUpdate expects.
	for (int category = 0; category < INCOME_CATEGORY_COUNT; ++category)
		m_IncomeHistory.push_back(CLedgerSeries::MakeHistory(category));
	for (int category = 0; category < EXPENSE_CATEGORY_COUNT; ++category)
		m_ExpenseHistory.push_back(CLedgerSeries::MakeHistory(category));
	// Passes a first entry to each series, dated from the game state. Reset then zeroes the
	// figures but leaves the histories alone, so the order of the two calls keeps that entry.
	MonthlyUpdate();
	Reset();
}

// Self may be const or not, so WriteMembers, ReadMember and ClearHistory share one list of
// keywords and series. A series added here is saved, loaded and cleared, but MonthlyUpdate must
// still be told to fill it.
template<class Self, class Visit>
void CLedger::ForEachSeries(Self& self, Visit visit)
{
	visit(KEYWORD_TREASURYHISTORY, self.m_TreasuryHistory);
	visit(KEYWORD_MANPOWERGAINHISTORY, self.m_ManpowerGainHistory);
	visit(KEYWORD_MANPOWERLOSSHISTORY, self.m_ManpowerLossHistory);
	visit(KEYWORD_MANPOWERTOTALHISTORY, self.m_ManpowerTotalHistory);
	visit(KEYWORD_LAND_DOMINANCE_HISTORY, self.m_LandDominanceHistory);
	visit(KEYWORD_NAVAL_DOMINANCE_HISTORY, self.m_NavalDominanceHistory);
	visit(KEYWORD_IDEA_COUNT_HISTORY, self.m_IdeaCountHistory);
	visit(KEYWORD_IDEA_POINTS_HISTORY, self.m_IdeaPointsHistory);
	visit(KEYWORD_IDEA_POINTS_TOTAL_HISTORY, self.m_IdeaPointsTotalHistory);
}

void CLedger::WriteMembers(CScriptWriter& writer) const
{
	// The tables change only when money is booked: the state's checksum takes their kept sum meanwhile.
	std::vector<CFixedPoint> tables;
	// Gathers the figures that the callback below writes. A figure added to one belongs in the
	// other too, or a change to it would not show in the bytes handed over with the callback.
	for (const auto* table : {&m_Income, &m_ThisMonthIncome, &m_LastMonthIncome, &m_LastYearIncome})
		tables.insert(tables.end(), table->begin(), table->end());
	for (const auto* table : {&m_Expense, &m_ThisMonthExpense, &m_LastMonthExpense, &m_LastYearExpense})
		tables.insert(tables.end(), table->begin(), table->end());
	tables.push_back(m_LastMonthBalance);
	m_TablesSum.Write(writer, std::as_bytes(std::span(tables)), [this](CScriptWriter& target) {
		WriteTable(target, KEYWORD_INCOME, m_Income);
		WriteTable(target, KEYWORD_EXPENSE, m_Expense);
		WriteTable(target, KEYWORD_THISMONTHINCOME, m_ThisMonthIncome);
		WriteTable(target, KEYWORD_THISMONTHEXPENSE, m_ThisMonthExpense);
		WriteTable(target, KEYWORD_LASTMONTHINCOMETABLE, m_LastMonthIncome);
		WriteTable(target, KEYWORD_LASTMONTHEXPENSETABLE, m_LastMonthExpense);
		WriteTable(target, KEYWORD_LASTYEARINCOME, m_LastYearIncome);
		WriteTable(target, KEYWORD_LASTYEAREXPENSE, m_LastYearExpense);
		target.WriteFixedPoint(KEYWORD_LASTMONTHBALANCE, m_LastMonthBalance);
	});
	WriteSeriesList(writer, KEYWORD_INCOMEHISTORY, m_IncomeHistory);
	WriteSeriesList(writer, KEYWORD_EXPENSEHISTORY, m_ExpenseHistory);
	ForEachSeries(*this, [&writer](int keyword, const CLedgerSeries& series) { writer.WriteObject(keyword, series); });
	writer.WriteFixedPoint(KEYWORD_THISMONTHMANPOWERGAIN, m_ThisMonthManpowerGain);
	writer.WriteFixedPoint(KEYWORD_THISMONTHMANPOWERLOSS, m_ThisMonthManpowerLoss);
	writer.WriteFixedPoint(KEYWORD_LASTMONTHMANPOWERGAIN, m_LastMonthManpowerGain);
	writer.WriteFixedPoint(KEYWORD_LASTMONTHMANPOWERLOSS, m_LastMonthManpowerLoss);
}

void CLedger::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_INCOME:
		return ReadTable(reader, m_Income);
	case KEYWORD_EXPENSE:
		return ReadTable(reader, m_Expense);
	case KEYWORD_THISMONTHINCOME:
		return ReadTable(reader, m_ThisMonthIncome);
	case KEYWORD_THISMONTHEXPENSE:
		return ReadTable(reader, m_ThisMonthExpense);
	case KEYWORD_LASTMONTHINCOMETABLE:
		return ReadTable(reader, m_LastMonthIncome);
	case KEYWORD_LASTMONTHEXPENSETABLE:
		return ReadTable(reader, m_LastMonthExpense);
	case KEYWORD_LASTYEARINCOME:
		return ReadTable(reader, m_LastYearIncome);
	case KEYWORD_LASTYEAREXPENSE:
		return ReadTable(reader, m_LastYearExpense);
	case KEYWORD_INCOMEHISTORY:
		return ReadSeriesList(reader, m_IncomeHistory);
	case KEYWORD_EXPENSEHISTORY:
		return ReadSeriesList(reader, m_ExpenseHistory);
	default:
		break;
	}
	// The single figures share one way of reading: the switch picks the member, and the code after
	// it reads the value.
	CFixedPoint* figure = nullptr;
	switch (keyword)
	{
	case KEYWORD_LASTMONTHBALANCE:
		figure = &m_LastMonthBalance;
		break;
	case KEYWORD_THISMONTHMANPOWERGAIN:
		figure = &m_ThisMonthManpowerGain;
		break;
	case KEYWORD_THISMONTHMANPOWERLOSS:
		figure = &m_ThisMonthManpowerLoss;
		break;
	case KEYWORD_LASTMONTHMANPOWERGAIN:
		figure = &m_LastMonthManpowerGain;
		break;
	case KEYWORD_LASTMONTHMANPOWERLOSS:
		figure = &m_LastMonthManpowerLoss;
		break;
	default:
		break;
	}
	if (figure != nullptr)
	{
		if (!SkipBlockValue(reader))
			reader.ReadFixedPoint(*figure);
		return;
	}
	// What is left can only be one of the single series; a keyword that matches none of them is
	// skipped as unexpected.
	bool found = false;
	ForEachSeries(*this, [&](int seriesKeyword, CLedgerSeries& series) {
		if (seriesKeyword == keyword)
		{
			reader.ReadObject(series);
			found = true;
		}
	});
	if (!found)
		reader.SkipUnexpected();
}

void CLedger::AddIncome(int category, CFixedPoint amount)
{
	// Raises four figures: the category and the total, each for the month and for the year. The
	// category must not be the total itself, which would then take the amount twice.
	m_ThisMonthIncome[category] += amount;
	m_ThisMonthIncome[INCOME_TOTAL] += amount;
	m_Income[category] += amount;
	m_Income[INCOME_TOTAL] += amount;
}

void CLedger::AddExpense(int category, CFixedPoint amount)
{
	// Expenses are booked as positive amounts in their own tables, with the same four additions as
	// income.
	m_ThisMonthExpense[category] += amount;
	m_ThisMonthExpense[EXPENSE_TOTAL] += amount;
	m_Expense[category] += amount;
	m_Expense[EXPENSE_TOTAL] += amount;
}

void CLedger::BookManpowerChange(CFixedPoint change)
{
	// Changes made while the game is not running, whatever their cause, stay out of the month's
	// figures.
	if (!CGameState::GetInstance()->IsGameRunning())
		return;
	// Losses are kept as positive numbers: a change of -3 adds 3 to the loss. A change of zero
	// takes the second branch and alters nothing.
	if (change > CFixedPoint())
		m_ThisMonthManpowerGain += change;
	else
		m_ThisMonthManpowerLoss -= change;
}

void CLedger::MonthlyUpdate()
{
	// The figures belong to the month that has ended, so an update in May dates its entries to the
	// first of April.
	const CDate date = FirstDayOfPreviousMonth(CGameState::GetInstance()->GetDate());
	for (int category = 0; category < EXPENSE_CATEGORY_COUNT; ++category)
	{
		// Copied before it is cleared; the history then takes its entry from the copy.
		m_LastMonthExpense[category] = m_ThisMonthExpense[category];
		m_ThisMonthExpense[category] = CFixedPoint();
		m_ExpenseHistory[category].AddEntry(m_LastMonthExpense[category], date);
	}
	for (int category = 0; category < INCOME_CATEGORY_COUNT; ++category)
	{
		m_LastMonthIncome[category] = m_ThisMonthIncome[category];
		m_ThisMonthIncome[category] = CFixedPoint();
		m_IncomeHistory[category].AddEntry(m_LastMonthIncome[category], date);
	}

	CFixedPoint treasury;
	CFixedPoint manpower;
	int ideaCount = 0;
	CFixedPoint ideaPoints;
	// Without an owner, as a ledger may be, zeros are recorded, so these series still get their
	// entry for the month.
	if (m_Owner != nullptr)
	{
		treasury = m_Owner->GetTreasury();
		manpower = m_Owner->GetManpower();
		ideaCount = m_Owner->GetIdeaCount();
		ideaPoints = m_Owner->GetIdeaPoints();
	}
	m_TreasuryHistory.AddEntry(treasury, date);
	// Holds the treasury as it stands at this update, not the difference between income and
	// expense.
	m_LastMonthBalance = treasury;

	// The histories and last month's figures must take these values before they are set back to
	// zero below.
	m_ManpowerGainHistory.AddEntry(m_ThisMonthManpowerGain, date);
	m_ManpowerLossHistory.AddEntry(m_ThisMonthManpowerLoss, date);
	m_ManpowerTotalHistory.AddEntry(manpower, date);
	m_LastMonthManpowerGain = m_ThisMonthManpowerGain;
	m_LastMonthManpowerLoss = m_ThisMonthManpowerLoss;
	m_ThisMonthManpowerGain = CFixedPoint();
	m_ThisMonthManpowerLoss = CFixedPoint();

	m_IdeaCountHistory.AddEntry(CFixedPoint(ideaCount), date);
	m_IdeaPointsHistory.AddEntry(ideaPoints, date);
	// Counts the points already spent on levels as well as those in hand: three levels and 50
	// points give 3 x 200 + 50 = 650.
	m_IdeaPointsTotalHistory.AddEntry(CFixedPoint(ideaCount) * IDEA_LEVEL_POINTS + ideaPoints, date);
}

void CLedger::YearlyUpdate()
{
	// The year's tables are saved before they are emptied; last year's earlier figures are
	// overwritten.
	m_LastYearIncome = m_Income;
	m_LastYearExpense = m_Expense;
	m_Income.fill(CFixedPoint());
	m_Expense.fill(CFixedPoint());
	// Drops what has been booked for the month so far, so when both updates are due MonthlyUpdate
	// has to run first, or the histories would get zeros for that month. Last month's tables are
	// not touched.
	m_ThisMonthIncome.fill(CFixedPoint());
	m_ThisMonthExpense.fill(CFixedPoint());
}

void CLedger::Reset()
{
	// Clears the tables and single figures but none of the histories, which are left to
	// ClearHistory.
	for (IncomeTable* table : {&m_Income, &m_ThisMonthIncome, &m_LastMonthIncome, &m_LastYearIncome})
		table->fill(CFixedPoint());
	for (ExpenseTable* table : {&m_Expense, &m_ThisMonthExpense, &m_LastMonthExpense, &m_LastYearExpense})
		table->fill(CFixedPoint());
	m_LastMonthBalance = CFixedPoint();
	m_ThisMonthManpowerGain = CFixedPoint();
	m_ThisMonthManpowerLoss = CFixedPoint();
	m_LastMonthManpowerGain = CFixedPoint();
	m_LastMonthManpowerLoss = CFixedPoint();
}

void CLedger::ClearHistory()
{
	// The category series live in vectors that ForEachSeries does not visit, so they are cleared
	// separately.
	for (CLedgerSeries& series : m_IncomeHistory)
		series.Clear();
	for (CLedgerSeries& series : m_ExpenseHistory)
		series.Clear();
	ForEachSeries(*this, [](int, CLedgerSeries& series) { series.Clear(); });
}
