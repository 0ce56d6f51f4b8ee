/*
 * Carries out the order that takes an army off its navy. IsValid and Execute use the same lookup,
 * so Execute tests the conditions again and quietly does nothing if they no longer hold when it
 * runs.
 */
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

CUnloadUnitCommand::CUnloadUnitCommand()
	: CUnitCommandOf(KEYWORD_UNLOAD_UNIT)
{
}

CUnloadUnitCommand::CUnloadUnitCommand(const CUnit& unit)
	: CUnitCommandOf(KEYWORD_UNLOAD_UNIT, &unit, unit.GetName())
{
}

namespace
{
// The carried army of the reference, standing in a land province; null otherwise.
CArmy* FindArmyInPort(const CObjectRef& reference)
{
	CUnit* unit = CUnitCommand::ResolveUnit(reference);
	CArmy* army = unit != nullptr ? unit->AsArmy() : nullptr;
	if (army == nullptr || !army->IsTransported() || army->GetLocation() == nullptr)
		return nullptr;
	// A province without a template passes as land; the army is refused when a template exists and
	// is not land.
	const CProvinceTemplate* location = army->GetLocation()->GetTemplate();
	return location == nullptr || location->IsLand() ? army : nullptr;
}
}

bool CUnloadUnitCommand::IsValid() const
{
	return FindArmyInPort(m_Object) != nullptr;
}

void CUnloadUnitCommand::Execute()
{
	CArmy* army = FindArmyInPort(m_Object);
	if (army == nullptr)
		return;
	// The lookup has already checked IsTransported, which is why the transport is used here
	// without a null check.
	army->GetTransport()->RemoveArmy(army);
	// The panels show it again as a land unit.
	if (army->IsSelected())
		CGameState::GetInstance()->GetIdler()->SelectOnly(*army);
}
