// The eleven sub-unit types of regiments and ships: their keywords, names, sprites and the modifier keys that act on each.
#pragma once

#include <string>

enum ESubUnitType : int
{
	SUBUNIT_GUARD = 0,
	SUBUNIT_INFANTRY = 1,
	SUBUNIT_MILITIA = 2,
	SUBUNIT_LIGHT_INFANTRY = 3,
	SUBUNIT_CAVALRY = 4,
	SUBUNIT_ARTILLERY = 5,
	SUBUNIT_SERVICE = 6,
	SUBUNIT_BIG_SHIP = 7,
	SUBUNIT_LIGHT_SHIP = 8,
	SUBUNIT_GALLEY = 9,
	SUBUNIT_TRANSPORT = 10,
	NUM_SUBUNIT_TYPES = 11,
	// What a keyword that names no type stands for.
	SUBUNIT_TYPE_UNKNOWN = 11
};

// The land and the naval types in the order per-type listings show them.
extern const int kLandSubUnitTypeOrder[7];
extern const int kNavalSubUnitTypeOrder[4];

// The keyword ("guard") and the name key ("TYPE_GUARD"); "TYPE_UNKNOWN" for a number that is no type.
std::string GetSubUnitTypeName(int type);
std::string GetSubUnitTypeKey(int type);
// The localised name; numbers above 11 give the unknown type's name.
const std::string& GetSubUnitTypeText(int type);
// The keyword of the type; the keywords are registered by RegisterSubUnitTypeKeywords, on the main thread with the
// game state and the databases, and only looked up here, so the state's writers may ask on worker threads.
int GetSubUnitTypeToken(int type);
void RegisterSubUnitTypeKeywords();
// The type whose keyword has the token; SUBUNIT_TYPE_UNKNOWN for any other token and before the keywords are
// registered.
int GetSubUnitTypeFromToken(int token);
bool IsNavalSubUnitType(int type);
std::string GetSubUnitTypeSprite(int type);
// The icon frame, 8 further on with the flag.
int GetSubUnitTypeIconFrame(int type, bool flag);

// What the key accessors answer for a number that is no type.
constexpr int NO_MODIFIER_KEY = -1;

// The modifier key indices that act on a type 0 to 10; NO_MODIFIER_KEY for any other number.
int GetAttackModifierKey(int type);
int GetDefenseModifierKey(int type);
int GetInitiativeModifierKey(int type);
int GetBuildCostModifierKey(int type);
int GetBuildTimeModifierKey(int type);
int GetMoraleModifierKey(int type);
int GetSpeedModifierKey(int type);

// Renders the twelve type names in the current language.
void InitSubUnitTypeTables();
