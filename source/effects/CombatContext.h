// What the combat triggers of a script scope look at: the flank in battle, or a composition and leader
// that stand for one outside battle.
#pragma once

class CCombatCommand;
class CCombatFlank;
class CLeader;
class CSubUnitTypeCounts;
class CTerrainCategory;

struct CCombatContext
{
	// The phases of a flank's fight.
	static constexpr int PHASE_BOMBARD = 0;
	static constexpr int PHASE_COMBAT = 1;
	static constexpr int PHASE_PURSUE = 2;

	// No flank and no composition, and the game's no-leader.
	CCombatContext();

	CCombatFlank* flank = nullptr;
	// A composition that overrides the flank's.
	CSubUnitTypeCounts* typeCounts = nullptr;
	// The leader and combat command read when no flank is set.
	CLeader* leader;
	CCombatCommand* command = nullptr;
	// The flank's place when no flank is set: 0 centre, 1 left, 2 right, 3 reserves.
	int flankIndex = 0;

	// A flank in battle or a composition is set; without either, no combat trigger holds.
	bool HasCombat() const { return flank != nullptr || typeCounts != nullptr; }
	// The readers answer for the flank in battle when one is set, else for the composition being planned.
	// The leader, possibly null.
	CLeader* GetLeader() const;
	int GetPhase() const;
	// The flank retreats in pursuit; the retreat flag alone is not enough.
	bool IsRetreating() const;
	// The flank fires on an enemy flank that fights another of its side's flanks.
	bool IsFlanking() const;
	// The flank's rounds in its present phase.
	int GetRound() const;
	int GetFlankIndex() const;
	// The flank's troops, or the composition when there is one; otherwise the record stays as it is.
	void GetTypeCounts(CSubUnitTypeCounts& counts) const;
	// The terrain of the battle; none outside one.
	const CTerrainCategory* GetTerrain() const;
};
