#include "core/Log.h"

#include "core/Logger.h"

#include <exception>

CLog::CLog(std::string sourceFile, int line, std::uint32_t channel)
	: m_Logger(GetLogger())
	, m_SourceFile(std::move(sourceFile))
	, m_Line(line)
	, m_Channel(channel)
	, m_UncaughtAtStart(std::uncaught_exceptions())
{
}

CLog::~CLog() noexcept(false)
{
	std::string text = m_Stream.str();
	const std::size_t zero = text.find('\0');
	if (zero != std::string::npos)
		text.resize(zero);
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
