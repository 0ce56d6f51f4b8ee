#include "script/LuaInterface.h"

#include "core/FileException.h"
#include "core/Log.h"
#include "core/StopRequest.h"
#include "core/VfsFile.h"

#include <algorithm>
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
		// interpreter's memory safety.
		const char* removed[] = {"dofile", "loadfile", "load", "loadstring"};
		for (const char* name : removed)
		{
			lua_pushnil(state);
			lua_setglobal(state, name);
		}
	}

	bool IsPrecompiled(const char* bytes, size_t length)
	{
		return length > 0 && bytes[0] == LUA_SIGNATURE[0];
	}

	// Instructions between two looks at the budget and the stop request.
	constexpr int HOOK_INTERVAL = 1000;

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
	if (newSize > oldSize && others + newSize > self.m_MemoryLimit)
		return nullptr;
	void* resized = std::realloc(block, newSize);
	if (resized == nullptr)
		return nullptr;
	self.m_MemoryUsed = others + newSize;
	return resized;
}

void CLuaInterface::CountInstructions(lua_State* state, lua_Debug*)
{
	void* host = nullptr;
	lua_getallocf(state, &host);
	CLuaInterface& self = *static_cast<CLuaInterface*>(host);
	self.m_InstructionsLeft -= HOOK_INTERVAL;
	// No object with a destructor may live here: the error leaves this function by a long jump.
	char reason[128];
	if (CStopRequest::IsRaised())
		std::snprintf(reason, sizeof(reason), "stopped, the program is ending");
	else if (self.m_InstructionsLeft < 0)
		std::snprintf(reason, sizeof(reason), "the script ran past its budget of %" PRId64 " instructions",
			self.m_InstructionBudget);
	else
		return;
	lua_Debug here;
	if (lua_getstack(state, 0, &here) != 0 && lua_getinfo(state, "Sl", &here) != 0 && here.currentline > 0)
		lua_pushfstring(state, "%s:%d: %s", here.short_src, here.currentline, reason);
	else
		lua_pushstring(state, reason);
	lua_error(state);
}

int CLuaInterface::ProtectedCall()
{
	lua_sethook(m_State, CountInstructions, LUA_MASKCOUNT, HOOK_INTERVAL);
	const int status = lua_pcall(m_State, 0, 0, 0);
	lua_sethook(m_State, nullptr, 0, 0);
	return status;
}

void CLuaInterface::TakeError()
{
	if (lua_isstring(m_State, -1))
		m_LastError = LuaPlainMessage(lua_tostring(m_State, -1));
	else
		m_LastError = "error object is not a string";
	LuaReportError(m_State);
}

int CLuaInterface::RunScript(const std::string& fileName, const std::string& functionName)
{
	CVfsFile file(fileName, FILE_TEXT, false, "r");
	std::vector<char> bytes(size_t(std::max(file.GetLength(), 0)));
	if (!bytes.empty() && !file.Read(bytes.data(), int32_t(bytes.size())))
		throw CFileException("luainterface", __LINE__, "Could not read file: " + fileName);
	return RunChunk(bytes.data(), bytes.size(), fileName, functionName);
}

int CLuaInterface::RunChunk(
	const char* bytes, size_t length, const std::string& chunkName, const std::string& functionName)
{
	m_LastError.clear();
	m_InstructionsLeft = m_InstructionBudget;
	int status = 0;
	if (IsPrecompiled(bytes, length))
	{
		lua_pushstring(m_State, (chunkName + ": precompiled chunks are not run").c_str());
		status = LUA_ERRSYNTAX;
	}
	else
		status = luaL_loadbuffer(m_State, bytes, length, chunkName.c_str());
	if (status == 0)
		status = ProtectedCall();
	if (status != 0)
		TakeError();
	if (status == LUA_ERRMEM)
		m_LastError = chunkName + ": " + m_LastError + " (a script may hold " + std::to_string(m_MemoryLimit) + " bytes)";
	else if (status == 0 && !functionName.empty())
		CallNamedFunction(functionName);
	lua_settop(m_State, 0);
	return status;
}

int CLuaInterface::CallFunction(const std::string& functionName)
{
	m_LastError.clear();
	m_InstructionsLeft = m_InstructionBudget;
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
	const std::string stack = LuaStackTrace(state);
	if (LuaScriptPathOf(message).empty())
		message += " - no script source to reload";
	CLog("luainterface", 110, LOG_KERNEL_RELEASE) << "\nLUA Error: " << message << "\n" << stack << "\n";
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
