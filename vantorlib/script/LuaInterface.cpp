#include "script/LuaInterface.h"

#include "core/FileException.h"
#include "core/Log.h"
#include "core/StopRequest.h"
#include "core/VfsFile.h"
#include "script/LuaPatternMatcher.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C"
{
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

namespace
{
	// xpcall, with the message handler called once the failed call has unwound rather than inside the
	// error: an error raised by the limits' hook would run the handler where no hook reaches it.
	int CallWithHandler(lua_State* state)
	{
		luaL_checkany(state, 2);
		lua_settop(state, 2);
		lua_insert(state, 1);
		const int status = lua_pcall(state, 0, LUA_MULTRET, 0);
		if (status != 0)
		{
			lua_pushvalue(state, 1);
			lua_insert(state, 2);
			if (lua_pcall(state, 1, 1, 0) != 0)
			{
				lua_pop(state, 1);
				lua_pushliteral(state, "error in error handling");
			}
		}
		lua_pushboolean(state, status == 0);
		lua_replace(state, 1);
		return lua_gettop(state);
	}

	int LessThan(lua_State* state)
	{
		lua_pushboolean(state, lua_lessthan(state, 1, 2));
		return 1;
	}

	// table.sort, whose every comparison is a call even without a comparison function, so that the limits'
	// hook sees a sort's work; upvalue 1 is the library's sort.
	int SortByCalls(lua_State* state)
	{
		if (lua_isnoneornil(state, 2))
		{
			lua_settop(state, 1);
			lua_pushcfunction(state, LessThan);
		}
		lua_pushvalue(state, lua_upvalueindex(1));
		lua_insert(state, 1);
		lua_call(state, lua_gettop(state) - 1, 0);
		return 0;
	}

	// string.rep, which gives the empty text of an empty text at once instead of adding it up to two
	// billion times between two looks at the limits; upvalue 1 is the library's rep.
	int RepeatText(lua_State* state)
	{
		size_t length = 0;
		luaL_checklstring(state, 1, &length);
		if (length == 0)
		{
			luaL_checkint(state, 2);
			lua_pushliteral(state, "");
			return 1;
		}
		lua_pushvalue(state, lua_upvalueindex(1));
		lua_insert(state, 1);
		lua_call(state, lua_gettop(state) - 1, 1);
		return 1;
	}

	// Replaces the field of the global table with the function, which gets the field's old value as its upvalue.
	void WrapLibraryFunction(lua_State* state, const char* table, const char* field, lua_CFunction function)
	{
		lua_getglobal(state, table);
		lua_getfield(state, -1, field);
		lua_pushcclosure(state, function, 1);
		lua_setfield(state, -2, field);
		lua_pop(state, 1);
	}

	// Only the libraries a data script needs: nothing that reaches files, processes or native code.
	void OpenSafeLibraries(lua_State* state)
	{
		const lua_CFunction libraries[] = {luaopen_base, luaopen_table, luaopen_string, luaopen_math};
		for (lua_CFunction open : libraries)
		{
			lua_pushcfunction(state, open);
			lua_call(state, 0, 0);
		}
		// The base library's loaders would reach files, and precompiled chunks can break the
		// interpreter's memory safety. A userdata's finaliser would run script code whenever the
		// collector runs, outside any run and its limits.
		const char* removed[] = {"dofile", "loadfile", "load", "loadstring", "newproxy"};
		for (const char* name : removed)
		{
			lua_pushnil(state);
			lua_setglobal(state, name);
		}
		lua_register(state, "xpcall", CallWithHandler);
		WrapLibraryFunction(state, "table", "sort", SortByCalls);
		WrapLibraryFunction(state, "string", "rep", RepeatText);
	}

	bool IsPrecompiled(const char* bytes, size_t length)
	{
		return length > 0 && bytes[0] == LUA_SIGNATURE[0];
	}

	// Instructions between two looks at the limits while no call comes between.
	constexpr int HOOK_INTERVAL = 1000;
	// Every call counts too, those of the library's C functions included, so that work they do between
	// two instructions is looked at.
	constexpr int HOOK_MASK = LUA_MASKCOUNT | LUA_MASKCALL;
	// Bytes of source the parser takes at a time.
	constexpr size_t SOURCE_PIECE = 4096;
	// Error messages are cut to this many characters.
	constexpr size_t MAX_ERROR_TEXT = 1000;

	struct SSourceReader
	{
		const char* bytes;
		size_t left;
	};

	int64_t SteadyNanoseconds()
	{
		return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
			.count();
	}

	std::string CapErrorText(std::string text)
	{
		if (text.size() > MAX_ERROR_TEXT)
			text = text.substr(0, MAX_ERROR_TEXT) + "...";
		return text;
	}

	void LogLuaError(std::string message, const std::string& stack)
	{
		message = CapErrorText(std::move(message));
		if (LuaScriptPathOf(message).empty())
			message += " - no script source to reload";
		CLog("luainterface", 110, LOG_KERNEL_RELEASE) << "\nLUA Error: " << message << "\n" << SLogLines{stack} << "\n";
	}

	// An error outside any protected call cannot be caught: it is logged before Lua ends the process.
	int Panic(lua_State* state)
	{
		const char* message = lua_tostring(state, -1);
		CLog("luainterface", __LINE__, LOG_KERNEL_RELEASE) << "LUA panic: " << (message != nullptr ? message : "") << "\n";
		return 0;
	}
}

CLuaInterface* CLuaInterface::Get(int index)
{
	// Never destroyed, like the hosts it holds, so they stay reachable until the process ends.
	static std::vector<CLuaInterface*>& hosts = *new std::vector<CLuaInterface*>(1, nullptr);
	if (index < 0 || size_t(index) >= hosts.size())
		return nullptr;
	if (hosts[index] == nullptr)
		hosts[index] = new CLuaInterface();
	return hosts[index];
}

CLuaInterface::CLuaInterface()
{
	m_State = lua_newstate(Allocate, this);
	lua_atpanic(m_State, Panic);
	OpenSafeLibraries(m_State);
	CLuaPatternMatcher::Install(m_State, ChargeSteps);
}

CLuaInterface& CLuaInterface::HostOf(lua_State* state)
{
	void* host = nullptr;
	lua_getallocf(state, &host);
	return *static_cast<CLuaInterface*>(host);
}

void* CLuaInterface::Allocate(void* host, void* block, size_t oldSize, size_t newSize)
{
	CLuaInterface& self = *static_cast<CLuaInterface*>(host);
	const size_t others = self.m_MemoryUsed - (block != nullptr ? oldSize : 0);
	if (newSize == 0)
	{
		std::free(block);
		self.m_MemoryUsed = others;
		return nullptr;
	}
	// Lua counts on a smaller block always being given; only growth is refused.
	if (self.m_CapMemory && newSize > oldSize && others + newSize > self.m_MemoryLimit)
		return nullptr;
	void* resized = std::realloc(block, newSize);
	if (resized == nullptr)
		return nullptr;
	self.m_MemoryUsed = others + newSize;
	return resized;
}

void CLuaInterface::OnHook(lua_State* state, lua_Debug* where)
{
	HostOf(state).Charge(state, where->event == LUA_HOOKCOUNT ? lua_gethookcount(state) : 1);
}

void CLuaInterface::ChargeSteps(lua_State* state, int steps)
{
	HostOf(state).Charge(state, steps);
}

const char* CLuaInterface::ReadSourcePiece(lua_State* state, void* reader, size_t* size)
{
	HostOf(state).Charge(state, 0);
	SSourceReader& source = *static_cast<SSourceReader*>(reader);
	*size = std::min(source.left, SOURCE_PIECE);
	const char* piece = source.bytes;
	source.bytes += *size;
	source.left -= *size;
	return *size > 0 ? piece : nullptr;
}

void CLuaInterface::BeginRun(const std::string& chunkName)
{
	m_LastError.clear();
	m_ChunkName = chunkName;
	m_InstructionsLeft = m_InstructionBudget;
	m_Deadline = SteadyNanoseconds() + static_cast<int64_t>(m_TimeLimit * 1e9);
	m_Ended = false;
	m_EndMessage.clear();
}

void CLuaInterface::Charge(lua_State* state, int64_t work)
{
	m_InstructionsLeft -= work;
	if (!m_Ended)
	{
		char text[128];
		const char* reason = FindPassedLimit(text, sizeof(text));
		if (reason == nullptr)
			return;
		MarkEnded(state, reason);
	}
	// From now on every instruction and every call ends the script again, in this thread and in the
	// main one: an error that its pcall catches is raised anew at the next step outside it.
	// No object with a destructor may live here: the error leaves this function by a long jump.
	lua_sethook(state, OnHook, HOOK_MASK, 1);
	lua_sethook(m_State, OnHook, HOOK_MASK, 1);
	lua_pushstring(state, m_EndMessage.c_str());
	lua_error(state);
}

const char* CLuaInterface::FindPassedLimit(char* text, size_t size) const
{
	if (CStopRequest::IsRaised())
		return "stopped, the program is ending";
	if (m_InstructionsLeft < 0)
	{
		std::snprintf(text, size, "the script ran past its budget of %" PRId64 " instructions", m_InstructionBudget);
		return text;
	}
	if (SteadyNanoseconds() >= m_Deadline)
	{
		std::snprintf(text, size, "the script ran past its time limit of %g seconds", m_TimeLimit);
		return text;
	}
	return nullptr;
}

void CLuaInterface::MarkEnded(lua_State* state, const char* reason)
{
	m_Ended = true;
	// The innermost script line: a C function or the parser has none.
	lua_Debug level;
	for (int i = 0; lua_getstack(state, i, &level) != 0; ++i)
	{
		if (lua_getinfo(state, "Sl", &level) != 0 && level.currentline > 0)
		{
			m_EndMessage =
				LuaPlainMessage(std::string(level.short_src) + ":" + std::to_string(level.currentline) + ": " + reason);
			return;
		}
	}
	m_EndMessage = m_ChunkName + ": " + reason;
}

int CLuaInterface::Load(const char* bytes, size_t length, const std::string& chunkName)
{
	if (IsPrecompiled(bytes, length))
	{
		lua_pushstring(m_State, (chunkName + ": precompiled chunks are not run").c_str());
		return LUA_ERRSYNTAX;
	}
	SSourceReader reader{bytes, length};
	m_CapMemory = true;
	const int status = lua_load(m_State, ReadSourcePiece, &reader, chunkName.c_str());
	m_CapMemory = false;
	lua_sethook(m_State, nullptr, 0, 0);
	return status;
}

int CLuaInterface::ProtectedCall()
{
	lua_sethook(m_State, OnHook, HOOK_MASK, HOOK_INTERVAL);
	m_CapMemory = true;
	const int status = lua_pcall(m_State, 0, 0, 0);
	m_CapMemory = false;
	lua_sethook(m_State, nullptr, 0, 0);
	return status;
}

void CLuaInterface::TakeError()
{
	if (!m_Ended)
	{
		m_LastError = lua_isstring(m_State, -1) ? CapErrorText(LuaPlainMessage(lua_tostring(m_State, -1)))
												: "error object is not a string";
		LuaReportError(m_State);
		return;
	}
	// The script may have caught the error that ended it and raised another: the reason stands.
	lua_pop(m_State, 1);
	m_LastError = m_EndMessage;
	LogLuaError(m_EndMessage, LuaStackTrace(m_State));
}

int CLuaInterface::RunScript(const std::string& fileName, const std::string& functionName)
{
	CVfsFile file(fileName, FILE_TEXT, false, "r");
	const size_t length = size_t(std::max(file.GetLength(), 0));
	if (length > MAX_SCRIPT_BYTES)
		throw CFileException(
			"luainterface", __LINE__, fileName + " is larger than " + std::to_string(MAX_SCRIPT_BYTES) + " bytes");
	std::vector<char> bytes(length);
	if (!bytes.empty() && !file.Read(bytes.data(), int32_t(bytes.size())))
		throw CFileException("luainterface", __LINE__, "Could not read file: " + fileName);
	return RunChunk(bytes.data(), bytes.size(), fileName, functionName);
}

int CLuaInterface::RunChunk(
	const char* bytes, size_t length, const std::string& chunkName, const std::string& functionName)
{
	BeginRun(chunkName);
	int status = Load(bytes, length, chunkName);
	if (status == 0)
		status = ProtectedCall();
	if (status != 0)
		TakeError();
	if (status == LUA_ERRMEM && !m_Ended)
		m_LastError = chunkName + ": " + m_LastError + " (a script may hold " + std::to_string(m_MemoryLimit) + " bytes)";
	else if (status == 0 && !functionName.empty())
		CallNamedFunction(functionName);
	lua_settop(m_State, 0);
	return status;
}

int CLuaInterface::CallFunction(const std::string& functionName)
{
	BeginRun(functionName);
	return CallNamedFunction(functionName);
}

int CLuaInterface::CallNamedFunction(const std::string& functionName)
{
	const int top = lua_gettop(m_State);
	lua_pushlstring(m_State, functionName.data(), functionName.size());
	lua_rawget(m_State, LUA_GLOBALSINDEX);
	const int status = ProtectedCall();
	if (status != 0)
		TakeError();
	lua_settop(m_State, top);
	return status;
}

void LuaReportError(lua_State* state)
{
	if (!lua_isstring(state, -1))
		return;
	std::string message = lua_tostring(state, -1);
	lua_pop(state, 1);
	LogLuaError(std::move(message), LuaStackTrace(state));
}

std::string LuaStackTrace(lua_State* state)
{
	lua_Debug level;
	int levels = 0;
	while (lua_getstack(state, levels, &level) != 0)
		++levels;
	std::string text;
	std::string indent;
	for (int i = levels - 1; i >= 0; --i)
	{
		lua_getstack(state, i, &level);
		lua_getinfo(state, "nSl", &level);
		text += indent;
		if (level.name != nullptr)
			text += std::string(level.name) + " - ";
		text += std::string(level.source) + ":" + std::to_string(level.currentline) + "\n";
		indent += '\t';
	}
	return text;
}

std::string LuaScriptPathOf(const std::string& text)
{
	// Paths may be written with either separator.
	size_t start = std::string::npos;
	for (const char* folder : {"script\\", "script/"})
		start = std::min(start, text.find(folder));
	if (start == std::string::npos)
		return std::string();
	const size_t end = text.find(".lua", start + 7);
	if (end == std::string::npos)
		return std::string();
	return text.substr(start, end + 4 - start);
}

std::string LuaPlainMessage(const std::string& text)
{
	const std::string opening = "[string \"";
	const size_t start = text.find(opening);
	if (start == std::string::npos)
		return text;
	const size_t end = text.find("\"]", start + opening.size());
	if (end == std::string::npos)
		return text;
	return text.substr(0, start) + text.substr(start + opening.size(), end - start - opening.size()) + text.substr(end + 2);
}
