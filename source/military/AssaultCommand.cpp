#include "military/AssaultCommand.h"

#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Combat.h"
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
	if (location == nullptr || location->GetSiege() == nullptr)
		return false;
	if (location->GetTemplate() != nullptr && location->GetTemplate()->IsIslandFort() && !location->IsBlockaded())
		return false;
	return location->GetSiege()->GetMainAttacker() == unit->GetCountry();
}

void CAssaultCommand::Execute()
{
	CUnit* unit = ResolveUnit();
	if (unit != nullptr && unit->GetLocation() != nullptr)
		CGameState::GetInstance()->GetCombatManager().PickFight(*unit->GetLocation(), *unit, true);
}
