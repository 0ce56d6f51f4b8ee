// The lobby server's settings: which game it serves (and so which tables), its database and how to
// reach it, the channels it starts with, where it listens and for how many clients, the message of
// the day, where it logs, how long a silent user stays, what a password hash costs and what a user
// may keep in the database. Read from a data-language file; every key left out keeps its default.
#pragma once

#include "metaserver/LobbyPasswords.h"
#include "network/GamePorts.h"
#include "script/Persistent.h"
#include "script/Version.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMetaserverChannel;

class CMetaserverConfiguration : public CPersistent
{
public:
	// The database back ends.
	static constexpr const char* DATABASE_SQLITE = "sqlite";
	static constexpr const char* DATABASE_POSTGRESQL = "postgresql";

	CMetaserverConfiguration();
	~CMetaserverConfiguration() override;
	CMetaserverConfiguration(const CMetaserverConfiguration&) = delete;
	CMetaserverConfiguration& operator=(const CMetaserverConfiguration&) = delete;

	// "channellist" (only with channels), "name", "address", "game", "port" and "version"; never the
	// database user or password.
	void WriteMembers(CScriptWriter& writer) const override;
	// Each key read is logged, the password without its value; a value out of range is reported as
	// malformed and the default stays.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::string& GetName() const { return m_Name; }
	// The database server's host (a name, an address or the folder of its socket) and port.
	const std::string& GetAddress() const { return m_Address; }
	int32_t GetPort() const { return m_Port; }
	const std::string& GetGame() const { return m_Game; }
	const std::string& GetUser() const { return m_User; }
	const std::string& GetPassword() const { return m_Password; }
	const std::vector<std::unique_ptr<CMetaserverChannel>>& GetChannels() const { return m_Channels; }
	const CVersion& GetVersion() const { return m_Version; }
	// The version clients must run, before a file's "version" is read over it.
	void SetVersion(const CVersion& version) { m_Version = version; }
	// The port clients connect to.
	uint16_t GetListenPort() const { return m_ListenPort; }
	// DATABASE_SQLITE or DATABASE_POSTGRESQL.
	const std::string& GetDatabase() const { return m_Database; }
	// The SQLite file (relative to the server's folder) or the PostgreSQL database; empty for the
	// back end's default.
	const std::string& GetDatabaseName() const { return m_DatabaseName; }
	const std::string& GetMessageOfTheDay() const { return m_MessageOfTheDay; }
	// Relative to the server's folder unless absolute.
	const std::string& GetLogFolder() const { return m_LogFolder; }
	int32_t GetIdleTimeout() const { return m_IdleTimeout; }
	// "least", "interactive" or "moderate".
	const std::string& GetHashCost() const { return m_HashCost; }
	CLobbyPasswords::SCost GetPasswordCost() const;
	// Failed logins of an address or account within ten minutes before its logins wait.
	int32_t GetLoginFailures() const { return m_LoginFailures; }
	// The most clients connected at once.
	int32_t GetPeerCount() const { return m_PeerCount; }
	// The most clients connected at once that have not logged in yet: half the clients unless set.
	int32_t GetLoginPeerCount() const;
	// The seconds a client may stay connected without logging in.
	int32_t GetLoginTimeout() const { return m_LoginTimeout; }
	// The games a user may have open, the games not finished he may keep, and the megabytes of stored
	// saved games he may keep.
	int32_t GetMaxOpenGames() const { return m_MaxOpenGames; }
	int32_t GetMaxKeptGames() const { return m_MaxKeptGames; }
	int64_t GetMaxStoredMegabytes() const { return m_MaxStoredMegabytes; }

private:
	// The keys of the lobby program that are no keywords of the data language; false for another key.
	bool ReadProgramMember(CScriptReader& reader);

	std::string m_Name = "metaserver";
	std::string m_Address = "localhost";
	std::string m_Game = "velmar";
	int32_t m_Port = 1635;
	std::string m_User = "root";
	std::string m_Password = "tumo84wex";
	std::vector<std::unique_ptr<CMetaserverChannel>> m_Channels;
	CVersion m_Version{""};
	uint16_t m_ListenPort = LOBBY_SERVER_PORT;
	std::string m_Database = DATABASE_SQLITE;
	std::string m_DatabaseName;
	std::string m_MessageOfTheDay = "Welcome to the Talvora lobby.";
	std::string m_LogFolder = "logs";
	int32_t m_IdleTimeout = 300;
	std::string m_HashCost = "interactive";
	int32_t m_PeerCount = 2048;
	int32_t m_LoginFailures = 5;
	// 0: half of m_PeerCount.
	int32_t m_LoginPeerCount = 0;
	int32_t m_LoginTimeout = 15;
	int32_t m_MaxOpenGames;
	int32_t m_MaxKeptGames;
	int64_t m_MaxStoredMegabytes;
};
