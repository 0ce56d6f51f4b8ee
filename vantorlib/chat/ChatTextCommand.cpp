/*
 * Carries one typed line to a channel or, with channel -1, to a single receiver. IsValid,
 * IsAllowedFrom and GetPrivateReceiver judge the fields as they were read; the message is cleaned
 * only in Execute, on its way to the window.
 */
#include "chat/ChatTextCommand.h"

#include "chat/ChatText.h"
#include "chat/ChatWindow.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CChatTextCommand::CChatTextCommand()
	: CChatCommand(KEYWORD_CHAT_MESSAGE)
{
}

CChatTextCommand::CChatTextCommand(std::string message, int32_t sender, int32_t channel, int colour, bool timeStamp, int32_t receiver)
	: CChatCommand(KEYWORD_CHAT_MESSAGE)
	, m_Message(std::move(message))
	, m_Sender(sender)
	, m_Channel(channel)
	, m_Colour(colour)
	, m_TimeStamp(timeStamp)
	, m_Receiver(receiver)
{
}

void CChatTextCommand::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteString(KEYWORD_MESSAGE, m_Message);
	writer.WriteInt(KEYWORD_USER, m_Sender);
	writer.WriteInt(KEYWORD_CHANNEL, m_Channel);
	writer.WriteInt(KEYWORD_COLOR, m_Colour);
	writer.WriteBool(KEYWORD_DATETIME, m_TimeStamp);
	writer.WriteInt(KEYWORD_RECEIVER, m_Receiver);
	CCommand::WriteMembers(writer);
}

void CChatTextCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_MESSAGE:
		reader.ReadString(m_Message);
		break;
	case KEYWORD_USER:
		reader.ReadInt(m_Sender);
		break;
	case KEYWORD_CHANNEL:
		reader.ReadInt(m_Channel);
		break;
	case KEYWORD_COLOR:
		reader.ReadInt(m_Colour);
		break;
	case KEYWORD_DATETIME:
		reader.ReadBool(m_TimeStamp);
		break;
	case KEYWORD_RECEIVER:
		reader.ReadInt(m_Receiver);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CChatTextCommand::Execute()
{
	if (CChatWindow* chat = GetChat())
		chat->AddLine(CleanChatText(m_Message, CHAT_MAX_LINE_LENGTH), m_Sender, m_Channel, m_Colour, m_TimeStamp, m_Receiver);
}

CCommand* CChatTextCommand::Clone(std::string sourceName) const
{
	return CloneAs(*this, std::move(sourceName));
}

bool CChatTextCommand::IsValid() const
{
	// Channel -1 needs a receiver above 0: channel -1 with receiver 0 is invalid, while channel 0
	// with receiver 0 is valid.
	return m_Channel != -1 || m_Receiver > 0;
}

bool CChatTextCommand::IsAllowedFrom(int32_t machine) const
{
	// Other colours are refused, among them the one CChatChannel announces in, so that a user's
	// line cannot pass for a notice.
	const bool typedColour = m_Colour == CChatWindow::COLOUR_NORMAL || m_Colour == CChatWindow::COLOUR_ACTION ||
		m_Colour == CChatWindow::COLOUR_WHISPER;
	// The sender id inside the command must match the machine it came from, or one user could
	// write as another.
	return m_Sender == machine && typedColour;
}

int32_t CChatTextCommand::GetPrivateReceiver() const
{
	// A channel takes precedence: with channel 2 and receiver 5 the line is not private.
	return m_Channel == -1 ? m_Receiver : UNKNOWN_MACHINE;
}
