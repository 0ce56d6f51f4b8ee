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
#include <csignal>
#include <vector>

namespace
{
	class LuaInterface : public ::testing::Test
	{
	protected:
		int Run(const std::string& source, const std::string& function = "")
		{
			return CLuaInterface::Get(0)->RunChunk(source.data(), source.size(), "common/test.lua", function);
		}

		CCapturedLog m_Log;
	};

	std::string s_Trace;

	int CaptureTrace(lua_State* state)
	{
		s_Trace = LuaStackTrace(state);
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
	EXPECT_FALSE(economy.GetString("COUNT", text));
	EXPECT_FALSE(economy.GetNumber("MISSING", number));
	EXPECT_EQ(number, 0.25);
	EXPECT_EQ(text, "gold");
	EXPECT_FALSE(defines.GetTable("FLAG").IsValid());
	EXPECT_FALSE(defines.GetTable("NEconomy").GetTable("RATE").GetTable("X").IsValid());
	EXPECT_FALSE(CLuaTable::GetGlobal(CLuaInterface::Get(0)->GetState(), "NMissing").IsValid());

	std::vector<std::string> names = economy.GetFieldNames();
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
	EXPECT_NE(m_Log.Lines()[0].text.find(" - no script source to reload\n\n"), std::string::npos) << m_Log.Lines()[0].text;

	EXPECT_NE(Run("error('broken in script/defines.lua')"), 0);
	ASSERT_EQ(m_Log.Lines().size(), 2u);
	EXPECT_EQ(m_Log.Lines()[1].text, "\nLUA Error: [string \"common/test.lua\"]:1: broken in script/defines.lua\n\n");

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

	EXPECT_EQ(Run("z = 1", "NoSuchFunction"), 0);
	ASSERT_EQ(m_Log.Lines().size(), 1u);
	EXPECT_NE(m_Log.Lines()[0].text.find("LUA Error: "), std::string::npos);
	EXPECT_NE(CLuaInterface::Get(0)->CallFunction("NoSuchFunction"), 0);
}

TEST_F(LuaInterface, StateOffersNoFilesProcessesOrNativeCode)
{
	ASSERT_EQ(Run("found = {}"
				  "for _, name in ipairs({'os', 'io', 'debug', 'package', 'dofile', 'loadfile', 'load',"
				  "                       'loadstring', 'require', 'module'}) do"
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

	EXPECT_THROW(host->RunScript("common/missing.lua", ""), CFileException);
}

// A script that never ends, or that grows without bound, fails with its file and line instead of
// holding the program; so does any script once the program is asked to end.
TEST_F(LuaInterface, RunawayScriptsFailWithTheirFileAndLine)
{
	CLuaInterface* host = CLuaInterface::Get(0);
	host->SetInstructionBudget(100000);
	EXPECT_EQ(Run("x = 0\nwhile true do x = x + 1 end"), LUA_ERRRUN);
	EXPECT_EQ(host->GetLastError(), "common/test.lua:2: the script ran past its budget of 100000 instructions");
	// The budget covers the named function too.
	EXPECT_EQ(Run("function Spin() while true do end end", "Spin"), 0);
	EXPECT_EQ(host->GetLastError(), "common/test.lua:1: the script ran past its budget of 100000 instructions");
	host->SetInstructionBudget(CLuaInterface::DEFAULT_INSTRUCTION_BUDGET);

	CStopRequest::Raise(SIGTERM);
	EXPECT_EQ(Run("while true do end"), LUA_ERRRUN);
	CStopRequest::Clear();
	EXPECT_EQ(host->GetLastError(), "common/test.lua:1: stopped, the program is ending");

	host->SetMemoryLimit(4 * 1024 * 1024);
	EXPECT_EQ(Run("local s = 'x'\nwhile true do s = s .. s end"), LUA_ERRMEM);
	EXPECT_EQ(host->GetLastError(), "common/test.lua: not enough memory (a script may hold 4194304 bytes)");
	host->SetMemoryLimit(CLuaInterface::DEFAULT_MEMORY_LIMIT);

	EXPECT_EQ(Run("x = = 1"), LUA_ERRSYNTAX);
	EXPECT_EQ(host->GetLastError(), "common/test.lua:1: unexpected symbol near '='");
	EXPECT_EQ(Run("y = 2"), 0);
	EXPECT_EQ(host->GetLastError(), "");
	EXPECT_EQ(lua_gettop(host->GetState()), 0);
}
