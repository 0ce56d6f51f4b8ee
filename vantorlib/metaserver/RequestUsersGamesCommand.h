// A user asking for the games a user created ("requestusersgames"): his own, or anyone's for an
// administrator. The answer lists them newest first; a user without games gets no answer.
#pragma once

#include "metaserver/MetaserverCommand.h"

#include <string>
#include <string_view>

class CRequestUsersGamesCommand : public CMetaserverCommand
{
public:
	CRequestUsersGamesCommand();
	CRequestUsersGamesCommand(std::string creator, std::string user, std::string_view password);

	// The user fields, then "user" (the creator).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Server side: a game list of the user's games, each in its status and without its password.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

private:
	std::string m_Creator;
};
