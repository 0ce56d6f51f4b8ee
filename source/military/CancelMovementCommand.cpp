#include "military/CancelMovementCommand.h"

#include "military/Army.h"
#include "military/Unit.h"
#include "military/UnitCommands.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CCancelMovementCommand::CCancelMovementCommand()
	: CCommand(KEYWORD_CANCEL_MOVEMENT)
{
}

CCancelMovementCommand::CCancelMovementCommand(const CUnit& unit)
	: CCommand(KEYWORD_CANCEL_MOVEMENT)
	, m_Unit(&unit, unit.GetName())
{
}

void CCancelMovementCommand::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteId(KEYWORD_UNIT, m_Unit.GetPair());
	CCommand::WriteMembers(writer);
}

void CCancelMovementCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_UNIT)
	{
		CCommand::ReadMember(reader, keyword);
		return;
	}
	CIdPair pair;
	reader.ReadId(pair);
	m_Unit.SetPair(pair);
}

bool CCancelMovementCommand::IsValid() const
{
	const CUnit* unit = ResolveCommandUnit(m_Unit);
	if (unit == nullptr)
		return false;
	const CArmy* army = unit->AsArmy();
	return !unit->IsRetreating() || (army != nullptr && army->IsHidden());
}

void CCancelMovementCommand::Execute()
{
	if (CUnit* unit = ResolveCommandUnit(m_Unit))
		unit->StopMovement();
}

CCommand* CCancelMovementCommand::Clone(std::string sourceName) const
{
	auto* clone = new CCancelMovementCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CCancelMovementCommand::IsAllowedFrom(int32_t machine) const
{
	return MayCommandUnit(m_Unit, machine);
}
