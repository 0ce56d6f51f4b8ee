/*
 * Keeps each variable in a heap entry owned by m_Entries, while the name tree maps the name to the
 * entry's address cast to an integer. Changing a value writes through that address and leaves the
 * tree alone.
 */
#include "rules/Variables.h"

#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

void CVariables::SetVariable(const std::string& name, CFixedPoint value)
{
	if (SVariable* variable = FindEntry(name))
		variable->m_Value = value;
	else
		AddVariable(name, value);
}

CFixedPoint CVariables::GetVariable(const std::string& name) const
{
	const SVariable* variable = FindEntry(name);
	return variable != nullptr ? variable->m_Value : CFixedPoint();
}

void CVariables::AddVariable(const std::string& name, CFixedPoint value)
{
	// An empty name is ignored, so setting it stores nothing.
	if (name.empty())
		return;
	m_Entries.push_back(std::make_unique<SVariable>(SVariable{name, value}));
	// The entry's address stays fixed when the vector grows, which the tree relies on. A replaced
	// entry stays in m_Entries until Clear.
	Add(name, reinterpret_cast<Value>(m_Entries.back().get()));
}

void CVariables::Clear()
{
	// The tree goes first, so it never points to freed entries.
	CNameTree::Clear();
	m_Entries.clear();
}

void CVariables::WriteMembers(CScriptWriter& writer) const
{
	// Leaving out zeros loses nothing, because a name that is not set reads as 0.
	Walk([&writer](const std::string&, Value value) {
		const SVariable* variable = reinterpret_cast<const SVariable*>(value);
		if (variable->m_Value != CFixedPoint())
			writer.WriteNamedFixedPoint(variable->m_Name, variable->m_Value);
	});
}

// A binary 1500 is taken as the raw value and becomes 1.5.
void CVariables::ReadMember(CScriptReader& reader, int)
{
	const CToken& value = reader.GetValue();
	if (reader.GetKey().text.empty() || value.type == TOKEN_OPEN_BRACE || value.type == TOKEN_NONE)
	{
		reader.SkipUnexpected();
		return;
	}
	// The binary form carries the value times 1000 as a whole number.
	SetVariable(reader.GetKey().text, reader.GetLexer().IsBinary() ? CFixedPoint::FromRaw(value.ToInt()) : value.ToFixedPoint());
}

CVariables::SVariable* CVariables::FindEntry(const std::string& name) const
{
	return reinterpret_cast<SVariable*>(Find(name));
}
