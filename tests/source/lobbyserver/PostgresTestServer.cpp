/*
 * Runs a private PostgreSQL server for the test program, in a temporary folder and reached through
 * a Unix socket there. The first call of Get creates the folder, sets up and starts the server,
 * then forks a watcher process that holds the reading end of a pipe. When the test program ends,
 * even by a crash, the pipe closes and the watcher stops the server and deletes the folder.
 * FreshDatabase empties the one database that all callers share, so each call wipes what earlier
 * callers left in its public schema.
 */
#include "PostgresTestServer.h"

#include <libpq-fe.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace
{
	const char* const TEST_SUPERUSER = "lobby";

	// Who runs the server programs: the "postgres" account when this is root, else this user.
	struct SServerAccount
	{
		bool switchUser = false;
		uid_t uid = 0;
		gid_t gid = 0;
	};

	SServerAccount ServerAccount()
	{
		SServerAccount account;
		if (geteuid() != 0)
			return account;
		// PostgreSQL's server programs refuse to run as root, so root needs another account to
		// hand them to.
		const passwd* entry = getpwnam("postgres");
		if (entry == nullptr)
			throw std::runtime_error("the tests run as root and there is no account \"postgres\" to run the server");
		account.switchUser = true;
		account.uid = entry->pw_uid;
		account.gid = entry->pw_gid;
		return account;
	}

	std::string ServerProgram(const char* name)
	{
		return std::string(POSTGRES_BIN_DIR) + "/" + name;
	}

	// Runs the program with its output appended to the log file; the exit code, -1 when it did not exit.
	int RunServerProgram(const SServerAccount& account, const std::vector<std::string>& arguments, const std::string& logFile)
	{
		// The pointers borrow the strings of the arguments, which outlive the call; execv needs
		// the closing null to find the end.
		std::vector<char*> argv;
		for (const std::string& argument : arguments)
			argv.push_back(const_cast<char*>(argument.c_str()));
		argv.push_back(nullptr);
		const pid_t child = fork();
		if (child == 0)
		{
			const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
			if (log >= 0)
			{
				dup2(log, STDOUT_FILENO);
				dup2(log, STDERR_FILENO);
			}
			// The order matters: after setuid the process no longer has the right to change its
			// groups. The child leaves by _exit, so that it does not run the test program's exit
			// handlers or flush its copied buffers.
			if (account.switchUser && (setgroups(0, nullptr) != 0 || setgid(account.gid) != 0 || setuid(account.uid) != 0))
				_exit(126);
			execv(argv[0], argv.data());
			_exit(127);
		}
		int status = 0;
		if (child < 0 || waitpid(child, &status, 0) != child)
			return -1;
		return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
	}

	std::string TestServerFileText(const std::string& path)
	{
		std::ifstream file(path);
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

	// Dropping a schema with its tables raises notices, which libpq would otherwise print to
	// stderr.
	void IgnoreTestServerNotice(void*, const char*)
	{
	}
}

CPostgresTestServer& CPostgresTestServer::Get()
{
	static CPostgresTestServer server;
	return server;
}

CPostgresTestServer::CPostgresTestServer()
{
	// mkdtemp writes the final name over the X's, so this must be a writable array.
	char folder[] = "/tmp/talvora-pg-XXXXXX";
	if (mkdtemp(folder) == nullptr)
		throw std::runtime_error("cannot make a folder for the test server");
	m_Folder = folder;
	try
	{
		Start();
	}
	catch (...)
	{
		// The destructor does not run when the constructor throws, so the cleanup happens here.
		// The stop may find no server running; its exit code is ignored.
		RunServerProgram(ServerAccount(), {ServerProgram("pg_ctl"), "-D", m_Folder + "/data", "-m", "immediate", "-s", "stop"}, "/dev/null");
		std::filesystem::remove_all(m_Folder);
		throw;
	}
	StartWatcher();
}

void CPostgresTestServer::Start()
{
	const SServerAccount account = ServerAccount();
	if (account.switchUser && chown(m_Folder.c_str(), account.uid, account.gid) != 0)
		throw std::runtime_error("cannot give the test server's folder to the account \"postgres\"");
	const std::string data = m_Folder + "/data";
	const std::string log = m_Folder + "/setup.log";
	if (RunServerProgram(account, {ServerProgram("initdb"), "-D", data, "-U", TEST_SUPERUSER, "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"}, log) != 0)
		throw std::runtime_error("initdb failed:\n" + TestServerFileText(log));
	{
		// Only the socket in the private folder; a server that forgets what it need not keep.
		std::ofstream settings(data + "/postgresql.conf", std::ios::app);
		// These lines come after initdb's own, and PostgreSQL takes the last value given for a
		// setting. The enclosing block closes the file, and so writes it out, before the server
		// starts.
		settings << "listen_addresses = ''\n"
				 << "unix_socket_directories = '" << m_Folder << "'\n"
				 << "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n"
				 << "shared_buffers = 16MB\nmax_connections = 20\n";
	}
	// With -w, pg_ctl returns once the server accepts connections, so FreshDatabase can connect at
	// once.
	if (RunServerProgram(account, {ServerProgram("pg_ctl"), "-D", data, "-l", m_Folder + "/server.log", "-w", "-s", "start"}, log) != 0)
		throw std::runtime_error("the test server did not start:\n" + TestServerFileText(log) + TestServerFileText(m_Folder + "/server.log"));
}

void CPostgresTestServer::StartWatcher()
{
	int pipe[2];
	// Close-on-exec keeps programs started later from inheriting the writing end, which would hold
	// the watcher back after the tests have ended.
	if (pipe2(pipe, O_CLOEXEC) != 0)
		throw std::runtime_error("cannot make the test server's watcher pipe");
	const SServerAccount account = ServerAccount();
	const std::vector<std::string> stop = {ServerProgram("pg_ctl"), "-D", m_Folder + "/data", "-m", "immediate", "-w", "-s", "stop"};
	m_Watcher = fork();
	if (m_Watcher == 0)
	{
		// The watcher waits until every copy of the writing end is closed, which is when the test
		// program has ended, then stops the server and removes its folder.
		setsid();
		dup2(pipe[0], 3);
		// This also closes the watcher's own copy of the writing end; with it open, the read below
		// would never see the end of the pipe.
		closefrom(4);
		for (char byte = 0;;)
		{
			const ssize_t got = read(3, &byte, 1);
			if (got == 0 || (got < 0 && errno != EINTR))
				break;
		}
		RunServerProgram(account, stop, "/dev/null");
		std::error_code ignored;
		std::filesystem::remove_all(m_Folder, ignored);
		_exit(0);
	}
	close(pipe[0]);
	m_WatcherPipe = pipe[1];
}

CPostgresTestServer::~CPostgresTestServer()
{
	// Closing comes first because it is the watcher's signal; waiting before it would block
	// forever.
	close(m_WatcherPipe);
	int status = 0;
	waitpid(m_Watcher, &status, 0);
}

SPostgresConnection CPostgresTestServer::FreshDatabase() const
{
	// libpq takes a host that begins with a slash as the folder of the socket.
	SPostgresConnection connection{m_Folder, "", "postgres", TEST_SUPERUSER, ""};
	const char* keys[] = {"host", "dbname", "user", nullptr};
	const char* values[] = {connection.host.c_str(), connection.database.c_str(), connection.user.c_str(), nullptr};
	PGconn* admin = PQconnectdbParams(keys, values, 0);
	PQsetNoticeProcessor(admin, IgnoreTestServerNotice, nullptr);
	PGresult* result = PQexec(admin, "DROP SCHEMA IF EXISTS public CASCADE; CREATE SCHEMA public");
	// A failed connection ends up here too, as a result that is not PGRES_COMMAND_OK. The error
	// text is copied before PQfinish frees it.
	const bool emptied = PQresultStatus(result) == PGRES_COMMAND_OK;
	const std::string error = PQerrorMessage(admin);
	PQclear(result);
	PQfinish(admin);
	if (!emptied)
		throw std::runtime_error("cannot empty the test database: " + error);
	return connection;
}
