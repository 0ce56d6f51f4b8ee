// The script variables that every province and country own: numbers kept under names the scripts choose,
// found in any letter case and saved with their owner.
#pragma once

#include "core/FixedPoint.h"
#include "core/TernarySearchTree.h"
#include "script/Persistent.h"

#include <memory>
#include <string>
#include <vector>

class CVariables : public CNameTree, public CPersistent
{
public:
	struct SVariable
	{
		std::string m_Name;
		CFixedPoint m_Value;
	};

	CVariables() = default;

	// Creates the variable under this spelling when it is new.
	void SetVariable(const std::string& name, CFixedPoint value);
	// 0 for a name that is not set. Lookups never add entries, so triggers on worker threads may ask
	// while no variable is being changed.
	CFixedPoint GetVariable(const std::string& name) const;
	// A new entry that replaces any entry of that name.
	void AddVariable(const std::string& name, CFixedPoint value);

	// Removes every variable.
	void Clear() override;

	// "name = value" for each variable that is not 0, in alphabetical order of the lower-cased names.
	void WriteMembers(CScriptWriter& writer) const override;
	// Every key is a variable name with a number; a name read twice keeps the later value.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

private:
	SVariable* FindEntry(const std::string& name) const;

	std::vector<std::unique_ptr<SVariable>> m_Entries;
};
