// What the nodes that talk over ENet share: the ENet host, packets to one peer or to every admitted
// peer, peers found by address, the machine id an admitted peer carries, and address lookup.
#pragma once

#include "network/Server.h"

#include <cstddef>
#include <cstdint>
#include <string>

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;
typedef struct _ENetEvent ENetEvent;

class CEnetServer : public CServer
{
public:
	// Peers are dropped when reliable data stays unacknowledged this long (milliseconds).
	static constexpr uint32_t PEER_TIMEOUT_MINIMUM = 30000;
	static constexpr uint32_t PEER_TIMEOUT_MAXIMUM = 60000;

	explicit CEnetServer(CSession* session);
	~CEnetServer() override;

	// Initialises ENet once per process; every node does it when it is made.
	void InitNetwork() override;
	// A reliable packet on the control channel to the peer at that index, or to every admitted
	// peer for -1; below 0 on failure (logged for one peer).
	int SendToPeer(const void* data, std::size_t length, int peerIndex, bool reliable) override;
	// The bytes, reliably, to the connected peer with that address and port; nothing when none has them.
	void SendToAddress(const void* data, std::size_t length, uint32_t address, uint16_t port);
	std::string DescribePeer(int peerIndex) const override;

	// The first peer slot with that address and port whatever its state, or -1.
	int FindPeer(uint32_t address, uint16_t port) const;
	// The same among connected peers.
	int FindConnectedPeer(uint32_t address, uint16_t port) const;
	ENetHost* GetHost() const { return m_Host; }

	// A host name (its first IPv4 address) or a dotted IPv4 address, in network byte order; false
	// when the text is neither.
	static bool ResolveAddress(const std::string& text, uint32_t& address);
	// The address as ENet keeps it, printed as one decimal number as the log lines show peers.
	static std::string DescribeAddress(uint32_t address, uint16_t port);

protected:
	// Forgets the peer's machine and logs the connection.
	virtual void OnConnectionDetected(ENetEvent& event);
	// Sets the node's peer time-outs on one peer.
	static void SetPeerTimeouts(ENetPeer* peer);
	// One reliable packet on a channel to one peer; below 0 when ENet refuses it.
	int SendPacket(ENetPeer* peer, uint8_t channel, const void* data, std::size_t length);
	// One reliable packet on a channel to every admitted peer.
	void Broadcast(uint8_t channel, const void* data, std::size_t length);
	// Creates the host and limits what a peer may send; null when ENet cannot.
	ENetHost* CreateHost(const uint32_t* address, uint16_t port, std::size_t peerCount, uint32_t incoming, uint32_t outgoing);
	void DestroyHost();
	void Flush();

	// The machine id an admitted peer carries, 0 for a peer that is not admitted.
	static uint32_t GetPeerMachine(const ENetPeer* peer);
	static void SetPeerMachine(ENetPeer* peer, uint32_t machineId);
	// Frees the peer's machine-id cell.
	static void ClearPeerMachine(ENetPeer* peer);
	int GetPeerIndex(const ENetPeer* peer) const;

	ENetHost* m_Host = nullptr;
	int m_ServiceTimeout = SERVICE_TIMEOUT;
};
