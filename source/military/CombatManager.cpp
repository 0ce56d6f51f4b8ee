#include "military/CombatManager.h"

// Battles and sieges are fought by the combat model; until a fight runs there is nothing to check or end.
void CCombatManager::DailyUpdate(CIdlerServices&)
{
}

void CCombatManager::RecheckCountry(CCountry&)
{
}
