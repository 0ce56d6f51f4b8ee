// Grammatical marks of a localised text variant, and the selector texts are rendered with (kept in the engine settings).
#pragma once

#include <string>

class CTextAttributes
{
public:
	int language = 0;	// 0 any, else a language column of the localisation files
	int number = 0;		// 0 singular, 1 plural
	int textCase = 0;	// 0 subject, 1 direct object, 2 indirect object
	int gender = 0;		// 0 masculine, 1 feminine, 2 neuter

	CTextAttributes() = default;
	CTextAttributes(int language, int number, int textCase, int gender)
		: language(language), number(number), textCase(textCase), gender(gender)
	{
	}

	// The non-default marks joined with "|": number, gender, case.
	std::string ToString() const;

	bool operator==(const CTextAttributes&) const = default;
};

// Sets the field that a mark name ("PLURAL", "FEMININE", ...) names; other names change nothing.
void ApplyTextAttributeName(CTextAttributes& attributes, const std::string& name);
// Reads a list of mark names separated by "|".
CTextAttributes ParseTextAttributes(const std::string& list);

std::string GetNumberName(int number);
std::string GetCaseName(int textCase);
std::string GetGenderName(int gender);

// The localisation column of a language number ("ENGLISH" for 1), empty for unknown numbers.
std::string GetLanguageColumnName(int language);
