/*
 * Answers questions about a sub-unit type from one constant table whose row number is the type
 * number. The accessors check the number first and give a fallback for one that is no type. Two
 * parts need a call beforehand: RegisterSubUnitTypeKeywords for turning types into tokens and
 * back, and InitSubUnitTypeTables for the localised names, which are kept apart from the table.
 */
#include "rules/SubUnitType.h"

#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "script/KeywordRegistry.h"

namespace
{
// One row per type; the rows must stand in the order of ESubUnitType, since the type number is the
// index.
struct SSubUnitTypeRow
{
	const char* keyword;
	const char* nameKey;
	const char* sprite;
	int iconFrame;
	// From here on the fields are modifier key indices. They cannot be worked out from the type
	// number: infantry, type 1, has attack key 58 and militia, type 2, has 57.
	int attack;
	int defense;
	int initiative;
	int buildCost;
	int buildTime;
	int morale;
	int speed;
};

const char* const UNKNOWN_TYPE_KEY = "TYPE_UNKNOWN";
const int ICON_FRAME_FLAG_OFFSET = 8;

// The per-type key groups run guard, militia, infantry, ...: infantry and militia swap places against the type order.
const SSubUnitTypeRow kSubUnitTypes[NUM_SUBUNIT_TYPES] = {
	{"guard", "TYPE_GUARD", "GFX_unitpanel_TEMP_brigade", 0, 56, 67, 78, 89, 100, MODIFIER_LAND_MORALE, MODIFIER_LAND_SPEED},
	{"infantry", "TYPE_INFANTRY", "GFX_unitpanel_TEMP_brigade", 0, 58, 69, 80, 91, 102, MODIFIER_LAND_MORALE, MODIFIER_LAND_SPEED},
	{"militia", "TYPE_MILITIA", "GFX_unitpanel_TEMP_brigade", 0, 57, 68, 79, 90, 101, MODIFIER_LAND_MORALE, MODIFIER_LAND_SPEED},
	{"light_infantry", "TYPE_LIGHT_INFANTRY", "GFX_unitpanel_TEMP_brigade", 0, 59, 70, 81, 92, 103, MODIFIER_LAND_MORALE,
		MODIFIER_LAND_SPEED},
	{"cavalry", "TYPE_CAVALRY", "GFX_unitpanel_TEMP_brigade", 0, 60, 71, 82, 93, 104, MODIFIER_LAND_MORALE, MODIFIER_LAND_SPEED},
	{"artillery", "TYPE_ARTILLERY", "GFX_unitpanel_TEMP_brigade", 0, 61, 72, 83, 94, 105, MODIFIER_LAND_MORALE, MODIFIER_LAND_SPEED},
	{"service", "TYPE_SERVICE", "GFX_unitpanel_TEMP_brigade", 0, 62, 73, 84, 95, 106, MODIFIER_LAND_MORALE, MODIFIER_LAND_SPEED},
	{"big_ship", "TYPE_BIG_SHIP", "GFX_BigShip_def", 1, 63, 74, 85, 96, 107, MODIFIER_NAVAL_MORALE, MODIFIER_NAVAL_SPEED},
	{"light_ship", "TYPE_LIGHT_SHIP", "GFX_LightShip_def", 3, 64, 75, 86, 97, 108, MODIFIER_NAVAL_MORALE, MODIFIER_NAVAL_SPEED},
	{"galley", "TYPE_GALLEY", "GFX_Galley_def", 6, 65, 76, 87, 98, 109, MODIFIER_NAVAL_MORALE, MODIFIER_NAVAL_SPEED},
	{"transport", "TYPE_TRANSPORT", "GFX_Transport_def", 9, 66, 77, 88, 99, 110, MODIFIER_NAVAL_MORALE, MODIFIER_NAVAL_SPEED},
};

// The localised type names, filled when the sub-unit definitions load; the last is the unknown type's.
struct STypeTexts
{
	// The extra place, index 11, is SUBUNIT_TYPE_UNKNOWN.
	std::string names[NUM_SUBUNIT_TYPES + 1];
};

STypeTexts& Tables()
{
	// Built on first use, so it does not depend on the order in which static objects are set up.
	// The names are empty until InitSubUnitTypeTables runs.
	static STypeTexts tables;
	return tables;
}

bool IsType(int type)
{
	return type >= 0 && type < NUM_SUBUNIT_TYPES;
}
}

// Differs from the enum order, with cavalry and artillery ahead of light infantry and militia. A
// new type has to be added here or in the naval list by hand.
const int kLandSubUnitTypeOrder[7] = {SUBUNIT_GUARD, SUBUNIT_INFANTRY, SUBUNIT_CAVALRY, SUBUNIT_ARTILLERY,
	SUBUNIT_LIGHT_INFANTRY, SUBUNIT_MILITIA, SUBUNIT_SERVICE};
const int kNavalSubUnitTypeOrder[4] = {SUBUNIT_BIG_SHIP, SUBUNIT_LIGHT_SHIP, SUBUNIT_GALLEY, SUBUNIT_TRANSPORT};

std::string GetSubUnitTypeName(int type)
{
	return IsType(type) ? kSubUnitTypes[type].keyword : UNKNOWN_TYPE_KEY;
}

std::string GetSubUnitTypeKey(int type)
{
	return IsType(type) ? kSubUnitTypes[type].nameKey : UNKNOWN_TYPE_KEY;
}

const std::string& GetSubUnitTypeText(int type)
{
	// Negative numbers, too, end at the unknown type's place.
	const int position = IsType(type) ? type : SUBUNIT_TYPE_UNKNOWN;
	return Tables().names[position];
}

int GetSubUnitTypeToken(int type)
{
	// The 0 for no type is a token that GetSubUnitTypeFromToken turns back into
	// SUBUNIT_TYPE_UNKNOWN.
	return IsType(type) ? FindRegisteredKeyword(kSubUnitTypes[type].keyword) : 0;
}

void RegisterSubUnitTypeKeywords()
{
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		RegisterDynamicKeyword(kSubUnitTypes[type].keyword, true);
}

int GetSubUnitTypeFromToken(int token)
{
	// Token 0 ends the loop before the first comparison, so it can match no keyword.
	for (int type = 0; token != 0 && type < NUM_SUBUNIT_TYPES; ++type)
	{
		if (FindKeyword(kSubUnitTypes[type].keyword) == token)
			return type;
	}
	return SUBUNIT_TYPE_UNKNOWN;
}

bool IsNavalSubUnitType(int type)
{
	// Relies on the naval types standing last in the enum. There is no upper bound, so 11 also
	// answers true; rule out the unknown type first, as ReadType does.
	return type >= SUBUNIT_BIG_SHIP;
}

std::string GetSubUnitTypeSprite(int type)
{
	return IsType(type) ? kSubUnitTypes[type].sprite : std::string();
}

int GetSubUnitTypeIconFrame(int type, bool flag)
{
	const int frame = IsType(type) ? kSubUnitTypes[type].iconFrame : 0;
	// A big ship has frame 1, or 9 with the flag; a land type has 0 or 8.
	return flag ? frame + ICON_FRAME_FLAG_OFFSET : frame;
}

int GetAttackModifierKey(int type)
{
	// CountryModifierValue turns the -1 into a bonus of 0.
	return IsType(type) ? kSubUnitTypes[type].attack : NO_MODIFIER_KEY;
}

int GetDefenseModifierKey(int type)
{
	return IsType(type) ? kSubUnitTypes[type].defense : NO_MODIFIER_KEY;
}

int GetInitiativeModifierKey(int type)
{
	return IsType(type) ? kSubUnitTypes[type].initiative : NO_MODIFIER_KEY;
}

int GetBuildCostModifierKey(int type)
{
	return IsType(type) ? kSubUnitTypes[type].buildCost : NO_MODIFIER_KEY;
}

int GetBuildTimeModifierKey(int type)
{
	return IsType(type) ? kSubUnitTypes[type].buildTime : NO_MODIFIER_KEY;
}

int GetMoraleModifierKey(int type)
{
	return IsType(type) ? kSubUnitTypes[type].morale : NO_MODIFIER_KEY;
}

int GetSpeedModifierKey(int type)
{
	return IsType(type) ? kSubUnitTypes[type].speed : NO_MODIFIER_KEY;
}

void InitSubUnitTypeTables()
{
	// Overwrites the names in place, so a second call brings them into a newly chosen language.
	STypeTexts& tables = Tables();
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
	{
		tables.names[type] = LocaliseKey(kSubUnitTypes[type].nameKey);
	}
	tables.names[SUBUNIT_TYPE_UNKNOWN] = LocaliseKey(UNKNOWN_TYPE_KEY);
}
