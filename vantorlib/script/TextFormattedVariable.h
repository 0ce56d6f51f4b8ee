// A variable in a localised text written with a printf-style format ($NUM:%d$).
#pragma once

#include "script/TextElement.h"

class CTextFormattedVariable : public CTextElement
{
public:
	CTextFormattedVariable(std::string name, std::string format) : m_Name(std::move(name)), m_Format(std::move(format)) {}

	std::unique_ptr<CTextElement> Clone() const override;
	std::string Render(const TextVariableList& variables, const CTextAttributes& selector) const override;
	std::string ToSource() const override { return '$' + m_Name + ':' + m_Format + '$'; }
	std::vector<std::string> GetVariableNames() const override { return {m_Name}; }

	// The conversion letter ('d' or 's') of a format that is safe to pass to the C formatter, or 0.
	// A safe format holds exactly one conversion, flags and a width of at most three digits, and
	// otherwise only plain text and "%%".
	static char CheckFormat(const std::string& format);

private:
	std::string m_Name;
	std::string m_Format;
};

// The element of "$name:format$": a formatted variable, or a placeholder text when the format
// does not start with "%".
std::unique_ptr<CTextElement> MakeFormattedVariable(const std::string& format, const std::string& name);
