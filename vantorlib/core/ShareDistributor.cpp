/*
 * Deals a total out over the entries and then trades steps between them so that the sum holds.
 * SetTotal goes through Distribute, which sets rounded shares, and Balance, which steps away the
 * rounding error. SetEntryValue turns a wanted value into a Raise or Lower, and both let Exchange
 * move the others first and then change the entry by just the amount that moved. Indexes are not
 * checked, so callers must pass valid ones.
 */
#include "core/ShareDistributor.h"

#include <algorithm>

namespace
{
	int64_t ShareSum(const std::vector<SShareEntry>& entries, int64_t (*part)(const SShareEntry&))
	{
		int64_t sum = 0;
		for (const SShareEntry& entry : entries)
			sum += part(entry);
		return sum;
	}
}

void CShareDistributor::SetTotal(int32_t total)
{
	m_Total = total;
	Distribute();
}

void CShareDistributor::Distribute()
{
	// Taken before the loop, because the loop overwrites the values the proportions rest on.
	const int64_t sum = ShareSum(m_Entries, [](const SShareEntry& e) { return static_cast<int64_t>(e.value); });
	for (SShareEntry& entry : m_Entries)
	{
		// Shares are in thousandths: three equal values give 333 each. A zero sum takes -1 instead
		// of dividing by zero; with total 1000 and step 10 the value and rest are both -1, so the
		// entry becomes 0 and Balance fills it.
		const int64_t share = sum == 0 ? -1 : static_cast<int64_t>(entry.value) * 1000 / sum;
		const int64_t value = static_cast<int64_t>(m_Total) * share / 1000;
		const int64_t rest = entry.step != 0 ? value % entry.step : 0;
		// Rounds to the nearest step, with an exact half going down: for step 10, 335 becomes 330
		// and 336 becomes 340.
		entry.value = static_cast<int32_t>(rest > static_cast<int64_t>(entry.step) * 1000 / 2000 ? value + (entry.step - rest) : value - rest);
	}
	Balance();
}

void CShareDistributor::Balance()
{
	const int64_t sum = ShareSum(m_Entries, [](const SShareEntry& e) { return static_cast<int64_t>(e.value); });
	const bool over = sum > m_Total;
	// The amount is capped by the room the entries have together. Three entries of 330 under a
	// total of 1000 leave 10, which the first entry with room for a step of 10 takes.
	int64_t amount = over ? std::min<int64_t>(sum - m_Total, ShareSum(m_Entries, [](const SShareEntry& e) { return static_cast<int64_t>(e.value) - e.min; }))
						  : std::min<int64_t>(m_Total - sum, ShareSum(m_Entries, [](const SShareEntry& e) { return static_cast<int64_t>(e.max) - e.value; }));
	bool moved = true;
	while (amount > 0 && moved)
	{
		moved = false;
		for (SShareEntry& entry : m_Entries)
		{
			if (amount <= 0 || entry.step <= 0)
				continue;
			const bool canMove = over ? entry.value >= static_cast<int64_t>(entry.min) + entry.step : static_cast<int64_t>(entry.value) + entry.step <= entry.max;
			if (!canMove)
				continue;
			entry.value += over ? -entry.step : entry.step;
			amount -= entry.step;
			moved = true;
		}
	}
}

int32_t CShareDistributor::SetEntryValue(int index, int32_t value)
{
	const int64_t difference = static_cast<int64_t>(value) - m_Entries[index].value;
	// Worked out in 64 bits, since the distance between two int32_t values can overflow 32.
	if (difference > 0)
		Raise(index, static_cast<int32_t>(std::min<int64_t>(difference, INT32_MAX)));
	else if (difference < 0)
		Lower(index, static_cast<int32_t>(std::min<int64_t>(-difference, INT32_MAX)));
	return m_Entries[index].value;
}

int64_t CShareDistributor::Exchange(int index, int64_t amount, int direction)
{
	std::vector<bool> excluded(m_Entries.size(), false);
	int64_t moved = 0;
	bool active = true;
	while (moved < amount && active)
	{
		active = false;
		for (int j = 0; j < static_cast<int>(m_Entries.size()) && moved < amount; ++j)
		{
			SShareEntry& other = m_Entries[j];
			if (j == index || excluded[j])
				continue;
			// The entry adjusted last sits out one turn, even across calls: raising entry 0 of
			// three by one step twice takes from entry 1, then from entry 2. Setting active keeps
			// the loop going when this skip was all the pass did.
			if (j == m_LastAdjusted)
			{
				m_LastAdjusted = -1;
				active = true;
				continue;
			}
			const int64_t part = std::min<int64_t>(other.step, amount - moved);
			const int64_t next = other.value + direction * part;
			if (other.locked || part <= 0 || next < other.min || next > other.max)
			{
				// Locked, without a step or out of room: it stays out for the rest of this call.
				excluded[j] = true;
				continue;
			}
			other.value = static_cast<int32_t>(next);
			moved += part;
			m_LastAdjusted = j;
			active = true;
		}
	}
	return moved;
}

void CShareDistributor::Raise(int index, int32_t amount)
{
	SShareEntry& entry = m_Entries[index];
	if (entry.locked || entry.step <= 0 || static_cast<int64_t>(entry.value) + entry.step > entry.max)
		return;
	int64_t wanted = std::min<int64_t>({amount, m_Total, static_cast<int64_t>(entry.max) - entry.value});
	// Whole steps only: a wanted 27 with step 10 becomes 20.
	wanted -= wanted % entry.step;
	entry.value += static_cast<int32_t>(Exchange(index, wanted, -1));
}

void CShareDistributor::Lower(int index, int32_t amount)
{
	SShareEntry& entry = m_Entries[index];
	if (entry.locked || entry.step <= 0 || static_cast<int64_t>(entry.value) - entry.step < entry.min)
		return;
	int64_t wanted = std::min<int64_t>(amount, static_cast<int64_t>(entry.value) - entry.min);
	wanted -= wanted % entry.step;
	entry.value -= static_cast<int32_t>(Exchange(index, wanted, 1));
}
