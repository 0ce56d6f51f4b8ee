/*
 * Opens one file sink for each entry of kLogFiles, binds log channels to the sinks and installs a
 * router, which the destructor removes again. Sinks and bindings are matched by index, so m_Sinks
 * must keep the order of kLogFiles. The two error channels go through counting sinks, from which
 * GetErrorLogs reads its line counts.
 */
#include "application/LogFiles.h"

#include "core/CountingLogSink.h"
#include "core/DebugOutputSink.h"
#include "core/FileLogSink.h"
#include "core/NullLogger.h"
#include "core/LogChannels.h"
#include "core/LogRouter.h"
#include "core/VfsFile.h"

CLogFiles::CLogFiles(const std::string& postfix, bool debug)
{
	std::unique_ptr<CLogRouter> router = std::make_unique<CLogRouter>();
	for (const SLogFileBinding& file : kLogFiles)
	{
		std::string path = CFileLogSink::GetLogPath(file.name, postfix);
		m_Sinks.push_back(std::make_unique<CFileLogSink>(new CVfsFile(path, FILE_TEXT, true, "w")));
	}
	// Channels without a file go to the console for a developer only: the player's console stays for
	// what start-up has to tell the player.
	if (debug)
		SetDefaultLogSink(new CDebugOutputSink());
	else
		SetDefaultLogSink(new CNullLogger());
	// Binding starts only after every file is open, so an exception in the first loop leaves no
	// channel bound to a destroyed sink.
	for (size_t i = 0; i < m_Sinks.size(); ++i)
	{
		const std::uint32_t channel = kLogFiles[i].channel;
		CLogger* sink = m_Sinks[i].get();
		if (channel == LOG_ERROR || channel == LOG_VANTOR_ERROR)
		{
			m_Counters.push_back(std::make_unique<CCountingLogSink>(sink));
			m_CountedPaths.push_back(CFileLogSink::GetLogPath(kLogFiles[i].name, postfix));
			sink = m_Counters.back().get();
		}
		if (kLogFiles[i].always || debug || channel == LOG_ERROR)
			RegisterLogSink(channel, sink);
	}
	SetLogger(router.release());
}

std::vector<CLogFiles::SErrorLog> CLogFiles::GetErrorLogs() const
{
	std::vector<SErrorLog> logs;
	for (size_t i = 0; i < m_Counters.size(); ++i)
		logs.push_back(SErrorLog{m_CountedPaths[i], m_Counters[i]->GetCount()});
	return logs;
}

CLogFiles::~CLogFiles()
{
	SetLogger(nullptr);
	// The counters were built on raw pointers to the file sinks, so they go first.
	m_Counters.clear();
	m_Sinks.clear();
}
