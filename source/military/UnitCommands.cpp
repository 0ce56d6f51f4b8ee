/*
 * Sets up the unit commands for use by the command registry and checks the province lists that
 * such commands carry. RegisterUnitCommands creates one instance of each command class and passes
 * it on. AreProvinceIds is independent of that step, but it reads the current game state, so the
 * province table must be in place before it is called.
 */
#include "military/UnitCommands.h"

#include "gamestate/GameState.h"
#include "military/AllowedReplaceCommand.h"
#include "military/AssaultCommand.h"
#include "military/AssignLeaderCommand.h"
#include "military/CancelMovementCommand.h"
#include "military/CombatCommandCommand.h"
#include "military/ConsolidateCommand.h"
#include "military/DetachBlockadeCommand.h"
#include "military/DetachSiegeCommand.h"
#include "military/DetachSlowestCommand.h"
#include "military/DetachSupplyGuardCommand.h"
#include "military/DisbandRegimentCommand.h"
#include "military/DisbandUnitCommand.h"
#include "military/EnableLeaderCommand.h"
#include "military/EvadingCommand.h"
#include "military/ForceMarchCommand.h"
#include "military/HideInFortressCommand.h"
#include "military/HuntRebelCommand.h"
#include "military/InterceptingCommand.h"
#include "military/LoadUnitCommand.h"
#include "military/MarchToGunsCommand.h"
#include "military/MergeUnitsCommand.h"
#include "military/MoveOrderCommand.h"
#include "military/PatrolCommand.h"
#include "military/ReinforceCommand.h"
#include "military/RenameSubUnitCommand.h"
#include "military/RenameUnitCommand.h"
#include "military/ScorchEarthCommand.h"
#include "military/SplitUnitCommand.h"
#include "military/SwitchFlankCommand.h"
#include "military/TransferSubunitCommand.h"
#include "military/UnloadUnitCommand.h"
#include "network/CommandRegistry.h"
#include "script/ObjectRef.h"

#include <algorithm>

// Each prototype is built without arguments and its pointer is handed over; nothing is kept here,
// and each call allocates a fresh set. A new unit command class needs its own line in this list to
// be registered with the others.
void RegisterUnitCommands()
{
	RegisterCommandPrototype(new CMoveOrderCommand());
	RegisterCommandPrototype(new CCancelMovementCommand());
	RegisterCommandPrototype(new CAssaultCommand());
	RegisterCommandPrototype(new CMarchToGunsCommand());
	RegisterCommandPrototype(new CForceMarchCommand());
	RegisterCommandPrototype(new CInterceptingCommand());
	RegisterCommandPrototype(new CEvadingCommand());
	RegisterCommandPrototype(new CPatrolCommand());
	RegisterCommandPrototype(new CHuntRebelCommand());
	RegisterCommandPrototype(new CSplitUnitCommand());
	RegisterCommandPrototype(new CMergeUnitsCommand());
	RegisterCommandPrototype(new CDetachSlowestCommand());
	RegisterCommandPrototype(new CDetachSupplyGuardCommand());
	RegisterCommandPrototype(new CDetachBlockadeCommand());
	RegisterCommandPrototype(new CDetachSiegeCommand());
	RegisterCommandPrototype(new CTransferSubunitCommand());
	RegisterCommandPrototype(new CSwitchFlankCommand());
	RegisterCommandPrototype(new CAssignLeaderCommand());
	RegisterCommandPrototype(new CEnableLeaderCommand());
	RegisterCommandPrototype(new CRenameUnitCommand());
	RegisterCommandPrototype(new CRenameSubUnitCommand());
	RegisterCommandPrototype(new CHideInFortressCommand());
	RegisterCommandPrototype(new CCombatCommandCommand());
	RegisterCommandPrototype(new CScorchEarthCommand());
	RegisterCommandPrototype(new CDisbandUnitCommand());
	RegisterCommandPrototype(new CDisbandRegimentCommand());
	RegisterCommandPrototype(new CLoadUnitCommand());
	RegisterCommandPrototype(new CUnloadUnitCommand());
	RegisterCommandPrototype(new CAllowedReplaceCommand());
	RegisterCommandPrototype(new CConsolidateCommand());
	RegisterCommandPrototype(new CReinforceCommand());
}

// Tests length, range and existence, in that order, so the cheap checks come first. An empty list
// passes, and a repeated id is not looked for.
bool AreProvinceIds(const std::vector<int>& ids)
{
	// The table size counts slot 0 as well. With a size of 5 the ids 1 to 4 are in range, while 0,
	// 5 and negative numbers are refused.
	const int count = static_cast<int>(CGameState::GetInstance()->GetProvinces().size());
	// A route visits a province at most once; a longer list from another machine is refused before it is walked.
	if (ids.size() > static_cast<std::size_t>(std::max(count, 0)))
		return false;
	for (int id : ids)
	{
		// The range is tested before the lookup, so FindProvince is asked only for ids inside the
		// table; an id in range with no province behind it still fails.
		if (id <= 0 || id >= count || CGameState::GetInstance()->FindProvince(id) == nullptr)
			return false;
	}
	return true;
}
