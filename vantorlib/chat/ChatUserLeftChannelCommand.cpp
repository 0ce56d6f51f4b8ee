/*
 * Takes a user out of a channel, whether he leaves or is removed; the same three ids serve both
 * cases, and the window tells them apart by comparing the user with the one who acted. Execute
 * changes this machine's model, if it has a chat.
 */
#include "chat/ChatUserLeftChannelCommand.h"

#include "chat/ChatWindow.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CChatUserLeftChannelCommand::CChatUserLeftChannelCommand()
	: CChatCommand(KEYWORD_CHAT_USER_LEFT_CHANNEL)
{
}

CChatUserLeftChannelCommand::CChatUserLeftChannelCommand(int32_t id, int32_t channel, int32_t by)
	: CChatCommand(KEYWORD_CHAT_USER_LEFT_CHANNEL)
	, m_Id(id)
	, m_Channel(channel)
	, m_By(by)
{
}

void CChatUserLeftChannelCommand::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_ID, m_Id);
	writer.WriteInt(KEYWORD_CHANNEL, m_Channel);
	writer.WriteInt(KEYWORD_BANUSER, m_By);
	CCommand::WriteMembers(writer);
}

void CChatUserLeftChannelCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_ID:
		reader.ReadInt(m_Id);
		break;
	case KEYWORD_CHANNEL:
		reader.ReadInt(m_Channel);
		break;
	case KEYWORD_BANUSER:
		reader.ReadInt(m_By);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CChatUserLeftChannelCommand::Execute()
{
	if (CChatWindow* chat = GetChat())
		chat->RemoveChannelMember(m_Id, m_Channel, m_By);
}

CCommand* CChatUserLeftChannelCommand::Clone(std::string sourceName) const
{
	return CloneAs(*this, std::move(sourceName));
}

bool CChatUserLeftChannelCommand::IsAllowedFrom(int32_t machine) const
{
	// The acting user must be the sending machine itself, so nobody acts in another's name; after
	// that, leaving oneself needs no channel lookup.
	if (m_By != machine)
		return false;
	if (m_Id == machine)
		return true;
	// Removing another needs the exact channel: with no chat or an unknown id there is no operator
	// to compare, and the command is refused.
	CChatWindow* chat = GetChat();
	const CChatChannel* channel = chat != nullptr ? chat->FindChannelExactly(m_Channel) : nullptr;
	return channel != nullptr && channel->GetOperator() == machine;
}
