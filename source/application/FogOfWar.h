// What the local player's country sees of the map: its own and controlled provinces and their neighbours, the lands
// of the countries that share their sight with it, and the places of its own and its coalition's units with their
// neighbours. Everything else lies under the fog of war while the fog is switched on.
#pragma once

class CCountryTag;

class CFogOfWar
{
public:
	// The switch the developer console toggles; on by default.
	static bool IsEnabled();
	static void SetEnabled(bool enabled);

	// Sets every province's fog for the player's country; a player without a country sees everything. True when
	// any province's fog changed.
	static bool Update(const CCountryTag& player);
};
