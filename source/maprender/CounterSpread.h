// Where the map's counters stand so as not to cover each other, the icons that keep their places or the boxes kept
// clear: each counter, from the top of the screen down, takes the first free place down its stack a counter's height
// at a time, else up, else stays at its point. Overlaps are looked for among the boxes that share a cell of a coarse
// grid with the box tried, and a spread is kept for as long as the boxes it was made of stay the same.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/RenderTypes.h"

class CCounterSpread
{
public:
	// Counters moved aside keep this gap to what they make way for, and move at most this many heights.
	static constexpr int COUNTER_GAP = 1;
	static constexpr int MAX_COUNTER_STEPS = 8;

	// How far each box moves down (up where negative): 0 for a box that is no counter, and for a counter with no free
	// place. counters[i] tells whether box i is a counter; keptClear are boxes no counter may cover.
	const std::vector<int>& Spread(const std::vector<SRect>& keptClear, const std::vector<SRect>& boxes, const std::vector<uint8_t>& counters);
	// How many times the spread was made, not kept.
	int GetSpreads() const { return m_Spreads; }

private:
	struct SCellRange
	{
		int firstColumn, lastColumn, firstRow, lastRow;
	};
	// A box taken, in the list of one cell it covers, and the next older one there (-1 for none).
	struct SEntry
	{
		SRect box;
		int32_t next;
	};
	// A cell holds the box taken last over it, and the list of the older ones.
	struct SCell
	{
		SRect box;
		int32_t next = -1;
		bool used = false;
	};

	void Compute();
	// Sizes the grid to hold every box and every place a counter may move to, and empties it.
	void ResetGrid();
	SCellRange CellsOf(const SRect& box) const;
	std::size_t CellIndex(int column, int row) const
	{
		return static_cast<std::size_t>(column) * static_cast<std::size_t>(m_Rows) + static_cast<std::size_t>(row);
	}
	void Take(const SRect& box);
	// Whether the box overlaps none taken; the columns are the box's own.
	bool IsFree(const SRect& box, const SCellRange& columns) const;

	// What the kept spread was made of.
	std::vector<SRect> m_KeptClear;
	std::vector<SRect> m_Boxes;
	std::vector<uint8_t> m_Counters;
	bool m_Made = false;
	std::vector<int> m_Shifts;
	int m_Spreads = 0;

	// The grid: its first cell's corner, its cells' size (as powers of two) and count, and its cells column by column,
	// so that the places down a counter's stack lie together.
	int m_Left = 0;
	int m_Top = 0;
	int m_CellWidthBits = 0;
	int m_CellHeightBits = 0;
	int m_Columns = 0;
	int m_Rows = 0;
	std::vector<SCell> m_Cells;
	std::vector<SEntry> m_Entries;
	// The counters in the order they are placed: their place on the screen as one number, and their number.
	std::vector<std::pair<uint64_t, uint32_t>> m_Order;
};
