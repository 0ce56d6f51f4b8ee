/*
 * Carries a progress report as a user, a fraction in thousandths and a done flag, and on execution
 * hands them to the large file handler, if there is one.
 */
#include "network/FileChunkReceived.h"

#include "network/LargeFileHandler.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <cmath>

// The user stays -1 until it is read, so a command that arrives without one fails IsValid.
CFileChunkReceived::CFileChunkReceived()
	: CCommand(KEYWORD_CHUNKRECEIVED)
{
}

// Adding 0.0005 before the floor rounds to the nearest thousandth: 0.2567 becomes 257.2 and is
// stored as 257, where a bare floor would give 256.
CFileChunkReceived::CFileChunkReceived(int32_t user, float fraction, bool done)
	: CCommand(KEYWORD_CHUNKRECEIVED)
	, m_User(user)
	, m_Up(CFixedPoint::FromRaw(static_cast<int32_t>(std::floor((fraction + 0.0005f) * 1000.0f))))
	, m_AnnounceDone(done)
{
}

void CFileChunkReceived::WriteMembers(CScriptWriter& writer) const
{
	writer.WriteInt(KEYWORD_USER, m_User);
	writer.WriteFixedPoint(KEYWORD_UP, m_Up);
	writer.WriteBool(KEYWORD_ANNOUNCEDONE, m_AnnounceDone);
	CCommand::WriteMembers(writer);
}

void CFileChunkReceived::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_USER)
		reader.ReadInt(m_User);
	else if (keyword == KEYWORD_UP)
		reader.ReadFixedPoint(m_Up);
	else if (keyword == KEYWORD_ANNOUNCEDONE)
		reader.ReadBool(m_AnnounceDone);
	else
		CCommand::ReadMember(reader, keyword);
}

CCommand* CFileChunkReceived::Clone(std::string) const
{
	return new CFileChunkReceived(*this);
}

void CFileChunkReceived::Execute()
{
	if (CLargeFileHandler* handler = GetLargeFileHandler())
		handler->ReportProgress(m_User, static_cast<float>(m_Up.GetRaw()) / 1000.0f, m_AnnounceDone);
}
