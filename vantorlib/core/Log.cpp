/*
 * Gathers a statement's pieces in one stream and writes them in a single call from the destructor.
 * String pieces pass through WriteText on their way in. The logger is fetched at construction and
 * must outlive the statement.
 */
#include "core/Log.h"

#include "core/Logger.h"

#include <algorithm>
#include <exception>

namespace
{
	// The bytes that would move the cursor or start a line in a log: control characters and DEL.
	bool IsLogControl(char c)
	{
		// As a signed char, bytes from 0x80 up would be negative and count as controls.
		const auto byte = static_cast<unsigned char>(c);
		return byte < 0x20 || byte == 0x7F;
	}
}

CLog::CLog(std::string sourceFile, int line, std::uint32_t channel)
	: m_Logger(GetLogger())
	, m_SourceFile(std::move(sourceFile))
	, m_Line(line)
	, m_Channel(channel)
	, m_UncaughtAtStart(std::uncaught_exceptions())
{
}

std::string CLog::EscapeControls(std::string_view text)
{
	static constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
	std::string escaped;
	escaped.reserve(text.size());
	for (const char c : text)
	{
		const auto byte = static_cast<unsigned char>(c);
		if (!IsLogControl(c))
			escaped += c;
		else if (c == '\n')
			escaped += "\\n";
		else if (c == '\r')
			escaped += "\\r";
		else if (c == '\t')
			escaped += "\\t";
		else
		{
			escaped += "\\x";
			escaped += HEX_DIGITS[byte >> 4];
			escaped += HEX_DIGITS[byte & 0xF];
		}
	}
	return escaped;
}

void CLog::WriteText(std::string_view text)
{
	if (std::none_of(text.begin(), text.end(), IsLogControl))
		m_Stream << text;
	else
		m_Stream << EscapeControls(text);
}

CLog::~CLog() noexcept(false)
{
	std::string text = m_Stream.str();
	// Text ends at the first zero byte; one from a string piece is already escaped as "\x00" and
	// cuts nothing.
	const std::size_t zero = text.find('\0');
	if (zero != std::string::npos)
		text.resize(zero);
	// A higher count means unwinding is destroying this statement, where a second exception
	// leaving the destructor would terminate the program.
	if (std::uncaught_exceptions() > m_UncaughtAtStart)
	{
		try
		{
			m_Logger->Write(m_Channel, m_SourceFile, m_Line, text);
		}
		catch (...)
		{
		}
		return;
	}
	m_Logger->Write(m_Channel, m_SourceFile, m_Line, text);
}
