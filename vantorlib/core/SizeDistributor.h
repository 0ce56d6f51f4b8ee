// Shares a container window's length among its child windows along one axis and lets the player grow or shrink one child at the others' expense, in whole steps.
#pragma once

#include <vector>

struct SizeEntry
{
	int size;
	int minimum;
	int maximum;
	// sizes move by whole steps; a step below 1 counts as 1
	int step;
	// kept for the container; the distributor does not use it
	int extra;
	// never changed by another entry's Grow or Shrink, and cannot be grown or shrunk itself
	bool fixed;
};

class CSizeDistributor
{
public:
	virtual ~CSizeDistributor() = default;

	void AddEntry(const SizeEntry& entry) { m_Entries.push_back(entry); }
	const std::vector<SizeEntry>& GetEntries() const { return m_Entries; }
	void SetFixed(int index, bool fixed);
	int GetTotal() const { return m_Total; }

	// Sets every size from its share of the total, then steps sizes until they fit the total.
	virtual void Rebalance();
	virtual void SetTotal(int total);
	// Each returns the entry's size afterwards; what the others cannot give or take is left out.
	virtual int Resize(int index, int newSize);
	virtual int Grow(int index, int amount);
	virtual int Shrink(int index, int amount);

private:
	void Distribute();
	// Takes (or, with a negative sign, gives) amount from the other entries one step at a time,
	// starting behind the last donor; returns what could not be found.
	int Exchange(int index, int amount, int sign);
	bool IsValid(int index) const { return index >= 0 && index < static_cast<int>(m_Entries.size()); }

	std::vector<SizeEntry> m_Entries;
	int m_Total = 0;
	int m_LastDonor = -1;
};
