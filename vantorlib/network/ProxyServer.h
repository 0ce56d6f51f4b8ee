// The network node of a machine that joins a game hosted elsewhere: asks the host for its version and
// game type, joins and waits for the synchronisation data, follows the host's tick, sends this
// machine's commands to the host and hands what the host relays to the session.
#pragma once

#include "network/EnetServer.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct CControlMessage;
class CLocalGameSearch;

class CProxyServer : public CEnetServer
{
public:
	static constexpr int CLIENT_SERVICE_TIMEOUT = 35;
	// Machine ids the host may hand out; the host itself is 1.
	static constexpr uint32_t MAX_MACHINE_ID = 0xFFFF;
	// How long a confirmed leave may take, at most, in the game-type query (milliseconds).
	static constexpr int QUERY_DISCONNECT_TIMEOUT = 3000;
	// How long one poll of the game-type query waits for the network when nothing arrives (milliseconds).
	static constexpr int QUERY_POLL_MILLISECONDS = 20;

	// Resolves the host text at once: a host name (its first IPv4 address) or a dotted address.
	CProxyServer(CSession* session, const std::string& hostAddressText, uint16_t port, uint32_t incomingBandwidth,
		uint32_t outgoingBandwidth);
	// Takes the address as it is and makes it the session's host address too.
	CProxyServer(CSession* session, uint32_t hostAddress, uint16_t port, uint32_t incomingBandwidth,
		uint32_t outgoingBandwidth);
	// Lets the host know at once that this machine leaves.
	~CProxyServer() override;

	// Connects and asks for a machine id; true once the host has sent the synchronisation data. A
	// ban (state 9) or a version the host refuses (state 14) is a failure the state tells apart.
	bool Connect(bool retry, int argument) override;
	// Waits up to the time-out (milliseconds) for the host to confirm.
	void Disconnect(int timeout) override;
	// Safe from any thread: the command waits for the next update, which sends it.
	void PostCommand(CCommand* command) override;
	void Update(bool migrating) override;
	// The game-type query over a short connection of its own: the host's game type, 0 when none came. The query
	// ends after five times the seconds: waited at once, counted in its polls; taken a step a frame, by the node's
	// clock (the system interface's, which the frames move on).
	int WaitForConnection(double seconds) override;
	void BeginWaitForConnection(double seconds) override;
	int StepWaitForConnection() override;
	bool IsTickReady(int tick) const override;
	uint32_t GetAddress() const override { return m_HostAddress; }
	void SendCommands() override;

	// The search for games on the local network, on this node's ENet host and port. While it runs,
	// Update leaves the network to it.
	std::vector<CGameInfo> GetGameList() override;
	void StartLocalGameSearch() override;
	void GetLocalGames() override;
	CGameInfoList& GetLocalGameList() override;
	bool IsSearching() const override;
	CLocalGameSearch& GetLocalGameSearch() { return *m_LocalSearch; }

	// How long Connect waits for the connection and then for the host's answer (seconds).
	void SetConnectTimeLimits(double connectSeconds, double answerSeconds);
	int32_t GetLastHostTick() const { return m_LastHostTick; }

private:
	void Create(uint32_t incoming, uint32_t outgoing);
	void OnCommandPacket(const uint8_t* data, std::size_t length);
	void OnControlMessage(const CControlMessage& message, const uint8_t* data, std::size_t length);
	// Compares the host's version with this machine's; on a difference stores it, logs both and
	// enters the version-mismatch state.
	void CheckHostVersion(const uint8_t* data, std::size_t length);
	void FollowTick(uint32_t tick);
	bool IsHostPeer(const ENetPeer* peer) const { return peer != nullptr && peer == m_HostPeer; }
	// Asks the peer to leave and waits up to the time-out (milliseconds) for it to confirm, dropping
	// what arrives meanwhile; false when no confirmation came.
	bool Leave(ENetPeer* peer, int timeout);
	// Events of peers that are not the host: a stranger that connects is let go, its data dropped.
	void IgnoreStranger(_ENetEvent& event);
	// The events of one poll of the game-type query; the type stays 0 until the host tells it.
	void PollQuery();
	// The query connection is let go.
	void EndQuery();

	std::string m_HostAddressText;
	uint32_t m_HostAddress = 0;
	bool m_AddressKnown = true;
	ENetPeer* m_HostPeer = nullptr;
	ENetPeer* m_QueryPeer = nullptr;
	int m_QueryType = 0;
	double m_QueryLimit = 0.0;
	double m_QueryStart = 0.0;
	int32_t m_LastHostTick = -1;
	std::atomic<int32_t> m_SentTick{0};
	std::atomic<bool> m_AllSent{true};
	bool m_Dropped = false;
	bool m_UpdateClockRunning = false;
	std::chrono::steady_clock::time_point m_LastUpdate;
	double m_ConnectSeconds = 3.0;
	double m_AnswerSeconds = 30.0;

	// Commands the host relayed after the synchronisation data, held until the session has
	// replayed that data.
	std::vector<CCommand*> m_EarlyCommands;

	std::unique_ptr<CLocalGameSearch> m_LocalSearch;
};
