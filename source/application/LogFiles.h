// The program's thirteen log files under "logs/" and the channels bound to them, from start-up to shutdown.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CFileLogSink;

class CLogFiles
{
public:
	// Opens every log file in the write folder ("logs/NAME.log", or "logs/NAME_POSTFIX.log"), binds the
	// permanent channels (and with debug the seven debug channels too) and installs the router.
	// Throws CFileException when a log file cannot be opened.
	CLogFiles(const std::string& postfix, bool debug);
	// Removes the router, then closes the files.
	~CLogFiles();
	CLogFiles(const CLogFiles&) = delete;
	CLogFiles& operator=(const CLogFiles&) = delete;

private:
	std::vector<std::unique_ptr<CFileLogSink>> m_Sinks;
};
