/*
 * Shares a length among entries in proportion to their sizes and trades whole steps between them.
 * SetTotal stores the length and calls the virtual Rebalance, which rounds the shares and then
 * steps sizes towards the total. Resize turns a new size into a Grow or Shrink, and both ask
 * Exchange to move the other entries. Exchange returns what it could not move, and the entry
 * changes by the rest, which keeps the sum as it was. An invalid index gives 0 and changes
 * nothing.
 */
#include "core/SizeDistributor.h"

#include <algorithm>
#include <cstdint>

namespace
{
	int StepOf(const SizeEntry& entry)
	{
		return entry.step > 0 ? entry.step : 1;
	}
}

void CSizeDistributor::SetFixed(int index, bool fixed)
{
	if (IsValid(index))
	{
		m_Entries[static_cast<std::size_t>(index)].fixed = fixed;
	}
}

void CSizeDistributor::SetTotal(int total)
{
	m_Total = total;
	Rebalance();
}

void CSizeDistributor::Distribute()
{
	// Summed in full first, because the second loop replaces the sizes the shares are based on.
	std::int64_t sum = 0;
	for (const SizeEntry& entry : m_Entries)
	{
		sum += entry.size;
	}
	for (SizeEntry& entry : m_Entries)
	{
		// In thousandths and 64 bits: 100 out of 300 is 333, which for a total of 400 gives a
		// target of 133.
		const std::int64_t share = sum != 0 ? static_cast<std::int64_t>(entry.size) * 1000 / sum : -1;
		const std::int64_t target = static_cast<std::int64_t>(m_Total) * share / 1000;
		const int step = StepOf(entry);
		const std::int64_t remainder = target % step;
		// A remainder of exactly half a step rounds down: with step 8, a target of 132 becomes 128
		// and 133 becomes 136.
		const std::int64_t half = static_cast<std::int64_t>(step) * 1000 / 2000;
		entry.size = static_cast<int>(remainder > half ? target - remainder + step : target - remainder);
	}
}

void CSizeDistributor::Rebalance()
{
	// Distribute does not look at minimum and maximum; the passes below test them before each
	// step.
	Distribute();
	std::int64_t sum = 0;
	std::int64_t aboveMinimum = 0;
	std::int64_t belowMaximum = 0;
	for (const SizeEntry& entry : m_Entries)
	{
		sum += entry.size;
		aboveMinimum += entry.size - entry.minimum;
		belowMaximum += entry.maximum - entry.size;
	}
	const int sign = sum > m_Total ? -1 : 1;
	// No more is asked for than the entries have room for together. Three sizes of 133 under a
	// total of 400 leave a balance of 1, which goes to the first entry with room.
	std::int64_t balance = sum > m_Total ? std::min(sum - m_Total, aboveMinimum) : std::min(m_Total - sum, belowMaximum);
	// Passes end once the balance is met or a whole pass finds no entry with a step of room.
	bool changed = true;
	while (balance > 0 && changed)
	{
		changed = false;
		for (SizeEntry& entry : m_Entries)
		{
			if (balance <= 0)
			{
				break;
			}
			const int step = StepOf(entry);
			const bool room = sign < 0 ? entry.size >= entry.minimum + step : entry.size <= entry.maximum - step;
			if (room)
			{
				entry.size += sign * step;
				balance -= step;
				changed = true;
			}
		}
	}
}

int CSizeDistributor::Resize(int index, int newSize)
{
	if (!IsValid(index))
	{
		return 0;
	}
	const int delta = newSize - m_Entries[static_cast<std::size_t>(index)].size;
	if (delta > 0)
	{
		return Grow(index, delta);
	}
	if (delta < 0)
	{
		return Shrink(index, -delta);
	}
	return newSize;
}

int CSizeDistributor::Grow(int index, int amount)
{
	if (!IsValid(index))
	{
		return 0;
	}
	SizeEntry& entry = m_Entries[static_cast<std::size_t>(index)];
	const int step = StepOf(entry);
	amount = std::min(amount, m_Total);
	// Cut to whole steps before the exchange: 25 with step 10 asks for 20.
	amount -= amount % step;
	if (entry.fixed || entry.size + step > entry.maximum)
	{
		return entry.size;
	}
	// If the others could give only 10 of 20, Exchange returns 10 and the entry grows by 10.
	entry.size += amount - Exchange(index, amount, 1);
	return entry.size;
}

int CSizeDistributor::Shrink(int index, int amount)
{
	if (!IsValid(index))
	{
		return 0;
	}
	SizeEntry& entry = m_Entries[static_cast<std::size_t>(index)];
	const int step = StepOf(entry);
	amount -= amount % step;
	if (entry.fixed || entry.size + step < entry.minimum)
	{
		return entry.size;
	}
	entry.size -= amount - Exchange(index, amount, -1);
	return entry.size;
}

int CSizeDistributor::Exchange(int index, int amount, int sign)
{
	const std::size_t count = m_Entries.size();
	std::vector<bool> marked(count, false);
	// Counts the other entries still able to move. Each is marked once, so the count reaches 0 and
	// ends the loop when nobody has room.
	int candidates = static_cast<int>(count) - 1;
	int missing = amount;
	while (missing > 0 && candidates > 0)
	{
		for (std::size_t j = 0; j < count; ++j)
		{
			SizeEntry& other = m_Entries[j];
			if (static_cast<int>(j) == index || marked[j])
			{
				continue;
			}
			const int step = StepOf(other);
			// a donor (sign 1) must keep its minimum, a receiver (sign -1) stay within its maximum
			const bool noRoom = sign > 0 ? other.size - step < other.minimum : other.size + step > other.maximum;
			if (other.fixed || noRoom)
			{
				marked[j] = true;
				--candidates;
				continue;
			}
			// Skipped once and then forgotten, so small repeated changes do not keep hitting the
			// same neighbour. The member persists between calls, which carries the turn over to
			// the next one.
			if (static_cast<int>(j) == m_LastDonor)
			{
				m_LastDonor = -1;
				continue;
			}
			// The last move may be smaller than the step of the other entry, so that no more than
			// the amount is moved.
			const int moved = missing >= step ? step : missing;
			other.size -= sign * moved;
			missing -= moved;
			m_LastDonor = static_cast<int>(j);
			if (missing == 0)
			{
				return 0;
			}
		}
	}
	return missing;
}
