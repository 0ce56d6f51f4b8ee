#include "maprender/CounterSpread.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
// The cells are about a counter's size, 2 to the power of these pixels wide and high; a grid over a larger span has
// fewer, larger cells.
constexpr int CELL_WIDTH_BITS = 6;
constexpr int CELL_HEIGHT_BITS = 5;
constexpr int MAX_COLUMNS = 128;
constexpr int MAX_ROWS = 128;

bool SameBoxes(const std::vector<SRect>& a, const std::vector<SRect>& b)
{
	return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(SRect)) == 0);
}

bool Overlap(const SRect& a, const SRect& b)
{
	return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The cell of a place along one side of the grid, the first or the last for a place beyond them.
int Cell(int at, int first, int bits, int count)
{
	return static_cast<int>(std::clamp<int64_t>((static_cast<int64_t>(at) - first) >> bits, 0, count - 1));
}

// The box moved down by shift (up where negative); false when a side or the shift would leave the range of an int:
// no counter goes there.
bool Moved(const SRect& box, int64_t shift, SRect& moved)
{
	const int64_t top = static_cast<int64_t>(box.top) + shift;
	const int64_t bottom = static_cast<int64_t>(box.bottom) + shift;
	const auto within = [](int64_t value) { return value >= INT_MIN && value <= INT_MAX; };
	if (!within(shift) || !within(top) || !within(bottom))
		return false;
	moved = SRect{box.left, static_cast<int>(top), box.right, static_cast<int>(bottom)};
	return true;
}

// A counter's height and its gap, in 64 bits: a box may span every int.
int64_t StepOf(const SRect& box)
{
	return static_cast<int64_t>(box.bottom) - box.top + CCounterSpread::COUNTER_GAP;
}
}

const std::vector<int>& CCounterSpread::Spread(const std::vector<SRect>& keptClear, const std::vector<SRect>& boxes,
	const std::vector<uint8_t>& counters)
{
	if (m_Made && SameBoxes(keptClear, m_KeptClear) && SameBoxes(boxes, m_Boxes) && counters == m_Counters)
		return m_Shifts;
	m_KeptClear = keptClear;
	m_Boxes = boxes;
	m_Counters = counters;
	m_Counters.resize(m_Boxes.size(), 0);
	Compute();
	m_Made = true;
	++m_Spreads;
	return m_Shifts;
}

void CCounterSpread::Compute()
{
	m_Shifts.assign(m_Boxes.size(), 0);
	ResetGrid();
	// The counters go from the top of the screen down, then from the left, in their own order where they stand alike:
	// each sorts by its top and left, made unsigned in order, then by its number.
	m_Order.clear();
	for (const SRect& box : m_KeptClear)
		Take(box);
	for (std::size_t i = 0; i < m_Boxes.size(); ++i)
	{
		const SRect& box = m_Boxes[i];
		if (m_Counters[i] == 0)
		{
			Take(box);
			continue;
		}
		const uint64_t place = static_cast<uint64_t>(static_cast<uint32_t>(box.top) ^ 0x80000000u) << 32 | (static_cast<uint32_t>(box.left) ^ 0x80000000u);
		m_Order.emplace_back(place, static_cast<uint32_t>(i));
	}
	std::sort(m_Order.begin(), m_Order.end());
	for (const auto& [place, i] : m_Order)
	{
		const SRect& box = m_Boxes[i];
		const int64_t step = StepOf(box);
		// Every place tried lies in the same columns.
		const SCellRange cells = CellsOf(box);
		int64_t shift = 0;
		SRect spot = box;
		bool free = IsFree(box, cells);
		// Down the stack first, then up, and where no place is free the counter stays at its point.
		for (int k = 1; k <= 2 * MAX_COUNTER_STEPS && !free; ++k)
		{
			shift = k <= MAX_COUNTER_STEPS ? k * step : -(k - MAX_COUNTER_STEPS) * step;
			free = Moved(box, shift, spot) && IsFree(spot, cells);
		}
		if (!free)
		{
			shift = 0;
			spot = box;
		}
		m_Shifts[i] = static_cast<int>(shift);
		Take(spot);
	}
}

void CCounterSpread::ResetGrid()
{
	// The places tried reach a few heights past the boxes, in 64 bits, and no counter goes past the range of an int.
	int left = INT_MAX;
	int64_t top = INT_MAX;
	int right = INT_MIN;
	int64_t bottom = INT_MIN;
	const auto cover = [&](const SRect& box, int64_t reach) {
		left = std::min({left, box.left, box.right});
		right = std::max({right, box.left, box.right});
		top = std::min(top, std::max<int64_t>(std::min(box.top, box.bottom) - reach, INT_MIN));
		bottom = std::max(bottom, std::min<int64_t>(std::max(box.top, box.bottom) + reach, INT_MAX));
	};
	for (const SRect& box : m_KeptClear)
		cover(box, 0);
	for (std::size_t i = 0; i < m_Boxes.size(); ++i)
		cover(m_Boxes[i], m_Counters[i] != 0 ? MAX_COUNTER_STEPS * std::abs(StepOf(m_Boxes[i])) : 0);
	m_Entries.clear();
	if (left > right || top > bottom)
	{
		m_Columns = 0;
		m_Rows = 0;
		m_Cells.clear();
		return;
	}
	const auto span = [](int64_t from, int64_t to) { return to - from; };
	m_Left = left;
	m_Top = static_cast<int>(top);
	const auto bits = [](int64_t length, int fewest, int most) {
		int shift = fewest;
		while ((length >> shift) >= most)
			++shift;
		return shift;
	};
	m_CellWidthBits = bits(span(left, right), CELL_WIDTH_BITS, MAX_COLUMNS);
	m_CellHeightBits = bits(span(top, bottom), CELL_HEIGHT_BITS, MAX_ROWS);
	m_Columns = static_cast<int>((span(left, right) >> m_CellWidthBits) + 1);
	m_Rows = static_cast<int>((span(top, bottom) >> m_CellHeightBits) + 1);
	m_Cells.assign(static_cast<std::size_t>(m_Columns) * static_cast<std::size_t>(m_Rows), SCell{});
}

CCounterSpread::SCellRange CCounterSpread::CellsOf(const SRect& box) const
{
	// A box is filed over its sides' span, its edges included, and a box reaching past the grid goes to its edge cells:
	// two boxes that overlap always share a cell, whatever their size.
	return SCellRange{Cell(std::min(box.left, box.right), m_Left, m_CellWidthBits, m_Columns),
		Cell(std::max(box.left, box.right), m_Left, m_CellWidthBits, m_Columns),
		Cell(std::min(box.top, box.bottom), m_Top, m_CellHeightBits, m_Rows), Cell(std::max(box.top, box.bottom), m_Top, m_CellHeightBits, m_Rows)};
}

void CCounterSpread::Take(const SRect& box)
{
	if (m_Cells.empty())
		return;
	const SCellRange cells = CellsOf(box);
	for (int column = cells.firstColumn; column <= cells.lastColumn; ++column)
		for (int row = cells.firstRow; row <= cells.lastRow; ++row)
		{
			SCell& cell = m_Cells[CellIndex(column, row)];
			if (cell.used)
			{
				m_Entries.push_back(SEntry{cell.box, cell.next});
				cell.next = static_cast<int32_t>(m_Entries.size() - 1);
			}
			cell.box = box;
			cell.used = true;
		}
}

bool CCounterSpread::IsFree(const SRect& box, const SCellRange& columns) const
{
	if (m_Cells.empty())
		return true;
	const int firstRow = Cell(std::min(box.top, box.bottom), m_Top, m_CellHeightBits, m_Rows);
	const int lastRow = Cell(std::max(box.top, box.bottom), m_Top, m_CellHeightBits, m_Rows);
	for (int column = columns.firstColumn; column <= columns.lastColumn; ++column)
		for (int row = firstRow; row <= lastRow; ++row)
		{
			const SCell& cell = m_Cells[CellIndex(column, row)];
			if (!cell.used)
				continue;
			if (Overlap(box, cell.box))
				return false;
			for (int32_t entry = cell.next; entry != -1; entry = m_Entries[static_cast<std::size_t>(entry)].next)
				if (Overlap(box, m_Entries[static_cast<std::size_t>(entry)].box))
					return false;
		}
	return true;
}
