/*
 * Carries one text from the server to the client's connection handler: written under the chattext
 * keyword, read back under the same keyword, then handed over when the command executes.
 */
#include "metaserver/MotdCommand.h"

#include "metaserver/MetaserverHandler.h"
#include "metaserver/MetaserverIds.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CMotdCommand::CMotdCommand()
	: CMetaserverReply(KEYWORD_MOTD, 0, 0)
{
}

CMotdCommand::CMotdCommand(std::string text, uint32_t host, uint16_t port)
	: CMetaserverReply(KEYWORD_MOTD, host, port)
	, m_Text(std::move(text))
{
}

void CMotdCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteString(KEYWORD_CHATTEXT, m_Text);
}

void CMotdCommand::ReadMember(CScriptReader& reader, int keyword)
{
	// Other keywords belong to the base's members, which would be lost without the second branch.
	if (keyword == KEYWORD_CHATTEXT)
		reader.ReadString(m_Text, true);
	else
		CCommand::ReadMember(reader, keyword);
}

void CMotdCommand::Execute()
{
	// With no handler found, the text is dropped silently.
	if (CMetaserverHandler* handler = FindMetaserverHandler(CONNECTION_HANDLER_ID))
		handler->OnMessageOfTheDay(m_Text);
}

CCommand* CMotdCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
