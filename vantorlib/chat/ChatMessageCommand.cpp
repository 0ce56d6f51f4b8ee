/*
 * Carries one chat line to a buffer named by reference. The buffer is looked up anew for each
 * check and for Execute, so the command holds no pointer to it and simply does nothing where it is
 * absent. A line is limited while it is read, before any check or buffer sees it.
 */
#include "chat/ChatMessageCommand.h"

#include "chat/ChatBuffer.h"
#include "chat/ChatLine.h"
#include "chat/ChatLineFactory.h"
#include "chat/ChatSenderCheck.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CChatMessageCommand::CChatMessageCommand()
	: CCommand(KEYWORD_CHATMESSAGE)
{
}

CChatMessageCommand::CChatMessageCommand(std::unique_ptr<CChatLine> line, const CChatBuffer* buffer)
	: CCommand(KEYWORD_CHATMESSAGE)
	, m_Buffer(buffer, buffer != nullptr ? buffer->GetName() : std::string())
	, m_Line(std::move(line))
{
}

CChatMessageCommand::CChatMessageCommand(std::unique_ptr<CChatLine> line, const CIdPair& buffer)
	: CCommand(KEYWORD_CHATMESSAGE)
	, m_Line(std::move(line))
{
	m_Buffer.SetPair(buffer);
}

// The line is owned through a unique_ptr, so a copy needs its own clone; Clone relies on this.
CChatMessageCommand::CChatMessageCommand(const CChatMessageCommand& other)
	: CCommand(other)
	, m_Buffer(other.m_Buffer)
	, m_Line(other.m_Line != nullptr ? other.m_Line->Clone() : nullptr)
{
}

CChatMessageCommand::~CChatMessageCommand() = default;

void CChatMessageCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteObject(KEYWORD_CHATBUFFER, m_Buffer);
	if (m_Line != nullptr)
		writer.WriteObject(m_Line->GetType(), *m_Line);
}

void CChatMessageCommand::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_CHATBUFFER)
	{
		reader.ReadObject(m_Buffer);
		return;
	}
	// Any key that names a kind of line is taken as the line; only the rest goes to the base
	// class.
	std::unique_ptr<CChatLine> line = CreateChatLine(keyword);
	if (line == nullptr)
	{
		CCommand::ReadMember(reader, keyword);
		return;
	}
	reader.ReadObject(*line);
	line->LimitForeign();
	// Stored only once read and limited; a second line in the same command replaces the first.
	m_Line = std::move(line);
}

CChatBuffer* CChatMessageCommand::FindBuffer() const
{
	// The cast gives null when the id belongs to an object of another type.
	return dynamic_cast<CChatBuffer*>(m_Buffer.Resolve());
}

void CChatMessageCommand::Execute()
{
	CChatBuffer* buffer = FindBuffer();
	if (buffer != nullptr && m_Line != nullptr)
		buffer->AddLine(*m_Line);
}

bool CChatMessageCommand::IsValid() const
{
	return m_Line != nullptr && FindBuffer() != nullptr;
}

bool CChatMessageCommand::IsAllowedFrom(int32_t machine) const
{
	CChatBuffer* buffer = FindBuffer();
	if (buffer == nullptr || m_Line == nullptr)
		return false;
	CChatSenderCheck* check = buffer->GetSenderCheck();
	return check == nullptr || check->MayPost(machine, *m_Line);
}

CCommand* CChatMessageCommand::Clone(std::string sourceName) const
{
	auto* clone = new CChatMessageCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}
