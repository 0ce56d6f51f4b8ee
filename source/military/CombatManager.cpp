#include "military/CombatManager.h"

#include "map/Province.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "military/Navy.h"

// Joining a fight and picking a new one belong to the combat model; what stands here is the check every caller
// relies on before that.
void CCombatManager::CheckUnit(CUnit& unit, CProvince* province)
{
	if (const CArmy* army = unit.AsArmy(); army != nullptr && army->IsTransported() && army->GetTransport()->IsMoving())
		return;
	if (province == nullptr || province->GetId() == 0)
		return;
	if (CCombat* combat = unit.GetCombat(); combat != nullptr && combat->IsSiege())
		combat->RemoveUnit(&unit);
}

// Battles and sieges are fought by the combat model; until a fight runs there is nothing to check or end.
void CCombatManager::DailyUpdate(CIdlerServices&)
{
}

void CCombatManager::RecheckCountry(CCountry&)
{
}
