// A side of a land battle, or the attacker of a siege: supply, support, flank leaders, combat commands and
// events, and fire by flank.
#pragma once

#include "military/CombatSide.h"

class CLandCombatSide : public CCombatSide
{
public:
	CLandCombatSide(CCombat* combat, bool isAttacker) : CCombatSide(combat, isAttacker) {}

	void DoSideRound(CCombatSide& opponent, CCombat& combat) override;
	// The frontage factor is the whole-strength-weighted width factor of the front flanks.
	void UpdateFactors(CCombat& combat) override;
};
