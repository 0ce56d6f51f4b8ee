// What the host and client nodes share on top of the node base: creating and destroying their ENet
// host, packets on either channel, broadcasts that reach admitted peers only, the record each
// connected peer carries, and address lookup.
#pragma once

#include "network/CommandQueue.h"
#include "network/ControlMessage.h"
#include "network/Server.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

typedef struct _ENetPeer ENetPeer;
class CCommand;

class CEnetServer : public CServer
{
public:
	// Peers are dropped when reliable data stays unacknowledged this long (milliseconds).
	static constexpr uint32_t PEER_TIMEOUT_MINIMUM = 30000;
	static constexpr uint32_t PEER_TIMEOUT_MAXIMUM = 60000;
	// Commands and control messages.
	static constexpr std::size_t CHANNEL_COUNT = 2;

	explicit CEnetServer(CSession* session);
	~CEnetServer() override;

	// For -1, a reliable packet on the control channel to every admitted peer: a peer that only
	// asks about the game hears nothing but the answers. Otherwise as the base.
	int SendToPeer(const void* data, std::size_t length, int peerIndex, bool reliable) override;
	// Forgets the peer's machine, sets its time-outs and logs the connection.
	void OnConnectionDetected(_ENetEvent* event) override;

	// A host name (its first IPv4 address) or a dotted IPv4 address, in network byte order; false
	// when the text is neither.
	static bool ResolveAddress(const std::string& text, uint32_t& address);
	// The address as ENet keeps it, printed as one decimal number, and the port.
	static std::string DescribeAddress(uint32_t address, uint16_t port);
	// The command a peer sent on the command channel, read by a reader of that name; none when it is
	// longer than the largest size given or unreadable.
	static CCommand* ReadCommandPacket(const uint8_t* data, std::size_t length, const std::string& readerName,
		std::size_t largest = CControlMessage::MAX_COMMAND_SIZE);

protected:
	static void SetPeerTimeouts(ENetPeer* peer);
	// Starts a connection to the address (network byte order) and port with the peer time-outs;
	// none when ENet has no free peer.
	ENetPeer* ConnectPeer(uint32_t address, uint16_t port);
	// One reliable packet on a channel to every admitted peer.
	void Broadcast(uint8_t channel, const void* data, std::size_t length);
	// Creates the node's ENet host, bound when an address is given, with the limits on what a peer
	// may send; false when ENet cannot.
	bool CreateHost(const uint32_t* address, uint16_t port, std::size_t peerCount, uint32_t incoming, uint32_t outgoing);
	void DestroyHost();
	void Flush();

	// The machine id an admitted peer carries, 0 for a peer that is not admitted.
	static uint32_t GetPeerMachine(const ENetPeer* peer);
	// Admits the peer as the machine: broadcasts reach it from now on.
	void SetPeerMachine(ENetPeer* peer, uint32_t machineId);
	// Forgets the peer's machine and its record.
	void ClearPeerMachine(ENetPeer* peer);
	int GetPeerIndex(const ENetPeer* peer) const;
	// The admitted peers, in the order they were admitted.
	const std::vector<ENetPeer*>& GetAdmittedPeers() const { return m_AdmittedPeers; }

	// Safe from any thread: stamps this machine as the sender and, on a synchronous command, the
	// next identity, and queues the command for the next update.
	void QueueCommand(CCommand* command);

	// This machine's commands, waiting for the next update.
	CCommandQueue m_Outgoing;
	std::atomic<uint32_t> m_NextIdentity{1};

private:
	std::vector<ENetPeer*> m_AdmittedPeers;
};
