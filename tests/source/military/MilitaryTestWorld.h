// The script test world with an army's worth of rules: unit definitions, brigade templates of FRA, leader traits,
// the id registry, the leader database, and helpers that raise armies, navies and leaders.
#pragma once

#include "RaisedUnits.h"
#include "ScriptTestWorld.h"

#include "military/Army.h"
#include "military/Leader.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Defines.h"
#include "rules/LeaderDatabase.h"
#include "rules/SubUnitDatabase.h"
#include "rules/SubUnitType.h"
#include "rules/TraitDatabase.h"
#include "script/IdRegistry.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CMilitaryTestWorld : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		CTextDatabase::Create(Texts() + MilitaryTexts(), 1);
		InitIds(0, 1);
		CLeader::RegisterNoLeader();
		CLeader::SetNextId(1);
		BuildModifierKeys();
		InitSubUnitTypeTables();
		auto units = ReaderOver(kUnits, "units.txt");
		CSubUnitDatabase::GetInstance()->ReadFile(*units);
		auto brigades = ReaderOver(kBrigades, "brigades/FRA.txt");
		CBrigadeDatabase::GetInstance()->ReadFile(*brigades);
		auto traits = ReaderOver(kTraits, "traits.txt");
		CTraitDatabase::GetInstance()->ReadFile(*traits);
		NMilitary::TRANSPORT_CAPACITY = 2;
		NMilitary::BASE_LEADER_LEVEL_UP_CHANCE = CFixedPoint(2);
		NMilitary::BASIC_SUPPLY_DAYS = CFixedPoint(30);
		NMilitary::BATTLEPROWESS_LEADERCOEFF = CFixedPoint::FromRaw(500);
		NAI::GARRISON_SPEED = CFixedPoint(1);
	}

	void TearDown() override
	{
		// Leaders leave their units first; the countries then delete their units.
		CLeaderDatabase::DestroyInstance();
		CScriptTestWorld::TearDown();
		m_Wars.clear();
		CBrigadeDatabase::DestroyInstance();
		CSubUnitDatabase::DestroyInstance();
		CTraitDatabase::DestroyInstance();
		DestroyModifierKeys();
		ShutdownIds();
	}

	static std::string MilitaryTexts()
	{
		return "GENERAL;General;\nADMIRAL;Admiral;\nINACTIVE;Inactive;\n"
			   "LEADER_SOD_STATS;M $MAN$ O $OFFENSIVE$ D $DEFENSIVE$;\nLEADER_FRA_MORVAUX;Lucien Morvaux;\n"
			   "FLEET_ONMAP_TOOLTIP_SOL_NAME;$SHIP$ liners;\nFLEET_ONMAP_TOOLTIP_TRANSPORT_NAME;$SHIP$ transports;\n";
	}

	// A regiment or squadron of one of FRA's templates at full strength, of the country.
	static CSubUnit* NewSubUnit(const char* brigade, int country = FRA) { return ::NewSubUnit(brigade, Tag(country)); }

	// A unit with an id, in its country's list and its province, with one sub-unit per template.
	template <class T>
	T* Raise(int country, int province, const std::vector<const char*>& brigades, const std::string& name = "Unit")
	{
		return RaiseUnit<T>(*Country(country), *Province(province), brigades, name);
	}

	CArmy* RaiseArmy(int country, int province, const std::vector<const char*>& brigades = {"line"})
	{
		return Raise<CArmy>(country, province, brigades, "Army");
	}

	CNavy* RaiseNavy(int country, const std::vector<const char*>& ships = {"transports"})
	{
		return Raise<CNavy>(country, SEA, ships, "Navy");
	}

	// A leader read from the members of a block, in the leader database.
	static CLeader* NewLeader(const std::string& members)
	{
		auto leader = std::make_unique<CLeader>();
		auto reader = ReaderOver(members + "\n}\n", "leaders/FRA.txt");
		leader->Read(*reader);
		return CLeaderDatabase::GetInstance()->AddLeader(std::move(leader));
	}

	static CLeader* NewGeneral(const std::string& extra = "") { return NewLeader("type = land " + extra); }
	static CLeader* NewAdmiral(const std::string& extra = "") { return NewLeader("type = sea " + extra); }

	// Puts the two countries' relations at war with each other, in a war the first began, kept to the end of the test.
	void StartWar(int first, int second)
	{
		m_Wars.push_back(std::make_unique<CWar>(Tag(first), Tag(second)));
		Country(first)->GetRelation(second)->SetWar(m_Wars.back().get());
		Country(second)->GetRelation(first)->SetWar(m_Wars.back().get());
	}

	// A path of province ids, next first.
	static CList<int> Path(std::initializer_list<int> ids)
	{
		CList<int> path;
		for (int id : ids)
			path.PushBack(id);
		return path;
	}

	// Units are deleted with their country; this deletes one before.
	static void Delete(CUnit* unit)
	{
		Country(unit->GetCountry().GetIndex())->RemoveUnit(unit);
		delete unit;
	}

	static constexpr const char* kUnits = "infantry_brigade = { type = infantry attack_combat = 1 defense_combat = 2 "
										  "initiative_combat = 2 speed = 4 supply = 1 supply_storage = 2 "
										  "build_cost_manpower = 1 frontage = 1 }\n"
										  "militia_brigade = { type = militia attack_combat = 0 speed = 3 }\n"
										  "cavalry_brigade = { type = cavalry attack_combat = 2 speed = 6 }\n"
										  "supply_train = { type = service attack_combat = 0 speed = 4 }\n"
										  "garrison_brigade = { type = militia garrison = yes speed = 0.5 }\n"
										  "ship_of_the_line = { type = big_ship attack_combat = 3 }\n"
										  "frigate = { type = light_ship attack_combat = 1 }\n"
										  "transport_ship = { type = transport transport = yes }\n";

	static constexpr const char* kBrigades = "FRA = {\n"
											 "\tbrigade = { name = line type = infantry_brigade count = 1000 }\n"
											 "\tbrigade = { name = militia type = militia_brigade count = 1000 }\n"
											 "\tbrigade = { name = horse type = cavalry_brigade count = 1000 }\n"
											 "\tbrigade = { name = train type = supply_train count = 1000 }\n"
											 "\tbrigade = { name = Garrison type = garrison_brigade count = 1000 }\n"
											 "\tsquadron = { name = liners type = ship_of_the_line count = 3 }\n"
											 "\tsquadron = { name = frigates type = frigate count = 2 }\n"
											 "\tsquadron = { name = transports type = transport_ship count = 4 }\n"
											 "}\n";

	// Two land groups (three and two levels), one naval group.
	static constexpr const char* kTraits = "land = {\n"
										   "\ttactician = { tactician_1 = { land_morale = 0.5 } tactician_2 = { } tactician_3 = { } }\n"
										   "\tgunner = { gunner_1 = { land_frontage = 0.25 } gunner_2 = { } }\n"
										   "}\n"
										   "naval = { seaman = { seaman_1 = { } seaman_2 = { } } }\n";

private:
	std::vector<std::unique_ptr<CWar>> m_Wars;
};
