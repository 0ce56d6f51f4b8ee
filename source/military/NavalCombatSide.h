// A side of a naval battle: every ship in the centre flank, with the side's position in the line of battle,
// which grows towards what its admiral can hold and decides how far its ships see and how well they aim.
#pragma once

#include "military/CombatSide.h"

class CCombatFlank;
class CModifier;

// Whether the two centre flanks leave phase x for phase y: the side holding the better position weighs thrice.
bool RollNavalPhaseChange(CCombatFlank& a, CCombatFlank& b, int x, int y);

class CNavalCombatSide : public CCombatSide
{
public:
	CNavalCombatSide(CCombat* combat, bool isAttacker);

	// The position of the first round: the admiral's maneuver and the ships' speed, times a random factor.
	void InitPosition();
	// The most the side's position can reach: less the more frontage its ships have, never below the admiral's.
	CFixedPoint GetMaxPosition() const;
	// The leader whose skills count for the side: the admiral of a unit with big ships wins; the placeholder when
	// no unit has a leader.
	CLeader* GetNavalCommander() const;
	// Positioning, target choice and fire of all the side's ships.
	void DoSideRound(CCombatSide& opponent, CCombat& combat) override;

private:
	// Whether the ship at index keeps its target this round.
	bool KeepsTarget(const CFlankEntry& entry, const std::vector<CFlankEntry>& enemies, CFixedPoint reach) const;
	// The target a ship without one aims at: -1 none, an enemy index, or ~k for one of its own side.
	int ChooseTarget(int index, const std::vector<CFlankEntry>& enemies, CFixedPoint reach, int maneuver) const;
	// The ship fires at its target; the hit is booked on the target's entry.
	void FireShip(CFlankEntry& entry, CCombatSide& opponent, const CModifier* const* sets, int count, int die, int phase);
};
