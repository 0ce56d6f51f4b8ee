// The running lobby server: its application with the configured channels, message of the day and quotas,
// the session "METASESSION" through which clients reach it, and the loop that runs their commands, logs
// out users whose connection was lost or who stayed silent too long, and finishes logins and fetches. Its
// network node hears of every login and logout, so that connections that never log in are let go in time.
// Each connection sends commands at a bounded rate: those beyond it are dropped unread and counted, their
// count logged once a minute.
#pragma once

#include "core/TokenBucket.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

class CCommand;
class CMetaServerHost;
class CMetaserverApplication;
class CMetaserverConfiguration;
class CSession;
struct CRawCommandRecord;

class CLobbyServer
{
public:
	// The commands a connection may send at once, and again each second; the ones beyond are dropped.
	static constexpr uint64_t COMMANDS_AT_ONCE = 4096;
	static constexpr uint64_t COMMANDS_PER_SECOND = 64;

	// The lobby's commands must be registered and the database installed. Every user is marked
	// logged out, as nobody is yet; stored games are read over a connection of their own, or on the main
	// loop when a second connection cannot be had. Throws CException when the port cannot be had, and
	// CDatabaseException when the database fails.
	explicit CLobbyServer(const CMetaserverConfiguration& configuration);
	// Logs every user out.
	~CLobbyServer();
	CLobbyServer(const CLobbyServer&) = delete;
	CLobbyServer& operator=(const CLobbyServer&) = delete;

	// The port the server listens on (the system's choice when 0 was asked for).
	uint16_t GetPort() const;
	CMetaserverApplication& GetApplication() { return *m_Application; }
	// The network node the clients connect to.
	CMetaServerHost& GetHost() { return *m_Host; }
	// One round: waits up to the milliseconds for the network, runs what arrived, scores the ladder
	// games finished, logs out lost and silent users, ends the chat floods that fell silent, finishes
	// the checked logins, answers the stored games read and sends every answer.
	void Step(int waitMilliseconds);
	// Steps until a stop is requested.
	void Run();
	// The commands taken in from the clients so far, run or dropped: what a caller that sent one waits on.
	std::size_t GetReceivedCount() const { return m_ReceivedCount; }
	// Where the connections' rates of commands read the time; the steady clock's unless a test sets another.
	void SetTimeSource(std::function<std::chrono::steady_clock::time_point()> source) { m_Now = std::move(source); }

private:
	// A connection's rate of commands, with its address and the commands dropped since the minute began.
	struct SCommandRate
	{
		CTokenBucket budget;
		uint32_t address = 0;
		int64_t dropped = 0;
		std::chrono::steady_clock::time_point since{};
	};

	// Runs a client's command, if a client may send it and it is within its connection's rate.
	void Execute(const CRawCommandRecord& record);
	// Whether the command is within its connection's rate; one beyond it is counted.
	bool TakeCommand(const CRawCommandRecord& record);
	// Logs the count of the connection's commands dropped, as a line of its address's requests, and starts it again.
	void LogDroppedCommands(uint32_t machine, SCommandRate& rate);
	// True when anything was run.
	bool RunReceived();
	void CountIdleSeconds();

	int32_t m_IdleTimeout;
	std::unique_ptr<CMetaserverApplication> m_Application;
	std::unique_ptr<CSession> m_Session;
	CMetaServerHost* m_Host = nullptr;
	std::chrono::steady_clock::time_point m_NextSecond;
	std::unordered_map<uint32_t, SCommandRate> m_CommandRates;
	std::size_t m_ReceivedCount = 0;
	std::function<std::chrono::steady_clock::time_point()> m_Now = [] { return std::chrono::steady_clock::now(); };
};
