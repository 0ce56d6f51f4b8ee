// The movement world with battles: the sample combat commands and events read, a war between FRA and VAL, and
// helpers that start a land battle between armies and play its rounds.
#pragma once

#include "MovementWorld.h"

#include "diplomacy/War.h"
#include "map/TerrainCategory.h"
#include "military/CombatSide.h"
#include "military/LandCombat.h"
#include "rules/CombatCommandDatabase.h"

#include <fstream>
#include <sstream>

class CCombatWorld : public CMovementWorld
{
protected:
	void SetUp() override
	{
		CMovementWorld::SetUp();
		auto units = ReaderOver(kCombatUnits, "units/combat.txt");
		CSubUnitDatabase::GetInstance()->ReadFile(*units);
		auto brigades = ReaderOver(kCombatBrigades, "brigades/FRA.txt");
		CBrigadeDatabase::GetInstance()->ReadFile(*brigades);
		CCombatCommandDatabase* database = CCombatCommandDatabase::GetInstance();
		database->ReadEvents(*ReaderOver(ReadSample("combat_events.txt"), "combat_events.txt"));
		database->ReadCommands(*ReaderOver(ReadSample("combat_commands.txt"), "combat_commands.txt"));
		NMilitary::COMBAT_DICE_SIDES = 6;
		NMilitary::COMBAT_DICE_FREQUENCY = 3;
		NMilitary::COMBAT_DICE_FACTOR = CFixedPoint::FromRaw(100);
		NMilitary::MIN_COMBAT_DAYS = 2;
		NMilitary::NUMBER_OF_RETREAT_DAYS = 2;
		NMilitary::MORALE_COLLAPSE_THRESHOLD = CFixedPoint::FromRaw(500);
		NMilitary::TROOP_KILL_FACTOR = CFixedPoint::FromRaw(50);
		NMilitary::MORALELOSS_FACTOR = CFixedPoint(10);
		NMilitary::BATTLE_MIN_SUPPLY = CFixedPoint::FromRaw(500);
		NMilitary::BATTLE_SUPPLY_DAYS = 1;
		NMilitary::BASIC_BOMBARD_ROUNDS = CFixedPoint(4);
		NMilitary::OVERRUN_FACTOR = 10;
		NMilitary::LEADER_COMMAND_MULTIPLIER = CFixedPoint(1);
		NMilitary::LEADER_EVENT_CHANCE_MULTIPLIER = CFixedPoint(2);
		NMilitary::BATTLEPROWESS_LEADERCOEFF = CFixedPoint::FromRaw(50);
		// VAL attacks FRA in a war of the game, which keeps the battles' records; battles end as in a running game.
		CWar* war = CGameState::GetInstance()->AddWar(std::make_unique<CWar>(Tag(VAL), Tag(FRA)));
		war->AddParticipant(Tag(VAL), true, false, false);
		war->AddParticipant(Tag(FRA), false, false, false);
		CGameState::GetInstance()->SetGameRunning(true);
	}

	void TearDown() override
	{
		CCombatCommandDatabase::DestroyInstance();
		CMovementWorld::TearDown();
	}

	// The province gets a fortress of level 1 through its ground.
	void Fortify(int province)
	{
		m_Fortress = std::make_unique<CTerrainCategory>("fortress_ground", 0);
		m_Fortress->Read(*ReaderOver("fort_level = 1\n}\n", "terrain.txt"));
		Province(province)->GetTemplate()->SetTerrainCategory(m_Fortress.get());
		Province(province)->UpdateModifiers();
	}

	std::unique_ptr<CTerrainCategory> m_Fortress;

	// Regiments with morale and an attack in every phase, for battles that are decided.
	static constexpr const char* kCombatUnits =
		"combat_infantry = { type = infantry attack_bombard = 0.3 attack_combat = 1 attack_pursuit = 0.6 defense_bombard = 1.5 "
		"defense_combat = 1.5 defense_pursuit = 1 initiative_combat = 1 initiative_pursuit = 1 morale = 1 speed = 4 "
		"supply = 1 supply_storage = 2 frontage = 1 }\n"
		"combat_cavalry = { type = cavalry attack_combat = 1.5 attack_pursuit = 2 defense_combat = 1 defense_pursuit = 1.2 "
		"initiative_combat = 2 morale = 1.2 speed = 6 frontage = 1.5 }\n"
		"combat_artillery = { type = artillery attack_bombard = 2 attack_combat = 0.5 defense_bombard = 1 defense_combat = 0.5 "
		"rate_of_fire_bombard = 2 morale = 0.8 speed = 3 frontage = 1 }\n"
		"combat_train = { type = service defense_combat = 0.5 morale = 0.5 speed = 4 }\n";
	static constexpr const char* kCombatBrigades = "FRA = {\n"
												   "\tbrigade = { name = fusiliers type = combat_infantry count = 1000 }\n"
												   "\tbrigade = { name = dragoons type = combat_cavalry count = 1000 }\n"
												   "\tbrigade = { name = guns type = combat_artillery count = 1000 }\n"
												   "\tbrigade = { name = wagons type = combat_train count = 1000 }\n"
												   "}\n";

	static std::string ReadSample(const char* name)
	{
		std::ifstream file(std::string(TALVORA_DATA_DIR) + "/common/" + name, std::ios::binary);
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	// A land battle in the province between the two armies, sides built and dice rolled.
	static std::unique_ptr<CLandCombat> StartBattle(CProvince* province, CUnit* attacker, CUnit* defender)
	{
		auto battle = std::make_unique<CLandCombat>();
		battle->SetLocation(province);
		battle->CreateSides();
		battle->AddAttackingUnit(attacker);
		battle->AddDefendingUnit(defender);
		return battle;
	}

	// An army of the country with one sub-unit per brigade, each put into the flank listed for it.
	CArmy* ArmyWith(int country, int province, const std::vector<std::pair<const char*, int>>& brigades)
	{
		std::vector<const char*> names;
		for (const auto& brigade : brigades)
			names.push_back(brigade.first);
		CArmy* army = RaiseArmy(country, province, names);
		const std::vector<CSubUnit*> subUnits = army->GetSubUnits();
		for (size_t i = 0; i < subUnits.size(); ++i)
			army->AddSubUnit(subUnits[i], brigades[i].second);
		return army;
	}
};
