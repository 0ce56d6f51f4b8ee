/*
 * Puts a leader into a unit's flank slot, or empties the slot when the order names no leader.
 * Leader and unit are kept as references and resolved anew at each check and at execution, so a
 * leader that no longer resolves counts as none.
 */
#include "military/AssignLeaderCommand.h"

#include "military/Leader.h"
#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CAssignLeaderCommand::CAssignLeaderCommand()
	: CUnitCommandOf(KEYWORD_ASSIGN_LEADER)
{
}

CAssignLeaderCommand::CAssignLeaderCommand(const CUnit& unit, int flank, const CLeader* leader)
	: CUnitCommandOf(KEYWORD_ASSIGN_LEADER, &unit, unit.GetName())
	, m_Flank(flank)
	, m_Leader(leader, leader != nullptr ? leader->GetName() : std::string())
{
}

void CAssignLeaderCommand::WriteMembers(CScriptWriter& writer) const
{
	// Calls CCommand directly, since the unit's reference is written here, between leader and
	// flank.
	CCommand::WriteMembers(writer);
	if (ResolveLeader(m_Leader) != nullptr)
		WriteReference(writer, KEYWORD_LEADER, m_Leader);
	WriteReference(writer, KEYWORD_UNIT, m_Object);
	writer.WriteInt(KEYWORD_FLANK, m_Flank);
}

void CAssignLeaderCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_LEADER:
		ReadReference(reader, m_Leader);
		break;
	case KEYWORD_FLANK:
		reader.ReadInt(m_Flank);
		break;
	default:
		CUnitCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CAssignLeaderCommand::IsAllowedFrom(int32_t machine) const
{
	// The sender needs command of the unit, and of the leader too if there is one.
	return MayCommand(m_Object, machine) && (ResolveLeader(m_Leader) == nullptr || MayCommand(m_Leader, machine));
}

CLeader* CAssignLeaderCommand::ResolveLeaderOrNone() const
{
	CLeader* leader = ResolveLeader(m_Leader);
	return leader != nullptr ? leader : CLeader::GetNoLeader();
}

bool CAssignLeaderCommand::IsValid() const
{
	if (m_Flank < 0 || m_Flank > CUnit::NO_SLOT)
		return false;
	const CLeader* leader = ResolveLeaderOrNone();
	const CUnit* unit = ResolveUnit();
	// The no-leader object skips the CanCommand test, so a slot can be emptied.
	if (unit == nullptr || (leader->IsReal() && !leader->CanCommand(*unit)))
		return false;
	return !unit->IsInCombat();
}

void CAssignLeaderCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetFlankLeader(m_Flank, ResolveLeaderOrNone());
}
