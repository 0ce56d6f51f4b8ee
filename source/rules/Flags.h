// The flag set that every province and country and the game itself own: every flag ever mentioned, found by
// name in any letter case, saved with its owner as the flags that are set.
#pragma once

#include "core/TernarySearchTree.h"
#include "rules/Flag.h"
#include "script/Persistent.h"

#include <memory>
#include <string>
#include <vector>

class CFlags : public CNameTree, public CPersistent
{
public:
	CFlags() = default;

	// Sets the flag with the date given (the game's current date), creating it under this spelling when new.
	void SetFlag(const std::string& name, const CDate& date);
	// Leaves the date as it was; an absent name stays absent.
	void ClearFlag(const std::string& name);
	bool HasFlag(const std::string& name) const;
	// The date the flag was set on; the null date when it is not set.
	CDate GetFlagDate(const std::string& name) const;
	// The entry of that name, or null. Lookups never add entries, so triggers on worker threads may ask
	// while no flag is being set.
	const CFlag* GetFlag(const std::string& name) const;

	// Removes every flag.
	void Clear() override;

	// One block per set flag, in alphabetical order of the lower-cased names.
	void WriteMembers(CScriptWriter& writer) const override;
	// Every key is a flag name with its block.
	void ReadMember(CScriptReader& reader, int keyword) override;
	void PostRead() override {}

private:
	CFlag* FindEntry(const std::string& name) const;
	CFlag& Entry(const std::string& name);

	std::vector<std::unique_ptr<CFlag>> m_Entries;
};
