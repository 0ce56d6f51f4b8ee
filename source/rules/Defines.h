// The game's tuning constants from "common/defines.lua": one typed global per define, filled by LoadDefines and read directly by the rules.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"

#include <cstdint>
#include <string>

class CLuaTable;
struct lua_State;

enum EDefineType
{
	DEFINE_INT = 0,
	DEFINE_FIXED = 1,
	DEFINE_FLOAT = 2,
	DEFINE_DATE = 3,
};

using DefineInt = std::int32_t;
using DefineFixed = CFixedPoint;
using DefineFloat = float;
using DefineDate = CDate;

#define VANTOR_DEFINE(table, key, kind, lowest, highest) \
	namespace table \
	{ \
	extern Define##kind key; \
	}
#include "rules/DefineList.inc"
#undef VANTOR_DEFINE

// The number of defines the file gives.
int GetDefineCount();

// Runs "common/defines.lua" in Lua host 0 and reads every define from its table NDefines. A define the
// file does not give, or gives with the wrong type, reads as 0 (the null date for dates) and is logged by
// name; so is a missing table. Divisors of the rules that are not above 0 are logged and read as 1.
void LoadDefines();
// The same; false, with what is wrong (the file, and the line where there is one), when the file is
// missing or unreadable, its script fails, it builds no table NDefines or it gives a define outside its
// range (a number beyond its bounds, a date text that is no date of the calendar within its years: the
// first such define in reading order is named, with its value and range, and logged). The defines then
// hold what the script set.
bool LoadDefines(std::string& problem);
// Reads every define from the NDefines table of a Lua state that has run the defines file.
void ReadDefines(lua_State* state);

// The answer of the console's "reload" to its argument: the defines reload for exactly "defines" or
// "defines.lua", and the reply is the argument followed by " reloaded!". False for any other argument.
bool ReloadDefinesByName(const std::string& argument, std::string& reply);

// The typed readers: each sets the global to the default, then to the table's value of the key when it
// holds one of the right Lua type (a number; for dates a text such as "1805.3.4"). With report set, a
// key that is absent or of another type is logged with its table and key names.
void ReadDefineInt(const CLuaTable& table, const char* tableName, const char* key, DefineInt* global, bool report,
	DefineInt defaultValue);
void ReadDefineFixed(const CLuaTable& table, const char* tableName, const char* key, DefineFixed* global, bool report,
	DefineFixed defaultValue);
void ReadDefineFloat(const CLuaTable& table, const char* tableName, const char* key, DefineFloat* global, bool report,
	DefineFloat defaultValue);
void ReadDefineDate(const CLuaTable& table, const char* tableName, const char* key, DefineDate* global, bool report,
	DefineDate defaultValue);
