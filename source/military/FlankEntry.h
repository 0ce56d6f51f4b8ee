// One regiment or ship fighting in a flank: whom it aims at, what it received this round and how long it still
// reloads.
#pragma once

#include "core/FixedPoint.h"

class CSubUnit;

struct CFlankEntry
{
	CSubUnit* subUnit = nullptr;
	// The entry of the opposing flank aimed at; -1 none. A ship may aim at one of its own side, ~index.
	int target = -1;
	// Strength and morale damage received this round.
	CFixedPoint damage;
	CFixedPoint moraleDamage;
	// Rounds still to wait before firing again.
	int reload = 0;
	// Who dealt the largest single hit this round.
	CSubUnit* attacker = nullptr;
};
