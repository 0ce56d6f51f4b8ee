// The ledger's cells and row order without a window: the rules of the kinds, the sort that takes its rule from the
// column's first row, the texts of the number kinds, the width unit and the player-and-majors list.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "country/CountryTag.h"
#include "dialogs/LedgerCell.h"
#include "dialogs/LedgerColumn.h"
#include "dialogs/LedgerRowLess.h"
#include "dialogs/LedgerRows.h"
#include "dialogs/LedgerSpreadsheet.h"

namespace
{
// The numbers the rows name, in the rows' order.
std::vector<int> LedgerSortNumbers(const std::vector<CLedgerRow>& rows)
{
	std::vector<int> numbers;
	for (const CLedgerRow& row : rows)
		numbers.push_back(row.GetNumber());
	return numbers;
}

// Rows are provinces whose ids index a table of cells; the provider copies the row's cell.
struct SLedgerSortTable
{
	// A cell's index is its row's province id, so an order such as {1, 0, 2} reads as positions in
	// the column as it was before the sort.
	std::vector<CLedgerCell> cells;

	// The returned function keeps a pointer to this table, so the table must outlive the sort that
	// calls it. Sorted keeps to that, as it uses the function within its own call.
	CLedgerRowLess::Fetch Fetch() const
	{
		// Nothing checks the index here: the sort may ask just for rows it was given, or this
		// reads past the cells.
		return [this](CLedgerRow row, CLedgerCell& cell) { cell = cells[static_cast<std::size_t>(row.GetNumber())]; };
	}
	// The row numbers in sorted order.
	std::vector<int> Sorted(bool ascending) const
	{
		std::vector<CLedgerRow> rows;
		for (std::size_t i = 0; i < cells.size(); ++i)
			rows.push_back(CLedgerRow::OfProvince(static_cast<int>(i)));
		CLedgerRowLess::Sort(rows, Fetch(), ascending);
		return LedgerSortNumbers(rows);
	}
};

// The other fields keep their defaults, among them the sort kinds, so the cell sorts by its own
// kind.
CLedgerCell LedgerSortTextCell(int kind, const std::string& text)
{
	CLedgerCell cell;
	cell.Kind = kind;
	cell.Text = text;
	return cell;
}

CLedgerCell LedgerSortIntegerCell(int kind, int value)
{
	CLedgerCell cell;
	cell.Kind = kind;
	cell.Integer = value;
	return cell;
}
}

struct SLedgerRuleCase
{
	const char* what;
	CLedgerCell a;
	CLedgerCell b;
	bool before;
};

TEST(LedgerSortTest, EachKindOrdersByItsRule)
{
	// This cell overrides its rule: asked with false, RuleKind gives SortKind. Asked with true it
	// gives the cell's own kind, as SortKind has no say there.
	CLedgerCell sortedByText = LedgerSortTextCell(CLedgerCell::KIND_NUMBERED_TEXT, "b");
	sortedByText.SortKind = CLedgerCell::KIND_TEXT;
	// Kind 5 compares the leading number first, past a blank or a sign, and the text on a tie: 9
	// comes before 12. Kind 3 compares characters, so "12" comes before "9". Kind 14 puts -1
	// behind 5 where kind 12 takes it as a plain number.
	const SLedgerRuleCase cases[] = {
		{"kind 5: 9 before 12", LedgerSortTextCell(5, "9 regiments"), LedgerSortTextCell(5, "12 regiments"), true},
		{"kind 5: 12 not before 9", LedgerSortTextCell(5, "12"), LedgerSortTextCell(5, " 9"), false},
		{"kind 5: equal numbers by text", LedgerSortTextCell(5, "3 a"), LedgerSortTextCell(5, "3 b"), true},
		{"kind 5: signs", LedgerSortTextCell(5, "-4"), LedgerSortTextCell(5, "+2"), true},
		{"kind 3: text order", LedgerSortTextCell(3, "12"), LedgerSortTextCell(3, "9"), true},
		{"kind 14: -1 after 5", LedgerSortIntegerCell(14, -1), LedgerSortIntegerCell(14, 5), false},
		{"kind 14: 5 before -1", LedgerSortIntegerCell(14, 5), LedgerSortIntegerCell(14, -1), true},
		{"kind 12: -1 before 5", LedgerSortIntegerCell(12, -1), LedgerSortIntegerCell(12, 5), true},
		{"kind 21: never before", LedgerSortIntegerCell(21, 1), LedgerSortIntegerCell(21, 2), false},
	};
	// The rule comes from the left cell alone, as the sort takes it from the first row.
	for (const SLedgerRuleCase& test : cases)
		EXPECT_EQ(CLedgerCell::IsBefore(CLedgerRowLess::RuleKind(test.a, false), test.a, test.b), test.before) << test.what;
	EXPECT_EQ(CLedgerRowLess::RuleKind(sortedByText, false), CLedgerCell::KIND_TEXT);
	EXPECT_EQ(CLedgerRowLess::RuleKind(sortedByText, true), CLedgerCell::KIND_NUMBERED_TEXT);
}

struct SLedgerSortCase
{
	const char* what;
	std::vector<CLedgerCell> cells;
	bool ascending;
	std::vector<int> order;
};

TEST(LedgerSortTest, SortsStablyByTheFirstRowsRule)
{
	// Its SortKind must govern the whole column, though the other two cells have none. By text "a
	// 9", "b 1", "c 0" give {1, 0, 2}; by their numbers the order would be {2, 0, 1}.
	CLedgerCell textRule = LedgerSortTextCell(CLedgerCell::KIND_NUMBERED_TEXT, "b 1");
	textRule.SortKind = CLedgerCell::KIND_TEXT;
	// Descending is the ascending order reversed, ties included: the values 5, 1, 5 give {1, 0, 2}
	// ascending and {2, 0, 1} descending, where a stable descending sort would give {0, 2, 1}. The
	// empty column has no first row to take a rule from.
	const SLedgerSortCase cases[] = {
		{"kind 5 numbers", {LedgerSortTextCell(5, "12"), LedgerSortTextCell(5, "9"), LedgerSortTextCell(5, "100")}, true, {1, 0, 2}},
		{"kind 21 keeps the order", {LedgerSortIntegerCell(21, 3), LedgerSortIntegerCell(21, 1), LedgerSortIntegerCell(21, 2)}, true, {0, 1, 2}},
		{"kind 21 descending reverses", {LedgerSortIntegerCell(21, 3), LedgerSortIntegerCell(21, 1), LedgerSortIntegerCell(21, 2)}, false, {2, 1, 0}},
		{"equal keys keep their order", {LedgerSortIntegerCell(12, 5), LedgerSortIntegerCell(12, 1), LedgerSortIntegerCell(12, 5)}, true, {1, 0, 2}},
		{"equal keys descending come reversed", {LedgerSortIntegerCell(12, 5), LedgerSortIntegerCell(12, 1), LedgerSortIntegerCell(12, 5)}, false, {2, 0, 1}},
		{"sort kind 3 sorts by text", {textRule, LedgerSortTextCell(5, "a 9"), LedgerSortTextCell(5, "c 0")}, true, {1, 0, 2}},
		{"one row", {LedgerSortIntegerCell(12, 5)}, false, {0}},
		{"no rows", {}, true, {}},
	};
	for (const SLedgerSortCase& test : cases)
		EXPECT_EQ((SLedgerSortTable{test.cells}.Sorted(test.ascending)), test.order) << test.what;
}

// A column of every kind mixed, cells of other kinds in the first row's rule: the sort must stay within its rows.
TEST(LedgerSortTest, ARandomMixedKindColumnSortsClean)
{
	// A fixed seed makes a failing round repeatable. The values are cut with % because the
	// standard library's distributions may differ between platforms.
	std::mt19937 random(1805);
	for (int round = 0; round < 50; ++round)
	{
		SLedgerSortTable table;
		for (int i = 0; i < 200; ++i)
		{
			CLedgerCell cell;
			// This gives the kinds 0 to 21.
			cell.Kind = static_cast<int>(random() % 22);
			// Forty texts for 200 rows, like the seven integers below, make sure of many equal
			// keys.
			cell.Text = std::to_string(random() % 40) + "x";
			cell.Integer = static_cast<int>(random() % 7) - 3;
			cell.Number = cell.Integer * 1000;
			cell.BigNumber = cell.Integer;
			// About one cell in five names another kind to sort by. In the first row that changes
			// the rule of the whole column.
			cell.SortKind = random() % 5 == 0 ? static_cast<int>(random() % 22) : CLedgerCell::KIND_EMPTY;
			cell.SecondarySortKind = random() % 5 == 0 ? static_cast<int>(random() % 22) : CLedgerCell::KIND_EMPTY;
			table.cells.push_back(cell);
		}
		std::vector<int> rows = table.Sorted(round % 2 == 0);
		ASSERT_EQ(rows.size(), table.cells.size());
		// Mixed kinds have no order worth predicting, so the test sorts the row numbers and
		// expects 0 to 199 once each: a lost or doubled row breaks the run.
		std::sort(rows.begin(), rows.end());
		for (std::size_t i = 0; i < rows.size(); ++i)
			ASSERT_EQ(rows[i], static_cast<int>(i));
	}
}

TEST(LedgerSortTest, NumberKindsWriteTheirTexts)
{
	CLedgerCell ratio;
	ratio.Kind = CLedgerCell::KIND_RATIO;
	// Number counts in thousandths: 500 is a half, written as 50%, and -1500 with one decimal is
	// -1.5.
	ratio.Number = 500;
	CLedgerCell number;
	number.Kind = CLedgerCell::KIND_NUMBER;
	number.Number = -1500;
	number.Decimals = 1;
	CLedgerCell money = number;
	money.Kind = CLedgerCell::KIND_MONEY;
	CLedgerCell big;
	big.Kind = CLedgerCell::KIND_BIG_NUMBER;
	// BigNumber has 32768 to the unit, so this is 3 + 16384 / 32768 = 3.5.
	big.BigNumber = 3 * 32768 + 16384;
	big.Decimals = 1;
	CLedgerCell period;
	period.Kind = CLedgerCell::KIND_PERIOD;
	period.Date = CDate::FromString("1444.1.1");
	period.Date2 = CDate::FromString("1450.7.1");
	EXPECT_EQ(CLedgerSpreadsheet::CellText(ratio), "50%");
	EXPECT_EQ(CLedgerSpreadsheet::CellText(number), "-1.5");
	// Money is the number's text with the single byte 0xA4 behind it.
	EXPECT_EQ(CLedgerSpreadsheet::CellText(money), "-1.5\xA4");
	EXPECT_EQ(CLedgerSpreadsheet::CellText(big), "3.5");
	EXPECT_EQ(CLedgerSpreadsheet::CellText(LedgerSortIntegerCell(CLedgerCell::KIND_INTEGER, -7)), "-7");
	// The years and the dash are checked; what stands before each year is left open.
	const std::string text = CLedgerSpreadsheet::CellText(period);
	EXPECT_NE(text.find("1444 - "), std::string::npos) << text;
	EXPECT_TRUE(text.ends_with(" 1450")) << text;
	EXPECT_EQ(CLedgerSpreadsheet::CellText(LedgerSortIntegerCell(CLedgerCell::KIND_EMPTY, 3)), "");
}

TEST(LedgerSortTest, TheWidthUnitDividesTheContentByTheWidths)
{
	std::vector<CLedgerColumn> columns = {{"A", 4}, {"B", 2}, {"C", 10}};
	// The widths sum to 16, and 400 / 16 = 25 pixels for one unit.
	EXPECT_EQ(CLedgerSpreadsheet::WidthUnit(400, columns), 25);
	// A column of width 2 starting at unit 4 is 50 pixels wide at x = 100.
	EXPECT_EQ(columns[1].Width * 25, 50);
	EXPECT_EQ(columns[0].Width * 25, 100);
	// Widths that sum to 0 count as 1.
	EXPECT_EQ(CLedgerSpreadsheet::WidthUnit(400, {{"A", 0}}), 400);
}

TEST(LedgerSortTest, PlayerAndMajorsStopsAtEightMajors)
{
	// The tags share their letters and differ by index, which is the number the row gives back.
	const auto country = [](int index) { return CLedgerRow::OfCountry(CCountryTag("AAA", index)); };
	std::vector<CLedgerRow> countries;
	for (int i = 1; i <= 12; ++i)
		countries.push_back(country(i));
	const auto isMajor = [](CLedgerRow row) { return row.GetNumber() <= 12; };
	const std::vector<CLedgerRow> minor = CLedgerRows::PlayerAndMajors(countries, country(99), isMajor);
	// The player is no major here, so he comes on top of the eight: nine rows, and the majors 9 to
	// 12 are left out.
	EXPECT_EQ(LedgerSortNumbers(minor), (std::vector<int>{99, 1, 2, 3, 4, 5, 6, 7, 8}));
	const std::vector<CLedgerRow> third = CLedgerRows::PlayerAndMajors(countries, country(3), isMajor);
	// A player who is a major himself moves to the front, is not listed twice and uses one of the
	// eight places, so 9 does not move up.
	EXPECT_EQ(LedgerSortNumbers(third), (std::vector<int>{3, 1, 2, 4, 5, 6, 7, 8}));
}
