// The lobby server's answer to a user who joined a channel ("channeluserlist"): the names of its
// members, for the handler the user's client named.
#pragma once

#include "metaserver/MetaserverReply.h"
#include "script/ObjectRef.h"

#include <string>
#include <vector>

class CChannelUserListCommand : public CMetaserverReply
{
public:
	CChannelUserListCommand();
	CChannelUserListCommand(const CObjectRef& handler, std::vector<std::string> users, std::string channel, uint32_t host, uint16_t port);

	// The base members, "handler", "userslist" (only when not empty) and "channel".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Client side: tells the handler its reference names.
	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;

	const CObjectRef& GetHandler() const { return m_Handler; }
	const std::vector<std::string>& GetUsers() const { return m_Users; }
	const std::string& GetChannel() const { return m_Channel; }

private:
	CObjectRef m_Handler;
	std::vector<std::string> m_Users;
	std::string m_Channel;
};
