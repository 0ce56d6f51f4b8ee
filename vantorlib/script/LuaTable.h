// A Lua table that engine code reads by field name: the defines reader's view of the Lua state.
// Lookups are raw, so a script's metatables never run during them.
#pragma once

#include <string>
#include <vector>

struct lua_State;

class CLuaTable
{
public:
	// An invalid table: every lookup in it fails.
	CLuaTable() = default;
	~CLuaTable();
	CLuaTable(CLuaTable&& other) noexcept;
	CLuaTable& operator=(CLuaTable&& other) noexcept;
	CLuaTable(const CLuaTable&) = delete;
	CLuaTable& operator=(const CLuaTable&) = delete;

	// The global of that name; invalid when it is not a table.
	static CLuaTable GetGlobal(lua_State* state, const std::string& name);

	bool IsValid() const { return m_State != nullptr; }
	// The field of that name; invalid when it is not a table.
	CLuaTable GetTable(const std::string& field) const;
	// Each returns false and leaves the output alone when the field is missing or of another type.
	bool GetNumber(const std::string& field, double& out) const;
	bool GetString(const std::string& field, std::string& out) const;
	// The names of the fields with text keys, in the table's own order.
	std::vector<std::string> GetFieldNames() const;

private:
	// Takes the table on top of the Lua stack (popping it); anything else gives an invalid table.
	static CLuaTable TakeTop(lua_State* state);
	// Pushes the field's value, or nil for an invalid table.
	void PushField(const std::string& field) const;

	lua_State* m_State = nullptr;
	int m_Ref = 0;
};
