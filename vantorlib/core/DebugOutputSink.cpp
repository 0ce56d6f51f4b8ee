/*
 * Turns one log message into a single line and sends it to standard error. The line is built
 * before the lock is taken, so the mutex covers just the write and the flush, which keeps lines
 * from concurrent callers whole.
 */
#include "core/DebugOutputSink.h"

#include "core/LogCategory.h"

#include <cstdio>
#include <mutex>

std::string CDebugOutputSink::FormatLine(std::uint32_t channel, const std::string& sourceFile, int line, const std::string& text)
{
	std::string out;
	if (const CLogCategory* category = FindLogCategory(channel))
		out = category->GetName();
	else
	{
		out = "UNKNOWN CATEGORY: ";
		out += std::to_string(channel);
		out += "  ";
	}
	out += FormatSource(sourceFile, line);
	out += text;
	out += '\n';
	return out;
}

void CDebugOutputSink::Write(std::uint32_t channel, const std::string& sourceFile, int line, const std::string& text)
{
	static std::mutex mutex;
	const std::string out = FormatLine(channel, sourceFile, line, text);
	std::lock_guard lock(mutex);
	std::fwrite(out.data(), 1, out.size(), stderr);
	std::fflush(stderr);
}
