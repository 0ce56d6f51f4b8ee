/*
 * Plays a land side's round. The supply, support and frontage factors are brought up to date
 * before targets are chosen and the front flanks fire.
 */
#include "military/LandCombatSide.h"

#include "military/Combat.h"
#include "military/Unit.h"
#include "rules/Defines.h"

void CLandCombatSide::DoSideRound(CCombatSide& opponent, CCombat& combat)
{
	for (CUnit* unit : GetUnits())
		unit->GainExperience();
	UpdateSupplyFactor(combat);
	UpdateSupportFactor(combat);
	UpdateFactors(combat);
	ChooseTargets(opponent);
	const CFixedPoint diceFactor = CFixedPoint(1) + CFixedPoint(GetDice()) * NMilitary::COMBAT_DICE_FACTOR;
	for (int index = 0; index < NUM_FLANKS; ++index)
	{
		CCombatFlank& flank = GetFlank(index);
		flank.ChooseCommand();
		flank.SetRound(flank.GetRound() + 1);
		// The reserves count the round but do not fire.
		if (index < CCombatFlank::RESERVES)
			flank.Fire(diceFactor);
	}
}

void CLandCombatSide::UpdateFactors(CCombat&)
{
	SetProwessOfCommander();
	std::int64_t weighted = 0;
	std::int64_t strength = 0;
	for (int index = 0; index < CCombatFlank::RESERVES; ++index)
	{
		const CCombatFlank& flank = GetFlank(index);
		const int whole = flank.GetWholeStrength();
		weighted += static_cast<std::int64_t>(flank.GetWidthFactor().GetRaw()) * whole;
		strength += whole;
	}
	// Whole strengths 3000 and 1000 with raw widths 1000 and 600 give 3600000 / 4000 = 900.
	// Without front strength the old factor stays, which also avoids dividing by zero.
	if (strength > 0)
		SetFrontageFactor(CFixedPoint::FromRaw(static_cast<std::int32_t>(weighted / strength)));
}
