/*
 * Turns the command line into one of two runs: a single account command, or the server until it
 * stops. ParseOptions() fills the user, configuration path, debug flag and command, and Run() then
 * finds the server's folder; the later steps read these members, so the order matters. Both runs
 * load the configuration and open the database it names. Faults are written to the error stream
 * and end in exit code 1.
 */
#include "lobbyserver/LobbyProgram.h"

#include "core/ByteBuffer.h"
#include "core/DatabaseException.h"
#include "core/MemoryFile.h"
#include "core/VirtualFileSystem.h"
#include "lobbyserver/LobbyAccounts.h"
#include "lobbyserver/LobbyLogFiles.h"
#include "lobbyserver/LobbyServer.h"
#include "lobbyserver/PostgresDatabase.h"
#include "lobbyserver/SqliteDatabase.h"
#include "metaserver/MetaserverConfiguration.h"
#include "metaserver/MetaserverDatabase.h"
#include "platform/PosixTerminalEcho.h"
#include "script/ProgramVersions.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"
#include "script/Version.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace
{
	// The path inside the folder, unless it is absolute.
	std::string LobbyPathIn(const std::string& folder, const std::string& path)
	{
		// With the folder "/srv/lobby", "logs" becomes "/srv/lobby/logs", while "/var/log" stays
		// as it is.
		return std::filesystem::path(path).is_absolute() ? path : folder + "/" + path;
	}

	// The rest of the word after the start; false when it does not start so.
	bool TakeLobbyOptionValue(const std::string& word, const char* start, std::string& rest)
	{
		// "user=Anna" with the start "user=" yields "Anna", and "user=" alone yields an empty
		// rest. Without a match the rest is left untouched, so an option's default survives.
		const std::string prefix(start);
		if (word.compare(0, prefix.size(), prefix) != 0)
			return false;
		rest = word.substr(prefix.size());
		return true;
	}

	// How many words each subcommand takes after its name, at least and at most.
	struct SLobbySubcommand
	{
		const char* name;
		std::size_t least;
		std::size_t most;
	};

	// Each name needs its branch in RunAccountCommand() too: the last branch there lists the
	// users, and a name without its own would end in it.
	const SLobbySubcommand LOBBY_SUBCOMMANDS[] = {
		{"adduser", 1, 2},
		{"passwd", 1, 1},
		{"ban", 1, 1},
		{"unban", 1, 1},
		{"users", 0, 0},
	};
}

CLobbyProgram::CLobbyProgram(std::istream& in, std::ostream& out, std::ostream& err)
	: m_In(in)
	, m_Out(out)
	, m_Err(err)
{
}

CLobbyProgram::~CLobbyProgram() = default;

void CLobbyProgram::PrintUsage(std::ostream& stream) const
{
	stream << "Usage: talvora-lobby [user=NAME] [config=FILE] [-debug] [COMMAND]\n"
			  "Without a command the lobby server runs until it is stopped (Ctrl+C or a terminate signal).\n"
			  "Commands, each reading a password from standard input where it needs one:\n"
			  "  adduser NAME [normal|admin|administrator|kestrun]   adds an account\n"
			  "  passwd NAME                                         sets an account's password\n"
			  "  ban NAME / unban NAME                               bans an account or lifts the ban\n"
			  "  users                                               lists the accounts\n";
}

// Options must stand before the command. The first word that is neither an option nor starts with
// a dash opens the command, and all later words belong to it: "user=Anna passwd Bob" gives the
// user Anna and the command words "passwd" and "Bob", while a "-debug" after "passwd" would be
// taken as a name.
bool CLobbyProgram::ParseOptions(const std::vector<std::string>& words)
{
	for (const std::string& word : words)
	{
		if (!m_Command.empty())
			m_Command.push_back(word);
		else if (TakeLobbyOptionValue(word, "user=", m_User) || TakeLobbyOptionValue(word, "config=", m_ConfigurationPath))
			continue;
		else if (word == "-debug")
			m_Debug = true;
		else if (!word.empty() && word[0] != '-')
			m_Command.push_back(word);
		else
		{
			m_Err << "Unknown option " << word << "\n";
			return false;
		}
	}
	if (m_Command.empty())
		return true;
	for (const SLobbySubcommand& command : LOBBY_SUBCOMMANDS)
	{
		if (m_Command[0] == command.name)
		{
			// The command's own name is not counted: "adduser Bob admin" gives 2, within its range
			// of 1 to 2.
			const std::size_t given = m_Command.size() - 1;
			if (given >= command.least && given <= command.most)
				return true;
			m_Err << "Wrong number of words for " << command.name << "\n";
			return false;
		}
	}
	m_Err << "Unknown command " << m_Command[0] << "\n";
	return false;
}

int CLobbyProgram::Run(const std::vector<std::string>& words)
{
	// Help is recognised as the first word alone; "-debug --help" ends as an unknown option.
	if (!words.empty() && (words[0] == "--help" || words[0] == "-h"))
	{
		PrintUsage(m_Out);
		return 0;
	}
	if (!ParseOptions(words))
	{
		PrintUsage(m_Err);
		return 1;
	}
	// An empty "user=" is refused here. The call also fills m_Folder, on which the paths of the
	// configuration, the logs and an SQLite file are built when they are relative or not given.
	if (m_User.empty() || !CVirtualFileSystem::GetUserFolder(m_User.c_str(), m_Folder))
	{
		m_Err << "No server folder for the user name \"" << m_User << "\"\n";
		return 1;
	}
	if (!m_Command.empty())
	{
		CMetaserverConfiguration configuration;
		return LoadConfiguration(configuration, m_Err) ? RunAccountCommand(configuration) : 1;
	}
	return RunServer();
}

bool CLobbyProgram::LoadConfiguration(CMetaserverConfiguration& configuration, std::ostream& err) const
{
	// A path from the command line is used as given, relative to the working directory and not to
	// the server's folder.
	const std::string path = m_ConfigurationPath.empty() ? m_Folder + "/" + CONFIGURATION_FILE : m_ConfigurationPath;
	// Clients run the game's own version unless the file names another.
	configuration.SetVersion(CVersion(NProgramVersions::GAME));
	// Without a file of its own the server runs on the defaults; a file named on the command line must be there.
	if (m_ConfigurationPath.empty() && !std::filesystem::exists(path))
		return true;
	return ReadConfiguration(path, configuration, err);
}

bool CLobbyProgram::ReadConfiguration(const std::string& path, CMetaserverConfiguration& configuration, std::ostream& err)
{
	std::ifstream file(path, std::ios::binary);
	if (!file)
	{
		err << "Cannot read the configuration file " << path << "\n";
		return false;
	}
	const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	auto* memory = new CMemoryFile(new CByteBuffer(bytes.data(), bytes.size()), false, FILE_TEXT, true);
	CScriptReader reader(new CTextLexer(memory, true), path, true);
	configuration.Read(reader);
	// A fault inside the file is reported but does not stop the program: the result is still true,
	// and false is kept for a file that cannot be opened.
	const std::string problem = reader.GetFirstProblem();
	if (!problem.empty())
		err << path << problem << " (a key in error keeps its default)\n";
	return true;
}

std::unique_ptr<CMetaserverDatabase> CLobbyProgram::OpenDatabase(const CMetaserverConfiguration& configuration, const std::string& folder)
{
	const std::string& name = configuration.GetDatabaseName();
	if (configuration.GetDatabase() == CMetaserverConfiguration::DATABASE_SQLITE)
		return std::make_unique<CSqliteDatabase>(LobbyPathIn(folder, name.empty() ? CSqliteDatabase::FILE_NAME : name), configuration.GetGame());
	SPostgresConnection connection;
	connection.host = configuration.GetAddress();
	// Port 0 counts as not configured and is passed on as an empty string, not as "0".
	connection.port = configuration.GetPort() != 0 ? std::to_string(configuration.GetPort()) : std::string();
	connection.database = name.empty() ? "talvora_lobby" : name;
	connection.user = configuration.GetUser();
	connection.password = configuration.GetPassword();
	return std::make_unique<CPostgresDatabase>(connection, configuration.GetGame());
}

// Builds things up in the order logs, database, server, and takes them down in reverse. The
// database is installed globally, so it does not go away with a scope and is removed by hand on
// both the normal and the failing way out.
int CLobbyProgram::RunServer()
{
	// The configuration is read once for its log folder, and again into the log files it names.
	CMetaserverConfiguration settings;
	if (!LoadConfiguration(settings, m_Err))
		return 1;
	try
	{
		CLobbyLogFiles logs(LobbyPathIn(m_Folder, settings.GetLogFolder()), m_Debug);
		// Its faults were named already.
		std::ostringstream named;
		// A fresh object, so that nothing from the first reading carries over into the one the
		// server runs on.
		CMetaserverConfiguration configuration;
		LoadConfiguration(configuration, named);
		CMetaserverDatabase::Install(OpenDatabase(configuration, m_Folder));
		{
			// The inner block destroys the server before the database it works with is removed;
			// the log files close after both, at the end of the try block.
			CLobbyServer server(configuration);
			m_Out << "Lobby server listening on port " << server.GetPort() << std::endl;
			server.Run();
		}
		CMetaserverDatabase::Install(nullptr);
		m_Out << "Lobby server stopped" << std::endl;
		return 0;
	}
	catch (const CException& failure)
	{
		// Unwinding has destroyed the server and closed the log files by now, so the failure is
		// told on the error stream. If it came before the database was installed, this merely sets
		// null again.
		CMetaserverDatabase::Install(nullptr);
		m_Err << failure.GetDescription() << "\n";
		return 1;
	}
}

bool CLobbyProgram::ReadPassword(std::string& password)
{
	// The prompt is for the process's own standard input; a program that passes another stream
	// gets none.
	const bool terminal = &m_In == &std::cin;
	// Must be made before the prompt and live until the line has been read.
	const CPosixTerminalEcho hidden;
	if (terminal && hidden.IsHidden())
		m_Err << "Password: " << std::flush;
	const bool read = static_cast<bool>(std::getline(m_In, password));
	// The Enter key was not echoed either, so the line is ended here.
	if (terminal && hidden.IsHidden())
		m_Err << "\n";
	// getline() removes just the line feed, so input with Windows line ends would otherwise make
	// "secret" into a password with a carriage return at its end.
	if (!password.empty() && password.back() == '\r')
		password.pop_back();
	// An empty line counts as no password, so an account cannot be given an empty one here.
	return read && !password.empty();
}

// Checks the name and type before it opens the database, so a mistyped command touches nothing.
// Relies on ParseOptions() having checked the command and its number of words.
int CLobbyProgram::RunAccountCommand(const CMetaserverConfiguration& configuration)
{
	const std::string& command = m_Command[0];
	const std::string name = m_Command.size() > 1 ? m_Command[1] : std::string();
	if (command != "users" && !CLobbyAccounts::IsAccountName(name))
	{
		m_Err << "\"" << name << "\" is no user name: 1 to 32 printable characters, no colour codes, no blank at either end\n";
		return 1;
	}
	// Commands without a type word get "normal" as well, which passes the test below; the type is
	// used by "adduser" alone.
	const std::string type = m_Command.size() > 2 ? m_Command[2] : "normal";
	if (!CLobbyAccounts::IsAccountType(type))
	{
		m_Err << "Unknown account type " << type << "\n";
		return 1;
	}
	try
	{
		const std::unique_ptr<CMetaserverDatabase> database = OpenDatabase(configuration, m_Folder);
		CLobbyAccounts accounts(*database, configuration.GetPasswordCost());
		std::string password;
		// Read after the database has opened, so a wrong database setting shows before a password
		// is asked for, and before the account is changed.
		if ((command == "adduser" || command == "passwd") && !ReadPassword(password))
		{
			m_Err << "No password on standard input\n";
			return 1;
		}
		// Stays true for "adduser", which throws when the name is taken, and for "users"; the
		// other commands clear it for an unknown name.
		bool found = true;
		if (command == "adduser")
			m_Out << "User " << name << " added with id " << accounts.AddUser(name, type, password) << "\n";
		else if (command == "passwd")
			found = accounts.SetPassword(name, password);
		else if (command == "ban" || command == "unban")
			found = accounts.SetBanned(name, command == "ban");
		else
			accounts.ListUsers(m_Out);
		if (!found)
		{
			m_Err << "There is no user " << name << "\n";
			return 1;
		}
		return 0;
	}
	catch (const CException& failure)
	{
		m_Err << failure.GetDescription() << "\n";
		return 1;
	}
}
