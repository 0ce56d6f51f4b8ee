// Keeps the values of several entries adding up to one total in fixed point (1000 is 1.0): deals the total out
// in proportion, and when one entry is set, takes the difference from the others or gives it to them step by step.
#pragma once

#include <cstdint>
#include <vector>

struct SShareEntry
{
	int32_t value = 0;
	int32_t min = 0;
	int32_t max = 0;
	int32_t step = 0;
	int32_t count = 0;
	// A locked entry neither moves itself nor gives or takes for others.
	bool locked = false;
};

class CShareDistributor
{
public:
	void AddEntry(const SShareEntry& entry) { m_Entries.push_back(entry); }
	const std::vector<SShareEntry>& GetEntries() const { return m_Entries; }
	int32_t GetTotal() const { return m_Total; }
	// Stores the total and distributes it.
	void SetTotal(int32_t total);
	// Every entry its share of the total in proportion to its value, rounded to its step; then steps until the
	// sum meets the total or no entry can move.
	void Distribute();
	// Moves the entry towards the value at the others' expense; answers the value it reached.
	int32_t SetEntryValue(int index, int32_t value);
	// The entry grows by what the others give, one step each in turn, the entry adjusted last skipped once.
	void Raise(int index, int32_t amount);
	// The mirror of Raise.
	void Lower(int index, int32_t amount);

private:
	// Moves the sum towards the total one step of an entry at a time.
	void Balance();
	// The others give (direction -1) or take (+1) up to the amount one step each in turn; answers how much moved.
	int64_t Exchange(int index, int64_t amount, int direction);

	std::vector<SShareEntry> m_Entries;
	int32_t m_Total = 0;
	int m_LastAdjusted = -1;
};
