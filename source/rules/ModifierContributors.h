// The parts summed into a modifier, in the order they were added. A rebuild clears and refills the list every week
// for every province and country, so the entries live in one block that keeps its memory across rebuilds. The list
// can be locked while it is walked: a removal during the walk only marks the entry, and the unlock takes it out.
#pragma once

#include <cstddef>
#include <vector>

class CModifier;

class CModifierContributors
{
public:
	// Walks the entries by position, so that entries added during the walk are visited and none is skipped when
	// the block grows; marked entries are still visited.
	class Iterator
	{
	public:
		Iterator(const std::vector<const CModifier*>* values, std::size_t index) : m_Values(values), m_Index(index) {}
		const CModifier* operator*() const { return (*m_Values)[m_Index]; }
		Iterator& operator++()
		{
			++m_Index;
			return *this;
		}
		bool operator==(const Iterator& other) const
		{
			const bool atEnd = IsAtEnd();
			return atEnd == other.IsAtEnd() && (atEnd || m_Index == other.m_Index);
		}

	private:
		bool IsAtEnd() const { return m_Index >= m_Values->size(); }

		const std::vector<const CModifier*>* m_Values;
		std::size_t m_Index;
	};

	CModifierContributors() = default;
	// Copies every entry in order, marked ones included; the copy is unlocked.
	CModifierContributors(const CModifierContributors& source) : m_Values(source.m_Values) {}
	CModifierContributors& operator=(const CModifierContributors& source);

	Iterator begin() const { return Iterator(&m_Values, 0); }
	Iterator end() const { return Iterator(&m_Values, static_cast<std::size_t>(-1)); }

	// Marked entries count until the unlock takes them out.
	int GetCount() const { return static_cast<int>(m_Values.size()); }
	bool IsEmpty() const { return m_Values.empty(); }
	bool IsLocked() const { return m_Locked; }
	// A copy of the entries in order, marked ones included.
	std::vector<const CModifier*> ToVector() const { return m_Values; }

	void PushBack(const CModifier* contributor) { m_Values.push_back(contributor); }
	// Removes the first entry of the modifier, marked or not; while locked the entry is only marked. False when no
	// entry holds it.
	bool RemoveValue(const CModifier* contributor);
	// Forgets every entry, keeping the memory for the next rebuild.
	void ListClear();

	void Lock() { m_Locked = true; }
	// Ends a walk: every entry marked during it is taken out.
	void Unlock();

private:
	std::vector<const CModifier*> m_Values;
	// The positions marked while locked, each once.
	std::vector<std::size_t> m_Marked;
	bool m_Locked = false;
};
