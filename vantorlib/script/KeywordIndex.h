// The lookup from a word of a data file to its keyword number, exact but blind to the case of ASCII letters.
#pragma once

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
	struct SEntry
	{
		std::string word;
		int number = 0;
	};

	static size_t Hash(std::string_view word);
	void Grow();

	std::vector<SEntry> m_Slots;
	size_t m_Count = 0;
};
