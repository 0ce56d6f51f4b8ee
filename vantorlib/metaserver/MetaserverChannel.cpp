/*
 * Keeps the users of a chat channel and posts commands to their hosts and ports when the
 * membership changes. Join and Leave both send their notices while the user is in the list, so he
 * receives his own. Reading and writing carry only the name, type and password. The member
 * pointers are not owned, so a user must leave before he is destroyed.
 */
#include "metaserver/MetaserverChannel.h"

#include "metaserver/ChannelUserListCommand.h"
#include "metaserver/ChatUsersChangeCommand.h"
#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverCommand.h"
#include "metaserver/MetaserverIds.h"
#include "metaserver/MetaserverUser.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

namespace
{
	// Every member, in list order, is told that the user joined or left.
	void TellChannelMembers(const std::vector<CMetaserverUser*>& members, bool joined, const std::string& user, const std::string& channel)
	{
		for (const CMetaserverUser* member : members)
			PostMetaserverCommand(METASERVER_SESSION_NAME, new CChatUsersChangeCommand(joined, user, channel, member->GetHost(), member->GetPort()));
	}
}

CMetaserverChannel::CMetaserverChannel() = default;

CMetaserverChannel::CMetaserverChannel(std::string name, int32_t type, bool madeByUser)
	: m_Name(std::move(name))
	, m_Type(type)
	, m_MadeByUser(madeByUser)
{
}

// A field added to the class must be added here too, or copies silently get its default.
CMetaserverChannel::CMetaserverChannel(const CMetaserverChannel& other)
	: CPersistent(other)
	, m_Name(other.m_Name)
	, m_Type(other.m_Type)
	, m_Password(other.m_Password)
	, m_MadeByUser(other.m_MadeByUser)
	, m_Maker(other.m_Maker)
{
}

void CMetaserverChannel::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_NAME, m_Name);
	writer.WriteInt(KEYWORD_TYPE, m_Type);
	writer.WriteString(KEYWORD_PASSWORD, m_Password);
}

void CMetaserverChannel::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME:
		ReadLobbyText(reader, m_Name);
		break;
	case KEYWORD_TYPE:
		reader.ReadInt(m_Type);
		break;
	case KEYWORD_PASSWORD:
		ReadLobbyText(reader, m_Password);
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

bool CMetaserverChannel::IsMember(const CMetaserverUser& user) const
{
	// Compared by address, not by name.
	return std::find(m_Members.begin(), m_Members.end(), &user) != m_Members.end();
}

bool CMetaserverChannel::Join(CMetaserverUser& user, const std::string& password)
{
	// Checked before membership, so even a member gets false for a wrong password.
	if (password != m_Password)
		return false;
	if (IsMember(user))
		return true;
	// Added first so that the notices and the list include him: when C joins A and B, three
	// notices go out, then C alone gets the list A, B, C.
	m_Members.push_back(&user);
	TellChannelMembers(m_Members, true, user.GetName(), m_Name);
	std::vector<std::string> names;
	for (const CMetaserverUser* member : m_Members)
		names.push_back(member->GetName());
	CObjectRef channelHandler;
	channelHandler.SetPair(CHANNEL_HANDLER_ID);
	PostMetaserverCommand(METASERVER_SESSION_NAME,
		new CChannelUserListCommand(channelHandler, std::move(names), m_Name, user.GetHost(), user.GetPort()));
	LogMetaserverLine("metaserverchannel", __LINE__, "User " + user.GetName() + " joined channel " + m_Name);
	return true;
}

void CMetaserverChannel::Leave(CMetaserverUser& user)
{
	if (!IsMember(user))
		return;
	LogMetaserverLine("metaserverchannel", __LINE__, "User " + user.GetName() + " left channel " + m_Name);
	TellChannelMembers(m_Members, false, user.GetName(), m_Name);
	// One entry at most, since Join adds nobody twice. An emptied channel stays until
	// RemoveChannelIfDeserted is called for it.
	std::erase(m_Members, &user);
}
