// The program's thirteen log files under "logs/" and the channels bound to them, from start-up to shutdown.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CCountingLogSink;
class CFileLogSink;

class CLogFiles
{
public:
	// Opens every log file in the write folder ("logs/NAME.log", or "logs/NAME_POSTFIX.log"), binds the
	// permanent channels (and with debug the six other debug channels too) and installs the router.
	// The game's error channel is always bound, so that errors in data files are listed in a file; the
	// channels without a file go to the console with debug only.
	// Throws CFileException when a log file cannot be opened.
	CLogFiles(const std::string& postfix, bool debug);
	// Removes the router, then closes the files.
	~CLogFiles();
	CLogFiles(const CLogFiles&) = delete;
	CLogFiles& operator=(const CLogFiles&) = delete;

	// The error logs (the game's errors, such as those in data files, and the engine's), each with the
	// number of lines written to it since the files opened.
	struct SErrorLog
	{
		std::string path;
		int lines;
	};
	std::vector<SErrorLog> GetErrorLogs() const;

private:
	std::vector<std::unique_ptr<CFileLogSink>> m_Sinks;
	std::vector<std::unique_ptr<CCountingLogSink>> m_Counters;
	std::vector<std::string> m_CountedPaths;
};
