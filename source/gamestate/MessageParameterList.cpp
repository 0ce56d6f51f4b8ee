/*
 * Copies whole lists, and finds a value by comparing keys one after another from the front.
 */
#include "gamestate/MessageParameterList.h"

void CMessageParameterList::Assign(const CMessageParameterList& other)
{
	// Assigning a list to itself changes nothing.
	if (this != &other)
		m_Parameters = other.m_Parameters;
}

std::string CMessageParameterList::GetValue(const std::string& key) const
{
	for (const CMessageParameter& parameter : m_Parameters)
	{
		if (parameter.GetKey() == key)
			return parameter.GetValue();
	}
	return std::string();
}
