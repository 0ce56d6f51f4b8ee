// Every battle and siege of the running game: the hours' rounds, the day's siege checks and the fights that end
// when their countries make peace. The game state holds it.
#pragma once

class CCountry;
class CIdlerServices;

class CCombatManager
{
public:
	CCombatManager() = default;
	CCombatManager(const CCombatManager&) = delete;
	CCombatManager& operator=(const CCombatManager&) = delete;

	// Once a day, before the countries' passes: sieges are checked and begun where armies stand in enemy land.
	void DailyUpdate(CIdlerServices& idler);
	// After the country's wars changed: its fights that no longer hold end and its idle units look for enemies.
	void RecheckCountry(CCountry& country);
};
