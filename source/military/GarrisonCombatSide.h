// The fortress side of a siege: the garrison's walls, never a field army.
#pragma once

#include "military/CombatSide.h"

class CGarrisonCombatSide : public CCombatSide
{
public:
	CGarrisonCombatSide(CCombat* combat, bool isAttacker) : CCombatSide(combat, isAttacker) {}

	// Chooses targets, then every flank fires at full strength.
	void DoSideRound(CCombatSide& opponent, CCombat& combat) override;
	bool IsFieldSide() const override { return false; }
};
