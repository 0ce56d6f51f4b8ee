// A side of a naval battle: every ship in the centre flank, with the side's position in the line of battle.
#pragma once

#include "military/CombatSide.h"

class CNavalCombatSide : public CCombatSide
{
public:
	CNavalCombatSide(CCombat* combat, bool isAttacker);

	// Naval rounds are fought elsewhere; the side only keeps its ships and position.
	void DoSideRound(CCombatSide&, CCombat&) override {}
};
