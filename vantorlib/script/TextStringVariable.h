// A text variable bound to a plain string, which carries no grammatical marks.
#pragma once

#include "script/TextVariable.h"

class CTextStringVariable : public CTextVariable
{
public:
	CTextStringVariable(std::string name, std::string value) : CTextVariable(std::move(name)), m_Value(std::move(value)) {}

	std::unique_ptr<CTextVariable> Clone() const override;
	std::string GetText(const CTextAttributes& selector) const override;
	// The leading decimal integer of the string, 0 when there is none.
	int GetInt() const override;

private:
	std::string m_Value;
};
