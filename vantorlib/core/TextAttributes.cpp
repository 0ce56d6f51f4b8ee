/*
 * Translates grammatical marks and language numbers to and from their names through fixed tables
 * in which the position of a name is its number. ToString writes the marks as a "|" list and
 * ParseTextAttributes reads such a list back, trying each name against the tables. The language
 * takes no part in either direction.
 */
#include "core/TextAttributes.h"

#include <array>

namespace
{
	// Reordering these tables changes the meaning of stored numbers; position 0 is the default
	// mark.
	const std::array<const char*, 2> g_NumberNames = {"SINGULAR", "PLURAL"};
	const std::array<const char*, 3> g_CaseNames = {"SUBJECT", "DIRECT_OBJECT", "INDIRECT_OBJECT"};
	const std::array<const char*, 3> g_GenderNames = {"MASCULINE", "FEMININE", "NEUTER"};
	const std::array<const char*, 14> g_LanguageColumns = {
		"CODE", "ENGLISH", "FRENCH", "GERMAN", "POLISH", "SPANISH", "ITALIAN",
		"SWEDISH", "CZECH", "HUNGARIAN", "DUTCH", "PORTUGESE", "RUSSIAN", "FINNISH"};

	template <size_t N>
	std::string NameOf(const std::array<const char*, N>& names, int value)
	{
		if (value < 0 || value >= static_cast<int>(N))
		{
			return std::string();
		}
		return names[value];
	}

	template <size_t N>
	bool ApplyName(const std::array<const char*, N>& names, const std::string& name, int& field)
	{
		for (size_t i = 0; i < N; ++i)
		{
			if (name == names[i])
			{
				field = static_cast<int>(i);
				return true;
			}
		}
		return false;
	}
}

std::string CTextAttributes::ToString() const
{
	std::string text;
	// A zero mark is left out, and so is an unknown number, whose name is empty. Number 1, gender
	// 1 and case 2 give "PLURAL|FEMININE|INDIRECT_OBJECT".
	for (const std::string& name : {number != 0 ? GetNumberName(number) : std::string(),
	                                gender != 0 ? GetGenderName(gender) : std::string(),
	                                textCase != 0 ? GetCaseName(textCase) : std::string()})
	{
		if (name.empty())
		{
			continue;
		}
		if (!text.empty())
		{
			text += '|';
		}
		text += name;
	}
	return text;
}

void ApplyTextAttributeName(CTextAttributes& attributes, const std::string& name)
{
	// The chain stops at the first table that knows the name; no name stands in two tables.
	ApplyName(g_NumberNames, name, attributes.number) || ApplyName(g_CaseNames, name, attributes.textCase) ||
		ApplyName(g_GenderNames, name, attributes.gender);
}

CTextAttributes ParseTextAttributes(const std::string& list)
{
	CTextAttributes attributes;
	size_t start = 0;
	while (true)
	{
		// For "PLURAL|FEMININE" the first bar is at 6 and the next name starts at 7. An empty list
		// makes one pass with an empty name, which changes nothing; of two marks of one kind the
		// later wins.
		const size_t bar = list.find('|', start);
		ApplyTextAttributeName(attributes, list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
		if (bar == std::string::npos)
		{
			return attributes;
		}
		start = bar + 1;
	}
}

std::string GetNumberName(int number)
{
	return NameOf(g_NumberNames, number);
}

std::string GetCaseName(int textCase)
{
	return NameOf(g_CaseNames, textCase);
}

std::string GetGenderName(int gender)
{
	return NameOf(g_GenderNames, gender);
}

std::string GetLanguageColumnName(int language)
{
	return NameOf(g_LanguageColumns, language);
}
