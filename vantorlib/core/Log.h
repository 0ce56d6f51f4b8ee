// A log statement: collects its text like an output stream and hands it, with source file, line and channel, to the logger when it ends.
//
// Texts handed in as strings (names, chat lines, file names: whatever came from outside) are written with their
// control characters as escapes ("\n", "\x1B"), so that no text can end a log line and write lines of its own; the
// statement's own literals, std::endl and SLogLines keep their line breaks.
#pragma once

#include "core/LogChannels.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

class CLogger;

// Lines the program composed itself (a report over several lines), which a log statement writes as they stand.
struct SLogLines
{
	std::string_view text;
};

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
		if constexpr (std::is_array_v<T> || !std::is_convertible_v<const T&, std::string_view>)
			m_Stream << value;
		else if constexpr (std::is_pointer_v<T>)
			WriteText(value != nullptr ? std::string_view(value) : std::string_view("(null)"));
		else
			WriteText(value);
		return *this;
	}
	CLog& operator<<(const SLogLines& lines)
	{
		m_Stream << lines.text;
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

	// The text as a log line shows it: every control character (below 0x20, and DEL) as an escape, "\n", "\r" and
	// "\t" by name and the others as "\x" and two hexadecimal digits.
	static std::string EscapeControls(std::string_view text);

private:
	void WriteText(std::string_view text);

	std::ostringstream m_Stream;
	CLogger* m_Logger;
	std::string m_SourceFile;
	int m_Line;
	std::uint32_t m_Channel;
	int m_UncaughtAtStart;
};
