// One piece of a parsed localised text: plain text, a variable, a marked word or an agreeing key.
#pragma once

#include "script/TextVariable.h"

#include <memory>
#include <string>
#include <vector>

class CTextElement
{
public:
	virtual ~CTextElement() = default;

	virtual std::unique_ptr<CTextElement> Clone() const = 0;
	virtual std::string Render(const TextVariableList& variables, const CTextAttributes& selector) const = 0;
	virtual CTextAttributes GetAttributes() const { return CTextAttributes(); }
	// The markup that makes this element.
	virtual std::string ToSource() const = 0;
	// The names of the variables the element reads.
	virtual std::vector<std::string> GetVariableNames() const { return {}; }
};
