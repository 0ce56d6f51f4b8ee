#include "effects/CombatContext.h"

#include "rules/SubUnitTypeCounts.h"

void CCombatContext::GetTypeCounts(CSubUnitTypeCounts& counts) const
{
	if (typeCounts != nullptr)
		counts = *typeCounts;
}
