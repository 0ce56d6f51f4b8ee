// The lobby server's log files in its log folder, appended to from run to run: "metaserver.log" (the
// lobby's users, channels and commands), "system.log" (start-up and the configuration) and
// "system_error.log" (the engine's errors); with debug also "network.log" (every connection and packet).
// A line repeated in a row is written once, followed by its count.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CLogger;

class CLobbyLogFiles
{
public:
	// Opens the files, creating the folder, binds their channels and installs the router. Throws
	// CFileException when a file cannot be opened.
	CLobbyLogFiles(const std::string& folder, bool debug);
	// Removes the router, then closes the files.
	~CLobbyLogFiles();
	CLobbyLogFiles(const CLobbyLogFiles&) = delete;
	CLobbyLogFiles& operator=(const CLobbyLogFiles&) = delete;

private:
	std::vector<std::unique_ptr<CLogger>> m_Files;
};
