// A text variable bound to another localised text, whose grammatical marks it passes on.
#pragma once

#include "script/TextVariable.h"

class CTextEntry;

class CTextObjectVariable : public CTextVariable
{
public:
	// Keeps the entry and its own copies of the bindings, so the source text object may go at once.
	CTextObjectVariable(std::string name, const CTextEntry* entry, const TextVariableList& variables);
	CTextObjectVariable(const CTextObjectVariable& other);

	std::unique_ptr<CTextVariable> Clone() const override;
	CTextAttributes GetAttributes(const CTextAttributes& selector) const override;
	std::string GetText(const CTextAttributes& selector) const override;
	int GetInt() const override { return 0; }

private:
	const CTextEntry* m_Entry;
	TextVariableList m_Variables;
};
