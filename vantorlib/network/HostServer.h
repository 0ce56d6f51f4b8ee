// The network node of the machine that hosts a multiplayer game: admits clients and hands out machine
// ids, orders and relays every command, keeps the session's tick and answers queries.
#pragma once

#include "network/EnetServer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct CControlMessage;

// One admitted client.
struct CClientRecord
{
	uint32_t address = 0;
	uint32_t port = 0;
	uint32_t machineId = 0;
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

	// Listens on the address the text names ("localhost": every local address).
	CHostServer(CSession* session, const std::string& addressText, uint16_t port, std::size_t peerCount,
		uint32_t incomingBandwidth, uint32_t outgoingBandwidth);
	CHostServer(CSession* session, uint32_t address, uint16_t port, std::size_t peerCount, uint32_t incomingBandwidth,
		uint32_t outgoingBandwidth);
	// Tells every connected peer that the host leaves.
	~CHostServer() override;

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
	// Takes every queued own command: a synchronous one joins this frame's local commands and is
	// broadcast; an asynchronous one goes to its target alone.
	void SendCommands() override;

	uint32_t GetSuccessorId() const { return m_SuccessorId; }
	const CClientRecord* FindClient(uint32_t machineId) const;
	std::size_t GetClientCount() const { return m_Clients.size(); }

protected:
	// Services the network until no event comes; true when a client was lost.
	bool ServiceNetwork();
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
	void Create(uint32_t address, uint16_t port, std::size_t peerCount, uint32_t incoming, uint32_t outgoing);
};
