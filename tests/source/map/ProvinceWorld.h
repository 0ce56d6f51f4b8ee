// The province tests' world: the script test world's countries and provinces with static and event modifiers,
// buildings and cultures read from small texts, on 1700.1.1.
#pragma once

#include "ScriptTestWorld.h"

#include "country/Country.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/CultureDatabase.h"
#include "rules/ModifierDatabase.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// Each static modifier touches a key of its own, so that a value shows which modifiers were added.
inline const char* const kProvinceModifiers = "core = { local_tax_modifier = 0.1 }\n"
											  "coastal = { supply_limit = 1 }\n"
											  "non_coastal = { local_defensiveness = 0.1 }\n"
											  "coastal_sea = { naval_attrition = -0.5 }\n"
											  "no_adjacent_controlled = { local_attrition = 0.5 }\n"
											  "same_culture_group = { local_revolt_risk = 1 }\n"
											  "non_accepted_culture = { local_revolt_risk = 3 }\n"
											  "scorched_earth = { supply_limit = -5 }\n"
											  "occupied = { local_tax_modifier = -0.2 }\n"
											  "mild_winter = { local_attrition = 0.5 }\n"
											  "normal_winter = { local_attrition = 1 }\n"
											  "severe_winter = { local_attrition = 2 }\n"
											  "transport_none = { local_movement_speed = -0.2 }\n"
											  "transport_track = { local_movement_speed = 0.1 }\n"
											  "dev_wild = { supply_storage = -0.5 }\n"
											  "land_province = { supply_limit = 4 }\n"
											  "sea_zone = { supply_limit = 0 }\n"
											  "provincial_tax_income = { tax_income = 0.1 }\n"
											  "depot_level = { supply_production = 0.5 }\n"
											  "fort_level = { garrison_growth = 0.1 }\n"
											  "harbor_level = { localnavy_reinforce_speed = 0.25 }\n"
											  "manpower = { local_manpower = 0.25 }\n"
											  "city = { supply_storage = 0.1 }\n"
											  "capital_city = { local_revolt_risk = -2 }\n"
											  "nationalism = { local_revolt_risk = 1 }\n"
											  "revolt_risk = { local_manpower_modifier = -0.05 }\n"
											  "good_harvest = { local_tax_modifier = 0.1 }\n"
											  "bad_harvest = { local_tax_modifier = -0.1 }\n"
											  "under_siege = { local_defensiveness = 0.25 }\n"
											  "national_defense = { local_manpower_modifier = 0.5 }\n";

// Forts in three levels, a fort level short of 1, a road, an academy of which a country has one, allowed in
// province 1 only and weighed thrice as much there, and two buildings a conquest destroys, one of them spared
// where the conqueror has a core.
inline const char* const kProvinceBuildings = "fort1 = { category = 1 modifier = { fort_level = 1 } }\n"
											  "fort2 = { previous = fort1 modifier = { fort_level = 1 } }\n"
											  "fort3 = { previous = fort2 modifier = { fort_level = 1 } }\n"
											  "earthwork = { modifier = { fort_level = 0.999 } }\n"
											  "track = { modifier = { transport_level = 1 } }\n"
											  "academy = {\n"
											  "\tone_per_country = yes\n"
											  "\tcost = 50\n"
											  "\ttime = 30\n"
											  "\ttrigger = { province_id = 1 }\n"
											  "\tmodifier = { local_tax_modifier = 0.5 }\n"
											  "\tai_will_do = { factor = 2 modifier = { factor = 3 province_id = 1 } }\n"
											  "}\n"
											  "workshop = { destroy_on_conquest = yes }\n"
											  "guildhall = { destroy_on_conquest = yes spare_on_core = yes }\n";

inline const char* const kProvinceCultures = "western = { frankish valdorian }\ninsular = { brennish }\n";

// Gives a define a value for one test and puts the old one back.
template <class T>
class CDefineOverride
{
public:
	CDefineOverride(T& define, T value) : m_Define(define), m_Previous(define) { m_Define = value; }
	~CDefineOverride() { m_Define = m_Previous; }
	CDefineOverride(const CDefineOverride&) = delete;
	CDefineOverride& operator=(const CDefineOverride&) = delete;

private:
	T& m_Define;
	T m_Previous;
};

class CProvinceWorld : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		CTextDatabase::Create(Texts() + ProvinceTexts(), 1);
		BuildModifierKeys();
		auto modifiers = ReaderOver(kProvinceModifiers, "static_modifiers.txt");
		CModifierDatabase::GetInstance()->ReadFile(*modifiers);
		auto buildings = ReaderOver(kProvinceBuildings, "buildings.txt");
		BuildingDatabase::GetInstance()->Load(*buildings);
		auto cultures = ReaderOver(kProvinceCultures, "cultures.txt");
		CultureDatabase::GetInstance()->Load(*cultures);
		ReadInto(*Country(FRA), "primary_culture = frankish\n");
		CGameState::GetInstance()->SetDate(CDate::FromString("1700.1.1"));
	}

	void TearDown() override
	{
		// The game's wars end while the databases that the countries' modifiers read still stand.
		CGameState::DestroyInstance();
		BuildingDatabase::DestroyInstance();
		CultureDatabase::DestroyInstance();
		CModifierDatabase::DestroyInstance();
		DestroyModifierKeys();
		CScriptTestWorld::TearDown();
	}

	// Texts of the buildings' tooltips.
	static std::string ProvinceTexts()
	{
		return "building_academy;Academy;\nbuilding_academy_desc;A seat of learning.;\nbuilding_fort1;Palisade;\n"
			   "BUILDING_COST;Cost $AMOUNT$ in $TIME$ days;\nBUILDING_REQUIRED;Needs $BUILDING$;\n"
			   "BUILD_BUILDING_ONE_PER_COUNTRY;One per country;\nONE_PER_COUNTRY;Already in $PROVINCE$;\n"
			   "UNIQUE_BUILDING_BEING_CONSTRUCTED;Already being built;\nBUILDING_NO_TRIGGER;Conditions:;\n"
			   "LOCAL_TAX_MODIFIER;Local tax;\nland_dominant;Land dominance;\nnaval_dominant;Naval dominance;\nPORT;Port;\n"
			   "FACTION_CANNOT_BUILD_BUILDINGS;Cannot build;\n";
	}

	// Reads the text into the object as a block of a file.
	static void ReadInto(CPersistent& object, const std::string& text, const std::string& fileName = "save.txt")
	{
		auto reader = ReaderOver(text, fileName);
		object.Read(*reader);
	}

	static const CBuilding* Building(const char* name) { return BuildingDatabase::GetInstance()->GetBuilding(name); }
	static const CNamedModifier* Modifier(const char* name) { return CModifierDatabase::GetInstance()->GetModifier(name); }
	static void SetDate(const char* date) { CGameState::GetInstance()->SetDate(CDate::FromString(date)); }

	// The names of the parts the province's sum was built from, in order.
	static std::vector<std::string> Sources(const CProvince& province)
	{
		std::vector<std::string> names;
		for (const CModifier* source : province.GetModifier().GetContributors())
			names.push_back(source->GetName());
		return names;
	}

	static CFixedPoint Value(const CProvince& province, int key) { return province.GetModifier().GetValue(key); }
	static const CDate& Today() { return CGameState::GetInstance()->GetDate(); }

	// A war of the game of the attackers against the defenders, the first of each side leading it.
	static CWar& War(std::initializer_list<int> attackers, std::initializer_list<int> defenders)
	{
		CWar* war = CGameState::GetInstance()->AddWar(std::make_unique<CWar>(Tag(*attackers.begin()), Tag(*defenders.begin())));
		for (int country : attackers)
			war->AddAttacker(Tag(country));
		for (int country : defenders)
			war->AddDefender(Tag(country));
		return *war;
	}
};
