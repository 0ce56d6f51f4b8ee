/*
 * Copies the chat window's users, channels and next channel id when constructed, and hands them to
 * the window of the receiving machine in Execute. Users travel as two parallel lists that are
 * joined again by index.
 */
#include "chat/ChatSyncCommand.h"

#include "chat/ChatText.h"
#include "chat/ChatWindow.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <algorithm>

CChatSyncCommand::CChatSyncCommand()
	: CChatCommand(KEYWORD_CHAT_SYNC)
{
	// Registering the prototype runs this too, so a missing window has to be accepted.
	const CChatWindow* chat = GetChat();
	if (chat == nullptr)
		return;
	for (const CChatUser& user : chat->GetUsers())
	{
		m_UserNames.push_back(user.name);
		m_UserIds.push_back(user.id);
	}
	for (const auto& channel : chat->GetChannels())
		m_Channels.emplace_back(channel->GetName(), channel->GetMembers(), channel->GetId());
	m_NextChannelId = chat->GetNextChannelId();
}

void CChatSyncCommand::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteStringList(KEYWORD_USER, m_UserNames, true);
	writer.WriteIntList(KEYWORD_USERSLIST, m_UserIds, true);
	writer.WriteObjectList(KEYWORD_CHANNEL, m_Channels);
	writer.WriteInt(KEYWORD_ID, m_NextChannelId);
	CCommand::WriteMembers(writer);
}

void CChatSyncCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_USER:
		reader.ReadStringList(m_UserNames);
		break;
	case KEYWORD_USERSLIST:
		reader.ReadIntList(m_UserIds);
		break;
	case KEYWORD_CHANNEL:
		reader.ReadObjectList(m_Channels);
		break;
	case KEYWORD_ID:
		reader.ReadInt(m_NextChannelId);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CChatSyncCommand::Execute()
{
	CChatWindow* chat = GetChat();
	if (chat == nullptr)
		return;
	std::vector<CChatUser> users;
	// The lists are read separately and may differ in length; 3 names with 2 ids give two users,
	// and the third name is dropped.
	const std::size_t count = std::min(m_UserNames.size(), m_UserIds.size());
	for (std::size_t index = 0; index < count; ++index)
		users.push_back({m_UserIds[index], CleanChatText(m_UserNames[index], CHAT_MAX_NAME_LENGTH)});
	// The records have no setters, so cleaned copies are built; member ids and channel ids pass
	// unchanged.
	std::vector<CChatSyncChannel> channels;
	for (const CChatSyncChannel& channel : m_Channels)
		channels.emplace_back(CleanChatText(channel.GetName(), CHAT_MAX_NAME_LENGTH), channel.GetMembers(), channel.GetId());
	chat->ApplySync(users, channels, m_NextChannelId);
}

CCommand* CChatSyncCommand::Clone(std::string sourceName) const
{
	return CloneAs(*this, std::move(sourceName));
}
