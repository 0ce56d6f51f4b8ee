/*
 * Checks an assault order against the siege at the unit's location and, when executed, hands the
 * unit and its province to the combat manager.
 */
#include "military/AssaultCommand.h"

#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Combat.h"
#include "military/Siege.h"
#include "military/Unit.h"
#include "script/Keywords.h"

CAssaultCommand::CAssaultCommand()
	: CUnitCommandOf(KEYWORD_ASSAULT)
{
}

CAssaultCommand::CAssaultCommand(const CUnit& unit)
	: CUnitCommandOf(KEYWORD_ASSAULT, &unit, unit.GetName())
{
}

bool CAssaultCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	const CProvince* location = unit != nullptr ? unit->GetLocation() : nullptr;
	// Null without a location, without a siege or for another kind of siege; a siege found here
	// also proves that unit is not null.
	const auto* siege = location != nullptr ? dynamic_cast<const CSiege*>(location->GetSiege()) : nullptr;
	return siege != nullptr && siege->GetAssaultBlockers(unit->GetCountry()) == 0;
}

void CAssaultCommand::Execute()
{
	CUnit* unit = ResolveUnit();
	if (unit != nullptr && unit->GetLocation() != nullptr)
		CGameState::GetInstance()->GetCombatManager().PickFight(*unit->GetLocation(), *unit, true);
}
