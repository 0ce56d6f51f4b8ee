/*
 * Renders a variable through a printf format that comes from the text itself. CheckFormat admits
 * only formats that use exactly one argument and tells by its letter whether Render must pass a
 * number or a string; snprintf is reached only after that check.
 */
#include "script/TextFormattedVariable.h"

#include "script/ScriptCharacters.h"
#include "script/TextLiteral.h"
#include "script/TextVariableReference.h"

#include <cstdio>
#include <cstring>

namespace
{
	const size_t MAX_WIDTH_DIGITS = 3;

	// The value's type must match the conversion CheckFormat returned. The first snprintf only
	// measures: "%5d" with 42 gives 5, so 6 characters are allocated to hold the terminating NUL,
	// which the resize then drops. An error or an empty result gives an empty string.
	template <typename T>
	std::string Format(const std::string& format, T value)
	{
		const int length = std::snprintf(nullptr, 0, format.c_str(), value);
		if (length <= 0)
		{
			return std::string();
		}
		std::string text(static_cast<size_t>(length) + 1, '\0');
		std::snprintf(text.data(), text.size(), format.c_str(), value);
		text.resize(static_cast<size_t>(length));
		return text;
	}
}

std::unique_ptr<CTextElement> CTextFormattedVariable::Clone() const
{
	return std::make_unique<CTextFormattedVariable>(*this);
}

// Returns 'd' or 's', or 0 for a format that is refused. "%05d%%" passes with flag "0" and width
// "5", while "%.2d", "%ld" and "%d %d" are refused.
char CTextFormattedVariable::CheckFormat(const std::string& format)
{
	if (format.empty() || format[0] != '%')
	{
		return 0;
	}
	size_t i = 1;
	const size_t flagsStart = i;
	while (i < format.size() && std::strchr("-+ 0", format[i]) != nullptr)
	{
		++i;
	}
	const std::string flags = format.substr(flagsStart, i - flagsStart);
	const size_t widthStart = i;
	while (i < format.size() && IsScriptDigit(format[i]))
	{
		++i;
	}
	// Zeros directly after the percent sign were already taken as flags and do not count here.
	// Three digits limit the padding to a width of 999.
	if (i - widthStart > MAX_WIDTH_DIGITS || i >= format.size())
	{
		return 0;
	}
	const char conversion = format[i];
	// With "%s" only the "-" flag is allowed, as the C standard leaves "0" undefined there and
	// gives "+" and space a meaning for signed numbers only.
	if (conversion != 'd' && !(conversion == 's' && flags.find_first_not_of('-') == std::string::npos))
	{
		return 0;
	}
	// Only one value is passed to snprintf, so any later percent sign must be doubled; a second
	// conversion would read an argument that is not there.
	for (++i; i < format.size(); ++i)
	{
		if (format[i] != '%')
		{
			continue;
		}
		if (i + 1 >= format.size() || format[i + 1] != '%')
		{
			return 0;
		}
		++i;
	}
	return conversion;
}

std::string CTextFormattedVariable::Render(const TextVariableList& variables, const CTextAttributes& selector) const
{
	const char conversion = CheckFormat(m_Format);
	if (conversion == 0)
	{
		return "Unknown format: " + m_Format;
	}
	const CTextVariable* variable = FindTextVariable(variables, m_Name);
	if (variable == nullptr)
	{
		return CTextVariableReference::RenderUnbound(m_Name);
	}
	if (conversion == 'd')
	{
		return Format(m_Format, variable->GetInt());
	}
	// Kept as one expression so that a temporary string from GetText lives until Format has
	// returned.
	return Format(m_Format, variable->GetText(selector).c_str());
}

std::unique_ptr<CTextElement> MakeFormattedVariable(const std::string& format, const std::string& name)
{
	// Only the leading percent sign is tested here; a format that is wrong further on becomes an
	// element whose Render reports it.
	if (!format.empty() && format[0] == '%')
	{
		return std::make_unique<CTextFormattedVariable>(name, format);
	}
	return std::make_unique<CTextLiteral>("UNKNOWN TEXT FORMAT");
}
