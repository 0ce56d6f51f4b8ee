// The engine's Lua host: one Lua state that runs script files such as the rules defines. A run has limits
// it cannot escape: an instruction budget, a memory cap, a wall-clock limit and the program's stop request.
// Once past one, the script ends at its next instruction or call, whatever its own pcall catches.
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
	// Seconds a script and the function it names may take together, its parsing included.
	static constexpr double DEFAULT_TIME_LIMIT = 5.0;
	// A larger script file is not read.
	static constexpr size_t MAX_SCRIPT_BYTES = 16u * 1024u * 1024u;

	// The host of that index (only 0 exists), made with its state on first use and never destroyed.
	static CLuaInterface* Get(int index);

	lua_State* GetState() const { return m_State; }

	// Runs a file of the virtual file system, then the named global function when the name is not
	// empty. Returns the Lua status of loading and running the file (0 for success); errors are
	// logged. A file that cannot be opened or read, or is larger than MAX_SCRIPT_BYTES, throws the file
	// system's exception.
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
	void SetTimeLimit(double seconds) { m_TimeLimit = seconds; }

private:
	CLuaInterface();

	static CLuaInterface& HostOf(lua_State* state);
	static void* Allocate(void* host, void* block, size_t oldSize, size_t newSize);
	// The hook of every run: counts instructions and calls against the limits.
	static void OnHook(lua_State* state, struct lua_Debug* where);
	// The meter of the pattern functions.
	static void ChargeSteps(lua_State* state, int steps);
	// Hands the parser the source a piece at a time, so that the limits are looked at while it parses.
	static const char* ReadSourcePiece(lua_State* state, void* reader, size_t* size);

	// Starts the limits of a run of the named chunk.
	void BeginRun(const std::string& chunkName);
	// Counts work against the limits; past one, ends the script with a Lua error and does not return.
	void Charge(lua_State* state, int64_t work);
	// Past a limit: why, or null while the run may go on.
	const char* FindPassedLimit(char* text, size_t size) const;
	// Keeps the first reason the run ended for, with the script's file and line.
	void MarkEnded(lua_State* state, const char* reason);
	int Load(const char* bytes, size_t length, const std::string& chunkName);
	// Runs the function on top of the stack under the limits; an error is logged and kept.
	int ProtectedCall();
	int CallNamedFunction(const std::string& functionName);
	// Keeps the message on top of the stack (the reason the run ended, once it has) as the last error
	// and logs it.
	void TakeError();

	lua_State* m_State = nullptr;
	std::string m_LastError;
	std::string m_ChunkName;
	int64_t m_InstructionBudget = DEFAULT_INSTRUCTION_BUDGET;
	int64_t m_InstructionsLeft = 0;
	size_t m_MemoryLimit = DEFAULT_MEMORY_LIMIT;
	size_t m_MemoryUsed = 0;
	double m_TimeLimit = DEFAULT_TIME_LIMIT;
	// The steady clock's count at which the run is past its time limit.
	int64_t m_Deadline = 0;
	// Set once the run is past a limit: from then on it cannot go on.
	bool m_Ended = false;
	// The memory cap holds while script code runs or is parsed, not while the engine reads the state.
	bool m_CapMemory = false;
	std::string m_EndMessage;
};

// Logs the error message on top of the Lua stack with the stack text.
void LuaReportError(lua_State* state);
// The active Lua calls, outermost first, each a tab further in.
std::string LuaStackTrace(lua_State* state);
// The script file a Lua error message names ("script/....lua"), or empty.
std::string LuaScriptPathOf(const std::string& text);
// A Lua message with the chunk name of a source held in memory, [string "name"], written as the name.
std::string LuaPlainMessage(const std::string& text);
