#include "military/UnloadUnitCommand.h"

#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/Unit.h"
#include "military/UnitCommands.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CUnloadUnitCommand::CUnloadUnitCommand()
	: CCommand(KEYWORD_UNLOAD_UNIT)
{
}

CUnloadUnitCommand::CUnloadUnitCommand(const CUnit& unit)
	: CCommand(KEYWORD_UNLOAD_UNIT)
	, m_Unit(&unit, unit.GetName())
{
}

void CUnloadUnitCommand::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteId(KEYWORD_UNIT, m_Unit.GetPair());
	CCommand::WriteMembers(writer);
}

void CUnloadUnitCommand::ReadMember(CScriptReader& reader, int keyword)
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

namespace
{
// The carried army of the reference, standing in a land province; null otherwise.
CArmy* FindArmyInPort(const CObjectRef& reference)
{
	CUnit* unit = ResolveCommandUnit(reference);
	CArmy* army = unit != nullptr ? unit->AsArmy() : nullptr;
	if (army == nullptr || !army->IsTransported() || army->GetLocation() == nullptr)
		return nullptr;
	const CProvinceTemplate* location = army->GetLocation()->GetTemplate();
	return location == nullptr || location->IsLand() ? army : nullptr;
}
}

bool CUnloadUnitCommand::IsValid() const
{
	return FindArmyInPort(m_Unit) != nullptr;
}

void CUnloadUnitCommand::Execute()
{
	CArmy* army = FindArmyInPort(m_Unit);
	if (army == nullptr)
		return;
	army->GetTransport()->RemoveArmy(army);
	// The panels show it again as a land unit.
	if (army->IsSelected())
		CGameState::GetInstance()->GetIdler()->SelectOnly(*army);
}

CCommand* CUnloadUnitCommand::Clone(std::string sourceName) const
{
	auto* clone = new CUnloadUnitCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CUnloadUnitCommand::IsAllowedFrom(int32_t machine) const
{
	return MayCommandUnit(m_Unit, machine);
}
