#include "script/KeywordIndex.h"

#include <cstdint>

namespace
{
	inline unsigned char FoldCase(unsigned char c)
	{
		return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
	}
}

size_t CKeywordIndex::Hash(std::string_view word)
{
	uint64_t hash = 14695981039346656037ull;
	for (unsigned char c : word)
	{
		hash ^= FoldCase(c);
		hash *= 1099511628211ull;
	}
	return static_cast<size_t>(hash ^ (hash >> 29));
}

bool CKeywordIndex::SameWord(std::string_view a, std::string_view b)
{
	if (a.size() != b.size())
		return false;
	for (size_t i = 0; i < a.size(); ++i)
	{
		if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
			return false;
	}
	return true;
}

int CKeywordIndex::Find(std::string_view word) const
{
	if (m_Slots.empty())
		return 0;
	const size_t mask = m_Slots.size() - 1;
	for (size_t slot = Hash(word) & mask;; slot = (slot + 1) & mask)
	{
		const SEntry& entry = m_Slots[slot];
		if (entry.number == 0)
			return 0;
		if (SameWord(entry.word, word))
			return entry.number;
	}
}

void CKeywordIndex::Insert(std::string_view word, int number)
{
	if ((m_Count + 1) * 2 > m_Slots.size())
		Grow();
	const size_t mask = m_Slots.size() - 1;
	size_t slot = Hash(word) & mask;
	while (m_Slots[slot].number != 0)
	{
		if (SameWord(m_Slots[slot].word, word))
		{
			m_Slots[slot].number = number;
			return;
		}
		slot = (slot + 1) & mask;
	}
	m_Slots[slot].word.assign(word);
	m_Slots[slot].number = number;
	++m_Count;
}

void CKeywordIndex::Clear()
{
	m_Slots.clear();
	m_Count = 0;
}

void CKeywordIndex::Grow()
{
	std::vector<SEntry> old;
	old.swap(m_Slots);
	m_Slots.resize(old.empty() ? 4096 : old.size() * 2);
	m_Count = 0;
	for (SEntry& entry : old)
	{
		if (entry.number != 0)
			Insert(entry.word, entry.number);
	}
}
