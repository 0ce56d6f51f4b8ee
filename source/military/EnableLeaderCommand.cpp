/*
 * Carries a leader reference and a flag through the script format, and sets the flag on the leader
 * when run. On reading, the flag is taken here and other keys go on to CUnitCommand.
 */
#include "military/EnableLeaderCommand.h"

#include "military/Leader.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CEnableLeaderCommand::CEnableLeaderCommand()
	: CUnitCommandOf(KEYWORD_ENABLE_LEADER)
{
}

int CEnableLeaderCommand::GetReferenceKey() const
{
	return KEYWORD_LEADER;
}

void CEnableLeaderCommand::WriteMembers(CScriptWriter& writer) const
{
	// This calls CCommand and not CUnitCommand, as the reference is written below, after the flag
	// and only if the leader is found.
	CCommand::WriteMembers(writer);
	writer.WriteBool(KEYWORD_ENABLE, m_Enable);
	if (ResolveLeader() != nullptr)
		WriteReference(writer, KEYWORD_LEADER, m_Object);
}

void CEnableLeaderCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_ENABLE)
		reader.ReadBool(m_Enable);
	else
		CUnitCommand::ReadMember(reader, keyword);
}

bool CEnableLeaderCommand::IsValid() const
{
	const CLeader* leader = ResolveLeader();
	return leader != nullptr && leader->IsReal();
}

void CEnableLeaderCommand::Execute()
{
	if (CLeader* leader = ResolveLeader())
		leader->SetEnabled(m_Enable);
}
