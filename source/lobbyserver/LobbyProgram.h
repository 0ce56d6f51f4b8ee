// The lobby server program "talvora-lobby": its command line, its folder and configuration file, the
// database the configuration names, the subcommands that manage accounts, and the server itself.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class CMetaserverConfiguration;
class CMetaserverDatabase;

class CLobbyProgram
{
public:
	// The user folder's name when the command line gives none.
	static constexpr const char* DEFAULT_USER = "TalvoraLobby";
	// The configuration file in the server's folder.
	static constexpr const char* CONFIGURATION_FILE = "lobby.txt";

	// Passwords are read from the input; results go to the output, faults to the error stream.
	CLobbyProgram(std::istream& in, std::ostream& out, std::ostream& err);
	~CLobbyProgram();

	// The words after the program's name; the exit code: 0 done, 1 a fault, named on the error stream.
	int Run(const std::vector<std::string>& words);

	// Reads the configuration file into the configuration; each fault in it is named on the stream,
	// and the other keys are still read. False when the file cannot be read.
	static bool ReadConfiguration(const std::string& path, CMetaserverConfiguration& configuration, std::ostream& err);
	// The database the configuration names: an SQLite file of the server's folder, or a PostgreSQL
	// database. Throws CDatabaseException.
	static std::unique_ptr<CMetaserverDatabase> OpenDatabase(const CMetaserverConfiguration& configuration, const std::string& folder);

private:
	bool ParseOptions(const std::vector<std::string>& words);
	// The configuration file named on the command line, or the folder's; without either the defaults.
	bool LoadConfiguration(CMetaserverConfiguration& configuration, std::ostream& err) const;
	int RunServer();
	int RunAccountCommand(const CMetaserverConfiguration& configuration);
	// The password on the input's next line; false when there is none.
	bool ReadPassword(std::string& password);
	void PrintUsage(std::ostream& stream) const;

	std::istream& m_In;
	std::ostream& m_Out;
	std::ostream& m_Err;
	std::string m_User = DEFAULT_USER;
	std::string m_ConfigurationPath;
	bool m_Debug = false;
	std::string m_Folder;
	// The subcommand and its words; empty to run the server.
	std::vector<std::string> m_Command;
};
