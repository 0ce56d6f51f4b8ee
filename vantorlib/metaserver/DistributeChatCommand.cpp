/*
 * Brings one chat line to the lobby client's chat window. The line is polymorphic: its kind serves
 * as its key in the script, and ReadMember uses that key to create the matching object before
 * filling it. A command may also carry no line, which writing, copying and Execute each allow for.
 */
#include "metaserver/DistributeChatCommand.h"

#include "chat/ChatLineFactory.h"
#include "chat/StandardChatLine.h"
#include "metaserver/MetaserverHandler.h"
#include "metaserver/MetaserverIds.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CDistributeChatCommand::CDistributeChatCommand()
	: CMetaserverReply(KEYWORD_DISTRIBUTECHAT, 0, 0)
{
}

CDistributeChatCommand::CDistributeChatCommand(uint32_t host, uint16_t port, std::string text, bool flag)
	: CMetaserverReply(KEYWORD_DISTRIBUTECHAT, host, port)
	, m_Line(std::make_unique<CStandardChatLine>(std::move(text), ""))
	, m_Flag(flag)
{
}

CDistributeChatCommand::CDistributeChatCommand(const CDistributeChatCommand& other)
	: CMetaserverReply(other)
	, m_Line(other.m_Line ? other.m_Line->Clone() : nullptr)
	, m_Flag(other.m_Flag)
{
}

CDistributeChatCommand::~CDistributeChatCommand() = default;

void CDistributeChatCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	if (m_Line)
		writer.WriteObject(m_Line->GetType(), *m_Line);
	writer.WriteBool(KEYWORD_TYPE, m_Flag);
}

void CDistributeChatCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_TYPE)
	{
		reader.ReadBool(m_Flag);
		return;
	}
	// The kinds of chat line are taken as one unbroken range of keywords, so a new kind must lie
	// between these two to be read here.
	std::unique_ptr<CChatLine> line = keyword >= KEYWORD_STANDARDCHATMESSAGE && keyword <= KEYWORD_COUNTRYCHAT ? CreateChatLine(keyword) : nullptr;
	// A key of that range whose value isn't a block goes to the base like an unknown one.
	if (line == nullptr || reader.GetValueType() != TOKEN_OPEN_BRACE)
	{
		CCommand::ReadMember(reader, keyword);
		return;
	}
	reader.ReadObject(*line);
	// The line is stored only once it has been read, and replaces one read earlier.
	m_Line = std::move(line);
}

void CDistributeChatCommand::Execute()
{
	CMetaserverHandler* window = FindMetaserverHandler(LOBBY_CHAT_WINDOW_ID);
	if (window != nullptr && m_Line)
		window->OnChatLine(*m_Line, m_Flag);
}

CCommand* CDistributeChatCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
