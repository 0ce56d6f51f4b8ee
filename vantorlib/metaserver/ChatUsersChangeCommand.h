// The lobby server's word to the members of a channel that a user joined it or left it
// ("chatuserschange"); the lobby client's channel handler takes it.
#pragma once

#include "metaserver/MetaserverReply.h"

#include <string>

class CChatUsersChangeCommand : public CMetaserverReply
{
public:
	CChatUsersChangeCommand();
	CChatUsersChangeCommand(bool joined, std::string user, std::string channel, uint32_t host, uint16_t port);

	// The base members, "user", "type" (yes: joined) and "channel".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Client side: tells the channel handler.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	const std::string& GetUser() const { return m_User; }
	const std::string& GetChannel() const { return m_Channel; }
	bool HasJoined() const { return m_Joined; }

private:
	std::string m_User;
	bool m_Joined = false;
	std::string m_Channel;
};
