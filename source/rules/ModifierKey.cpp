/*
 * Turns a fixed table of rows into the records that describe each modifier key while the program
 * runs. BuildModifierKeys registers each row's keyword, gets a token for it and stores a record
 * with the localised name; GetModifierKey and FindModifierKeyByToken then read those records. The
 * row table itself is constant, so keyword and name key can be had before a build. One key index
 * ties row, record and EModifierKey together, and the three must keep the same order.
 */
#include "rules/ModifierKey.h"

#include "rules/Localise.h"
#include "script/KeywordRegistry.h"

#include <memory>

namespace
{
// One row of the constant table, whose position is the key index: row 5 is local_tax_modifier, as
// MODIFIER_LOCAL_TAX_MODIFIER is 5. The rows from 56 to 110 form five runs of eleven unit kinds in
// the same order, for attack, defense, initiative, cost and build time. Cavalry is the fifth kind,
// so it has 60, 71, 82, 93 and 104. A row put in the middle shifts each later index away from its
// enumerator.
struct SModifierKeyRow
{
	// The word that scripts use for the key; its token is what FindModifierKeyByToken searches
	// for.
	const char* keyword;
	// Not unique: local_manpower and global_manpower share MANPOWER, and the local and global
	// recruit speeds share theirs too. A name key therefore can't serve to identify a key.
	const char* nameKey;
	// Set for keys whose values are shown as percentages; it goes unchanged into the record.
	bool percent;
	// False where a higher value hurts, as with build_cost or interest, and true where it helps,
	// as with tax_income.
	bool positiveIsGood;
};

// By key index; the index is the key's coordinate in every modifier and never changes.
const SModifierKeyRow kModifierKeyRows[NUM_MODIFIER_KEYS] = {
	{"build_cost", "BUILD_COST", true, false},
	{"minimum_revolt_risk", "MINIMUM_REVOLT_RISK", false, false},
	{"local_revolt_risk", "LOCAL_REVOLT_RISK", false, false},
	{"global_revolt_risk", "GLOBAL_REVOLT_RISK", false, false},
	{"tax_income", "TAX_INCOME", false, true},
	{"local_tax_modifier", "LOCAL_TAX_MODIFIER", true, true},
	{"global_tax_modifier", "GLOBAL_TAX_MODIFIER", true, true},
	{"interest", "INTEREST", false, false},
	{"diplomats", "MONTHLY_DIPLOMATS", false, true},
	{"land_morale", "LAND_MORALE", false, true},
	{"naval_morale", "NAVAL_MORALE", false, true},
	{"local_manpower", "MANPOWER", false, true},
	{"global_manpower", "MANPOWER", false, true},
	{"local_manpower_modifier", "LOCAL_MANPOWER", true, true},
	{"global_manpower_modifier", "GLOBAL_MANPOWER", true, true},
	{"land_maintenance_modifier", "LAND_MAINTENANCE_MODIFIER", true, false},
	{"naval_maintenance_modifier", "NAVAL_MAINTENANCE_MODIFIER", true, false},
	{"local_attrition", "ATTRITION", true, false},
	{"land_attrition", "LAND_ATTRITION", true, false},
	{"naval_attrition", "NAVAL_ATTRITION", true, false},
	{"max_attrition", "MAX_ATTRITION", false, false},
	{"supply_limit", "SUPPLY_LIMIT", false, true},
	{"war_exhaustion", "WAR_EXHAUSTION", false, false},
	{"max_war_exhaustion", "MAX_WAR_EXHAUSTION", false, false},
	{"fort_level", "FORT_LEVEL", false, true},
	{"depot_level", "DEPOT_LEVEL", false, true},
	{"harbor_level", "HARBOR_LEVEL", false, true},
	{"development_level", "DEVELOPMENT_LEVEL", false, true},
	{"transport_level", "TRANSPORT_LEVEL", false, true},
	{"blockade_efficiency", "BLOCKADE_EFFICIENCY", true, true},
	{"ship_recruit_speed", "SHIP_RECRUIT_SPEED", true, false},
	{"regiment_recruit_speed", "REGIMENT_RECRUIT_SPEED", true, false},
	{"global_ship_recruit_speed", "SHIP_RECRUIT_SPEED", true, false},
	{"global_regiment_recruit_speed", "REGIMENT_RECRUIT_SPEED", true, false},
	{"prestige", "MONTHLY_PRESTIGE", false, true},
	{"prestige_from_land", "PRESTIGE_FROM_LAND", true, true},
	{"prestige_from_naval", "PRESTIGE_FROM_NAVAL", true, true},
	{"garrison_growth", "GARRISON_GROWTH", true, true},
	{"reinforce_speed", "MODIFIER_REINFORCE_SPEED", true, true},
	{"localarmy_reinforce_speed", "MODIFIER_LOCALARMY_REINFORCE_SPEED", true, true},
	{"localnavy_reinforce_speed", "MODIFIER_LOCALNAVY_REINFORCE_SPEED", true, true},
	{"range", "NAVAL_RANGE", false, true},
	{"defensiveness", "DEFENSIVENESS", true, true},
	{"local_defensiveness", "LOCAL_DEFENSIVENESS", true, true},
	{"global_ship_cost", "SHIP_COST", true, false},
	{"global_regiment_cost", "REGIMENT_COST", true, false},
	{"diplomatic_skill", "MODIFIER_DIPLO_SKILL", false, true},
	{"local_ship_cost", "MODIFIER_LOCAL_SHIP_COST", true, false},
	{"local_regiment_cost", "MODIFIER_LOCAL_REGIMENT_COST", true, false},
	{"local_movement_speed", "MODIFIER_LOCAL_MOVEMENT_SPEED", true, true},
	{"modifier_offense", "MODIFIER_OFFENSE", true, true},
	{"modifier_defense", "MODIFIER_DEFENSE", true, true},
	{"land_speed", "MODIFIER_LAND_SPEED", true, true},
	{"naval_speed", "MODIFIER_NAVAL_SPEED", true, true},
	{"start_experience", "MODIFIER_START_EXPERIENCE", false, true},
	{"experience_gain_modifier", "MODIFIER_EXPERIENCE_GAIN", true, true},
	{"guard_attack", "MODIFIER_GUARD_ATTACK", true, true},
	{"militia_attack", "MODIFIER_MILITIA_ATTACK", true, true},
	{"infantry_attack", "MODIFIER_INFANTRY_ATTACK", true, true},
	{"light_infantry_attack", "MODIFIER_LIGHT_INFANTRY_ATTACK", true, true},
	{"cavalry_attack", "MODIFIER_CAVALRY_ATTACK", true, true},
	{"artillery_attack", "MODIFIER_ARTILLERY_ATTACK", true, true},
	{"service_attack", "MODIFIER_SERVICE_ATTACK", true, true},
	{"big_ship_attack", "MODIFIER_BIG_SHIP_ATTACK", true, true},
	{"light_ship_attack", "MODIFIER_LIGHT_SHIP_ATTACK", true, true},
	{"galley_attack", "MODIFIER_GALLEY_ATTACK", true, true},
	{"transport_attack", "MODIFIER_TRANSPORT_ATTACK", true, true},
	{"guard_defense", "MODIFIER_GUARD_DEFENSE", true, true},
	{"militia_defense", "MODIFIER_MILITIA_DEFENSE", true, true},
	{"infantry_defense", "MODIFIER_INFANTRY_DEFENSE", true, true},
	{"light_infantry_defense", "MODIFIER_LIGHT_INFANTRY_DEFENSE", true, true},
	{"cavalry_defense", "MODIFIER_CAVALRY_DEFENSE", true, true},
	{"artillery_defense", "MODIFIER_ARTILLERY_DEFENSE", true, true},
	{"service_defense", "MODIFIER_SERVICE_DEFENSE", true, true},
	{"big_ship_defense", "MODIFIER_BIG_SHIP_DEFENSE", true, true},
	{"light_ship_defense", "MODIFIER_LIGHT_SHIP_DEFENSE", true, true},
	{"galley_defense", "MODIFIER_GALLEY_DEFENSE", true, true},
	{"transport_defense", "MODIFIER_TRANSPORT_DEFENSE", true, true},
	{"guard_initiative", "MODIFIER_GUARD_INITIATIVE", false, false},
	{"militia_initiative", "MODIFIER_MILITIA_INITIATIVE", false, false},
	{"infantry_initiative", "MODIFIER_INFANTRY_INITIATIVE", false, false},
	{"light_infantry_initiative", "MODIFIER_LIGHT_INFANTRY_INITIATIVE", false, false},
	{"cavalry_initiative", "MODIFIER_CAVALRY_INITIATIVE", false, false},
	{"artillery_initiative", "MODIFIER_ARTILLERY_INITIATIVE", false, false},
	{"service_initiative", "MODIFIER_SERVICE_INITIATIVE", false, false},
	{"big_ship_initiative", "MODIFIER_BIG_SHIP_INITIATIVE", false, false},
	{"light_ship_initiative", "MODIFIER_LIGHT_SHIP_INITIATIVE", false, false},
	{"galley_initiative", "MODIFIER_GALLEY_INITIATIVE", false, false},
	{"transport_initiative", "MODIFIER_TRANSPORT_INITIATIVE", false, false},
	{"guard_cost", "MODIFIER_GUARD_BUILD_COST", true, false},
	{"militia_cost", "MODIFIER_MILITIA_BUILD_COST", true, false},
	{"infantry_cost", "MODIFIER_INFANTRY_BUILD_COST", true, false},
	{"light_infantry_cost", "MODIFIER_LIGHT_INFANTRY_BUILD_COST", true, false},
	{"cavalry_cost", "MODIFIER_CAVALRY_BUILD_COST", true, false},
	{"artillery_cost", "MODIFIER_ARTILLERY_BUILD_COST", true, false},
	{"service_cost", "MODIFIER_SERVICE_BUILD_COST", true, false},
	{"big_ship_cost", "MODIFIER_BIG_SHIP_BUILD_COST", true, false},
	{"light_ship_cost", "MODIFIER_LIGHT_SHIP_BUILD_COST", true, false},
	{"galley_cost", "MODIFIER_GALLEY_BUILD_COST", true, false},
	{"transport_cost", "MODIFIER_TRANSPORT_BUILD_COST", true, false},
	{"guard_build_time", "MODIFIER_GUARD_BUILD_TIME", true, false},
	{"militia_build_time", "MODIFIER_MILITIA_BUILD_TIME", true, false},
	{"infantry_build_time", "MODIFIER_INFANTRY_BUILD_TIME", true, false},
	{"light_infantry_build_time", "MODIFIER_LIGHT_INFANTRY_BUILD_TIME", true, false},
	{"cavalry_build_time", "MODIFIER_CAVALRY_BUILD_TIME", true, false},
	{"artillery_build_time", "MODIFIER_ARTILLERY_BUILD_TIME", true, false},
	{"service_build_time", "MODIFIER_SERVICE_BUILD_TIME", true, false},
	{"big_ship_build_time", "MODIFIER_BIG_SHIP_BUILD_TIME", true, false},
	{"light_ship_build_time", "MODIFIER_LIGHT_SHIP_BUILD_TIME", true, false},
	{"galley_build_time", "MODIFIER_GALLEY_BUILD_TIME", true, false},
	{"transport_build_time", "MODIFIER_TRANSPORT_BUILD_TIME", true, false},
	{"land_evasion", "MODIFIER_LAND_EVASION", true, true},
	{"naval_evasion", "MODIFIER_NAVAL_EVASION", true, true},
	{"land_frontage", "MODIFIER_LAND_FRONTAGE", true, false},
	{"naval_frontage", "MODIFIER_NAVAL_FRONTAGE", true, false},
	{"idea_points", "MONTHLY_IDEAPOINTS", false, true},
	{"warscore_cost_reduction", "WARSCORE_COST_REDUCTION_MODIFIER", true, false},
	{"casualty_trickleback", "TRICKLEBACK_MODIFIER", true, true},
	{"forced_march_attrition", "FORCED_MARCH_ATTRITION_MODIFIER", true, false},
	{"global_ship_repair", "MODIFIER_GLOBAL_SHIP_REPAIR", true, true},
	{"supply_production", "SUPPLY_PRODUCTION", false, true},
	{"supply_storage", "SUPPLY_STORAGE_MODIFIER", true, true},
	{"global_supply_production", "GLOBAL_SUPPLY_PRODUCTION", true, true},
};

// Gives a reference to the slot, so that the same function serves to fill, read and free it. The
// index isn't checked here: callers loop over valid indices or ask IsKeyIndex first. The slots
// start out null and are made on first use, which avoids any dependence on the start-up order of
// other static objects.
std::unique_ptr<CModifierKey>& TableEntry(int index)
{
	static std::unique_ptr<CModifierKey> table[NUM_MODIFIER_KEYS];
	return table[index];
}

// Accepts 0 to 122; NUM_MODIFIER_KEYS itself, 123, is already outside.
bool IsKeyIndex(int index)
{
	return index >= 0 && index < NUM_MODIFIER_KEYS;
}
}

// The name is rendered once and stored, so after a change of language it stays as it was until
// BuildModifierKeys runs again.
CModifierKey::CModifierKey(int token, int index, const std::string& nameKey, bool percent, bool positiveIsGood)
	: m_Name(LocaliseKey(nameKey))
	, m_Token(token)
	, m_Index(index)
	, m_Percent(percent)
	, m_PositiveIsGood(positiveIsGood)
{
}

// Needs the localised texts in place, since each record renders its name here. A pointer got from
// GetModifierKey before the call dangles after it, because the records are replaced by new ones;
// code that must outlast a rebuild should keep the index.
void BuildModifierKeys()
{
	DestroyModifierKeys();
	for (int index = 0; index < NUM_MODIFIER_KEYS; ++index)
	{
		const SModifierKeyRow& row = kModifierKeyRows[index];
		// The token comes from the keyword registry while the program runs and isn't a constant,
		// which is why the record has to store it.
		const int token = RegisterDynamicKeyword(row.keyword, true);
		TableEntry(index) = std::make_unique<CModifierKey>(token, index, row.nameKey, row.percent, row.positiveIsGood);
	}
}

// Resetting leaves null slots, so afterwards GetModifierKey gives null and FindModifierKeyByToken
// gives -1. Calling it twice, or before any build, does nothing more.
void DestroyModifierKeys()
{
	for (int index = 0; index < NUM_MODIFIER_KEYS; ++index)
		TableEntry(index).reset();
}

// The table keeps ownership; the pointer is good until the next build or destroy.
const CModifierKey* GetModifierKey(int index)
{
	return IsKeyIndex(index) ? TableEntry(index).get() : nullptr;
}

// Reads the constant row and not the record. An index out of range gives an empty string, so the
// result is never null.
const char* GetModifierKeyword(int index)
{
	return IsKeyIndex(index) ? kModifierKeyRows[index].keyword : "";
}

const char* GetModifierNameKey(int index)
{
	return IsKeyIndex(index) ? kModifierKeyRows[index].nameKey : "";
}

// A linear walk over the 123 records; if two keys had the same token, the lower index would win.
int FindModifierKeyByToken(int token)
{
	for (int index = 0; index < NUM_MODIFIER_KEYS; ++index)
	{
		const CModifierKey* key = TableEntry(index).get();
		// The null test lets the search run before the table is built, when it simply finds
		// nothing.
		if (key != nullptr && key->GetToken() == token)
			return index;
	}
	return -1;
}
