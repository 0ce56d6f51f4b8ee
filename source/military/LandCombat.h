// A land battle between two armies' sides, fought round by round on the province's terrain.
#pragma once

#include "military/Combat.h"

class CLandCombat : public CCombat
{
public:
	CLandCombat() : CCombat(KIND_LAND) {}

	void CreateSides() override;
	int GetType() const override;
	// Draws the battle's terrain from the province's terrain shares, or takes the fortress ground of an assault.
	void SetLocation(CProvince* province) override;
	bool DoRound(bool lastRoundOfHour, int hour) override;
	bool CheckEnd() override;
	// Armies of the neighbouring land provinces that march to the sound of the guns join the battle.
	void CheckMarchToSoundOfGuns();

	// Builds the two land sides without rolling dice (loading reads the saved dice).
	void CreateSidesWithoutDice();
	// The fort level of an assault, 0 otherwise: the bonus against the attacker's die.
	int GetAssaultBonus() const;
};
