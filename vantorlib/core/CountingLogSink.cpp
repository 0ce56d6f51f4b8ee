/*
 * Counts each line atomically before forwarding it unchanged; the next sink must not be null.
 */
#include "core/CountingLogSink.h"

CCountingLogSink::CCountingLogSink(CLogger* next)
	: m_Next(next)
{
}

void CCountingLogSink::Write(std::uint32_t channel, const std::string& sourceFile, int line, const std::string& text)
{
	++m_Count;
	m_Next->Write(channel, sourceFile, line, text);
}
