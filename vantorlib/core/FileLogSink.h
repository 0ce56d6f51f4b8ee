// A sink that appends each line, with its source file and line, to one log file under "logs/".
#pragma once

#include "core/Logger.h"

#include <memory>
#include <mutex>

class CFile;

class CFileLogSink : public CLogger
{
public:
	// Takes ownership of the open file; deleting the sink closes it.
	explicit CFileLogSink(CFile* file);
	~CFileLogSink() override;

	// Writes "[file:line]: text" and flushes, then shows the text to the log watches; lines from several threads
	// never interleave.
	void Write(std::uint32_t channel, const std::string& sourceFile, int line, const std::string& text) override;

	// "logs/" + name + ".log", or with "_" + postfix before ".log" when the postfix is not empty.
	static std::string GetLogPath(const std::string& name, const std::string& postfix);

private:
	std::unique_ptr<CFile> m_File;
	std::mutex m_Mutex;
};
