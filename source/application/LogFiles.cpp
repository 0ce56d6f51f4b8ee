#include "application/LogFiles.h"

#include "core/DebugOutputSink.h"
#include "core/FileLogSink.h"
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
	SetDefaultLogSink(new CDebugOutputSink());
	for (size_t i = 0; i < m_Sinks.size(); ++i)
	{
		if (kLogFiles[i].always || debug)
			RegisterLogSink(kLogFiles[i].channel, m_Sinks[i].get());
	}
	SetLogger(router.release());
}

CLogFiles::~CLogFiles()
{
	SetLogger(nullptr);
	m_Sinks.clear();
}
