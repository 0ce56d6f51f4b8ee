// An administrator looking a user up ("finduser"): his entry, or with type 1 his ladder standing.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <cstdint>
#include <string>
#include <string_view>

class CFindUserCommand : public CMetaserverCommand
{
public:
	// The kinds of search.
	static constexpr uint8_t TYPE_ENTRY = 0;
	static constexpr uint8_t TYPE_LADDER = 1;

	CFindUserCommand();
	CFindUserCommand(std::string name, uint8_t type, std::string user, std::string_view password);

	// The user fields, "user" (the name looked for) and "type".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side, for an administrator: answers finduserresponce with the entry, empty when there is
	// no such user.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

private:
	std::string m_Name;
	uint8_t m_Type = TYPE_ENTRY;
};
