// A naval battle between two fleets in a sea zone.
#pragma once

#include "military/Combat.h"

class CNavalCombat : public CCombat
{
public:
	CNavalCombat() : CCombat(KIND_NAVAL) {}

	void CreateSides() override;
	int GetType() const override;
	void SetLocation(CProvince* province) override;
	// One round: positions, the change to close combat, every ship's fire, damage, routs and the end check.
	bool DoRound(bool lastRoundOfHour, int hour) override;
	// The attacker has lost when routed or without ships, else the defender; there is no minimum length at sea.
	bool CheckEnd() override;

	void CreateSidesWithoutDice();
};
