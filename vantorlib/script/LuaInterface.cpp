#include "script/LuaInterface.h"

#include "core/FileException.h"
#include "core/Log.h"
#include "core/VfsFile.h"

#include <algorithm>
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

CLuaInterface::CLuaInterface() : m_State(luaL_newstate())
{
	OpenSafeLibraries(m_State);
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
	int status = 0;
	if (IsPrecompiled(bytes, length))
	{
		lua_pushstring(m_State, (chunkName + ": precompiled chunks are not run").c_str());
		status = LUA_ERRSYNTAX;
	}
	else
		status = luaL_loadbuffer(m_State, bytes, length, chunkName.c_str());
	if (status == 0)
		status = lua_pcall(m_State, 0, 0, 0);
	if (status == 0 && !functionName.empty())
		CallFunction(functionName);
	if (status != 0)
		LuaReportError(m_State);
	lua_settop(m_State, 0);
	return status;
}

int CLuaInterface::CallFunction(const std::string& functionName)
{
	const int top = lua_gettop(m_State);
	lua_pushlstring(m_State, functionName.data(), functionName.size());
	lua_rawget(m_State, LUA_GLOBALSINDEX);
	const int status = lua_pcall(m_State, 0, 0, 0);
	if (status != 0)
		LuaReportError(m_State);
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
