#include "script/KeywordIndex.h"

#include <cstdint>
#include <cstring>

namespace
{
	inline unsigned char FoldCase(unsigned char c)
	{
		return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
	}
}

uint64_t CKeywordIndex::Hash(std::string_view word)
{
	// Eight bytes at a time, each with its 0x20 bit set: that makes upper and lower case letters alike
	// (and some other bytes too, which only share a slot chain and are told apart by SameWord).
	constexpr uint64_t FOLD = 0x2020202020202020ull;
	constexpr uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ull;
	uint64_t hash = word.size() * MULTIPLIER;
	const char* data = word.data();
	size_t left = word.size();
	for (; left >= 8; left -= 8, data += 8)
	{
		uint64_t chunk = 0;
		std::memcpy(&chunk, data, 8);
		hash = (hash ^ (chunk | FOLD)) * MULTIPLIER;
		hash ^= hash >> 32;
	}
	if (left > 0)
	{
		// Gathered in a register: a short copy through memory would stall the load that follows.
		uint64_t chunk = 0;
		for (size_t i = 0; i < left; ++i)
			chunk |= static_cast<uint64_t>(static_cast<unsigned char>(data[i]) | 0x20u) << (8 * i);
		hash = (hash ^ chunk) * MULTIPLIER;
		hash ^= hash >> 32;
	}
	return hash ^ (hash >> 29);
}

bool CKeywordIndex::SameWord(std::string_view a, std::string_view b)
{
	if (a.size() != b.size())
		return false;
	// Most words are written as the keyword is.
	if (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0)
		return true;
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
	const uint64_t hash = Hash(word);
	for (size_t slot = hash & mask;; slot = (slot + 1) & mask)
	{
		const SSlot& entry = m_Slots[slot];
		if (entry.number == 0)
			return 0;
		if (entry.hash == hash && SameWord(m_Words[entry.word], word))
			return entry.number;
	}
}

void CKeywordIndex::Insert(std::string_view word, int number)
{
	if ((m_Words.size() + 1) * 2 > m_Slots.size())
		Grow();
	const size_t mask = m_Slots.size() - 1;
	const uint64_t hash = Hash(word);
	size_t slot = hash & mask;
	while (m_Slots[slot].number != 0)
	{
		if (m_Slots[slot].hash == hash && SameWord(m_Words[m_Slots[slot].word], word))
		{
			m_Slots[slot].number = number;
			return;
		}
		slot = (slot + 1) & mask;
	}
	m_Slots[slot] = SSlot{hash, number, static_cast<uint32_t>(m_Words.size())};
	m_Words.emplace_back(word);
}

void CKeywordIndex::Clear()
{
	m_Slots.clear();
	m_Words.clear();
}

void CKeywordIndex::Grow()
{
	std::vector<SSlot> old;
	old.swap(m_Slots);
	m_Slots.resize(old.empty() ? 4096 : old.size() * 2);
	const size_t mask = m_Slots.size() - 1;
	for (const SSlot& entry : old)
	{
		if (entry.number == 0)
			continue;
		size_t slot = entry.hash & mask;
		while (m_Slots[slot].number != 0)
			slot = (slot + 1) & mask;
		m_Slots[slot] = entry;
	}
}
