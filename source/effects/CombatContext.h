// What the combat triggers of a script scope look at: the flank in battle, or a composition and leader
// that stand for one outside battle.
#pragma once

#include "military/Leader.h"

class CCombatCommand;
class CCombatFlank;
class CSubUnitTypeCounts;

struct CCombatContext
{
	CCombatFlank* flank = nullptr;
	// A composition that overrides the flank's.
	CSubUnitTypeCounts* typeCounts = nullptr;
	// The leader and combat command read when no flank is set.
	CLeader* leader = CLeader::GetNoLeader();
	CCombatCommand* command = nullptr;
};
