// The engine's Lua host: one Lua state that runs script files such as the rules defines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct lua_State;

class CLuaInterface
{
public:
	// Instructions a script and the function it names may run, together; a script past it fails.
	static constexpr int64_t DEFAULT_INSTRUCTION_BUDGET = 100000000;
	// Bytes the state may hold; an allocation past it fails as Lua's "not enough memory".
	static constexpr size_t DEFAULT_MEMORY_LIMIT = 256u * 1024u * 1024u;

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

	// The message of the last error, with the file and line it names ("common/defines.lua:3: ...");
	// empty after a run without error.
	const std::string& GetLastError() const { return m_LastError; }
	void SetInstructionBudget(int64_t instructions) { m_InstructionBudget = instructions; }
	void SetMemoryLimit(size_t bytes) { m_MemoryLimit = bytes; }

private:
	CLuaInterface();

	static void* Allocate(void* host, void* block, size_t oldSize, size_t newSize);
	static void CountInstructions(lua_State* state, struct lua_Debug* where);
	// Runs the function on top of the stack under the budget; an error is logged and kept.
	int ProtectedCall();
	int CallNamedFunction(const std::string& functionName);
	// Keeps the message on top of the stack as the last error and logs it.
	void TakeError();

	lua_State* m_State = nullptr;
	std::string m_LastError;
	int64_t m_InstructionBudget = DEFAULT_INSTRUCTION_BUDGET;
	int64_t m_InstructionsLeft = 0;
	size_t m_MemoryLimit = DEFAULT_MEMORY_LIMIT;
	size_t m_MemoryUsed = 0;
};

// Logs the error message on top of the Lua stack with the stack text.
void LuaReportError(lua_State* state);
// The active Lua calls, outermost first, each a tab further in.
std::string LuaStackTrace(lua_State* state);
// The script file a Lua error message names ("script/....lua"), or empty.
std::string LuaScriptPathOf(const std::string& text);
// A Lua message with the chunk name of a source held in memory, [string "name"], written as the name.
std::string LuaPlainMessage(const std::string& text);
