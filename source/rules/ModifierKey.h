// The 123 modifier keys: the coordinates of every modifier, each with its script keyword, its displayed name and how its values are shown.
#pragma once

#include <string>

// Key indices that game rules address directly; every index 0 to 122 is a key.
enum EModifierKey : int
{
	MODIFIER_BUILD_COST = 0,
	MODIFIER_MINIMUM_REVOLT_RISK = 1,
	MODIFIER_LOCAL_REVOLT_RISK = 2,
	MODIFIER_GLOBAL_REVOLT_RISK = 3,
	MODIFIER_TAX_INCOME = 4,
	MODIFIER_LOCAL_TAX_MODIFIER = 5,
	MODIFIER_GLOBAL_TAX_MODIFIER = 6,
	MODIFIER_INTEREST = 7,
	MODIFIER_DIPLOMATS = 8,
	MODIFIER_LAND_MORALE = 9,
	MODIFIER_NAVAL_MORALE = 10,
	MODIFIER_LOCAL_MANPOWER = 11,
	MODIFIER_GLOBAL_MANPOWER = 12,
	MODIFIER_LOCAL_MANPOWER_MODIFIER = 13,
	MODIFIER_GLOBAL_MANPOWER_MODIFIER = 14,
	MODIFIER_LAND_MAINTENANCE_MODIFIER = 15,
	MODIFIER_NAVAL_MAINTENANCE_MODIFIER = 16,
	MODIFIER_LOCAL_ATTRITION = 17,
	MODIFIER_LAND_ATTRITION = 18,
	MODIFIER_NAVAL_ATTRITION = 19,
	MODIFIER_MAX_ATTRITION = 20,
	MODIFIER_SUPPLY_LIMIT = 21,
	MODIFIER_WAR_EXHAUSTION = 22,
	MODIFIER_MAX_WAR_EXHAUSTION = 23,
	MODIFIER_FORT_LEVEL = 24,
	MODIFIER_DEPOT_LEVEL = 25,
	MODIFIER_HARBOR_LEVEL = 26,
	MODIFIER_DEVELOPMENT_LEVEL = 27,
	MODIFIER_TRANSPORT_LEVEL = 28,
	MODIFIER_BLOCKADE_EFFICIENCY = 29,
	MODIFIER_SHIP_RECRUIT_SPEED = 30,
	MODIFIER_REGIMENT_RECRUIT_SPEED = 31,
	MODIFIER_GLOBAL_SHIP_RECRUIT_SPEED = 32,
	MODIFIER_GLOBAL_REGIMENT_RECRUIT_SPEED = 33,
	MODIFIER_PRESTIGE = 34,
	MODIFIER_PRESTIGE_FROM_LAND = 35,
	MODIFIER_PRESTIGE_FROM_NAVAL = 36,
	MODIFIER_GARRISON_GROWTH = 37,
	MODIFIER_REINFORCE_SPEED = 38,
	MODIFIER_LOCALARMY_REINFORCE_SPEED = 39,
	MODIFIER_LOCALNAVY_REINFORCE_SPEED = 40,
	MODIFIER_RANGE = 41,
	MODIFIER_DEFENSIVENESS = 42,
	MODIFIER_LOCAL_DEFENSIVENESS = 43,
	MODIFIER_GLOBAL_SHIP_COST = 44,
	MODIFIER_GLOBAL_REGIMENT_COST = 45,
	MODIFIER_DIPLOMATIC_SKILL = 46,
	MODIFIER_LOCAL_SHIP_COST = 47,
	MODIFIER_LOCAL_REGIMENT_COST = 48,
	MODIFIER_LOCAL_MOVEMENT_SPEED = 49,
	MODIFIER_OFFENSE = 50,
	MODIFIER_DEFENSE = 51,
	MODIFIER_LAND_SPEED = 52,
	MODIFIER_NAVAL_SPEED = 53,
	MODIFIER_START_EXPERIENCE = 54,
	MODIFIER_EXPERIENCE_GAIN = 55,
	MODIFIER_FIRST_ATTACK = 56,
	MODIFIER_LAST_ATTACK = 66,
	MODIFIER_FIRST_DEFENSE = 67,
	MODIFIER_LAST_DEFENSE = 77,
	MODIFIER_FIRST_INITIATIVE = 78,
	MODIFIER_FIRST_BUILD_COST = 89,
	MODIFIER_FIRST_BUILD_TIME = 100,
	MODIFIER_LAND_EVASION = 111,
	MODIFIER_NAVAL_EVASION = 112,
	MODIFIER_LAND_FRONTAGE = 113,
	MODIFIER_NAVAL_FRONTAGE = 114,
	MODIFIER_IDEA_POINTS = 115,
	MODIFIER_WARSCORE_COST_REDUCTION = 116,
	MODIFIER_CASUALTY_TRICKLEBACK = 117,
	MODIFIER_FORCED_MARCH_ATTRITION = 118,
	MODIFIER_GLOBAL_SHIP_REPAIR = 119,
	MODIFIER_SUPPLY_PRODUCTION = 120,
	MODIFIER_SUPPLY_STORAGE = 121,
	MODIFIER_GLOBAL_SUPPLY_PRODUCTION = 122,
	NUM_MODIFIER_KEYS = 123
};

class CModifierKey
{
public:
	// Renders the displayed name from the name key in the current language.
	CModifierKey(int token, int index, const std::string& nameKey, bool percent, bool positiveIsGood);

	const std::string& GetName() const { return m_Name; }
	int GetToken() const { return m_Token; }
	int GetIndex() const { return m_Index; }
	bool IsPercent() const { return m_Percent; }
	bool IsPositiveGood() const { return m_PositiveIsGood; }
	bool IsAttackKey() const { return m_Index >= MODIFIER_FIRST_ATTACK && m_Index <= MODIFIER_LAST_ATTACK; }
	bool IsDefenseKey() const { return m_Index >= MODIFIER_FIRST_DEFENSE && m_Index <= MODIFIER_LAST_DEFENSE; }

private:
	std::string m_Name;
	int m_Token;
	int m_Index;
	bool m_Percent;
	bool m_PositiveIsGood;
};

// Builds the table anew: the records of an earlier build are freed first.
void BuildModifierKeys();
// Frees every record; the table is empty (all null) afterwards.
void DestroyModifierKeys();
// The record of a key index; null before the table is built or for an index outside 0 to 122.
const CModifierKey* GetModifierKey(int index);
// The script keyword and the name key of a key index, fixed whether or not the table is built.
const char* GetModifierKeyword(int index);
const char* GetModifierNameKey(int index);
// The key index whose keyword has the token; -1 when none (needs the built table).
int FindModifierKeyByToken(int token);
