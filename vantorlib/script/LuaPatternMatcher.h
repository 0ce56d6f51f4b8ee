// Lua's pattern functions (string.find, match, gmatch and gsub) for the scripts the engine runs: the
// patterns and results of Lua 5.1's own, but every step of a match is metered, so that a pattern that
// would backtrack for hours ends with the script's limits instead of holding the program inside one call.
#pragma once

struct lua_State;

// Takes the work a C function has done, in steps counted like instructions; it may end the script
// with a Lua error, and then does not return.
using LuaWorkMeter = void (*)(lua_State* state, int steps);

class CLuaPatternMatcher
{
public:
	// Replaces the four functions of the state's string table (which strings' methods use too).
	static void Install(lua_State* state, LuaWorkMeter meter);
};
