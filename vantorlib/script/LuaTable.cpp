/*
 * Keeps a Lua table alive through a registry reference and reads its fields with raw lookups. A
 * null m_State marks an object that owns no reference, and moving hands the reference over by
 * nulling the source's state. The field readers push the table and the value, test the value's
 * type and pop it again, so the Lua stack ends as high as it began.
 */
#include "script/LuaTable.h"

extern "C"
{
#include <lauxlib.h>
#include <lua.h>
}

CLuaTable::~CLuaTable()
{
	if (m_State != nullptr)
		luaL_unref(m_State, LUA_REGISTRYINDEX, m_Ref);
}

CLuaTable::CLuaTable(CLuaTable&& other) noexcept : m_State(other.m_State), m_Ref(other.m_Ref)
{
	// The number in m_Ref stays behind, but the null state stops the source's destructor from
	// releasing the reference this object now owns.
	other.m_State = nullptr;
}

CLuaTable& CLuaTable::operator=(CLuaTable&& other) noexcept
{
	if (this != &other)
	{
		if (m_State != nullptr)
			luaL_unref(m_State, LUA_REGISTRYINDEX, m_Ref);
		m_State = other.m_State;
		m_Ref = other.m_Ref;
		other.m_State = nullptr;
	}
	return *this;
}

CLuaTable CLuaTable::GetGlobal(lua_State* state, const std::string& name)
{
	if (state == nullptr)
		return CLuaTable();
	lua_pushlstring(state, name.data(), name.size());
	lua_rawget(state, LUA_GLOBALSINDEX);
	return TakeTop(state);
}

CLuaTable CLuaTable::TakeTop(lua_State* state)
{
	CLuaTable table;
	if (!lua_istable(state, -1))
	{
		lua_pop(state, 1);
		return table;
	}
	table.m_State = state;
	// luaL_ref pops the table, so the stack drops by one slot on this path as on the other.
	table.m_Ref = luaL_ref(state, LUA_REGISTRYINDEX);
	return table;
}

void CLuaTable::PushField(const std::string& field) const
{
	lua_rawgeti(m_State, LUA_REGISTRYINDEX, m_Ref);
	lua_pushlstring(m_State, field.data(), field.size());
	lua_rawget(m_State, -2);
	// Takes the table out from under the value, leaving exactly one new slot for the caller to
	// pop.
	lua_remove(m_State, -2);
}

CLuaTable CLuaTable::GetTable(const std::string& field) const
{
	if (m_State == nullptr)
		return CLuaTable();
	PushField(field);
	return TakeTop(m_State);
}

bool CLuaTable::GetNumber(const std::string& field, double& out) const
{
	if (m_State == nullptr)
		return false;
	PushField(field);
	// The exact type is tested because lua_isnumber would also accept a string such as "12".
	const bool found = lua_type(m_State, -1) == LUA_TNUMBER;
	if (found)
		out = lua_tonumber(m_State, -1);
	lua_pop(m_State, 1);
	return found;
}

bool CLuaTable::GetString(const std::string& field, std::string& out) const
{
	if (m_State == nullptr)
		return false;
	PushField(field);
	const bool found = lua_type(m_State, -1) == LUA_TSTRING;
	if (found)
	{
		size_t length = 0;
		const char* text = lua_tolstring(m_State, -1, &length);
		// The text belongs to Lua, so it is copied before the pop; the length keeps embedded zero
		// bytes.
		out.assign(text, length);
	}
	lua_pop(m_State, 1);
	return found;
}

std::vector<std::string> CLuaTable::GetFieldNames() const
{
	std::vector<std::string> names;
	if (m_State == nullptr)
		return names;
	lua_rawgeti(m_State, LUA_REGISTRYINDEX, m_Ref);
	lua_pushnil(m_State);
	while (lua_next(m_State, -2) != 0)
	{
		// Only the value goes: lua_next needs the key on top to find the next pair.
		lua_pop(m_State, 1);
		// The type is tested first, since lua_tolstring turns a number key into a string in place
		// and would confuse lua_next.
		if (lua_type(m_State, -1) == LUA_TSTRING)
		{
			size_t length = 0;
			const char* key = lua_tolstring(m_State, -1, &length);
			names.emplace_back(key, length);
		}
	}
	lua_pop(m_State, 1);
	return names;
}
