// A private PostgreSQL server for the tests of one test program: initdb into a temporary folder and
// pg_ctl (run as the "postgres" account when the tests run as root, since the server refuses root),
// listening only on a Unix socket in that folder. It starts on first use; a watcher process stops it
// and removes the folder when the program ends, however it ends.
#pragma once

#include "lobbyserver/PostgresDatabase.h"

#include <string>
#include <sys/types.h>

class CPostgresTestServer
{
public:
	// The program's server, started on first use; throws std::runtime_error with the server's log
	// when it cannot start.
	static CPostgresTestServer& Get();
	~CPostgresTestServer();
	CPostgresTestServer(const CPostgresTestServer&) = delete;
	CPostgresTestServer& operator=(const CPostgresTestServer&) = delete;

	// Empties the test database and gives the settings that connect to it.
	SPostgresConnection FreshDatabase() const;

private:
	CPostgresTestServer();
	void Start();
	void StartWatcher();

	std::string m_Folder;
	int m_WatcherPipe = -1;
	pid_t m_Watcher = -1;
};
