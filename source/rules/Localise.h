// Player-visible texts of the game: a localisation key rendered with the text selector of the settings, with named variables bound first.
#pragma once

#include <string>

class CTextAttributes;
class CTextObject;

// The selector every localised text of the game renders with: the settings' language and marks.
const CTextAttributes& GetLocaliseSelector();

// The key's text in the chosen language; a key missing from the table renders as itself.
std::string Localise(const char* key);
std::string LocaliseKey(const std::string& key);
// The key's text in the chosen language; empty when the table lacks the key.
std::string LocaliseIfPresent(const std::string& key);
// A shown text as a text file carries it: the colour codes (0xA7 and the letter after it) dropped, and the money
// picture (0xA4) written out as the text of "PLAIN_MONEY".
std::string ToPlainText(const std::string& shown);
// The name of a language (its column name, such as "ENGLISH", as a key) in the chosen language.
std::string LocaliseLanguageName(int language);
// Renders a text object, variables and all, with the settings' selector.
std::string LocaliseText(const CTextObject& text);

// The key's text with $NAME$ variables bound, in argument order, to texts, to other localised texts or to
// numbers. A number shows in decimal and is singular when it is 1, plural otherwise; a float binds its whole
// part, cut toward zero.
std::string Localise1(const char* key, const std::string& name, const std::string& value);
std::string Localise1Chars(const char* key, const std::string& name, const char* value);
std::string Localise1Key(const std::string& key, const std::string& name, const std::string& value);
std::string Localise1Text(const char* key, const std::string& name, const CTextObject& value);
std::string Localise1Text(const char* key, const std::string& name, int value);
std::string Localise1Float(const char* key, const std::string& name, float value);
std::string Localise2(const char* key, const std::string& name1, const std::string& value1, const std::string& name2,
	const std::string& value2);
std::string Localise2Text(const char* key, const std::string& name1, const CTextObject& value1,
	const std::string& name2, const CTextObject& value2);
std::string Localise2Text(const char* key, const std::string& name1, int value1, const std::string& name2, int value2);
std::string Localise2Mixed(const char* key, const std::string& name1, int value1, const std::string& name2,
	const std::string& value2);
// The first value a text, the second a localised text.
std::string Localise2Mixed(const char* key, const std::string& name1, const std::string& value1,
	const std::string& name2, const CTextObject& value2);
std::string Localise3(const char* key, const std::string& name1, const std::string& value1, const std::string& name2,
	const std::string& value2, const std::string& name3, const std::string& value3);
// The first two values texts, the third a localised text.
std::string Localise3Mixed(const char* key, const std::string& name1, const std::string& value1,
	const std::string& name2, const std::string& value2, const std::string& name3, const CTextObject& value3);
std::string Localise3Mixed(const char* key, const std::string& name1, const std::string& value1,
	const std::string& name2, const std::string& value2, const std::string& name3, int value3);
std::string Localise4(const char* key, const std::string& name1, const std::string& value1, const std::string& name2,
	const std::string& value2, const std::string& name3, const std::string& value3, const std::string& name4,
	const std::string& value4);
std::string Localise5(const char* key, const std::string& name1, const std::string& value1, const std::string& name2,
	const std::string& value2, const std::string& name3, const std::string& value3, const std::string& name4,
	const std::string& value4, const std::string& name5, const std::string& value5);
std::string Localise5Key(const std::string& key, const std::string& name1, const std::string& value1,
	const std::string& name2, const std::string& value2, const std::string& name3, const std::string& value3,
	const std::string& name4, const std::string& value4, const std::string& name5, const std::string& value5);

// The localisation key of the ordinal suffix of n: "ST", "ND", "RD" or "TH".
const char* OrdinalSuffixKey(int n);
