#include "military/UnitCommands.h"

#include "gamestate/GameState.h"
#include "military/CancelMovementCommand.h"
#include "military/DisbandUnitCommand.h"
#include "military/MoveOrderCommand.h"
#include "military/Unit.h"
#include "military/UnloadUnitCommand.h"
#include "network/CommandRegistry.h"
#include "script/ObjectRef.h"

#include <algorithm>

void RegisterUnitCommands()
{
	RegisterCommandPrototype(new CMoveOrderCommand());
	RegisterCommandPrototype(new CCancelMovementCommand());
	RegisterCommandPrototype(new CUnloadUnitCommand());
	RegisterCommandPrototype(new CDisbandUnitCommand());
}

CUnit* ResolveCommandUnit(const CObjectRef& unit)
{
	return dynamic_cast<CUnit*>(unit.Resolve());
}

bool MayCommandUnit(const CObjectRef& unit, int32_t machine)
{
	const CUnit* resolved = ResolveCommandUnit(unit);
	return resolved != nullptr && CGameState::GetInstance()->MayActForCountry(machine, resolved->GetCountry());
}

bool AreProvinceIds(const std::vector<int>& ids)
{
	const int count = static_cast<int>(CGameState::GetInstance()->GetProvinces().size());
	// A route visits a province at most once; a longer list from another machine is refused before it is walked.
	if (ids.size() > static_cast<std::size_t>(std::max(count, 0)))
		return false;
	for (int id : ids)
	{
		if (id <= 0 || id >= count || CGameState::GetInstance()->FindProvince(id) == nullptr)
			return false;
	}
	return true;
}
