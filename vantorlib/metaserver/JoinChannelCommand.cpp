/*
 * Asks the server to move a user into a chat channel. The members travel as script keys, and
 * Execute then checks the user, his id and his switching rate, in that order, before it looks for
 * the channel. Each failed test ends the command without a reply from here.
 */
#include "metaserver/JoinChannelCommand.h"

#include "metaserver/LobbyText.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverUser.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CJoinChannelCommand::CJoinChannelCommand()
	: CMetaserverCommand(KEYWORD_JOINCHANNEL)
{
}

CJoinChannelCommand::CJoinChannelCommand(std::string channel, uint32_t userId, std::string channelPassword, std::string user,
	std::string_view password, const CObjectRef& handler)
	: CMetaserverCommand(KEYWORD_JOINCHANNEL, std::move(user), password)
	, m_UserId(userId)
	, m_Channel(std::move(channel))
	, m_Handler(handler)
	, m_ChannelPassword(std::move(channelPassword))
{
}

void CJoinChannelCommand::WriteMembers(CScriptWriter& writer) const
{
	CMetaserverCommand::WriteMembers(writer);
	writer.WriteUnsigned(KEYWORD_USER, m_UserId);
	writer.WriteString(KEYWORD_CHANNEL, m_Channel);
	writer.WriteObject(KEYWORD_HANDLER, m_Handler);
	writer.WriteString(KEYWORD_PASSWORD, m_ChannelPassword);
}

void CJoinChannelCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_USER:
		reader.ReadUnsigned(m_UserId);
		break;
	case KEYWORD_CHANNEL:
		ReadLobbyText(reader, m_Channel);
		break;
	case KEYWORD_HANDLER:
		reader.ReadObject(m_Handler);
		break;
	// This key is taken before the base class sees it, so it fills the channel's password.
	case KEYWORD_PASSWORD:
		ReadLobbyText(reader, m_ChannelPassword);
		break;
	default:
		CMetaserverCommand::ReadMember(reader, keyword);
		break;
	}
}

void CJoinChannelCommand::Execute()
{
	// The id sent must be that of the checked user, so nobody can move another user. The signed id
	// is cast to compare it: -1 would count as 4294967295.
	CMetaserverUser* user = FindCheckedUser();
	if (user == nullptr || static_cast<uint32_t>(user->GetId()) != m_UserId)
		return;
	// A switch of channels tells every member of both, as a chat line would: it is held to the same rate.
	CMetaserverApplication* application = FindMetaserverApplication();
	// The switch is counted before the channel is looked up, so requests for unknown channels use
	// up the rate too.
	if (!application->TakeChannelSwitch(*user))
		return;
	if (CMetaserverChannel* channel = application->FindChannel(m_Channel))
		user->JoinChannel(*channel, m_ChannelPassword);
}

CCommand* CJoinChannelCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
