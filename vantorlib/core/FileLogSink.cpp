/*
 * Formats each line before taking the lock, so the mutex covers only the write and its flush.
 */
#include "core/FileLogSink.h"

#include "core/File.h"
#include "core/LogWatch.h"

CFileLogSink::CFileLogSink(CFile* file)
	: m_File(file)
{
}

CFileLogSink::~CFileLogSink() = default;

void CFileLogSink::Write(std::uint32_t, const std::string& sourceFile, int line, const std::string& text)
{
	// This exact text reaches neither the file nor the watches.
	if (text == "CALL_STACK")
		return;
	const std::string out = FormatSource(sourceFile, line) + text;
	{
		std::lock_guard lock(m_Mutex);
		m_File->WriteString(out);
		m_File->Flush();
	}
	// The lock is already released, so watches don't hold up other writers.
	CLogWatch::NoticeLine(text);
}

std::string CFileLogSink::GetLogPath(const std::string& name, const std::string& postfix)
{
	return "logs/" + name + (postfix.empty() ? "" : "_" + postfix) + ".log";
}
