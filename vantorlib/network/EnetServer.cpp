/*
 * Keeps the ENet host, the list of admitted peers and the queue of outgoing commands that a node
 * builds on. A peer starts unadmitted; SetPeerMachine gives its record a machine id and puts it on
 * m_AdmittedPeers, and ClearPeerMachine undoes both, so record and list must change through these
 * two. Broadcast walks that list. Local commands pass through QueueCommand, which stamps them and
 * leaves them in m_Outgoing for the derived node to take.
 */
#include "network/EnetServer.h"

#include "core/ByteBuffer.h"
#include "core/Exception.h"
#include "core/Log.h"
#include "network/Command.h"
#include "network/CommandStream.h"
#include "network/ControlMessage.h"
#include "network/PeerRecord.h"
#include "network/Session.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <netdb.h>

namespace
{
	CLog EnetServerLog(int line)
	{
		return CLog("server", line, LOG_MESSAGING_DEBUG);
	}
}

CEnetServer::CEnetServer(CSession* session)
	: CServer(session)
{
}

CEnetServer::~CEnetServer()
{
	// Runs after the derived destructor, which can therefore still use the host to say goodbye to
	// its peers.
	DestroyHost();
}

bool CEnetServer::CreateHost(const uint32_t* address, uint16_t port, std::size_t peerCount, uint32_t incoming,
	uint32_t outgoing)
{
	// ENet 1.3 serves at most this many peers per host; a larger count would make creation fail.
	if (peerCount > ENET_PROTOCOL_MAXIMUM_PEER_ID)
		peerCount = ENET_PROTOCOL_MAXIMUM_PEER_ID;
	ENetHost* host = nullptr;
	if (address != nullptr)
	{
		ENetAddress bind;
		bind.host = *address;
		bind.port = port;
		host = enet_host_create(&bind, peerCount, CHANNEL_COUNT, incoming, outgoing);
	}
	else
	{
		host = enet_host_create(nullptr, peerCount, CHANNEL_COUNT, incoming, outgoing);
	}
	if (host == nullptr)
		return false;
	host->maximumPacketSize = CControlMessage::MAX_PACKET_SIZE;
	host->maximumWaitingData = 2 * CControlMessage::MAX_PACKET_SIZE;
	m_NetworkHost = host;
	return true;
}

void CEnetServer::DestroyHost()
{
	if (m_NetworkHost == nullptr)
		return;
	// The records go first, because the peers they hang on are freed together with the host.
	for (std::size_t i = 0; i < m_NetworkHost->peerCount; ++i)
		ClearPeerMachine(&m_NetworkHost->peers[i]);
	enet_host_destroy(m_NetworkHost);
	m_NetworkHost = nullptr;
}

void CEnetServer::Flush()
{
	if (m_NetworkHost != nullptr)
		enet_host_flush(m_NetworkHost);
}

void CEnetServer::SetPeerTimeouts(ENetPeer* peer)
{
	enet_peer_timeout(peer, 0, PEER_TIMEOUT_MINIMUM, PEER_TIMEOUT_MAXIMUM);
}

void CEnetServer::Broadcast(uint8_t channel, const void* data, std::size_t length)
{
	if (m_NetworkHost == nullptr)
		return;
	for (ENetPeer* peer : m_AdmittedPeers)
	{
		// A listed peer may already be disconnecting, so its state is checked; one failed send is
		// logged and the others still get the packet.
		if (peer->state == ENET_PEER_STATE_CONNECTED && SendPacket(peer, channel, data, length) < 0)
			EnetServerLog(__LINE__) << "Failed to send message to " << DescribePeer(GetPeerIndex(peer)) << std::endl;
	}
}

ENetPeer* CEnetServer::ConnectPeer(uint32_t address, uint16_t port)
{
	ENetAddress target;
	target.host = address;
	target.port = port;
	ENetPeer* peer = enet_host_connect(m_NetworkHost, &target, CHANNEL_COUNT, 0);
	if (peer != nullptr)
		SetPeerTimeouts(peer);
	return peer;
}

int CEnetServer::SendToPeer(const void* data, std::size_t length, int peerIndex, bool reliable)
{
	if (peerIndex != -1)
		return CServer::SendToPeer(data, length, peerIndex, reliable);
	if (m_NetworkHost == nullptr)
		return -1;
	// Here the reliable argument has no effect, and 0 is returned even if a single send fails.
	Broadcast(CONTROL_CHANNEL, data, length);
	return 0;
}

void CEnetServer::OnConnectionDetected(_ENetEvent* event)
{
	// ENet reuses peer slots: a machine id left from an earlier connection would make the newcomer
	// count as admitted.
	ClearPeerMachine(event->peer);
	SetPeerTimeouts(event->peer);
	CServer::OnConnectionDetected(event);
	CPeerRecord::Attach(event->peer);
}

std::string CEnetServer::DescribeAddress(uint32_t address, uint16_t port)
{
	// The bytes are not swapped, so on a little-endian machine the loopback address and port 1638
	// print as "16777343 1638".
	return std::to_string(address) + " " + std::to_string(port);
}

int CEnetServer::GetPeerIndex(const ENetPeer* peer) const
{
	if (m_NetworkHost == nullptr || peer < m_NetworkHost->peers || peer >= m_NetworkHost->peers + m_NetworkHost->peerCount)
		return -1;
	return static_cast<int>(peer - m_NetworkHost->peers);
}

uint32_t CEnetServer::GetPeerMachine(const ENetPeer* peer)
{
	const CPeerRecord* record = CPeerRecord::Find(peer);
	return record != nullptr ? record->GetMachineId() : 0;
}

void CEnetServer::SetPeerMachine(ENetPeer* peer, uint32_t machineId)
{
	CPeerRecord& record = CPeerRecord::Attach(peer);
	// Only the step from no id to an id lists the peer; listing it again would send it each
	// broadcast twice.
	if (record.GetMachineId() == 0)
		m_AdmittedPeers.push_back(peer);
	record.SetMachineId(machineId);
}

void CEnetServer::ClearPeerMachine(ENetPeer* peer)
{
	// The id must be looked up before Detach takes the record away.
	if (GetPeerMachine(peer) != 0)
		std::erase(m_AdmittedPeers, peer);
	CPeerRecord::Detach(peer);
}

bool CEnetServer::ResolveAddress(const std::string& text, uint32_t& address)
{
	in_addr dotted{};
	if (inet_pton(AF_INET, text.c_str(), &dotted) == 1)
	{
		address = dotted.s_addr;
		return true;
	}
	addrinfo hints{};
	// Limiting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
	hints.ai_family = AF_INET;
	addrinfo* found = nullptr;
	if (text.empty() || getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
		return false;
	address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
	freeaddrinfo(found);
	return true;
}

void CEnetServer::QueueCommand(CCommand* command)
{
	command->SetSenderMachine(m_Session->GetOwnMachineId());
	if (!command->IsTargetAsynchronous())
		command->SetIdentity(m_NextIdentity.fetch_add(1));
	m_Outgoing.Push(command);
}

CCommand* CEnetServer::ReadCommandPacket(const uint8_t* data, std::size_t length, const std::string& readerName, std::size_t largest)
{
	if (length > largest)
	{
		EnetServerLog(__LINE__) << "Oversized command dropped" << std::endl;
		return nullptr;
	}
	try
	{
		// The caller owns the command returned; a CException from malformed bytes becomes null
		// here, so it does not break off the network loop.
		return ReadCommandBinary(CByteBuffer(data, length), readerName);
	}
	catch (const CException&)
	{
		return nullptr;
	}
}
