#include "military/ReinforceCommand.h"

#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

CReinforceCommand::CReinforceCommand()
	: CUnitCommandOf(KEYWORD_REINFORCE)
{
}

CReinforceCommand::CReinforceCommand(const std::vector<CUnit*>& units)
	: CUnitCommandOf(KEYWORD_REINFORCE)
{
	for (const CUnit* unit : units)
		m_Units.emplace_back(unit, unit->GetName());
}

void CReinforceCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReferences(writer, KEYWORD_UNIT, m_Units);
	CCommand::WriteMembers(writer);
}

void CReinforceCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_UNIT)
	{
		CCommand::ReadMember(reader, keyword);
		return;
	}
	m_Units.emplace_back();
	ReadReference(reader, m_Units.back());
}

bool CReinforceCommand::IsAllowedFrom(int32_t machine) const
{
	return MayCommandAll(m_Units, machine);
}

bool CReinforceCommand::IsValid() const
{
	if (m_Units.empty() || m_Units.size() > MAX_LISTED_UNITS)
		return false;
	const std::vector<CUnit*> units = ResolveUnits(m_Units);
	return std::none_of(units.begin(), units.end(), [](const CUnit* unit) { return unit == nullptr || unit->IsInCombat(); });
}

void CReinforceCommand::Execute()
{
}
