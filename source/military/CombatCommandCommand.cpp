/*
 * Carries a player's or country's choice of tactic for one flank as a command that can be written,
 * read back, checked and executed. The unit is held as a reference and resolved anew both when
 * checking and when executing, so a unit that has gone in between turns the order into a no-op.
 */
#include "military/CombatCommandCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CCombatCommandCommand::CCombatCommandCommand()
	: CUnitCommandOf(KEYWORD_COMBAT_COMMAND)
{
}

CCombatCommandCommand::CCombatCommandCommand(const CUnit& unit, int flank, int combatCommand)
	: CUnitCommandOf(KEYWORD_COMBAT_COMMAND, &unit, unit.GetName())
	, m_Flank(flank)
	, m_CombatCommand(combatCommand)
{
}

void CCombatCommandCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_UNIT, m_Object);
	writer.WriteInt(KEYWORD_FLANK, m_Flank);
	writer.WriteInt(KEYWORD_COMBAT_COMMAND, m_CombatCommand);
	CCommand::WriteMembers(writer);
}

void CCombatCommandCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_FLANK:
		reader.ReadInt(m_Flank);
		break;
	case KEYWORD_COMBAT_COMMAND:
		reader.ReadInt(m_CombatCommand);
		break;
	default:
		// The unit reference is read by the base class, although WriteMembers writes it here
		// itself.
		CUnitCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CCombatCommandCommand::IsValid() const
{
	return m_Flank >= 0 && m_Flank < CUnit::NUM_FLANKS && ResolveUnit() != nullptr;
}

void CCombatCommandCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetFlankCommand(m_Flank, m_CombatCommand);
}
