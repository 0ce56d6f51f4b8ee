/*
 * Runs Lua pattern expressions through the host interface and through a fresh state with Lua's own
 * library, and compares the two results as text. Both sides put the same helper in front of the
 * expression, store the joined values in a global named result and read that global back; a chunk
 * that fails gives a text starting with "failed: " instead. A second test bounds the time and the
 * nesting of backtracking. The host side uses the shared interface from Get(0), so a setting
 * changed there has to be put back.
 */
#include "script/LuaInterface.h"

#include "CapturedLog.h"

#include <gtest/gtest.h>

extern "C"
{
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include <chrono>
#include <memory>
#include <string>

namespace
{
	// Lua's results of the expression as one text: each value through tostring, joined by commas.
	const char* const PACK = "local function pack(...)\n"
							 "  local t = {n = select('#', ...), ...}\n"
							 "  for i = 1, t.n do t[i] = tostring(t[i]) end\n"
							 "  return table.concat(t, ',', 1, t.n)\n"
							 "end\n";

	// Leaves the Lua stack as it found it: the one value pushed is popped after its text has been
	// copied.
	std::string GlobalText(lua_State* state, const char* name)
	{
		lua_getglobal(state, name);
		// lua_isstring also accepts numbers. Anything else, such as the nil of a global that was
		// not set, gives the marker text, because lua_tostring would return a null pointer that
		// std::string must not be built from.
		const std::string text = lua_isstring(state, -1) ? lua_tostring(state, -1) : "<not a text>";
		lua_pop(state, 1);
		return text;
	}

	// What the host's pattern functions give.
	std::string HostResult(const std::string& expression)
	{
		const std::string source = std::string(PACK) + "result = pack(" + expression + ")";
		CLuaInterface* host = CLuaInterface::Get(0);
		// A failed chunk has to return here: the global could still hold the text of an earlier
		// expression, which would then be compared as if it were this one's.
		if (host->RunChunk(source.data(), source.size(), "patterns", "") != 0)
			return "failed: " + host->GetLastError();
		return GlobalText(host->GetState(), "result");
	}

	// What Lua's own library gives.
	std::string LibraryResult(const std::string& expression)
	{
		// The deleter closes the state on both return paths, after the returned string has been
		// built. A new state for each expression keeps one from influencing the next.
		std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
		luaL_openlibs(state.get());
		const std::string source = std::string(PACK) + "result = pack(" + expression + ")";
		// luaL_dostring reads up to the first zero byte. The '\\0' in the expressions is still a
		// backslash and a digit here, so the source is not cut short. On failure the message is on
		// top of the stack.
		if (luaL_dostring(state.get(), source.c_str()) != 0)
			return std::string("failed: ") + lua_tostring(state.get(), -1);
		return GlobalText(state.get(), "result");
	}
}

// The host's find, match, gmatch and gsub give what Lua's own do, errors included.
TEST(LuaPatternMatcher, GivesWhatLuasOwnPatternFunctionsGive)
{
	CCapturedLog log;
	// An expression may give several values: string.find('hello', 'l+') becomes "3,4". Expected
	// errors are caught by a pcall that calls the string function directly. Lua prefixes a message
	// with the position of the calling function, and pcall, being a C function, has none, so the
	// two sides' different chunk names stay out of the compared text.
	const char* expressions[] = {
		"string.find('hello world', 'o w')",
		"string.find('hello', 'l+')",
		"('hello'):find('l', 1, true)",
		"string.find('a.b', '.', 1, true)",
		"string.find('a.b', '.')",
		"string.find('abc', '', 10)",
		"string.find('abc', 'b', -1)",
		"string.find('abc', 'b', -10)",
		"string.find('abcabc', 'c', 4)",
		"string.find('abc', '[b-c]+')",
		"string.find('a]b', '[]]')",
		"string.find('a-b', '[a%-]+')",
		"string.find('x^y', '^y')",
		"string.find('x^y', 'x^')",
		"string.find('a\\0b', '\\0b', 1, true)",
		"string.find('key = value', '(%w+)%s*=%s*(%w+)')",
		"string.match('  trim me  ', '^%s*(.-)%s*$')",
		"string.match('f(a(b)c)d', '%b()')",
		"string.match('THE (quick) fox', '%f[%a]%a+')",
		"string.match('hello', '()ll()')",
		"string.match('abcabc', '(abc)%1')",
		"string.match('2024-01-05', '(%d+)-(%d+)-(%d+)')",
		"string.match('x1 y2', '%a%d$')",
		"string.match('tab\\there', '[^%s]+$')",
		"string.match('CamelCase', '%u%l+', 2)",
		"string.match('aaa', 'a-b')",
		"string.match('aaab', 'a-b')",
		"string.match('a+b', 'a%+b')",
		"string.match('ab', 'a?b?c?')",
		"string.match('', '.*')",
		"string.match('[[x]]', '%[(%b[])%]')",
		"string.gsub('hello world', 'o', '0')",
		"string.gsub('hello', '', '-')",
		"string.gsub('abc', '%w', '%0%0')",
		"string.gsub('abc', '(%w)', '%1-', 2)",
		"string.gsub('a b', '%s', '%%')",
		"string.gsub('abc', 'b', '%')",
		"string.gsub('$name is $age', '%$(%w+)', {name = 'x', age = 5})",
		"string.gsub('$name is $gone', '%$(%w+)', {name = false})",
		"string.gsub('abc', '%w', function(c) return c:upper() .. '.' end)",
		"string.gsub('abc', '%w', function(c) if c == 'b' then return nil end return 1 end)",
		"string.gsub('abc', '^a', 'X')",
		"string.gsub('one two', '(%w+) (%w+)', '%2 %1')",
		"string.gsub('x', 'x', 7)",
		"(function() local t = {} for w in ('one two  three'):gmatch('%a+') do t[#t + 1] = w end return table.concat(t, '|') end)()",
		"(function() local t = {} for k, v in ('k=v, a=b'):gmatch('(%w+)=(%w+)') do t[#t + 1] = k .. v end return table.concat(t, '|') end)()",
		"(function() local n = 0 for _ in ('abc'):gmatch('x*') do n = n + 1 end return n end)()",
		"(function() local t = {} for p in ('ab'):gmatch('()') do t[#t + 1] = p end return table.concat(t, '|') end)()",
		"pcall(string.find, 'a', '%')",
		"pcall(string.find, 'a', '[a')",
		"pcall(string.find, 'a', '[a%')",
		"pcall(string.gsub, 'a', '(', 'x')",
		"pcall(string.match, 'a', '%1')",
		"pcall(string.match, 'a', 'a)')",
		"pcall(string.gsub, 'abc', '%w', '%2')",
		"pcall(string.find, 'a', '%f')",
		"pcall(string.find, 'a', '%b')",
		"pcall(string.gsub, 'a', 'a', true)",
		"pcall(string.gsub, 'a', 'a', function() return {} end)",
		"pcall(string.match, 'a', string.rep('()', 33))",
		"pcall(string.find, 'a', nil)",
	};
	for (const char* expression : expressions)
		EXPECT_EQ(HostResult(expression), LibraryResult(expression)) << expression;
}

// A pattern that backtracks through more combinations than the budget allows ends the script where it
// was called, whatever its pcall catches; one that nests too deep fails as too complex.
TEST(LuaPatternMatcher, BacktrackingEndsWithTheScriptsBudget)
{
	CCapturedLog log;
	CLuaInterface* host = CLuaInterface::Get(0);
	host->SetInstructionBudget(1000000);
	// Forty "a*" can share out forty letters in more than 10^23 ways, and the missing "b" makes
	// the matcher try them all. The endless loop around pcall means that a merely caught error
	// would not end the chunk.
	const std::string source = "local s = string.rep('a', 40)\n"
							   "while true do pcall(string.find, s, string.rep('a*', 40) .. 'b') end\n";
	const auto start = std::chrono::steady_clock::now();
	EXPECT_NE(host->RunChunk(source.data(), source.size(), "common/test.lua", ""), 0);
	// The clock is steady, so a change of the system time cannot disturb the bound.
	EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
	EXPECT_EQ(host->GetLastError(), "common/test.lua:2: the script ran past its budget of 1000000 instructions");
	// Later users of the shared interface, HostResult below among them, need the default budget.
	// The expectations above do not leave the test when they fail, so this line is still reached.
	host->SetInstructionBudget(CLuaInterface::DEFAULT_INSTRUCTION_BUDGET);

	// Each "a?" that takes a letter tries the rest of the pattern one level deeper, so 300 of them
	// exceed the nesting limit. This is an ordinary error: pcall catches it and returns false with
	// the message.
	EXPECT_EQ(HostResult("pcall(string.find, string.rep('a', 300), string.rep('a?', 300))"), "false,pattern too complex");
}
