/*
 * Carries a buffer reference, a text and a user name through script text and appends the finished
 * line when executed. The buffer is resolved for the validity check and again for the execution,
 * so reading or copying the command doesn't need it to exist.
 */
#include "chat/WriteToChatBufferCommand.h"

#include "chat/ChatBuffer.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CWriteToChatBufferCommand::CWriteToChatBufferCommand()
	: CCommand(KEYWORD_WRITETOCHATBUFFER)
{
}

// A null buffer is accepted and gives a reference with an empty name.
CWriteToChatBufferCommand::CWriteToChatBufferCommand(const CChatBuffer* buffer, std::string text, std::string user)
	: CCommand(KEYWORD_WRITETOCHATBUFFER)
	, m_Buffer(buffer, buffer != nullptr ? buffer->GetName() : std::string())
	, m_Text(std::move(text))
	, m_User(std::move(user))
{
}

void CWriteToChatBufferCommand::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteObject(KEYWORD_CHATBUFFER, m_Buffer);
	writer.WriteString(KEYWORD_CHATTEXT, m_Text);
	writer.WriteString(KEYWORD_USER, m_User);
	CCommand::WriteMembers(writer);
}

void CWriteToChatBufferCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_CHATBUFFER:
		reader.ReadObject(m_Buffer);
		break;
	case KEYWORD_CHATTEXT:
		reader.ReadString(m_Text);
		break;
	case KEYWORD_USER:
		reader.ReadString(m_User);
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

CChatBuffer* CWriteToChatBufferCommand::FindBuffer() const
{
	// The cast gives null both when nothing is resolved and when the object is of another type, so
	// callers need just one test.
	return dynamic_cast<CChatBuffer*>(m_Buffer.Resolve());
}

void CWriteToChatBufferCommand::Execute()
{
	if (CChatBuffer* buffer = FindBuffer())
		buffer->AppendText(m_User + "> " + m_Text);
}

bool CWriteToChatBufferCommand::IsValid() const
{
	return FindBuffer() != nullptr;
}

// The copy is returned as a raw pointer that nothing here keeps, so deleting it falls to the
// receiving side.
CCommand* CWriteToChatBufferCommand::Clone(std::string sourceName) const
{
	auto* clone = new CWriteToChatBufferCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}
