// The network node of the machine that hosts a multiplayer game: admits clients and hands out machine
// ids, orders and relays every command, keeps the session's tick and answers queries.
#pragma once

#include "network/EnetServer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CByteBuffer;
struct CControlMessage;

// One admitted client.
struct CClientRecord
{
	uint32_t address = 0;
	uint32_t port = 0;
	uint32_t machineId = 0;
	ENetPeer* peer = nullptr;
};

class CHostServer : public CEnetServer
{
public:
	// The tick is announced when the tick counter reaches this: every 11th update.
	static constexpr int TICK_PERIOD = 10;
	// How many network events one update handles at most; the rest wait for the next.
	static constexpr int MAX_EVENTS_PER_UPDATE = 10000;
	// The name that means every local address.
	static constexpr const char* LOOPBACK_NAME = "localhost";
	// Machines in the game, the host's own included, unless the game sets another limit.
	static constexpr int DEFAULT_PLAYER_LIMIT = 32;
	// Admitted machines that may share one address (players behind one router).
	static constexpr int MAX_MACHINES_PER_ADDRESS = 8;
	// Connections not admitted yet (joining, or asking about the game), from one address and from all.
	static constexpr int MAX_WAITING_PER_ADDRESS = 8;
	static constexpr int MAX_WAITING = 64;
	// Connections of one address that the network library takes at all; further ones go unanswered.
	static constexpr int MAX_PEERS_PER_ADDRESS = 32;
	// How long a connection may stay without being admitted, in seconds.
	static constexpr double WAITING_TIMEOUT = 10.0;
	// Reliable data that may wait for one peer; a peer that lets more pile up is dropped.
	static constexpr std::size_t MAX_QUEUED_BYTES = 9 * 1024 * 1024;
	static constexpr std::size_t MAX_QUEUED_PACKETS = 65536;

	// Listens on the address the text names ("localhost": every local address).
	CHostServer(CSession* session, const std::string& addressText, uint16_t port, std::size_t peerCount,
		uint32_t incomingBandwidth, uint32_t outgoingBandwidth);
	CHostServer(CSession* session, uint32_t address, uint16_t port, std::size_t peerCount, uint32_t incomingBandwidth,
		uint32_t outgoingBandwidth);
	// Tells every connected peer that the host leaves.
	~CHostServer() override;

	// Whether the host listens on the port it was made for: when another program holds that port, the host
	// listens on one of the system's choosing, where no guest looks for it.
	bool Connect(bool retry, int argument) override;
	void Disconnect(int argument) override;
	// Safe from any thread: stamps the command and queues it for the next update, which executes it
	// here and sends it in one step.
	void PostCommand(CCommand* command) override;
	void Update(bool migrating) override;
	CList<CCommand*>& GetLocalCommands() override;
	int WaitForConnection(double seconds) override;
	void DropMachine(int machineId) override;
	uint32_t GetMachineAddress(int machineId) const override;
	uint16_t GetMachinePort(int machineId) const override;
	uint32_t GetAddress() const override;
	// Takes every queued own command: a synchronous one joins this frame's local commands, to be sent when it
	// runs; an asynchronous one goes to its target alone.
	void SendCommands() override;
	// A client's command runs only if it is valid and its sender may act for what it names in the game as it
	// stands now, and then gets the host's identity; every command that runs here, but a client's private or
	// asynchronous one, goes to the others now.
	bool AdmitCommand(CCommand& command) override;

	uint32_t GetSuccessorId() const { return m_SuccessorId; }
	const CClientRecord* FindClient(uint32_t machineId) const;
	std::size_t GetClientCount() const { return m_Clients.size(); }
	// The most machines the game takes, the host's own included; at least 1.
	void SetPlayerLimit(int machines);
	int GetPlayerLimit() const { return m_PlayerLimit; }
	std::size_t GetWaitingCount() const { return m_Waiting.size(); }
	void SetWaitingTimeout(double seconds) { m_WaitingTimeout = seconds; }
	void SetQueueLimits(std::size_t bytes, std::size_t packets);

protected:
	// Services the network until no event comes; true when a client was lost.
	bool ServiceNetwork();
	// A new connection waits for admission, unless its address or the host has too many waiting.
	void OnConnectionDetected(_ENetEvent* event) override;
	// Whether the game and the peer's address have room for one more machine; a refusal is logged.
	bool HasRoomFor(const ENetPeer* peer) const;
	void StopWaiting(const ENetPeer* peer);
	// Lets go of connections that waited too long for admission and drops admitted peers whose
	// queued data is over the limit; true when a client was lost.
	bool EnforcePeerLimits();
	virtual void OnReceive(_ENetEvent& event);
	virtual void OnControlMessage(ENetPeer* peer, const CControlMessage& message, const uint8_t* data, std::size_t length);
	virtual void OnCommandPacket(ENetPeer* peer, const uint8_t* data, std::size_t length);
	// Returns whether the peer was an admitted client.
	virtual bool OnDisconnect(ENetPeer* peer);
	void OnConnectRequest(ENetPeer* peer, const uint8_t* data, std::size_t length);
	void AdmitClient(ENetPeer* peer);
	void SetSuccessor(uint32_t machineId);
	void AdvanceTick();
	// Tells the peer it is refused and lets it go once the message is out.
	void Refuse(ENetPeer* peer, const void* data, std::size_t length, const char* failure);
	void SendControl(ENetPeer* peer, uint32_t kind, uint32_t value);
	void BroadcastControl(uint32_t kind, uint32_t value);

	std::unordered_map<uint32_t, CClientRecord> m_Clients;
	uint16_t m_SuccessorId = 0;
	int m_TickCounter = 0;

private:
	int CountWaitingFrom(uint32_t address) const;
	// Sends the command's bytes to that client, when it is one.
	void SendToMachine(int32_t machine, const CByteBuffer& bytes);
	// A client's private command goes to its sender and its receiver alone, and runs here only when the host is one
	// of them; the host takes ownership.
	void SendPrivately(CCommand* command);
	// The log line of a client's command the host refuses.
	void LogLostCommand(const CCommand& command) const;
	void DropSilentPeers();
	bool DropOverfullPeers();

	// Connected peers not admitted yet, oldest first.
	std::vector<ENetPeer*> m_Waiting;
	int m_PlayerLimit = DEFAULT_PLAYER_LIMIT;
	double m_WaitingTimeout = WAITING_TIMEOUT;
	std::size_t m_MaxQueuedBytes = MAX_QUEUED_BYTES;
	std::size_t m_MaxQueuedPackets = MAX_QUEUED_PACKETS;
	bool m_ListensOnAskedPort = false;

	void Create(uint32_t address, uint16_t port, std::size_t peerCount, uint32_t incoming, uint32_t outgoing);
};
