// The named texts a message to the player carries, in the order its sender added them.
#pragma once

#include "core/List.h"
#include "gamestate/MessageParameter.h"

#include <string>

class CMessageParameterList
{
public:
	// Appends a copy.
	void Add(const CMessageParameter& parameter) { m_Parameters.PushBack(parameter); }
	void Add(const std::string& key, const std::string& value) { Add(CMessageParameter(key, value)); }
	void Clear() { m_Parameters.ListClear(); }
	// Clears the list, then appends a copy of each parameter of the other list.
	void Assign(const CMessageParameterList& other);

	int GetCount() const { return m_Parameters.GetCount(); }
	// The value of the first parameter with the key; the empty text when none has it.
	std::string GetValue(const std::string& key) const;

	CList<CMessageParameter>::Iterator begin() const { return m_Parameters.begin(); }
	CList<CMessageParameter>::Iterator end() const { return m_Parameters.end(); }

private:
	CList<CMessageParameter> m_Parameters;
};
