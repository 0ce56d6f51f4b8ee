/*
 * Checks the Lua host: how it runs scripts, what the engine can read from them, and how it stops
 * them. A test runs a chunk in the shared state, then looks at the returned code, the last error,
 * the log or the globals through CLuaTable. The state lives on from test to test, so globals stay,
 * and a changed limit or a raised stop request has to be undone before the next script runs.
 * Checks that the Lua stack is back at 0 show that neither runs nor reads leave values behind.
 */
#include "script/LuaInterface.h"
#include "script/LuaTable.h"

#include "SettingsFixture.h"
#include "core/FileException.h"
#include "core/StopRequest.h"

#include <gtest/gtest.h>

extern "C"
{
#include <lua.h>
}

#include <algorithm>
#include <chrono>
#include <csignal>
#include <vector>

namespace
{
	class LuaInterface : public ::testing::Test
	{
	protected:
		// Runs a text as if it were the file common/test.lua, the name that error messages and
		// traces then show. The result is the Lua code of the chunk, 0 for success, even if the
		// function named afterwards fails.
		int Run(const std::string& source, const std::string& function = "")
		{
			return CLuaInterface::Get(0)->RunChunk(source.data(), source.size(), "common/test.lua", function);
		}

		CCapturedLog m_Log;
	};

	// Lua passes a C function nothing but the state, so the trace reaches the test through this
	// variable.
	std::string s_Trace;

	int CaptureTrace(lua_State* state)
	{
		s_Trace = LuaStackTrace(state);
		return 0;
	}

	// A script's way to ask the program to end, as a signal would.
	int RaiseStop(lua_State*)
	{
		CStopRequest::Raise(SIGTERM);
		return 0;
	}
}

TEST_F(LuaInterface, ScriptFillsATableThatTheEngineReads)
{
	ASSERT_EQ(Run("NTest = { NEconomy = { RATE = 0.25, NAME = 'gold', COUNT = 3 }, FLAG = true }"), 0);
	EXPECT_TRUE(m_Log.Lines().empty());

	const CLuaTable defines = CLuaTable::GetGlobal(CLuaInterface::Get(0)->GetState(), "NTest");
	ASSERT_TRUE(defines.IsValid());
	const CLuaTable economy = defines.GetTable("NEconomy");
	ASSERT_TRUE(economy.IsValid());

	double number = -1.0;
	std::string text;
	EXPECT_TRUE(economy.GetNumber("RATE", number));
	EXPECT_EQ(number, 0.25);
	EXPECT_TRUE(economy.GetString("NAME", text));
	EXPECT_EQ(text, "gold");

	// Missing fields and other types leave the output alone.
	EXPECT_FALSE(economy.GetNumber("NAME", number));
	// COUNT holds a number, which Lua itself would turn into text; GetString takes real strings
	// only.
	EXPECT_FALSE(economy.GetString("COUNT", text));
	EXPECT_FALSE(economy.GetNumber("MISSING", number));
	EXPECT_EQ(number, 0.25);
	EXPECT_EQ(text, "gold");
	EXPECT_FALSE(defines.GetTable("FLAG").IsValid());
	// RATE is a number, so the second step gives an invalid table, and asking that one for a field
	// must give another invalid table.
	EXPECT_FALSE(defines.GetTable("NEconomy").GetTable("RATE").GetTable("X").IsValid());
	EXPECT_FALSE(CLuaTable::GetGlobal(CLuaInterface::Get(0)->GetState(), "NMissing").IsValid());

	std::vector<std::string> names = economy.GetFieldNames();
	// Lua walks a table in no fixed order, so the names are sorted before the comparison.
	std::sort(names.begin(), names.end());
	EXPECT_EQ(names, (std::vector<std::string>{"COUNT", "NAME", "RATE"}));
	EXPECT_EQ(lua_gettop(CLuaInterface::Get(0)->GetState()), 0);
}

TEST_F(LuaInterface, ErrorsAreLoggedAndTheStateStaysUsable)
{
	EXPECT_NE(Run("x = = 1"), 0);
	ASSERT_EQ(m_Log.Lines().size(), 1u);
	EXPECT_EQ(m_Log.Lines()[0].channel, 3u);
	EXPECT_EQ(m_Log.Lines()[0].sourceFile, "luainterface");
	EXPECT_EQ(m_Log.Lines()[0].text.rfind("\nLUA Error: [string \"common/test.lua\"]:1:", 0), 0u) << m_Log.Lines()[0].text;
	// This note is added when the message names no script file. The next error names
	// script/defines.lua and goes without it.
	EXPECT_NE(m_Log.Lines()[0].text.find(" - no script source to reload\n\n"), std::string::npos) << m_Log.Lines()[0].text;

	EXPECT_NE(Run("error('broken in script/defines.lua')"), 0);
	ASSERT_EQ(m_Log.Lines().size(), 2u);
	EXPECT_EQ(m_Log.Lines()[1].text, "\nLUA Error: [string \"common/test.lua\"]:1: broken in script/defines.lua\n\n");

	// The error value is a table and not a text, so the run fails but no line is logged.
	EXPECT_NE(Run("error({})"), 0);
	EXPECT_EQ(m_Log.Lines().size(), 2u);

	EXPECT_EQ(Run("y = 2"), 0);
	EXPECT_EQ(lua_gettop(CLuaInterface::Get(0)->GetState()), 0);
}

TEST_F(LuaInterface, NamedFunctionRunsAfterTheChunkAndItsErrorIsOnlyLogged)
{
	EXPECT_EQ(Run("function Setup() called = 'yes' end", "Setup"), 0);
	std::string called;
	lua_State* state = CLuaInterface::Get(0)->GetState();
	lua_getglobal(state, "called");
	EXPECT_STREQ(lua_tostring(state, -1), "yes");
	lua_pop(state, 1);

	// The chunk itself succeeds, so the result is 0 and the missing function shows up in the log.
	// Calling the function directly does return an error.
	EXPECT_EQ(Run("z = 1", "NoSuchFunction"), 0);
	ASSERT_EQ(m_Log.Lines().size(), 1u);
	EXPECT_NE(m_Log.Lines()[0].text.find("LUA Error: "), std::string::npos);
	EXPECT_NE(CLuaInterface::Get(0)->CallFunction("NoSuchFunction"), 0);
}

TEST_F(LuaInterface, StateOffersNoFilesProcessesOrNativeCode)
{
	// The script collects the forbidden names it can see, so the list must stay empty. The second
	// text shows that string, math, table and the basic functions are still there.
	ASSERT_EQ(Run("found = {}"
				  "for _, name in ipairs({'os', 'io', 'debug', 'package', 'dofile', 'loadfile', 'load',"
				  "                       'loadstring', 'require', 'module', 'newproxy'}) do"
				  "  if _G[name] ~= nil then table.insert(found, name) end "
				  "end "
				  "libraries = type(string.format) .. type(math.floor) .. type(table.insert) .. type(pairs)"),
		0);
	lua_State* state = CLuaInterface::Get(0)->GetState();
	lua_getglobal(state, "found");
	EXPECT_EQ(lua_objlen(state, -1), 0u);
	lua_getglobal(state, "libraries");
	EXPECT_STREQ(lua_tostring(state, -1), "functionfunctionfunctionfunction");
	lua_settop(state, 0);

	EXPECT_NE(Run("os.execute('true')"), 0);
	EXPECT_NE(Run("io.open('/etc/passwd')"), 0);
	// The length is given because the bytes end in a zero, which would otherwise be lost.
	const std::string precompiled("\x1bLua\x51\x00", 6);
	EXPECT_NE(Run(precompiled), 0);
	EXPECT_EQ(m_Log.Lines().size(), 3u);
}

TEST_F(LuaInterface, StackTraceListsActiveCallsOutermostFirst)
{
	lua_State* state = CLuaInterface::Get(0)->GetState();
	lua_register(state, "CaptureTrace", CaptureTrace);
	ASSERT_EQ(Run("function Inner()\n CaptureTrace()\nend\nfunction Outer()\n Inner()\nend\nOuter()"), 0);
	EXPECT_EQ(s_Trace,
		"common/test.lua:7\n"
		"\tOuter - common/test.lua:5\n"
		"\t\tInner - common/test.lua:2\n"
		"\t\t\tCaptureTrace - =[C]:-1\n");
	EXPECT_EQ(LuaStackTrace(state), "");
}

TEST(LuaScriptPath, FindsTheScriptFileAMessageNames)
{
	// The path starts at the folder named script, with either kind of slash, and ends with .lua,
	// so what stands before and after is cut. Other folders and other endings give an empty text.
	struct
	{
		const char* text;
		const char* path;
	} cases[] = {
		{"gfx\\script\\map\\rivers.lua:12: attempt to call nil", "script\\map\\rivers.lua"},
		{"script/defines.lua:3: bad", "script/defines.lua"},
		{"common/defines.lua:3: bad", ""},
		{"script\\defines.txt", ""},
	};
	for (const auto& c : cases)
		EXPECT_EQ(LuaScriptPathOf(c.text), c.path) << c.text;
}

namespace
{
	using LuaScriptFile = CSettingsTest;
}

TEST_F(LuaScriptFile, RunsAFileOfTheUserFolderAndKeepsItsGlobals)
{
	WriteUserFile("common/defines.lua", "NDefines = { NGame = { START_YEAR = 1444 } }\r\nfunction Ready() ready = 1 end\r\n");
	CLuaInterface* host = CLuaInterface::Get(0);
	EXPECT_EQ(host->RunScript("common/defines.lua", "Ready"), 0);
	double year = 0.0;
	EXPECT_TRUE(CLuaTable::GetGlobal(host->GetState(), "NDefines").GetTable("NGame").GetNumber("START_YEAR", year));
	EXPECT_EQ(year, 1444.0);
	EXPECT_TRUE(Logged().empty());

	// A file that cannot be found is an exception and not an error code.
	EXPECT_THROW(host->RunScript("common/missing.lua", ""), CFileException);
}

// A script that never ends, or that grows without bound, fails with its file and line instead of
// holding the program; so does any script once the program is asked to end.
TEST_F(LuaInterface, RunawayScriptsFailWithTheirFileAndLine)
{
	CLuaInterface* host = CLuaInterface::Get(0);
	// A small budget ends the endless loops below quickly.
	host->SetInstructionBudget(100000);
	EXPECT_EQ(Run("x = 0\nwhile true do x = x + 1 end"), LUA_ERRRUN);
	EXPECT_EQ(host->GetLastError(), "common/test.lua:2: the script ran past its budget of 100000 instructions");
	// The budget covers the named function too.
	EXPECT_EQ(Run("function Spin() while true do end end", "Spin"), 0);
	// The result was 0 because the chunk only defined Spin; its failure shows in the last error
	// alone.
	EXPECT_EQ(host->GetLastError(), "common/test.lua:1: the script ran past its budget of 100000 instructions");
	host->SetInstructionBudget(CLuaInterface::DEFAULT_INSTRUCTION_BUDGET);

	// A request made before the script runs ends it while it is parsed, before any line runs.
	CStopRequest::Raise(SIGTERM);
	EXPECT_EQ(Run("while true do end"), LUA_ERRRUN);
	// The request stays raised until it is cleared, and the scripts below would end at once too.
	CStopRequest::Clear();
	EXPECT_EQ(host->GetLastError(), "common/test.lua: stopped, the program is ending");

	host->SetMemoryLimit(4 * 1024 * 1024);
	// The text doubles with each round, so after 22 rounds it would be 4194304 characters long, as
	// much as the whole cap.
	EXPECT_EQ(Run("local s = 'x'\nwhile true do s = s .. s end"), LUA_ERRMEM);
	EXPECT_EQ(host->GetLastError(), "common/test.lua: not enough memory (a script may hold 4194304 bytes)");
	host->SetMemoryLimit(CLuaInterface::DEFAULT_MEMORY_LIMIT);

	EXPECT_EQ(Run("x = = 1"), LUA_ERRSYNTAX);
	EXPECT_EQ(host->GetLastError(), "common/test.lua:1: unexpected symbol near '='");
	EXPECT_EQ(Run("y = 2"), 0);
	// A successful run clears the last error.
	EXPECT_EQ(host->GetLastError(), "");
	EXPECT_EQ(lua_gettop(host->GetState()), 0);
}

// Once past its budget or its time, or once the program is asked to end, a script ends at its next step,
// whatever it catches: pcall, xpcall, coroutines and replaced error values do not keep it going.
TEST_F(LuaInterface, AScriptCannotCatchItsOwnEnd)
{
	CLuaInterface* host = CLuaInterface::Get(0);
	host->SetInstructionBudget(100000);
	const struct
	{
		const char* script;
		const char* error;
	} cases[] = {
		{"while true do\n pcall(function() while true do end end)\nend",
			"common/test.lua:2: the script ran past its budget of 100000 instructions"},
		{"local function spin() while true do end end\n"
		 "while true do pcall(function() pcall(function() pcall(spin) end) end) end",
			"common/test.lua:1: the script ran past its budget of 100000 instructions"},
		{"while true do xpcall(function() while true do end end, function() while true do end end) end",
			"common/test.lua:1: the script ran past its budget of 100000 instructions"},
		{"while true do\n local ok = pcall(function() while true do end end)\n if not ok then error({}) end\nend",
			"common/test.lua:2: the script ran past its budget of 100000 instructions"},
		{"while true do\n coroutine.resume(coroutine.create(function() while true do end end))\nend",
			"common/test.lua:2: the script ran past its budget of 100000 instructions"},
		{"while true do pcall(string.rep, 'x', 1000) end", "common/test.lua:1: the script ran past its budget of 100000 instructions"},
		// Each comparison of a sort counts, with or without a comparison function.
		{"local t = {}\nfor i = 1, 10000 do t[i] = (i * 7919) % 10007 end\nwhile true do pcall(table.sort, t) end",
			"common/test.lua:3: the script ran past its budget of 100000 instructions"},
		{"while true do pcall(string.rep, '', 2000000000) end",
			"common/test.lua:1: the script ran past its budget of 100000 instructions"},
	};
	for (const auto& c : cases)
	{
		// A script that did manage to catch its end would loop on, and the test would hang here
		// instead of failing.
		EXPECT_EQ(Run(c.script), LUA_ERRRUN) << c.script;
		EXPECT_EQ(host->GetLastError(), c.error) << c.script;
	}
	host->SetInstructionBudget(CLuaInterface::DEFAULT_INSTRUCTION_BUDGET);

	lua_register(host->GetState(), "RaiseStop", RaiseStop);
	// The stop is raised inside a pcall while the script is running, so it has to get past that
	// call as well.
	EXPECT_EQ(Run("while true do\n pcall(function() RaiseStop() while true do end end)\nend"), LUA_ERRRUN);
	CStopRequest::Clear();
	EXPECT_EQ(host->GetLastError(), "common/test.lua:2: stopped, the program is ending");

	// Work inside C functions counts against the clock: interning, copying, collecting.
	host->SetTimeLimit(0.2);
	const auto start = std::chrono::steady_clock::now();
	// One round takes few instructions but copies 100000 characters, so the clock ends the script
	// and not the budget. The index stays between 1 and 1000, which keeps the table small.
	EXPECT_EQ(Run("local t = {}\nwhile true do\n t[#t % 1000 + 1] = string.rep('x', 100000)\nend"), LUA_ERRRUN);
	// Ten times the limit leaves room for a slow machine and still shows that the script was cut
	// short.
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
	// The line at which the time runs out can differ, so only the text behind it is compared.
	EXPECT_EQ(host->GetLastError().substr(host->GetLastError().find(": ")), ": the script ran past its time limit of 0.2 seconds");
	// The clock is looked at while the script is parsed, too.
	host->SetTimeLimit(0.0);
	EXPECT_EQ(Run("x = 1"), LUA_ERRRUN);
	// With a limit of 0 the time is up before any line runs, so the message has no line number.
	EXPECT_EQ(host->GetLastError(), "common/test.lua: the script ran past its time limit of 0 seconds");
	host->SetTimeLimit(CLuaInterface::DEFAULT_TIME_LIMIT);
	EXPECT_EQ(Run("y = 2"), 0);
	EXPECT_EQ(lua_gettop(host->GetState()), 0);
}

// xpcall hands the message handler the error once the call has failed, and gives what the handler gives.
TEST_F(LuaInterface, XpcallCallsItsHandlerWithTheError)
{
	// The level 0 keeps file and line out of the error, so the handler gets just 'x'. The second
	// call succeeds and passes on both results without using its handler. In the third the handler
	// fails itself, and Lua's fixed text takes the place of its error.
	ASSERT_EQ(Run("a, b = xpcall(function() error('x', 0) end, function(m) return 'handled ' .. m end)\n"
				  "c, d, e = xpcall(function() return 1, 2 end, error)\n"
				  "f, g = xpcall(function() error('x', 0) end, function() error('again') end)\n"
				  "result = table.concat({tostring(a), b, tostring(c), d, e, tostring(f), g}, ',')"),
		0);
	lua_State* state = CLuaInterface::Get(0)->GetState();
	lua_getglobal(state, "result");
	EXPECT_STREQ(lua_tostring(state, -1), "false,handled x,true,1,2,false,error in error handling");
	lua_settop(state, 0);
}

// table.sort and string.rep give what Lua's own give.
TEST_F(LuaInterface, SortAndRepeatWorkAsLuasOwn)
{
	// Covers numbers, texts and an own comparison function. A list that mixes both kinds fails
	// with Lua's message, and a negative count repeats to an empty text.
	ASSERT_EQ(Run("local a, b, c = {3, 1, 2}, {'b', 'c', 'a'}, {3, 1, 2}\n"
				  "table.sort(a) table.sort(b) table.sort(c, function(x, y) return x > y end)\n"
				  "local ok, message = pcall(table.sort, {1, 'x', 2})\n"
				  "result = table.concat({table.concat(a, ''), table.concat(b, ''), table.concat(c, ''), tostring(ok), message,\n"
				  "  string.rep('ab', 3), '[' .. string.rep('', 5) .. ']', '[' .. string.rep('x', -1) .. ']'}, ',')"),
		0);
	lua_State* state = CLuaInterface::Get(0)->GetState();
	lua_getglobal(state, "result");
	EXPECT_STREQ(lua_tostring(state, -1), "123,abc,321,false,attempt to compare string with number,ababab,[],[]");
	lua_settop(state, 0);
	EXPECT_NE(Run("string.rep('', 'many')"), 0);
	EXPECT_EQ(CLuaInterface::Get(0)->GetLastError(), "common/test.lua:1: bad argument #2 to 'rep' (number expected, got string)");
}

// The memory cap holds while a script runs; the engine's reads afterwards do not run into it.
TEST_F(LuaInterface, AStateFilledToItsCapCanStillBeRead)
{
	CLuaInterface* host = CLuaInterface::Get(0);
	host->SetMemoryLimit(4 * 1024 * 1024);
	// The number added to each text makes it a new one, as Lua stores equal texts once. The pcall
	// catches the memory error, so the chunk succeeds and the state stays nearly full.
	EXPECT_EQ(Run("kept = {}\npcall(function() while true do kept[#kept + 1] = string.rep('x', 1000) .. #kept end end)"), 0);
	double number = 0.0;
	// Names that no script has used must first be stored as new texts, so these reads need memory
	// at the very moment the cap is reached.
	const CLuaTable table = CLuaTable::GetGlobal(host->GetState(), "a global no script named");
	EXPECT_FALSE(table.GetTable("a field no script named").GetNumber("another", number));
	// Lets go of the texts, so that later tests do not start with a full state.
	EXPECT_EQ(Run("kept = nil"), 0);
	host->SetMemoryLimit(CLuaInterface::DEFAULT_MEMORY_LIMIT);
}
