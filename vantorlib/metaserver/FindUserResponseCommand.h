// The lobby server's answer with one user's entry ("finduserresponce"), to a user search or a ban.
#pragma once

#include "metaserver/LobbyUserInfo.h"
#include "metaserver/MetaserverReply.h"

#include <cstdint>

class CFindUserResponseCommand : public CMetaserverReply
{
public:
	CFindUserResponseCommand();
	CFindUserResponseCommand(const CLobbyUserInfo& user, uint32_t host, uint16_t port, uint8_t type);

	// The base members, "user" (the entry's block) and "type" (the kind of request it answers).
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Client side: hands the entry to the receiver of that type.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	const CLobbyUserInfo& GetUser() const { return m_User; }
	uint8_t GetRequestType() const { return m_Type; }

private:
	CLobbyUserInfo m_User;
	uint8_t m_Type = 0;
};
