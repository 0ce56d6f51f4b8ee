/*
 * Carries a leader and a target tag through the script format and hands them to CCoalition when
 * the command runs. IsValid looks the target up afresh, so a command stored earlier fails once the
 * leader's possible target has changed.
 */
#include "country/CreateCoalitionCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "diplomacy/Coalition.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

// Leaves both tags blank for ReadMember to fill.
CCreateCoalitionCommand::CCreateCoalitionCommand()
	: CCommand(KEYWORD_CREATE_COALITION)
{
}

CCreateCoalitionCommand::CCreateCoalitionCommand(const CCountryTag& leader, const CCountryTag& target)
	: CCommand(KEYWORD_CREATE_COALITION)
	, m_Target(target)
	, m_Leader(leader)
{
}

void CCreateCoalitionCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_TARGET, m_Target.GetText());
	writer.WriteString(KEYWORD_LEADER, m_Leader.GetText());
}

void CCreateCoalitionCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TARGET:
		m_Target = NCommandFields::ReadCountry(reader);
		break;
	case KEYWORD_LEADER:
		m_Leader = NCommandFields::ReadCountry(reader);
		break;
	default:
		// Keys that are not this command's own belong to the base class, which wrote them first.
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CCreateCoalitionCommand::IsValid() const
{
	const CCountry* leader = NCommandFields::FindCountry(m_Leader);
	if (leader == nullptr)
		return false;
	const CCountryTag target = CCoalition::FindCoalitionTarget(*leader);
	return target.IsValid() && target.GetIndex() == m_Target.GetIndex();
}

void CCreateCoalitionCommand::Execute()
{
	// The target goes first here but second in the constructor. Both have the same type, so the
	// compiler would not notice a swap.
	CCoalition::CreateCoalition(m_Target, m_Leader);
}

CCommand* CCreateCoalitionCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
