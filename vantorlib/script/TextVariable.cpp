/*
 * Supplies the defaults and list helpers that the variable kinds share.
 */
#include "script/TextVariable.h"

CTextAttributes CTextVariable::GetAttributes(const CTextAttributes&) const
{
	return CTextAttributes();
}

const CTextVariable* FindTextVariable(const TextVariableList& variables, const std::string& name)
{
	// The earliest binding wins, so the list order matters.
	for (const auto& variable : variables)
	{
		if (variable->GetName() == name)
		{
			return variable.get();
		}
	}
	return nullptr;
}

void CopyTextVariables(TextVariableList& to, const TextVariableList& from)
{
	for (const auto& variable : from)
	{
		// Appends without clearing; a caller replacing bindings must empty the list first.
		to.push_back(variable->Clone());
	}
}
