// Every battle and siege of the running game, and the one door through which units come to fight: a unit that
// arrives, stops, lands or changes its stance is handed to CheckUnit. The game state holds it.
#pragma once

class CProvince;
class CUnit;

class CCombatManager
{
public:
	CCombatManager() = default;
	CCombatManager(const CCombatManager&) = delete;
	CCombatManager& operator=(const CCombatManager&) = delete;

	// Puts the unit into a fight where it stands when it can. An army aboard a moving navy, and a unit in no
	// province (or in province 0), is not checked; a unit whose battle link holds a siege leaves that siege.
	void CheckUnit(CUnit& unit, CProvince* province);
};
