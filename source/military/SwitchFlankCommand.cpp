/*
 * Carries a flank change as a command: it writes and reads the sub-unit's reference and the flank
 * number, checks both, and on execution has the sub-unit's own unit put it on that flank.
 */
#include "military/SwitchFlankCommand.h"

#include "military/SubUnit.h"
#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CSwitchFlankCommand::CSwitchFlankCommand()
	: CUnitCommandOf(KEYWORD_SWITCH_FLANK)
{
}

CSwitchFlankCommand::CSwitchFlankCommand(const CSubUnit& subUnit, int flank)
	: CUnitCommandOf(KEYWORD_SWITCH_FLANK, &subUnit, subUnit.GetName())
	, m_Flank(flank)
{
}

void CSwitchFlankCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_SUB_UNIT, m_Object);
	writer.WriteInt(KEYWORD_FLANK, m_Flank);
	CCommand::WriteMembers(writer);
}

void CSwitchFlankCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_FLANK:
		reader.ReadInt(m_Flank);
		break;
	default:
		CUnitCommand::ReadMember(reader, keyword);
		break;
	}
}

int CSwitchFlankCommand::GetReferenceKey() const
{
	return KEYWORD_SUB_UNIT;
}

bool CSwitchFlankCommand::IsValid() const
{
	// The flank may come from a read message, so any number is possible; a message without the key
	// keeps flank 0.
	return m_Flank >= 0 && m_Flank < CUnit::NUM_FLANKS && ResolveSubUnit() != nullptr;
}

void CSwitchFlankCommand::Execute()
{
	CSubUnit* subUnit = ResolveSubUnit();
	// The unit is fetched before AddSubUnit runs, which clears the sub-unit's unit pointer on
	// removal.
	if (subUnit != nullptr && subUnit->GetUnit() != nullptr)
		subUnit->GetUnit()->AddSubUnit(subUnit, m_Flank);
}
