// The lobby database on a PostgreSQL server, for a hosted lobby: statements are prepared once per
// connection and run with their values bound; text travels as Windows-1252.
#pragma once

#include "metaserver/MetaserverDatabase.h"

#include <memory>
#include <string>
#include <vector>

struct pg_conn;

// Where the server is and who logs in; an empty value leaves libpq's default (its environment
// variables, the local socket).
struct SPostgresConnection
{
	// A host name, an address, or the folder of the server's Unix socket.
	std::string host;
	std::string port;
	std::string database;
	std::string user;
	std::string password;
};

class CPostgresDatabase : public CMetaserverDatabase
{
public:
	// Connects and creates any missing tables. Throws CDatabaseException.
	CPostgresDatabase(const SPostgresConnection& connection, std::string gameName);
	~CPostgresDatabase() override;

	// A connection of its own to the same database, only to read.
	std::unique_ptr<CMetaserverDatabase> OpenAnother() const override;

protected:
	// A lost connection is opened again once before the statement runs.
	CQueryResult Run(EMetaserverStatement statement, const std::vector<CQueryParameter>& parameters) override;

private:
	struct SToRead
	{
	};
	// Connects to read only: no table is made.
	CPostgresDatabase(SToRead, const SPostgresConnection& connection, std::string gameName);
	// Connects with the settings, and the server's options when there are any. Throws CDatabaseException.
	void Connect(const std::string& options);
	void ExecuteOwnText(const std::string& text);
	void EnsureConnected(EMetaserverStatement statement);
	void Prepare(EMetaserverStatement statement);

	SPostgresConnection m_Settings;
	pg_conn* m_Connection = nullptr;
	std::vector<bool> m_Prepared;
};
