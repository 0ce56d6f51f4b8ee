/*
 * Writes small Lua scripts into a mounted folder, loads them as the game's defines and checks the
 * resulting values and messages. The defines are globals, and a load replaces them all, so a value
 * from an earlier load never shows through. LoadDefines() without an argument carries on past
 * faults, logging them and falling back to 0 or, for divisors, to 1. With a string argument it
 * returns false and names the first problem that makes the file unusable. The last tests run the
 * game's own defines through both forms.
 */
#include "MountedFolder.h"

#include "rules/Defines.h"
#include "script/LuaInterface.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{
class DefinesTest : public CMountedFolderTest
{
protected:
	// The file is written before the folder is mounted. Later writes in a test need no new mount,
	// since a load reads the file afresh.
	void LoadFile(const std::string& lua)
	{
		m_Program.WriteFile("common/defines.lua", lua);
		Mount();
		LoadDefines();
	}
};

// Gives the value in thousandths, so that rounding can be checked exactly.
std::int32_t Raw(CFixedPoint value)
{
	return value.GetRaw();
}
}

TEST_F(DefinesTest, ConvertsEachKindAsTheRulesNeedIt)
{
	// Most values sit on an edge of their conversion: halves of a thousandth, fractions given to
	// whole-number defines, numbers too large for an int, and 0/0, which is not a number in Lua.
	LoadFile(R"(NDefines = {
		NBase = { START_DATE = "1805.3.4", END_DATE = "1805.3.4.12", MINIMUM_INTEREST = 0.1,
			LOAN_PRESTIGE_COST = 0.0995, BANKRUPCY_YEARS = 2.9, BANKRUPCY_PRESTIGE_COST = -2.9,
			YEARS_OF_NATIONALISM = 16777217, REVOLT_RISK_MODULO = 7 },
		NDiplomacy = { OCCUPATION_PROV_VAL_DECAY = 0.0994, OCCUPATION_PROV_VAL_DECAY_MAX = -0.1,
			PEACE_COST_ANNUL_TREATIES = 2, PEACE_COST_RELEASE = 0.0005, PEACE_COST_GOLD_STEP = 1.0005,
			PEACE_COST_CONCEDE_DEFEAT = -0.0005, TRUCE_MONTHS = "60" },
		NMilitary = { COMBAT_DICE_SIDES = 6, BUILD_COST_DIVIDER_LAND_UNIT = 2.5, BUILD_COST_DIVIDER_NAVAL_UNIT = 4 },
		NSiege = { BREACH = 1e12, SURRENDER = -1e12, LACK_OF_SUPPLIES = 0/0 }, NGraphics = { TILT_ARMY = 0.1 },
		NAI = {}, NFrontend = {},
	})");
	// A date without an hour starts at hour 0.
	EXPECT_EQ(NBase::START_DATE.ToString(), "1805.3.4.0");
	EXPECT_EQ(NBase::END_DATE.ToString(), "1805.3.4.12");
	EXPECT_EQ(Raw(NBase::MINIMUM_INTEREST), 100);
	// Rounding is to the nearest thousandth: 0.0995 is 99.5 thousandths and goes up to 100, while
	// 0.0994 goes down to 99.
	EXPECT_EQ(Raw(NBase::LOAN_PRESTIGE_COST), 100);
	EXPECT_EQ(Raw(NDiplomacy::OCCUPATION_PROV_VAL_DECAY), 99);
	EXPECT_EQ(Raw(NDiplomacy::OCCUPATION_PROV_VAL_DECAY_MAX), -100);
	EXPECT_EQ(Raw(NDiplomacy::PEACE_COST_ANNUL_TREATIES), 2000);
	// The sum with the half unit is rounded to single precision before it is scaled and floored.
	EXPECT_EQ(Raw(NDiplomacy::PEACE_COST_RELEASE), 1);
	// 1.0005 + 0.0005 ought to be 1.001, but in single precision the sum falls just short of it,
	// so the floor gives 1000 and not 1001.
	EXPECT_EQ(Raw(NDiplomacy::PEACE_COST_GOLD_STEP), 1000);
	EXPECT_EQ(Raw(NDiplomacy::PEACE_COST_CONCEDE_DEFEAT), 0);
	// Whole numbers are cut toward zero, so -2.9 becomes -2 where a floor would give -3.
	EXPECT_EQ(NBase::BANKRUPCY_YEARS, 2);
	EXPECT_EQ(NBase::BANKRUPCY_PRESTIGE_COST, -2);
	// 16777217 is 2^24 + 1, the first whole number single precision cannot hold. It comes back one
	// lower because integers pass through a float too.
	EXPECT_EQ(NBase::YEARS_OF_NATIONALISM, 16777216);
	EXPECT_EQ(NGraphics::TILT_ARMY, 0.1f);
	// Numbers beyond an int take its nearest limit.
	EXPECT_EQ(NSiege::BREACH, INT32_MAX);
	EXPECT_EQ(NSiege::SURRENDER, INT32_MIN);
	EXPECT_EQ(NSiege::LACK_OF_SUPPLIES, 0);
	EXPECT_EQ(NBase::REVOLT_RISK_MODULO, 7);
	EXPECT_EQ(NMilitary::COMBAT_DICE_SIDES, 6);
	EXPECT_EQ(Raw(NMilitary::BUILD_COST_DIVIDER_LAND_UNIT), 2500);
	EXPECT_EQ(Raw(NMilitary::BUILD_COST_DIVIDER_NAVAL_UNIT), 4000);
	// A text where a number belongs reads as 0, and says so.
	EXPECT_EQ(NDiplomacy::TRUCE_MONTHS, 0);
	// Even a text that spells a number is not converted, although Lua's own arithmetic would do
	// so.
	EXPECT_EQ(Logged("TRUCE_MONTHS"),
		std::vector<std::string>{"Define NDiplomacy.TRUCE_MONTHS is a text, not a number in common/defines.lua; it reads as 0"});
}

TEST_F(DefinesTest, MissingOrMistypedDefinesReadAsZeroAndAreLoggedByName)
{
	// NSiege is left out as a whole, while NDiplomacy and others are present but empty: the first
	// gives one message for the table, the second one for each missing define.
	LoadFile(R"(NDefines = {
		NBase = { START_DATE = 1805, END_DATE = "1850.1.1", REVOLT_RISK_MODULO = 10 },
		NDiplomacy = {}, NMilitary = { COMBAT_DICE_SIDES = 6, BUILD_COST_DIVIDER_LAND_UNIT = 1,
			BUILD_COST_DIVIDER_NAVAL_UNIT = 1 },
		NGraphics = {}, NAI = {}, NFrontend = {},
	})");
	EXPECT_EQ(NBase::YEARS_OF_NATIONALISM, 0);
	EXPECT_EQ(Logged("YEARS_OF_NATIONALISM"),
		std::vector<std::string>{"Define NBase.YEARS_OF_NATIONALISM is missing in common/defines.lua; it reads as 0"});
	// A number where a date belongs gives the null date, which prints as 1.1.1.0.
	EXPECT_EQ(NBase::START_DATE, CDate::InitNull());
	EXPECT_EQ(NBase::START_DATE.ToString(), "1.1.1.0");
	EXPECT_EQ(Logged("START_DATE").size(), 1u);
	EXPECT_EQ(NBase::END_DATE.ToString(), "1850.1.1.0");
	// A missing table is one message, and its defines read as 0 without a message each.
	EXPECT_EQ(Logged("NSiege"),
		std::vector<std::string>{"The table NDefines.NSiege is missing from common/defines.lua; its defines read as 0"});
	EXPECT_EQ(NSiege::SURRENDER, 0);
	// The compiled-in values are replaced by the load as well.
	EXPECT_EQ(NMilitary::DOMINANCE_VICTORY_COUNT, 0);
	EXPECT_EQ(Raw(NMilitary::BASE_FRONTAGE), 0);
}

TEST_F(DefinesTest, DivisorsOfTheRulesAreNeverZero)
{
	// Two of the divisors, REVOLT_RISK_MODULO and COMBAT_DICE_FREQUENCY, are missing and read as
	// 0. The text "6" reads as 0 as well, and 0.0001 rounds to 0 thousandths, so it is not above 0
	// either.
	LoadFile(R"(NDefines = { NBase = {}, NMilitary = { COMBAT_DICE_SIDES = "6", BUILD_COST_DIVIDER_LAND_UNIT = -3,
		BUILD_COST_DIVIDER_NAVAL_UNIT = 0.0001 } })");
	EXPECT_EQ(NBase::REVOLT_RISK_MODULO, 1);
	EXPECT_EQ(NMilitary::COMBAT_DICE_SIDES, 1);
	EXPECT_EQ(NMilitary::COMBAT_DICE_FREQUENCY, 1);
	EXPECT_EQ(Raw(NMilitary::BUILD_COST_DIVIDER_LAND_UNIT), 1000);
	EXPECT_EQ(Raw(NMilitary::BUILD_COST_DIVIDER_NAVAL_UNIT), 1000);
	// One message for each of the five divisors checked above.
	EXPECT_EQ(Logged("must be above 0").size(), 5u);
	EXPECT_EQ(Logged("BUILD_COST_DIVIDER_LAND_UNIT must"),
		std::vector<std::string>{"Define NMilitary.BUILD_COST_DIVIDER_LAND_UNIT must be above 0 but is -3.000; 1 is used"});
}

TEST_F(DefinesTest, ABrokenOrMissingFileLeavesEveryDefineAtZero)
{
	// The script fails half way: what it set before the error is read, the rest is missing.
	LoadFile("NDefines = { NBase = { YEARS_OF_NATIONALISM = 50 } }\nerror('stop')\nNDefines.NBase.BANKRUPCY_YEARS = 5\n");
	EXPECT_EQ(NBase::YEARS_OF_NATIONALISM, 50);
	EXPECT_EQ(NBase::BANKRUPCY_YEARS, 0);
	EXPECT_FALSE(Logged("LUA Error").empty());

	// NDefines exists here but is a number, which counts as a missing table. The 50 from the load
	// before must not survive.
	m_Program.WriteFile("common/defines.lua", "NDefines = 3\n");
	LoadDefines();
	EXPECT_EQ(NBase::YEARS_OF_NATIONALISM, 0);
	EXPECT_EQ(Logged("The table NDefines is missing").size(), 1u);

	std::filesystem::remove(m_Program.Path() / "common/defines.lua");
	LoadDefines();
	EXPECT_EQ(Logged("Could not read common/defines.lua").size(), 1u);
}

TEST_F(DefinesTest, ReloadsOnlyForItsExactNames)
{
	LoadFile("NDefines = { NBase = { YEARS_OF_NATIONALISM = 50 } }");
	// The file already holds 60 when the wrongly spelled name is tried, so a value still at 50
	// shows that nothing was read.
	m_Program.WriteFile("common/defines.lua", "NDefines = { NBase = { YEARS_OF_NATIONALISM = 60 } }");
	std::string reply;
	EXPECT_FALSE(ReloadDefinesByName("Defines", reply));
	EXPECT_EQ(NBase::YEARS_OF_NATIONALISM, 50);
	EXPECT_TRUE(ReloadDefinesByName("defines", reply));
	EXPECT_EQ(reply, "defines reloaded!");
	EXPECT_EQ(NBase::YEARS_OF_NATIONALISM, 60);
	m_Program.WriteFile("common/defines.lua", "NDefines = { NBase = { YEARS_OF_NATIONALISM = 70 } }");
	// Both spellings are accepted, and the reply repeats the one that was used.
	EXPECT_TRUE(ReloadDefinesByName("defines.lua", reply));
	EXPECT_EQ(reply, "defines.lua reloaded!");
	EXPECT_EQ(NBase::YEARS_OF_NATIONALISM, 70);
}

TEST_F(DefinesTest, TheGamesDefinesGiveEveryKey)
{
	Mount(TALVORA_DATA_DIR);
	LoadDefines();
	// Adding or removing a define changes this count, so it has to be kept in step with the rules.
	EXPECT_EQ(GetDefineCount(), 248);
	// Messages about missing, mistyped and non-positive defines all begin with "Define ", so an
	// empty list rules out all three.
	EXPECT_EQ(Logged("Define "), std::vector<std::string>{});
	EXPECT_EQ(Logged("LUA Error"), std::vector<std::string>{});
	EXPECT_EQ(NBase::START_DATE.ToString(), "1700.1.1.0");
	EXPECT_EQ(NBase::END_DATE.ToString(), "1850.1.1.0");
	EXPECT_LT(NBase::START_DATE, NBase::END_DATE);
	EXPECT_LT(NDiplomacy::RELATION_MIN, NDiplomacy::RELATION_MAX);
	EXPECT_LT(NDiplomacy::TRUST_MIN, NDiplomacy::TRUST_MAX);
	EXPECT_GT(NMilitary::BATTLE_ROUNDSPERHOUR, 0);
	EXPECT_GT(NMilitary::COMBAT_DICE_SIDES, 1);
}

// What start-up needs to tell the player when the defines cannot be used: the file, the line and what
// is wrong.
TEST_F(DefinesTest, ABrokenFileSaysWhereAndWhatIsWrong)
{
	// In the second script the E is written as \x45 because a plain E after \x7F would be read as
	// one more hex digit of that escape.
	const struct
	{
		const char* lua;
		const char* problem;
	} cases[] = {
		{"NDefines = { NBase = { YEARS_OF_NATIONALISM = 50 }", "common/defines.lua:1: '}' expected near '<eof>'"},
		{"\x7F\x45LF garbage", "common/defines.lua:1: unexpected symbol near 'char(127)'"},
		{"x = 1\nwhile true do x = x + 1 end\n", "common/defines.lua:2: the script ran past its budget of 100000 instructions"},
		{"x = 1\n", "common/defines.lua: the table NDefines is missing"},
	};
	// The small budget ends the endless loop of the third script quickly, and its number appears
	// in the expected message.
	CLuaInterface::Get(0)->SetInstructionBudget(100000);
	Mount();
	for (const auto& c : cases)
	{
		m_Program.WriteFile("common/defines.lua", c.lua);
		std::string problem;
		EXPECT_FALSE(LoadDefines(problem)) << c.lua;
		EXPECT_EQ(problem, c.problem);
	}
	// The interpreter is shared, so the default budget is put back for whatever runs after this.
	CLuaInterface::Get(0)->SetInstructionBudget(CLuaInterface::DEFAULT_INSTRUCTION_BUDGET);

	std::filesystem::remove(m_Program.Path() / "common/defines.lua");
	std::string problem;
	EXPECT_FALSE(LoadDefines(problem));
	EXPECT_EQ(problem, "Could not open file: common/defines.lua");
	m_Program.WriteFile("common/defines.lua", "NDefines = { NBase = {} }");
	// The string still holds the message of the failed load, and a load that succeeds must empty
	// it. An empty NBase is enough for success: missing defines are only logged.
	EXPECT_TRUE(LoadDefines(problem));
	EXPECT_EQ(problem, "");
}

// A define outside its range ends the load with the file, the define, its value and its range; the first
// in reading order is named.
TEST_F(DefinesTest, AValueOutsideItsRangeIsNamedWithTheRange)
{
	// The range is tested on the number as written, before rounding, so 0.0001 is quoted as such.
	// NBase is read before NSiege whatever their order in the script. A date needs three or four
	// parts, hours end at 23, and 1850 has no 29 February. A quoted text has its line break
	// replaced by "?" and is cut short when long.
	const struct
	{
		const char* defines;
		const char* problem;
	} cases[] = {
		{"NGraphics = { N_UNIT_SPRITE_LEVELS = 1e308 }",
			"common/defines.lua: NGraphics.N_UNIT_SPRITE_LEVELS is 1e+308, outside its range 1 to 100"},
		{"NMilitary = { COMBAT_DICE_SIDES = 0 }", "common/defines.lua: NMilitary.COMBAT_DICE_SIDES is 0, outside its range 1 to 1000"},
		{"NMilitary = { BUILD_COST_DIVIDER_LAND_UNIT = 0.0001 }",
			"common/defines.lua: NMilitary.BUILD_COST_DIVIDER_LAND_UNIT is 0.0001, outside its range 0.001 to 1000"},
		{"NDiplomacy = { TRUCE_MONTHS = -1 }", "common/defines.lua: NDiplomacy.TRUCE_MONTHS is -1, outside its range 0 to 12000"},
		{"NFrontend = { TIME_FROZEN = -1e308 }", "common/defines.lua: NFrontend.TIME_FROZEN is -1e+308, outside its range 0 to 1000"},
		{"NSiege = { SURRENDER = 2000 }, NBase = { BANKRUPCY_YEARS = 5000 }",
			"common/defines.lua: NBase.BANKRUPCY_YEARS is 5000, outside its range 0 to 1000"},
		{"NBase = { START_DATE = '2147483647.99.99.99' }",
			"common/defines.lua: NBase.START_DATE is \"2147483647.99.99.99\", not a date year.month.day from 0.1.1 to 9999.12.31"},
		{"NBase = { END_DATE = '1850.2.29' }",
			"common/defines.lua: NBase.END_DATE is \"1850.2.29\", not a date year.month.day from 0.1.1 to 9999.12.31"},
		{"NBase = { START_DATE = '1805.3.4.24' }",
			"common/defines.lua: NBase.START_DATE is \"1805.3.4.24\", not a date year.month.day from 0.1.1 to 9999.12.31"},
		{"NBase = { START_DATE = '-5.1.1' }",
			"common/defines.lua: NBase.START_DATE is \"-5.1.1\", not a date year.month.day from 0.1.1 to 9999.12.31"},
		{"NBase = { START_DATE = '1805.3' }",
			"common/defines.lua: NBase.START_DATE is \"1805.3\", not a date year.month.day from 0.1.1 to 9999.12.31"},
		{"NBase = { START_DATE = '1805.3.4 ' }",
			"common/defines.lua: NBase.START_DATE is \"1805.3.4 \", not a date year.month.day from 0.1.1 to 9999.12.31"},
		{"NBase = { START_DATE = '1805.3.4.5.6' }",
			"common/defines.lua: NBase.START_DATE is \"1805.3.4.5.6\", not a date year.month.day from 0.1.1 to 9999.12.31"},
		{"NBase = { START_DATE = 'soon\\n' .. string.rep('x', 100) }",
			"common/defines.lua: NBase.START_DATE is \"soon?xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\", not a date year.month.day from 0.1.1 to "
			"9999.12.31"},
		// Within their ranges, and dates of the calendar with or without an hour.
		{"NBase = { START_DATE = '0.1.1', END_DATE = '9999.12.31.23', BANKRUPCY_YEARS = 1000 }, "
		 "NMilitary = { COMBAT_DICE_SIDES = 1, BUILD_COST_DIVIDER_LAND_UNIT = 0.001 }",
			""},
	};
	Mount();
	for (const auto& c : cases)
	{
		m_Program.WriteFile("common/defines.lua", std::string("NDefines = { ") + c.defines + " }");
		std::string problem;
		// An empty problem in the table means that the load has to succeed.
		EXPECT_EQ(LoadDefines(problem), std::string(c.problem).empty()) << c.defines;
		EXPECT_EQ(problem, c.problem);
	}
	// Six rows have a number out of range. One of them has two such defines but adds a single
	// line, as the load ends at the first.
	EXPECT_EQ(Logged("outside its range").size(), 6u) << "each is logged";

	// NaN compares false with both limits, so it needs a row of its own. Its sign may be printed
	// differently from one platform to another, which is why the message is checked in two pieces.
	m_Program.WriteFile("common/defines.lua", "NDefines = { NSiege = { LACK_OF_SUPPLIES = 0/0 } }");
	std::string problem;
	EXPECT_FALSE(LoadDefines(problem));
	EXPECT_NE(problem.find("NSiege.LACK_OF_SUPPLIES is "), std::string::npos) << problem;
	EXPECT_NE(problem.find("nan, outside its range -1000 to 1000"), std::string::npos) << problem;
}

// The game's own defines lie within their ranges; with every define far out, the first of the file is named.
TEST_F(DefinesTest, TheGamesDefinesLieWithinTheirRanges)
{
	std::ifstream file(std::filesystem::path(TALVORA_DATA_DIR) / "common/defines.lua");
	const std::string defines((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	// The game's file is copied into the test folder so that a script can be appended to it below.
	m_Program.WriteFile("common/defines.lua", defines);
	Mount();
	std::string problem;
	EXPECT_TRUE(LoadDefines(problem)) << problem;

	// Lua allows existing keys to be assigned while pairs walks a table. The walk has no fixed
	// order, but the define that gets named depends on the loader's reading order and so stays the
	// same.
	m_Program.WriteFile("common/defines.lua", defines + "\nfor _, t in pairs(NDefines) do for k in pairs(t) do t[k] = 1e308 end end\n");
	EXPECT_FALSE(LoadDefines(problem));
	EXPECT_EQ(problem, "common/defines.lua: NBase.YEARS_OF_NATIONALISM is 1e+308, outside its range 0 to 1000");
}
