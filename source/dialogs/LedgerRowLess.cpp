/*
 * Sorts rows by fetching their cells for one column and comparing them under a single rule, which
 * Sort takes from the first row before any comparison.
 */
#include "dialogs/LedgerRowLess.h"

#include <algorithm>

#include "dialogs/LedgerCell.h"

bool CLedgerRowLess::operator()(CLedgerRow a, CLedgerRow b) const
{
	CLedgerCell cellA;
	CLedgerCell cellB;
	m_Fetch(a, cellA);
	m_Fetch(b, cellB);
	return CLedgerCell::IsBefore(m_RuleKind, cellA, cellB);
}

int CLedgerRowLess::RuleKind(const CLedgerCell& cell, bool secondary)
{
	const int sortKind = secondary ? cell.SecondarySortKind : cell.SortKind;
	return sortKind != CLedgerCell::KIND_EMPTY ? sortKind : cell.Kind;
}

void CLedgerRowLess::Sort(std::vector<CLedgerRow>& rows, const Fetch& fetch, bool ascending)
{
	if (rows.empty())
		return;
	CLedgerCell probe;
	fetch(rows.front(), probe);
	// The secondary sort must run first: the later stable sort decides the order, and the earlier
	// one survives only among its ties.
	if (probe.SecondarySortKind != CLedgerCell::KIND_EMPTY)
		std::stable_sort(rows.begin(), rows.end(), CLedgerRowLess(fetch, RuleKind(probe, true)));
	std::stable_sort(rows.begin(), rows.end(), CLedgerRowLess(fetch, RuleKind(probe, false)));
	if (!ascending)
		std::reverse(rows.begin(), rows.end());
}
