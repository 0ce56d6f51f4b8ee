// A value bound to a named variable of a localised text: what $NAME$ in a text stands for.
#pragma once

#include "core/TextAttributes.h"

#include <memory>
#include <string>
#include <vector>

class CTextVariable
{
public:
	explicit CTextVariable(std::string name) : m_Name(std::move(name)) {}
	virtual ~CTextVariable() = default;

	virtual std::unique_ptr<CTextVariable> Clone() const = 0;
	// The grammatical marks of the bound value, for texts that must agree with it.
	virtual CTextAttributes GetAttributes(const CTextAttributes& selector) const;
	virtual std::string GetText(const CTextAttributes& selector) const = 0;
	virtual int GetInt() const = 0;

	const std::string& GetName() const { return m_Name; }

private:
	std::string m_Name;
};

// The bindings of a text object, in the order they were added.
using TextVariableList = std::vector<std::unique_ptr<CTextVariable>>;

// The first binding of the name, or null.
const CTextVariable* FindTextVariable(const TextVariableList& variables, const std::string& name);
// Appends independent copies of the bindings.
void CopyTextVariables(TextVariableList& to, const TextVariableList& from);
