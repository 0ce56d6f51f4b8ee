/*
 * Answers what combat triggers ask, reading a live flank first and falling back on plain fields or
 * fixed values when none is set. GetTypeCounts turns that order round: a composition wins over the
 * flank's own troops.
 */
#include "effects/CombatContext.h"

#include "military/Combat.h"
#include "military/CombatFlank.h"
#include "military/Leader.h"
#include "rules/SubUnitTypeCounts.h"

CCombatContext::CCombatContext()
	: leader(CLeader::GetNoLeader())
{
}

CLeader* CCombatContext::GetLeader() const
{
	return flank != nullptr ? flank->ResolveLeader() : leader;
}

int CCombatContext::GetPhase() const
{
	// A planned fight counts as being in its combat phase, so without a flank the answer is 1.
	return flank != nullptr ? flank->GetPhase() : PHASE_COMBAT;
}

bool CCombatContext::IsRetreating() const
{
	return flank != nullptr && flank->IsRetreatingInPursuit();
}

bool CCombatContext::IsFlanking() const
{
	return flank != nullptr && flank->IsUnanswered();
}

int CCombatContext::GetRound() const
{
	return flank != nullptr ? flank->GetRound() : 0;
}

int CCombatContext::GetFlankIndex() const
{
	return flank != nullptr ? flank->GetIndex() : flankIndex;
}

void CCombatContext::GetTypeCounts(CSubUnitTypeCounts& counts) const
{
	if (typeCounts != nullptr)
		counts = *typeCounts;
	else if (flank != nullptr)
	{
		// Starts from an empty record, so nothing the caller left in it survives into the flank's
		// counts.
		counts = CSubUnitTypeCounts();
		flank->GetTypeCounts(counts);
	}
}

const CTerrainCategory* CCombatContext::GetTerrain() const
{
	const CCombat* combat = flank != nullptr ? flank->GetCombat() : nullptr;
	return combat != nullptr ? combat->GetTerrain() : nullptr;
}
