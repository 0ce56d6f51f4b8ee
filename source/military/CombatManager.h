// Every battle and siege of the running game: the hours' rounds, the day's siege checks, the fights that end
// when their countries make peace, and the one door through which units come to fight: a unit that arrives,
// stops, lands or changes its stance is handed to CheckUnit. The game state holds it.
#pragma once

class CCountry;
class CIdlerServices;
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
	// Once a day, before the countries' passes: sieges are checked and begun where armies stand in enemy land.
	void DailyUpdate(CIdlerServices& idler);
	// After the country's wars changed: its fights that no longer hold end and its idle units look for enemies.
	void RecheckCountry(CCountry& country);
};
