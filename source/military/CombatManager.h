// Every battle and siege of the running game: the hours' rounds, the day's siege checks, the fights that end
// when their countries make peace, and the one door through which units come to fight: a unit that arrives,
// stops, lands or changes its stance is handed to CheckUnit. The game state holds it and saves it as "combat".
#pragma once

#include "script/Persistent.h"

#include <memory>
#include <vector>

class CCombat;
class CCountry;
class CIdlerServices;
class CProvince;
class CUnit;

class CCombatManager : public CPersistent
{
public:
	CCombatManager();
	~CCombatManager() override;
	CCombatManager(const CCombatManager&) = delete;
	CCombatManager& operator=(const CCombatManager&) = delete;

	// Each combat as a block under its kind's keyword, in the order they began.
	void WriteMembers(CScriptWriter& writer) const override;
	// "land_combat", "naval_combat", "siege_combat"; other keys are skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// BATTLE_ROUNDSPERHOUR passes over the battles that run at the start of each pass, one round each, the last
	// pass flagged as the hour's last; a battle whose round ends it is ended at once. Sieges play no rounds.
	void HourlyUpdate(CIdlerServices& idler, int hour);
	// Once a day, before the countries' passes: sieges are checked, then every province without a battle lets its
	// units that are free join a fight or pick one.
	void DailyUpdate(CIdlerServices& idler);

	// Puts the unit into a fight where it stands when it can, or occupies an open province for its side. An army
	// aboard a moving navy, and a unit in no province (or in province 0), is not checked; a unit whose battle
	// link holds a siege leaves that siege.
	void CheckUnit(CUnit& unit, CProvince* province);
	// Looks for an enemy of the unit in the province (or, with assault, storms the siege's fortress) and starts
	// the fight unless a battle runs there already. Returns the kind found: 1 land, 2 naval, 3 siege, 0 none.
	int PickFight(CProvince& province, CUnit& unit, bool assault);
	// The province's battle, else its siege, takes the unit when it will; the kind joined, or 0.
	int TryJoinExisting(CProvince& province, CUnit& unit);
	// 3 when the army can begin a siege of the province's fortress, else 0.
	int CheckSiegeStart(CProvince& province, CUnit& unit);
	// A new fight of the kind in the province; every other unit there is offered to it.
	CCombat* StartCombat(CProvince& province, int kind, CUnit* attacker, CUnit* defender, bool assault);
	// Closes and deletes the combat, then lets the units of its province look for a fight again. An assault that
	// broke the garrison settles its siege first, and with endSiege ends it too.
	void EndCombat(CCombat* combat, bool endSiege);
	// Closes and deletes the combat without looking at its province again.
	void DeleteCombat(CCombat* combat);
	// After the country's wars changed: its fights that no longer hold end and its idle units look for enemies.
	void RecheckCountry(CCountry& country);

	bool HasCombat(const CCombat* combat) const;
	const std::vector<std::unique_ptr<CCombat>>& GetCombats() const { return m_Combats; }
	bool IsEmpty() const { return m_Combats.empty(); }
	// Deletes every combat, for a new game.
	void Clear();

private:
	// Takes the combat out of the list; null when it is not there.
	std::unique_ptr<CCombat> Release(const CCombat* combat);
	// Every unit of the province, the first not yet handled each time, gets CheckUnit.
	void RecheckProvince(CProvince& province);
	// The evader escapes the pursuer: its map text is shown over the pursuer's province.
	static bool Evades(const CUnit& evader, const CUnit& pursuer);
	// An army that stands alone in an open province takes it for its side.
	static void Occupy(CUnit& unit, CProvince& province);

	std::vector<std::unique_ptr<CCombat>> m_Combats;
};
