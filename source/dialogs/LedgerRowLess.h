// The order of a ledger box's rows by one column: each comparison fetches the two rows' cells, and a sort takes its
// rule for the column once, from the cell of the column's first row, so that the order is a strict weak order.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/TooltipInfo.h"
#include "dialogs/LedgerRow.h"

class CLedgerCell;
class CLedgerInterface;

// Fills the cell of the row and column; with a tooltip target it may fill the tooltip instead.
using LedgerCellProvider = std::function<void(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)>;

class CLedgerRowLess
{
public:
	// Fills the cell of a row in the sorted column.
	using Fetch = std::function<void(CLedgerRow row, CLedgerCell& cell)>;

	// The rule is the kind that the column's first cell sorts by (its secondary sort kind with secondary set).
	CLedgerRowLess(const Fetch& fetch, int ruleKind) : m_Fetch(fetch), m_RuleKind(ruleKind) {}

	bool operator()(CLedgerRow a, CLedgerRow b) const;

	// The kind a cell sorts by: its (secondary) sort kind, or its own kind when that is 21.
	static int RuleKind(const CLedgerCell& cell, bool secondary);
	// Sorts the rows stably; a first cell with a secondary sort kind orders by that kind first. Descending reverses
	// the ascending order, ties included. Nothing for an empty list.
	static void Sort(std::vector<CLedgerRow>& rows, const Fetch& fetch, bool ascending);

private:
	const Fetch& m_Fetch;
	int m_RuleKind;
};
