// One box of a ledger page: what it draws (a spreadsheet, line graphs, coalition panes or the ruler), the providers
// of its rows and cells, its columns and its sort order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/LedgerColumn.h"
#include "dialogs/LedgerRowLess.h"

class CLedgerCell;
class CLedgerInterface;

class CLedgerBox
{
public:
	enum EKind
	{
		KIND_SPREADSHEET = 0,
		KIND_LINE_GRAPH = 1,
		KIND_COALITIONS = 2,
		KIND_RULER = 3,
	};
	using RowClick = std::function<void(CLedgerInterface& ledger, CLedgerRow row)>;
	using RowFiller = std::function<void(CLedgerInterface& ledger)>;
	using Check = std::function<bool(CLedgerInterface& ledger)>;
	// Fills the cell of label index of count on the x axis (or the y axis) from the rows whose lines are shown.
	using AxisLabel = std::function<void(CLedgerInterface& ledger, bool xAxis, int index, int count, CLedgerCell& cell, const std::vector<uint8_t>& shown)>;

	bool SortAscending = true;
	int SortColumn = 0;
	LedgerCellProvider GetCell;
	// None for a box whose rows lead nowhere.
	RowClick OnRowClick;
	// Appends the box's rows to the ledger's rows of the current box.
	RowFiller FillRows;
	// True when the box need not be drawn again; every box of the game answers true.
	Check IsUnchanged = [](CLedgerInterface&) { return true; };
	// Empties what the providers keep beside the rows.
	RowFiller ClearRows;
	std::vector<CLedgerColumn> Columns;
	// Line-graph boxes: the series they offer, the one drawn, the axis labels and the points drawn.
	std::vector<int> Series;
	int SelectedOption = 0;
	AxisLabel GetAxisLabel;
	int PointCount = 35;
	std::vector<uint8_t> LineShown;
	bool PercentScale = false;
	bool FullScale = false;
	int Kind = KIND_SPREADSHEET;
};
