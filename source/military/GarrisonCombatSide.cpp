/*
 * Plays the garrison's round: targets first, then fire from each flank, with no die in it.
 */
#include "military/GarrisonCombatSide.h"

void CGarrisonCombatSide::DoSideRound(CCombatSide& opponent, CCombat&)
{
	ChooseTargets(opponent);
	for (int index = 0; index < NUM_FLANKS; ++index)
	{
		CCombatFlank& flank = GetFlank(index);
		flank.SetRound(flank.GetRound() + 1);
		flank.Fire(CFixedPoint(1));
	}
}
