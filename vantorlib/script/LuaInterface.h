// The engine's Lua host: one Lua state that runs script files such as the rules defines.
#pragma once

#include <cstddef>
#include <string>

struct lua_State;

class CLuaInterface
{
public:
	// The host of that index (only 0 exists), made with its state on first use and never destroyed.
	static CLuaInterface* Get(int index);

	lua_State* GetState() const { return m_State; }

	// Runs a file of the virtual file system, then the named global function when the name is not
	// empty. Returns the Lua status of loading and running the file (0 for success); errors are
	// logged. A file that cannot be opened or read throws the file system's exception.
	int RunScript(const std::string& fileName, const std::string& functionName);
	// Runs a chunk of Lua source held in memory under the given chunk name, as RunScript does.
	int RunChunk(const char* bytes, size_t length, const std::string& chunkName, const std::string& functionName);
	// Calls a global function without arguments or results; returns the Lua status.
	int CallFunction(const std::string& functionName);

private:
	CLuaInterface();

	lua_State* m_State;
};

// Logs the error message on top of the Lua stack with the stack text.
void LuaReportError(lua_State* state);
// The active Lua calls, outermost first, each a tab further in.
std::string LuaStackTrace(lua_State* state);
// The script file a Lua error message names ("script/....lua"), or empty.
std::string LuaScriptPathOf(const std::string& text);
