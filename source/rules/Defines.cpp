#include "rules/Defines.h"

#include "core/Exception.h"
#include "core/Log.h"
#include "script/LuaInterface.h"
#include "script/LuaTable.h"

#include <cstdio>
#include <string_view>

namespace
{
const char* const DEFINES_FILE = "common/defines.lua";
const char* const DEFINES_TABLE = "NDefines";

// Five defines hold a value of their own until the first load replaces it.
constexpr DefineInt InitialInt(std::string_view key)
{
	return key == "DOMINANCE_VICTORY_COUNT" ? 7 : 0;
}

constexpr DefineFixed InitialFixed(std::string_view key)
{
	if (key == "UNLOAD_COST_FRIENDLY")
		return CFixedPoint::FromRaw(12000);
	if (key == "UNLOAD_COST_ENEMY")
		return CFixedPoint::FromRaw(36000);
	if (key == "MOVEMENT_SPEED_SCALE")
		return CFixedPoint::FromRaw(1000);
	if (key == "BASE_FRONTAGE")
		return CFixedPoint::FromRaw(50000);
	return CFixedPoint();
}

constexpr DefineFloat InitialFloat(std::string_view)
{
	return 0.0f;
}

DefineDate InitialDate(std::string_view)
{
	return CDate::InitNull();
}

constexpr EDefineType KIND_Int = DEFINE_INT;
constexpr EDefineType KIND_Fixed = DEFINE_FIXED;
constexpr EDefineType KIND_Float = DEFINE_FLOAT;
constexpr EDefineType KIND_Date = DEFINE_DATE;
}

#define VANTOR_DEFINE(table, key, kind, lowest, highest) \
	namespace table \
	{ \
	Define##kind key = Initial##kind(#key); \
	}
#include "rules/DefineList.inc"
#undef VANTOR_DEFINE

namespace
{
struct SDefineEntry
{
	const char* table;
	const char* key;
	EDefineType type;
	void* global;
	// The range of the value; of the year for a date.
	double lowest;
	double highest;
};

const SDefineEntry DEFINES[] = {
#define VANTOR_DEFINE(table, key, kind, lowest, highest) {#table, #key, KIND_##kind, &table::key, lowest, highest},
#include "rules/DefineList.inc"
#undef VANTOR_DEFINE
};

// Calls visit(table, entry) for every define in reading order with its sub-table of NDefines, looked up once
// a table; with report set, a sub-table that is missing is logged once.
template <class Visit>
void ForEachDefine(const CLuaTable& defines, bool report, Visit visit)
{
	std::string tableName;
	CLuaTable table;
	for (const SDefineEntry& entry : DEFINES)
	{
		if (tableName != entry.table)
		{
			tableName = entry.table;
			table = defines.GetTable(tableName);
			if (report && defines.IsValid() && !table.IsValid())
				CLog("defines", __LINE__, LOG_KERNEL_RELEASE) << "The table " << DEFINES_TABLE << "." << tableName
					<< " is missing from " << DEFINES_FILE << "; its defines read as 0" << std::endl;
		}
		visit(table, entry);
	}
}

std::string FormatNumber(double number)
{
	char text[32];
	std::snprintf(text, sizeof(text), "%g", number);
	return text;
}

// What the file wrote, short and printable, for a message.
std::string ShowText(const std::string& text)
{
	constexpr std::size_t SHOWN = 40;
	std::string shown = text.substr(0, SHOWN);
	for (char& c : shown)
	{
		if (static_cast<unsigned char>(c) < 0x20)
			c = '?';
	}
	return "\"" + shown + (text.size() > SHOWN ? "...\"" : "\"");
}

// Why the define's value is outside its range, empty when it is within or not given as the kind needs.
std::string CheckRange(const CLuaTable& table, const SDefineEntry& entry)
{
	if (entry.type == DEFINE_DATE)
	{
		std::string text;
		if (!table.GetString(entry.key, text) || CDate::IsValidText(text, static_cast<int64_t>(entry.lowest), static_cast<int64_t>(entry.highest)))
			return std::string();
		return " is " + ShowText(text) + ", not a date year.month.day from " + FormatNumber(entry.lowest) + ".1.1 to " +
			FormatNumber(entry.highest) + ".12.31";
	}
	double number = 0.0;
	if (!table.GetNumber(entry.key, number) || (number >= entry.lowest && number <= entry.highest))
		return std::string();
	return " is " + FormatNumber(number) + ", outside its range " + FormatNumber(entry.lowest) + " to " +
		FormatNumber(entry.highest);
}

// What the Lua value of a key is when it is not of the kind the define needs.
const char* DescribeWrongValue(const CLuaTable& table, const char* key)
{
	double number = 0.0;
	std::string text;
	if (table.GetNumber(key, number))
		return " is a number, not a date text";
	if (table.GetString(key, text))
		return " is a text, not a number";
	return " is missing";
}

void ReportDefine(const CLuaTable& table, const char* tableName, const char* key)
{
	CLog("defines", __LINE__, LOG_KERNEL_RELEASE)
		<< "Define " << tableName << "." << key << DescribeWrongValue(table, key) << " in " << DEFINES_FILE
		<< "; it reads as 0" << std::endl;
}

// The rules take a remainder modulo these defines or divide by them: a value that is not above 0 would
// crash them or make nonsense, so it becomes 1.
void CheckDivisor(const char* name, DefineInt& value)
{
	if (value > 0)
		return;
	CLog("defines", __LINE__, LOG_KERNEL_RELEASE)
		<< "Define " << name << " must be above 0 but is " << value << "; 1 is used" << std::endl;
	value = 1;
}

void CheckDivisor(const char* name, DefineFixed& value)
{
	if (value.GetRaw() > 0)
		return;
	CLog("defines", __LINE__, LOG_KERNEL_RELEASE) << "Define " << name << " must be above 0 but is "
		<< value.ToScriptString() << "; 1 is used" << std::endl;
	value = CFixedPoint(1);
}

void CheckDivisors()
{
	CheckDivisor("NBase.REVOLT_RISK_MODULO", NBase::REVOLT_RISK_MODULO);
	CheckDivisor("NMilitary.COMBAT_DICE_SIDES", NMilitary::COMBAT_DICE_SIDES);
	CheckDivisor("NMilitary.COMBAT_DICE_FREQUENCY", NMilitary::COMBAT_DICE_FREQUENCY);
	CheckDivisor("NMilitary.BUILD_COST_DIVIDER_LAND_UNIT", NMilitary::BUILD_COST_DIVIDER_LAND_UNIT);
	CheckDivisor("NMilitary.BUILD_COST_DIVIDER_NAVAL_UNIT", NMilitary::BUILD_COST_DIVIDER_NAVAL_UNIT);
}

// The first define, in reading order, that the file gives outside its range, with its value and range;
// empty when there is none.
std::string FindDefineOutOfRange(lua_State* state)
{
	std::string problem;
	ForEachDefine(CLuaTable::GetGlobal(state, DEFINES_TABLE), false, [&problem](const CLuaTable& table, const SDefineEntry& entry) {
		if (problem.empty())
		{
			if (const std::string outside = CheckRange(table, entry); !outside.empty())
				problem = std::string(DEFINES_FILE) + ": " + entry.table + "." + entry.key + outside;
		}
	});
	return problem;
}

// Runs the defines file in the Lua host; a script error has been logged by the host, and whatever the
// script set before it failed is read all the same. Returns what went wrong, empty when nothing did.
std::string RunDefinesFile(CLuaInterface& host)
{
	try
	{
		if (host.RunScript(DEFINES_FILE, std::string()) != 0)
			return host.GetLastError();
	}
	catch (const CException& exception)
	{
		CLog("defines", __LINE__, LOG_KERNEL_RELEASE) << "Could not read " << DEFINES_FILE << ": "
			<< exception.GetText() << std::endl;
		return exception.GetDescription();
	}
	return std::string();
}
}

int GetDefineCount()
{
	return static_cast<int>(sizeof(DEFINES) / sizeof(DEFINES[0]));
}

namespace
{
// Sets the global to the default, then to the converted number of the key when it holds one.
template <class T, class Convert>
void ReadNumberDefine(const CLuaTable& table, const char* tableName, const char* key, T* global, bool report,
	T defaultValue, Convert convert)
{
	*global = defaultValue;
	double number = 0.0;
	if (table.GetNumber(key, number))
		*global = convert(static_cast<float>(number));
	else if (report && table.IsValid())
		ReportDefine(table, tableName, key);
}
}

void ReadDefineInt(const CLuaTable& table, const char* tableName, const char* key, DefineInt* global, bool report,
	DefineInt defaultValue)
{
	ReadNumberDefine(table, tableName, key, global, report, defaultValue,
		[](float number) -> DefineInt
		{
			// Out of range, the conversion would be undefined: the nearest limit is taken, and 0 for not a number.
			if (number != number)
				return 0;
			if (number >= 2147483648.0f)
				return INT32_MAX;
			if (number < -2147483648.0f)
				return INT32_MIN;
			return static_cast<DefineInt>(number);
		});
}

void ReadDefineFixed(const CLuaTable& table, const char* tableName, const char* key, DefineFixed* global,
	bool report, DefineFixed defaultValue)
{
	ReadNumberDefine(table, tableName, key, global, report, defaultValue,
		[](float number) { return CFixedPoint::FromReal(number); });
}

void ReadDefineFloat(const CLuaTable& table, const char* tableName, const char* key, DefineFloat* global,
	bool report, DefineFloat defaultValue)
{
	ReadNumberDefine(table, tableName, key, global, report, defaultValue, [](float number) { return number; });
}

void ReadDefineDate(const CLuaTable& table, const char* tableName, const char* key, DefineDate* global, bool report,
	DefineDate defaultValue)
{
	*global = defaultValue;
	std::string text;
	if (table.GetString(key, text))
		global->SetFromString(text);
	else if (report && table.IsValid())
		ReportDefine(table, tableName, key);
}

void ReadDefines(lua_State* state)
{
	const CLuaTable defines = CLuaTable::GetGlobal(state, DEFINES_TABLE);
	if (!defines.IsValid())
		CLog("defines", __LINE__, LOG_KERNEL_RELEASE) << "The table " << DEFINES_TABLE << " is missing from "
			<< DEFINES_FILE << "; every define reads as 0" << std::endl;
	ForEachDefine(defines, true, [](const CLuaTable& table, const SDefineEntry& entry) {
		switch (entry.type)
		{
		case DEFINE_INT:
			ReadDefineInt(table, entry.table, entry.key, static_cast<DefineInt*>(entry.global), true, 0);
			break;
		case DEFINE_FIXED:
			ReadDefineFixed(table, entry.table, entry.key, static_cast<DefineFixed*>(entry.global), true,
				CFixedPoint());
			break;
		case DEFINE_FLOAT:
			ReadDefineFloat(table, entry.table, entry.key, static_cast<DefineFloat*>(entry.global), true, 0.0f);
			break;
		case DEFINE_DATE:
			ReadDefineDate(table, entry.table, entry.key, static_cast<DefineDate*>(entry.global), true,
				CDate::InitNull());
			break;
		}
	});
	CheckDivisors();
}

bool LoadDefines(std::string& problem)
{
	CLuaInterface* host = CLuaInterface::Get(0);
	problem = RunDefinesFile(*host);
	ReadDefines(host->GetState());
	if (problem.empty() && !CLuaTable::GetGlobal(host->GetState(), DEFINES_TABLE).IsValid())
		problem = std::string(DEFINES_FILE) + ": the table " + DEFINES_TABLE + " is missing";
	if (problem.empty())
	{
		problem = FindDefineOutOfRange(host->GetState());
		if (!problem.empty())
			CLog("defines", __LINE__, LOG_KERNEL_RELEASE) << problem << std::endl;
	}
	return problem.empty();
}

void LoadDefines()
{
	std::string problem;
	LoadDefines(problem);
}

bool ReloadDefinesByName(const std::string& argument, std::string& reply)
{
	if (argument != "defines" && argument != "defines.lua")
		return false;
	LoadDefines();
	reply = argument + " reloaded!";
	return true;
}
