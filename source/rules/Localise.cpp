/*
 * Turns text keys into shown text, filling named variables on the way. The numbered helpers wrap
 * each name and value with Bind and pass them to Render, which builds a CTextObject. That object
 * ends in LocaliseText, where GetLocaliseSelector supplies the text attributes from the current
 * settings. ToPlainText and OrdinalSuffixKey stand apart and work on finished text and on numbers.
 */
#include "rules/Localise.h"

#include "core/TextAttributes.h"
#include "script/SystemSettings.h"
#include "script/TextDatabase.h"
#include "script/TextObject.h"


namespace
{
// A binding of a variable to a text, to a localised text (text set) or to a number (neither set).
struct SBinding
{
	// The name is a reference and the value and text are pointers, so a binding owns nothing and
	// must not outlive the arguments it was made from. Here each lives only for the call to
	// Render.
	const std::string& name;
	const std::string* value;
	const CTextObject* text;
	int number;
};

SBinding Bind(const std::string& name, const std::string& value)
{
	return {name, &value, nullptr, 0};
}

SBinding Bind(const std::string& name, const CTextObject& text)
{
	return {name, nullptr, &text, 0};
}

SBinding Bind(const std::string& name, int number)
{
	return {name, nullptr, nullptr, number};
}

// Takes one or more bindings and applies them in the order given. The key may be a literal or a
// string, which is why the helpers with either kind of key can share it.
template <class... Bindings>
std::string Render(const std::string& key, Bindings... bindings)
{
	CTextObject text(key);
	for (const SBinding& binding : {bindings...})
	{
		// The pointer that is set tells the kind of binding; with both null the number is used, so
		// 0 is a valid value and not a sign of absence.
		if (binding.text != nullptr)
			text.AddTextVariable(binding.name, *binding.text);
		else if (binding.value != nullptr)
			text.AddVariable(binding.name, *binding.value);
		else
			text.AddIntVariable(binding.name, binding.number);
	}
	return LocaliseText(text);
}
}

const CTextAttributes& GetLocaliseSelector()
{
	// Fetched on each call, so a change of settings shows in the next text rendered. The settings
	// must exist before anything is localised.
	return GetSystemSettings()->GetGui().GetTextAttributes();
}

std::string LocaliseText(const CTextObject& text)
{
	return text.Render(GetLocaliseSelector());
}

std::string Localise(const char* key)
{
	return LocaliseText(CTextObject(key));
}

std::string LocaliseKey(const std::string& key)
{
	return LocaliseText(CTextObject(key));
}

// Looks the key up first, so a missing one gives an empty string and callers can leave the text
// out.
std::string LocaliseIfPresent(const std::string& key)
{
	return GetTextDatabase()->Find(key) != nullptr ? LocaliseKey(key) : std::string();
}

// Strips markup byte by byte. The byte A7 is dropped together with the one after it, so A7, 'G',
// '1', '2' becomes "12". The byte A4 is replaced by the text of PLAIN_MONEY, or by nothing when
// that key is absent.
std::string ToPlainText(const std::string& shown)
{
	std::string plain;
	plain.reserve(shown.size());
	for (std::size_t at = 0; at < shown.size(); ++at)
	{
		// The loop's own increment then passes the second byte. If the mark is the last byte, the
		// index goes beyond the end and the loop stops.
		if (shown[at] == '\xA7')
			++at;
		else if (shown[at] == '\xA4')
			plain += LocaliseIfPresent("PLAIN_MONEY");
		else
			plain += shown[at];
	}
	return plain;
}

// The language's column name doubles as the key of its shown name.
std::string LocaliseLanguageName(int language)
{
	return LocaliseKey(GetLanguageColumnName(language));
}

std::string Localise1(const char* key, const std::string& name, const std::string& value)
{
	return Render(key, Bind(name, value));
}

std::string Localise1Chars(const char* key, const std::string& name, const char* value)
{
	// A null value becomes empty text, since building a std::string from null is undefined. The
	// copy is a named local because the binding keeps a pointer to it.
	const std::string text(value != nullptr ? value : "");
	return Render(key, Bind(name, text));
}

std::string Localise1Key(const std::string& key, const std::string& name, const std::string& value)
{
	return Render(key, Bind(name, value));
}

std::string Localise1Text(const char* key, const std::string& name, const CTextObject& value)
{
	return Render(key, Bind(name, value));
}

std::string Localise1Text(const char* key, const std::string& name, int value)
{
	return Render(key, Bind(name, value));
}

std::string Localise1Float(const char* key, const std::string& name, float value)
{
	// The cast drops the fraction towards zero without rounding: 2.9 is shown as 2 and -2.9 as -2.
	return Render(key, Bind(name, static_cast<int>(value)));
}

std::string Localise2(const char* key, const std::string& name1, const std::string& value1, const std::string& name2,
	const std::string& value2)
{
	return Render(key, Bind(name1, value1), Bind(name2, value2));
}

std::string Localise2Text(const char* key, const std::string& name1, const CTextObject& value1,
	const std::string& name2, const CTextObject& value2)
{
	return Render(key, Bind(name1, value1), Bind(name2, value2));
}

std::string Localise2Text(const char* key, const std::string& name1, int value1, const std::string& name2, int value2)
{
	return Render(key, Bind(name1, value1), Bind(name2, value2));
}

std::string Localise2Mixed(const char* key, const std::string& name1, int value1, const std::string& name2,
	const std::string& value2)
{
	// Overload resolution picks the Bind for each value by its type, so the number and the text
	// need no marking here.
	return Render(key, Bind(name1, value1), Bind(name2, value2));
}

std::string Localise2Mixed(const char* key, const std::string& name1, const std::string& value1,
	const std::string& name2, const CTextObject& value2)
{
	return Render(key, Bind(name1, value1), Bind(name2, value2));
}

std::string Localise3(const char* key, const std::string& name1, const std::string& value1, const std::string& name2,
	const std::string& value2, const std::string& name3, const std::string& value3)
{
	return Render(key, Bind(name1, value1), Bind(name2, value2), Bind(name3, value3));
}

std::string Localise3Mixed(const char* key, const std::string& name1, const std::string& value1,
	const std::string& name2, const std::string& value2, const std::string& name3, const CTextObject& value3)
{
	return Render(key, Bind(name1, value1), Bind(name2, value2), Bind(name3, value3));
}

std::string Localise3Mixed(const char* key, const std::string& name1, const std::string& value1,
	const std::string& name2, const std::string& value2, const std::string& name3, int value3)
{
	return Render(key, Bind(name1, value1), Bind(name2, value2), Bind(name3, value3));
}

std::string Localise4(const char* key, const std::string& name1, const std::string& value1, const std::string& name2,
	const std::string& value2, const std::string& name3, const std::string& value3, const std::string& name4,
	const std::string& value4)
{
	return Render(key, Bind(name1, value1), Bind(name2, value2), Bind(name3, value3), Bind(name4, value4));
}

std::string Localise5(const char* key, const std::string& name1, const std::string& value1, const std::string& name2,
	const std::string& value2, const std::string& name3, const std::string& value3, const std::string& name4,
	const std::string& value4, const std::string& name5, const std::string& value5)
{
	return Render(key, Bind(name1, value1), Bind(name2, value2), Bind(name3, value3), Bind(name4, value4),
		Bind(name5, value5));
}

// Same as Localise5, for a key held in a std::string.
std::string Localise5Key(const std::string& key, const std::string& name1, const std::string& value1,
	const std::string& name2, const std::string& value2, const std::string& name3, const std::string& value3,
	const std::string& name4, const std::string& value4, const std::string& name5, const std::string& value5)
{
	return Render(key, Bind(name1, value1), Bind(name2, value2), Bind(name3, value3), Bind(name4, value4),
		Bind(name5, value5));
}

// Returns a key to localise, not the suffix itself.
const char* OrdinalSuffixKey(int n)
{
	// 11, 12 and 13 are exceptions to the last-digit rule in any hundred: 112 leaves 12 and gives
	// "TH", while 121 leaves 21, falls through to its last digit 1 and gives "ST".
	const int lastTwo = n % 100;
	if (lastTwo >= 11 && lastTwo <= 13)
		return "TH";
	switch (n % 10)
	{
	case 1:
		return "ST";
	case 2:
		return "ND";
	case 3:
		return "RD";
	default:
		return "TH";
	}
}
