// An administrator banning a user or lifting his ban ("banuser"); the answer is the user's entry.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <string>
#include <string_view>

class CBanUserCommand : public CMetaserverCommand
{
public:
	CBanUserCommand();
	CBanUserCommand(std::string name, bool ban, std::string user, std::string_view password);

	// The user fields, by which the server knows the administrator, then "user" and "type" (yes: ban).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side, for an administrator: sets the user's status and answers with his entry; a banned
	// user who is logged in is told so and logged out.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

private:
	std::string m_Name;
	bool m_Ban = false;
};
