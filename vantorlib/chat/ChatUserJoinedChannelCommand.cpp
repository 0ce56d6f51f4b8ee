/*
 * Brings a user into a channel: the two ids travel as named script values, and Execute passes them
 * to this machine's chat window, or does nothing when there is none. The sender check asks the
 * same window who operates the channel, so its answer rests on this machine's own model.
 */
#include "chat/ChatUserJoinedChannelCommand.h"

#include "chat/ChatWindow.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CChatUserJoinedChannelCommand::CChatUserJoinedChannelCommand()
	: CChatCommand(KEYWORD_CHAT_USER_JOINED_CHANNEL)
{
}

CChatUserJoinedChannelCommand::CChatUserJoinedChannelCommand(int32_t id, int32_t channel)
	: CChatCommand(KEYWORD_CHAT_USER_JOINED_CHANNEL)
	, m_Id(id)
	, m_Channel(channel)
{
}

void CChatUserJoinedChannelCommand::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_ID, m_Id);
	writer.WriteInt(KEYWORD_CHANNEL, m_Channel);
	CCommand::WriteMembers(writer);
}

void CChatUserJoinedChannelCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_ID)
		reader.ReadInt(m_Id);
	else if (keyword == KEYWORD_CHANNEL)
		reader.ReadInt(m_Channel);
	else
		CCommand::ReadMember(reader, keyword);
}

void CChatUserJoinedChannelCommand::Execute()
{
	if (CChatWindow* chat = GetChat())
		chat->OnUserJoinedChannel(m_Id, m_Channel);
}

CCommand* CChatUserJoinedChannelCommand::Clone(std::string sourceName) const
{
	return CloneAs(*this, std::move(sourceName));
}

bool CChatUserJoinedChannelCommand::IsAllowedFrom(int32_t machine) const
{
	CChatWindow* chat = GetChat();
	// FindChannel would fall back to the first channel for an unknown id and let that channel's
	// operator decide, so the exact lookup is needed here; no chat or no such channel refuses.
	const CChatChannel* channel = chat != nullptr ? chat->FindChannelExactly(m_Channel) : nullptr;
	return channel != nullptr && channel->GetOperator() == machine;
}
