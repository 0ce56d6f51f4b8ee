// A log statement: collects its text like an output stream and hands it, with source file, line and channel, to the logger when it ends.
#pragma once

#include "core/LogChannels.h"

#include <cstdint>
#include <sstream>
#include <string>

class CLogger;

// Usage: CLog("lexer", __LINE__, LOG_VANTOR_ERROR) << "Unknown token " << token << std::endl;
class CLog
{
public:
	CLog(std::string sourceFile, int line, std::uint32_t channel);
	// A failing log file write throws its file exception to the statement, unless the statement
	// ends while another exception is already on its way.
	~CLog() noexcept(false);
	CLog(const CLog&) = delete;
	CLog& operator=(const CLog&) = delete;

	template <typename T>
	CLog& operator<<(const T& value)
	{
		m_Stream << value;
		return *this;
	}
	CLog& operator<<(std::ostream& (*manipulator)(std::ostream&))
	{
		manipulator(m_Stream);
		return *this;
	}
	CLog& operator<<(std::ios_base& (*manipulator)(std::ios_base&))
	{
		manipulator(m_Stream);
		return *this;
	}
	std::ostream& GetStream() { return m_Stream; }

private:
	std::ostringstream m_Stream;
	CLogger* m_Logger;
	std::string m_SourceFile;
	int m_Line;
	std::uint32_t m_Channel;
	int m_UncaughtAtStart;
};
