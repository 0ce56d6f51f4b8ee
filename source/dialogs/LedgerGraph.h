// The ledger's line graphs: one line per row (a country) of the recent history of the series the box's option
// buttons choose, a legend of the countries with a check box that shows or hides each line, and five date labels
// under and five value labels left of the chart.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/LedgerBox.h"
#include "dialogs/LedgerRowLess.h"

class CLedgerCell;
class CLedgerInterface;

class CLedgerGraph
{
public:
	// The column that asks a graph box's cell provider for the legend entry of a row.
	static constexpr int LEGEND_COLUMN = 2147483647;
	// The labels under and left of the chart.
	static constexpr int LABELS_PER_AXIS = 5;
	// The most points a line shows.
	static constexpr int MAX_POINTS = 35;

	// The legend column: the country's name in its map colour; column j: point j of the country's line of the
	// selected series, the first value repeated where the history is shorter than the points shown.
	static void GetGraphCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip);
	// Label index of count on the x axis (a date of the player's series, "---" before its start; the points shown are
	// set here) or the y axis (from 0 or the lowest shown value to the highest, whole numbers rounded away from 0).
	static void GetGraphAxisLabel(CLedgerInterface& ledger, bool xAxis, int index, int count, CLedgerCell& cell,
		const std::vector<uint8_t>& shown);
	// Draws the current box of the current page.
	static void Draw(CLedgerInterface& ledger);

	// The text of an axis label by its kind.
	static std::string LabelText(const CLedgerCell& cell);
	// The value an axis label stands for.
	static double LabelValue(const CLedgerCell& cell);
	// The order of the legend by the lines' last values: a last value of exactly -1 first, then the largest first.
	static std::vector<std::size_t> LegendOrder(const std::vector<int32_t>& lastValues);
	// The points one line of a history of n points shows.
	static int PointsShown(int historyLength, int labelCount);
};
