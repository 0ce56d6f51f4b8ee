// The lookup from a word of a data file to its keyword number, exact but blind to the case of ASCII letters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CKeywordIndex
{
public:
	// The number stored for the word, or 0 when no keyword is spelt so.
	int Find(std::string_view word) const;
	void Insert(std::string_view word, int number);
	void Clear();

	// True when the words are equal but for the case of ASCII letters.
	static bool SameWord(std::string_view a, std::string_view b);

private:
	// A slot is small, so that the lookups of a file stay in the cache; the words lie apart.
	struct SSlot
	{
		// The word's hash: most other words in the slot chain differ in it.
		uint64_t hash = 0;
		int number = 0;
		uint32_t word = 0;
	};

	static uint64_t Hash(std::string_view word);
	void Grow();

	std::vector<SSlot> m_Slots;
	std::vector<std::string> m_Words;
};
