/*
 * Fills one cell at a time for ledger rows that stand for countries. Each public provider finds
 * the row's country, does nothing without one, and leaves it to a figure function that switches on
 * the column; an unknown column leaves the cell as it came. The victory and nations pages fill the
 * cell even when a tooltip is asked for and then add the tooltip. The other three describe
 * themselves in a SCountryComparison and share one path, which fills either the cell or the
 * tooltip and uses the cell as scratch space for the tooltip's figure.
 */
#include "dialogs/LedgerCountryCells.h"

#include <cmath>

#include "country/Country.h"
#include "country/Ledger.h"
#include "dialogs/LedgerCell.h"
#include "gamestate/GameState.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

namespace
{
// The hex escape stops at the first character that is no hex digit, which Y, G, R and ! are not. A
// code letter from A to F would be swallowed into the escape and need a split literal.
const char* const COUNTRY_CELL_YELLOW = "\xA7Y";
const char* const COUNTRY_CELL_GREEN = "\xA7G";
const char* const COUNTRY_CELL_RED = "\xA7R";
const char* const COUNTRY_CELL_END = "\xA7!";

// Can be null, so callers test it before counting holdings. Countries are compared with it by
// address.
const CCountry* CountryCellPlayer()
{
	return CGameState::GetInstance()->GetPlayerTag().GetCountry();
}

void CountryCellName(CLedgerCell& cell, const CCountry& country)
{
	cell.Kind = CLedgerCell::KIND_COUNTRY;
	cell.Country = country.GetTag();
	cell.SortKind = CLedgerCell::KIND_COUNTRY;
}

// The value with two decimals, green or red by its sign and whether a rise is good, yellow at zero; sorted by value.
void CountryCellValue(CLedgerCell& cell, CFixedPoint value, bool good)
{
	cell.Number = value.GetRaw();
	cell.Text = FormatValueColoured(value, 2, good);
	cell.Kind = CLedgerCell::KIND_TEXT;
	cell.SortKind = CLedgerCell::KIND_NUMBER;
}

// The value call comes first because it sets the raw number the column sorts by; only its text is
// then replaced.
void CountryCellPercent(CLedgerCell& cell, CFixedPoint value)
{
	CountryCellValue(cell, value, true);
	cell.Text = FormatPercentColoured(value, 2, true);
}

void CountryCellAbbreviated(CLedgerCell& cell, int value)
{
	cell.Kind = CLedgerCell::KIND_ABBREVIATED;
	cell.Integer = value;
}

void CountryCellRival(CLedgerCell& cell, const CCountry& country)
{
	cell.Kind = CLedgerCell::KIND_TEXT;
	cell.Text = CLedgerCountryCells::RivalStatusText(CountryCellPlayer(), country);
	cell.SortKind = CLedgerCell::KIND_NUMBERED_TEXT;
}

// The rival status's explanation for another country than the player's; empty for the player's own row.
std::string CountryCellRivalTip(const CCountry& country)
{
	const CCountry* player = CountryCellPlayer();
	if (player == nullptr || player == &country)
		return std::string();
	const CCountry::SObjectiveHolders holdings = player->CountDominanceHoldings(country);
	return Localise2Text("LEDGER_RIVAL_STATUS_TIP_DELAYED", "THEYOWN", holdings.ofOurs, "WEOWN", holdings.ofTheirs);
}

// Halves the summed raw values, dropping an odd thousandth: 333 and 500 give 416.
CFixedPoint CountryCellCombined(const CCountry& country)
{
	return CFixedPoint::FromRaw((country.GetLandDominance().GetRaw() + country.GetNavalDominance().GetRaw()) / 2);
}

// Whole units from raw thousandths, cut toward zero: 12999 gives 12 and -1999 gives -1.
int CountryCellThousands(CFixedPoint value)
{
	return value.GetRaw() / 1000;
}

int CountryCellArmyStrength(const CCountry& country)
{
	// Raw strengths are summed in 64 bits and divided once at the end, so fractions add up: two
	// armies of 1500 give 3, not 2.
	int64_t raw = 0;
	for (const CUnit* unit : country.GetUnits())
		if (unit != nullptr && unit->IsArmy())
			raw += unit->GetTotalStrength().GetRaw();
	return static_cast<int>(raw / 1000);
}

void CountryCellVictoryFigure(const CCountry& country, int column, CLedgerCell& cell)
{
	switch (column)
	{
	case 0:
		CountryCellName(cell, country);
		break;
	case 1:
		CountryCellPercent(cell, country.GetLandDominance());
		break;
	case 2:
		CountryCellPercent(cell, country.GetNavalDominance());
		break;
	case 3:
		CountryCellPercent(cell, CountryCellCombined(country));
		break;
	case 4:
		CountryCellRival(cell, country);
		break;
	default:
		break;
	}
}

void CountryCellNationFigure(const CCountry& country, int column, CLedgerCell& cell)
{
	switch (column)
	{
	case 0:
		CountryCellName(cell, country);
		break;
	case 1:
		CountryCellAbbreviated(cell, CountryCellThousands(country.GetManpower()));
		break;
	case 2:
		CountryCellAbbreviated(cell, CountryCellArmyStrength(country));
		break;
	case 3:
		CountryCellAbbreviated(cell, CountryCellThousands(country.GetNavalStrength()));
		break;
	case 4:
		cell.Kind = CLedgerCell::KIND_RATIO;
		cell.Number = country.GetLandQuality().GetRaw();
		break;
	case 5:
		cell.Kind = CLedgerCell::KIND_RATIO;
		cell.Number = country.GetNavalQuality().GetRaw();
		break;
	case 6:
		CountryCellAbbreviated(cell, CountryCellThousands(country.GetPrestige()));
		break;
	case 7:
		// Rounded to the nearest whole, unlike the truncated columns: a raw 2500 shows 3 here,
		// where CountryCellThousands would give 2.
		CountryCellAbbreviated(cell, static_cast<int>(std::lround(country.GetLedger().GetThisYearIncome()[INCOME_TOTAL].GetRaw() / 1000.0)));
		break;
	default:
		break;
	}
}

// A page of flows: what came in last month (a rise is good), what went out (a rise is bad), the change, and what
// there is now; then the rival status.
void CountryCellFlows(const CCountry& country, int column, CLedgerCell& cell, CFixedPoint in, CFixedPoint out, CFixedPoint stock)
{
	switch (column)
	{
	case 0:
		CountryCellName(cell, country);
		break;
	case 1:
		CountryCellValue(cell, in, true);
		break;
	case 2:
		CountryCellValue(cell, out, false);
		break;
	case 3:
		// With 5000 in and 7000 out the change is -2000, coloured as a bad one because a rise
		// counts as good here.
		CountryCellValue(cell, in - out, true);
		break;
	case 4:
		CountryCellValue(cell, stock, true);
		break;
	case 5:
		CountryCellRival(cell, country);
		break;
	default:
		break;
	}
}

void CountryCellEconomyFigure(const CCountry& country, int column, CLedgerCell& cell)
{
	const CLedger& ledger = country.GetLedger();
	CountryCellFlows(country, column, cell, ledger.GetLastMonthIncome()[INCOME_TOTAL], ledger.GetLastMonthExpense()[EXPENSE_TOTAL],
		country.GetTreasury());
}

void CountryCellManpowerFigure(const CCountry& country, int column, CLedgerCell& cell)
{
	const CLedger& ledger = country.GetLedger();
	CountryCellFlows(country, column, cell, ledger.GetLastMonthManpowerGain(), ledger.GetLastMonthManpowerLoss(), country.GetManpower());
}

void CountryCellIdeasFigure(const CCountry& country, int column, CLedgerCell& cell)
{
	switch (column)
	{
	case 0:
		CountryCellName(cell, country);
		break;
	case 1:
	{
		int total = 0;
		for (const auto& [group, level] : country.GetIdeaGroups())
			total += level;
		cell.Integer = total;
		cell.Text = FormatIntColoured(total, true);
		cell.Kind = CLedgerCell::KIND_TEXT;
		cell.SortKind = CLedgerCell::KIND_INTEGER;
		break;
	}
	case 2:
		cell.Kind = CLedgerCell::KIND_IDEAS;
		// The cell points at the country's own idea groups instead of copying them, so it must not
		// be used after they are gone. No text is set, which is why the ideas page gives this
		// column no tooltip.
		cell.IdeaLevels = &country.GetIdeaGroups();
		cell.Integer = country.GetTag().GetIndex();
		cell.SortKind = CLedgerCell::KIND_IDEAS;
		break;
	case 3:
		// Sorting uses the raw points while the text shows whole ones, so 2900 and 2100 both read
		// 2 but still sort apart.
		cell.Number = country.GetIdeaPoints().GetRaw();
		cell.Text = FormatIntColoured(CountryCellThousands(country.GetIdeaPoints()), true);
		cell.Kind = CLedgerCell::KIND_TEXT;
		cell.SortKind = CLedgerCell::KIND_NUMBER;
		break;
	case 4:
		CountryCellRival(cell, country);
		break;
	default:
		break;
	}
}

// A page that sets the major powers or the rivals beside the player: its columns' titles and figures, its rival
// status column, the column that gets no tooltip, and whether the player's own rival status is explained.
struct SCountryComparison
{
	std::vector<const char*> titles;
	void (*figure)(const CCountry& country, int column, CLedgerCell& cell);
	// Also the last column that gets a tooltip. The titles must reach every column before it,
	// since they are indexed by column without a further check.
	int rivalColumn;
	// -1 when every column has a tooltip; negative columns are turned away before, so it matches
	// none.
	int silentColumn;
	bool explainsSelf;
};

// Only the tooltip is filled, with the figure of the column in its description.
void CountryCellComparisonTip(const SCountryComparison& page, const CCountry& country, int column, CLedgerCell& cell, CTooltipInfo& tooltip)
{
	if (column < 0 || column > page.rivalColumn || column == page.silentColumn)
		return;
	if (column == page.rivalColumn)
	{
		tooltip.text = Localise("LEDGER_RIVAL_STATUS");
		tooltip.description = CountryCellRivalTip(country);
		// CountryCellRivalTip returns an empty text for the player's own row, and this replaces it
		// on pages that want an explanation there.
		if (page.explainsSelf && &country == CountryCellPlayer())
			tooltip.description = Localise("LEDGER_RIVAL_STATUS_SELF");
		return;
	}
	tooltip.text = COUNTRY_CELL_YELLOW + country.GetName() + COUNTRY_CELL_END;
	if (column == 0)
		return;
	// The figure is run only for its text, so a column that leaves the text unset has to be the
	// silent one. Column 0 has returned already, as its figure sets a country and no text.
	page.figure(country, column, cell);
	tooltip.description = Localise(page.titles[column]) + " = " + cell.Text;
}

void CountryCellComparison(const SCountryComparison& page, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const CCountry* country = row.FindCountry();
	if (country == nullptr)
		return;
	if (tooltip != nullptr)
		CountryCellComparisonTip(page, *country, column, cell, *tooltip);
	else
		page.figure(*country, column, cell);
}

// One line of the victory tooltip: the column's title and the country's share.
std::string CountryCellShareLine(const char* title, CFixedPoint share)
{
	return Localise(title) + ": " + FormatPercentColoured(share, 2, true);
}
}

// Two of ours held by them and one of theirs held by us give "( 2 / 1 )", each number in its own
// colour.
std::string CLedgerCountryCells::RivalStatusText(const CCountry* player, const CCountry& country)
{
	if (player == nullptr || player == &country)
		return "---";
	const CCountry::SObjectiveHolders holdings = player->CountDominanceHoldings(country);
	return std::string("( ") + COUNTRY_CELL_GREEN + std::to_string(holdings.ofOurs) + COUNTRY_CELL_END + " / " + COUNTRY_CELL_RED
		+ std::to_string(holdings.ofTheirs) + COUNTRY_CELL_END + " )";
}

void CLedgerCountryCells::GetVictoryCell(CLedgerInterface&, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const CCountry* country = row.FindCountry();
	if (country == nullptr)
		return;
	CountryCellVictoryFigure(*country, column, cell);
	if (tooltip == nullptr)
		return;
	// The name stands only for the share columns; the rival column replaces it below.
	tooltip->text = country->GetName();
	if (column == 4)
	{
		tooltip->text = Localise("LEDGER_RIVAL_STATUS");
		tooltip->description = CountryCellRivalTip(*country);
		return;
	}
	// A raw 500 is one half, so this is the mean of both shares, worked out apart from the cell's
	// own combined figure.
	const CFixedPoint combined = (country->GetLandDominance() + country->GetNavalDominance()) * CFixedPoint::FromRaw(500);
	tooltip->description = CountryCellShareLine("LEDGER_LAND_DOMINANCE", country->GetLandDominance()) + "\n"
		+ CountryCellShareLine("LEDGER_NAVAL_DOMINANCE", country->GetNavalDominance()) + "\n"
		+ CountryCellShareLine("LEDGER_COMBINED_DOMINANCE", combined) + "\n"
		+ Localise1("LEDGER_VICTORY_TIP_DELAYED", "COUNTRY", country->GetName());
}

void CLedgerCountryCells::GetCountryCell(CLedgerInterface&, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const CCountry* country = row.FindCountry();
	if (country == nullptr)
		return;
	CountryCellNationFigure(*country, column, cell);
	if (tooltip != nullptr)
		tooltip->text = country->GetName();
}

void CLedgerCountryCells::GetEconomyCell(CLedgerInterface&, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	static const SCountryComparison page{
		{"LEDGER_NAME", "LO_INCOME", "LO_EXPENSES", "LO_BALANCE", "LO_TREASURY"}, CountryCellEconomyFigure, 5, -1, true};
	CountryCellComparison(page, row, column, cell, tooltip);
}

void CLedgerCountryCells::GetManpowerCell(CLedgerInterface&, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	// Five titles serve columns 0 to 4, and column 5 is the rival status. The page is built on the
	// first call and kept for later ones.
	static const SCountryComparison page{{"LEDGER_NAME", "LEDGER_MANPOWER_MONTHLY_GAIN", "LEDGER_MANPOWER_MONTHLY_LOSS",
											 "LEDGER_MANPOWER_MONTHLY_CHANGE", "LEDGER_TOTAL_MANPOWER"},
		CountryCellManpowerFigure, 5, -1, false};
	CountryCellComparison(page, row, column, cell, tooltip);
}

void CLedgerCountryCells::GetIdeasCell(CLedgerInterface&, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	// The rival status is column 4 here, and column 2, the idea levels, is the silent one.
	static const SCountryComparison page{{"LEDGER_NAME", "LO_IDEA_TOTAL", "LI_IDEAS", "LO_IDEA_UNSPENT"}, CountryCellIdeasFigure, 4, 2, false};
	CountryCellComparison(page, row, column, cell, tooltip);
}
