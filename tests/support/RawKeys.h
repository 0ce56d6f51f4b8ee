// Raw localisation keys in the texts a player reads: a key the code shows without localising it, or one whose text
// the table lacks, which the table then enters showing the key itself.
#pragma once

#include "rules/Localise.h"
#include "script/TextDatabase.h"

#include <cctype>
#include <string>

// What a text shows in place of a variable it was given no value for, before the variable's name.
constexpr const char* UNBOUND_VARIABLE = "NO_TEXT_FOR_KEY";

// The first raw key the shown text carries, empty for none: the whole text when it is a key whose own text differs
// from it, a word of it joined by underscores that the table holds as a key, or the mark of a variable without a
// value.
inline std::string FindRawKey(const std::string& shown)
{
	const std::string plain = ToPlainText(shown);
	if (const std::size_t unbound = plain.find(UNBOUND_VARIABLE); unbound != std::string::npos)
		return plain.substr(unbound, plain.find_first_of(".,;:!?\n", unbound) - unbound);
	const CTextDatabase& table = *GetTextDatabase();
	if (table.Find(plain) != nullptr && LocaliseKey(plain) != plain)
		return plain;
	std::string word;
	for (std::size_t at = 0; at <= plain.size(); ++at)
	{
		const unsigned char letter = at < plain.size() ? static_cast<unsigned char>(plain[at]) : ' ';
		if (std::isalnum(letter) != 0 || letter == '_')
		{
			word += static_cast<char>(letter);
			continue;
		}
		if (word.find('_') != std::string::npos && table.Find(word) != nullptr)
			return word;
		word.clear();
	}
	return std::string();
}
