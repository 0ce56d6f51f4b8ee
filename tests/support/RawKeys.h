// Raw localisation keys in the texts a player reads: a key the code shows without localising it, or one whose text
// the table lacks, which the table then enters showing the key itself.
#pragma once

#include "rules/Localise.h"
#include "script/TextDatabase.h"

#include <cctype>
#include <string>

// The first raw key the shown text carries, empty for none: the whole text when it is a key whose own text differs
// from it, or a word of it joined by underscores that the table holds as a key.
inline std::string FindRawKey(const std::string& shown)
{
	const std::string plain = ToPlainText(shown);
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
