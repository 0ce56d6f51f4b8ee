// A player-visible text: a localisation key with bound variables, rendered in the chosen language.
#pragma once

#include "core/TextAttributes.h"
#include "script/TextVariable.h"

#include <string>

class CTextEntry;

class CTextObject
{
public:
	// A key missing from the localisation renders as the key itself.
	explicit CTextObject(const std::string& key);
	CTextObject(const CTextObject& other);
	CTextObject& operator=(const CTextObject& other);
	~CTextObject();

	// Each binding is added after any earlier one of the same name, which keeps precedence.
	void AddVariable(const std::string& name, const std::string& value);
	void AddIntVariable(const std::string& name, int value);
	void AddTextVariable(const std::string& name, const CTextObject& text);

	std::string Render(const CTextAttributes& selector) const;

	const CTextEntry* GetEntry() const { return m_Entry; }
	const TextVariableList& GetVariables() const { return m_Variables; }

	// A rendered text of exactly "*" stands for an intentionally empty text.
	static std::string FinishText(std::string text);

private:
	void DeleteBindings();

	const CTextEntry* m_Entry;
	TextVariableList m_Variables;
};
