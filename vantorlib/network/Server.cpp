/*
 * Provides the common base of the network nodes: ownership of three command lists, ENet start-up,
 * packet sending, peer lookup and the game-state message. Single-peer sends go through SendPacket,
 * while a broadcast hands its packet straight to ENet. BuildGameState turns the session's journal
 * into bytes and SendGameState delivers them on the control channel. The network host is created
 * by derived nodes, so code here checks it for null before touching its peers. Several virtuals
 * are neutral answers for a node without a network, such as no games and an unknown address.
 */
#include "network/Server.h"

#include "core/ByteBuffer.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/MemoryFile.h"
#include "core/SystemInterface.h"
#include "network/Command.h"
#include "network/CommandStream.h"
#include "network/GameInfo.h"
#include "network/NetMessage.h"
#include "network/PeerRecord.h"
#include "network/Session.h"
#include "script/Keywords.h"
#include "script/ScriptWriter.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <cstdlib>
#include <mutex>

namespace
{
	std::once_flag g_NetworkInitialised;

	CLog ServerLog(int line)
	{
		return CLog("server", line, LOG_MESSAGING_DEBUG);
	}
}

CServer::CServer(CSession* session)
	: m_Session(session)
	, m_Clock(GetSystemInterface()->CreateClock())
{
	// The call is qualified because an override in a derived node cannot run yet: its part of the
	// object does not exist during this constructor.
	CServer::InitNetwork();
}

// The node owns whatever still sits in its lists, so commands the session has not taken out are
// deleted here.
CServer::~CServer()
{
	m_BufferedCommands.ClearOwnedList();
	m_ReceivedCommands.ClearOwnedList();
	m_LocalCommands.ClearOwnedList();
}

// The limit is 0x7FFF, which is 32767: tick 32767 is stamped as itself, while 32768 and -1 both
// give 0.
uint16_t CServer::GetTickStamp(int32_t tick)
{
	return tick < 0 || tick > 0x7FFF ? 0 : static_cast<uint16_t>(tick);
}

int CServer::SendPacket(ENetPeer* peer, uint8_t channel, const void* data, std::size_t length, bool reliable)
{
	ENetPacket* packet = enet_packet_create(data, length, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
	if (packet == nullptr)
		return -1;
	const int result = enet_peer_send(peer, channel, packet);
	// ENet takes over a packet only when the send succeeds; a refused one still belongs to the
	// caller and would leak if it were not destroyed. Only accepted packets are counted for the
	// peer.
	if (result < 0)
		enet_packet_destroy(packet);
	else
		CPeerRecord::CountQueued(peer, packet);
	return result;
}

void CServer::InitNetwork()
{
	// A failed start also counts as the one call: the lambda returns normally, so later nodes do
	// not try again. The shutdown is registered only after a successful start.
	std::call_once(g_NetworkInitialised, [] {
		if (enet_initialize() != 0)
		{
			ServerLog(__LINE__) << "Failed to initialise the network library" << std::endl;
			return;
		}
		std::atexit(enet_deinitialize);
	});
}

bool CServer::Connect(bool, int)
{
	return false;
}

void CServer::Disconnect(int)
{
}

void CServer::SendToAddress(const void* data, std::size_t length, uint32_t address, uint16_t port)
{
	// Only an established connection qualifies, because a peer slot can hold an address while it
	// is still connecting or closing.
	const int peerIndex = FindConnectedPeer(address, port);
	if (peerIndex >= 0)
		SendToPeer(data, length, peerIndex, true);
}

int CServer::SendToPeer(const void* data, std::size_t length, int peerIndex, bool reliable)
{
	if (m_NetworkHost == nullptr)
		return -1;
	if (peerIndex == -1)
	{
		// A broadcast reports 0 once the packet exists, even if no peer is connected, since ENet
		// returns no result for it. ENet also disposes of the packet, so it must not be destroyed
		// here.
		ENetPacket* packet = enet_packet_create(data, length, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
		if (packet == nullptr)
			return -1;
		enet_host_broadcast(m_NetworkHost, CONTROL_CHANNEL, packet);
		return 0;
	}
	if (peerIndex < 0 || static_cast<std::size_t>(peerIndex) >= m_NetworkHost->peerCount)
		return -1;
	const int result = SendPacket(&m_NetworkHost->peers[peerIndex], CONTROL_CHANNEL, data, length, reliable);
	if (result < 0)
		ServerLog(__LINE__) << "Failed to send message to " << DescribePeer(peerIndex) << std::endl;
	return result;
}

std::vector<CGameInfo> CServer::GetGameList()
{
	return {};
}

void CServer::StartLocalGameSearch()
{
}

void CServer::GetLocalGames()
{
}

bool CServer::IsSearching() const
{
	return false;
}

void CServer::ClearCommands()
{
	m_LocalCommands.ClearOwnedList();
}

void CServer::DropMachine(int)
{
}

uint32_t CServer::GetMachineAddress(int) const
{
	// CSession::BanMachine compares against exactly this value to recognise an unknown machine, so
	// the two must stay in step.
	return 0xFFFFFFFF;
}

uint16_t CServer::GetMachinePort(int) const
{
	return 0xFFFF;
}

bool CServer::IsTickReady(int) const
{
	return true;
}

uint32_t CServer::GetAddress() const
{
	return 0;
}

void CServer::OnConnectionDetected(_ENetEvent* event)
{
	CPeerRecord::Detach(event->peer);
	ServerLog(__LINE__) << "CONNECTION DETECTED" << std::endl;
}

int CServer::FindPeer(uint32_t address, uint16_t port) const
{
	if (m_NetworkHost == nullptr)
		return -1;
	// The array has peerCount slots whether or not they are in use, so a match may be a peer that
	// is not connected. The port is compared in host byte order, as ENet keeps it.
	for (std::size_t i = 0; i < m_NetworkHost->peerCount; ++i)
	{
		const ENetPeer& peer = m_NetworkHost->peers[i];
		if (peer.address.host == address && peer.address.port == port)
			return static_cast<int>(i);
	}
	return -1;
}

int CServer::FindConnectedPeer(uint32_t address, uint16_t port) const
{
	if (m_NetworkHost == nullptr)
		return -1;
	for (std::size_t i = 0; i < m_NetworkHost->peerCount; ++i)
	{
		const ENetPeer& peer = m_NetworkHost->peers[i];
		if (peer.state == ENET_PEER_STATE_CONNECTED && peer.address.host == address && peer.address.port == port)
			return static_cast<int>(i);
	}
	return -1;
}

std::string CServer::DescribePeer(int peerIndex) const
{
	// Callers log failures with indexes that may be out of range, so such an index is printed as a
	// number instead of being used to read the array.
	if (m_NetworkHost == nullptr || peerIndex < 0 || static_cast<std::size_t>(peerIndex) >= m_NetworkHost->peerCount)
		return "peer " + std::to_string(peerIndex);
	const ENetAddress& address = m_NetworkHost->peers[peerIndex].address;
	char text[INET_ADDRSTRLEN] = {};
	in_addr host{};
	// ENet already keeps the host in network byte order, which is what inet_ntop expects, so no
	// conversion is made.
	host.s_addr = address.host;
	inet_ntop(AF_INET, &host, text, sizeof(text));
	return std::string(text) + " " + std::to_string(address.port);
}

CByteBuffer CServer::BuildGameState() const
{
	CByteBuffer message;
	message.AppendLong(NET_GAME_STATE);
	message.AppendLong(0);
	const CList<CCommand*>& journal = m_Session->GetSynchJournal();
	// With nothing to replay the message is the 8-byte header alone, without an empty block.
	if (journal.IsEmpty())
		return message;
	CScriptWriter writer(new CMemoryFile(&message, true, FILE_BINARY, false), true);
	writer.WriteKey(KEYWORD_COMMANDLIST);
	writer.BeginBlock(false);
	for (CCommand* command : journal)
		WriteCommand(writer, *command);
	writer.EndBlock(false);
	return message;
}

void CServer::SendGameState(int peerIndex)
{
	const CByteBuffer message = BuildGameState();
	// The index is checked before the peer's address is formed; a bad index and a refused send end
	// in the same log line.
	const bool known = m_NetworkHost != nullptr && peerIndex >= 0 && static_cast<std::size_t>(peerIndex) < m_NetworkHost->peerCount;
	if (!known || SendPacket(&m_NetworkHost->peers[peerIndex], CONTROL_CHANNEL, message.GetData(), message.GetSize()) < 0)
		ServerLog(__LINE__) << "Failed to send gamestate to " << DescribePeer(peerIndex) << std::endl;
}
