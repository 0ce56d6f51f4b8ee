/*
 * Runs the lobby's side of the connections. A connect request passes the ban check and
 * CLoginPlaces, then AdmitLobbyClient gives the peer a machine id and enters it in the session,
 * m_Clients and m_Places, which OnDisconnect clears together. Packets from admitted peers pile up
 * undecoded until TakeRawCommands, and ReadRawCommand turns a record into a command addressed back
 * to its sender. Outgoing commands take one of two ways in PostCommand: straight to one peer, or
 * into the local list and a batch that Update broadcasts.
 */
#include "network/MetaServerHost.h"

#include "core/Exception.h"
#include "core/Log.h"
#include "network/Command.h"
#include "network/CommandStream.h"
#include "network/ControlMessage.h"
#include "network/NetMessage.h"
#include "network/Session.h"
#include "network/SessionListener.h"
#include "network/TcpSocket.h"
#include "script/Keywords.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdint>

namespace
{
	CLog MetaLog(int line)
	{
		return CLog("server", line, LOG_MESSAGING_DEBUG);
	}
}

CMetaServerHost::CMetaServerHost(CSession* session, const std::string& addressText, uint16_t port, std::size_t peerCount)
	: CHostServer(session, addressText, port, peerCount + MAX_WAITING, 0, 0)
	, m_PeerCount(peerCount)
{
	static_assert(SAdmissionLimits::PLACES_PER_ADDRESS == static_cast<std::size_t>(MAX_MACHINES_PER_ADDRESS));
	// The zero login time means no client is dropped for lateness until SetLoginLimits sets one.
	m_Places.SetLimits(peerCount, SAdmissionLimits(), Clock::duration::zero());
	// Every lobby user is a machine of the lobby session, the server's own included.
	SetPlayerLimit(static_cast<int>(std::min<std::size_t>(peerCount, INT32_MAX - 1)) + 1);
	MetaLog(__LINE__) << "META SERVER STARTED" << std::endl;
}

CMetaServerHost::~CMetaServerHost() = default;

std::set<int>& CMetaServerHost::GetPrivateCommandTypes()
{
	static std::set<int> types{KEYWORD_REQUESTLOGIN, KEYWORD_LOGINRESPONCE, KEYWORD_REGISTERUSER, KEYWORD_REGISTERRESPONCE};
	return types;
}

void CMetaServerHost::AddPrivateCommandType(int type)
{
	GetPrivateCommandTypes().insert(type);
}

bool CMetaServerHost::IsPrivateCommandType(int type)
{
	return GetPrivateCommandTypes().count(type) != 0;
}

void CMetaServerHost::Disconnect(int)
{
}

int CMetaServerHost::WaitForConnection(double)
{
	return 4;
}

void CMetaServerHost::DropMachine(int)
{
}

uint16_t CMetaServerHost::GetMachinePort(int) const
{
	return 0xFFFF;
}

uint32_t CMetaServerHost::GetAddress() const
{
	return 0;
}

void CMetaServerHost::PostCommand(CCommand* command)
{
	if (command == nullptr)
		return;
	command->SetTickStamp(GetTickStamp(m_Session->GetCurrentTick()));
	CByteBuffer bytes;
	try
	{
		bytes = WriteCommandBinary(*command);
	}
	catch (const CException&)
	{
		// What was written up to the failure is what goes out.
	}
	// On this way the command is deleted whether or not its target is still connected; otherwise
	// m_LocalCommands takes the pointer and only the bytes wait for the broadcast.
	if (command->IsTargetAsynchronous() || IsPrivateCommandType(command->GetType()))
	{
		// A peer that left keeps its address: a client that came after it from the same address and
		// port must not lose its answer to the empty slot.
		const int index = FindConnectedPeer(command->GetTargetHost(), command->GetTargetPort());
		if (index >= 0)
			SendPacket(&m_NetworkHost->peers[index], COMMAND_CHANNEL, bytes.GetData(), bytes.GetSize());
		delete command;
		return;
	}
	m_LocalCommands.PushBack(command);
	m_PendingBroadcasts.push_back(std::move(bytes));
}

void CMetaServerHost::SendCommands()
{
	if (m_PendingBroadcasts.empty())
		return;
	MetaLog(__LINE__) << "Sending " << m_PendingBroadcasts.size() << " commands" << std::endl;
	for (const CByteBuffer& bytes : m_PendingBroadcasts)
		Broadcast(COMMAND_CHANNEL, bytes.GetData(), bytes.GetSize());
	m_PendingBroadcasts.clear();
}

void CMetaServerHost::Update(bool)
{
	bool clientLost = ServiceNetwork();
	// The call stands left of the || so that it runs even when a client was already lost.
	clientLost = EnforcePeerLimits() || clientLost;
	DropLateLogins();
	// Read after DropLateLogins, since DropClient may have set the flag by now; the exchange also
	// clears it, so one drop is reported in one update only.
	clientLost = std::exchange(m_Dropped, false) || clientLost;
	SendCommands();
	Flush();
	if (clientLost)
		m_Session->NotifyListeners(SESSION_EVENT_CLIENT_LOST);
}

void CMetaServerHost::OnControlMessage(ENetPeer* peer, const CControlMessage& message, const uint8_t*, std::size_t)
{
	if (message.kind == NET_CONNECT_REQUEST)
	{
		// A peer that already has a machine id is ignored, so a repeated request gets no second id
		// or place.
		if (GetPeerMachine(peer) != 0)
			return;
		if (m_Session->IsBanned(peer->address.host))
		{
			const CByteBuffer banned = CControlMessage::Build(NET_BANNED, 0);
			SendPacket(peer, CONTROL_CHANNEL, banned.GetData(), banned.GetSize());
			return;
		}
		const CLoginPlaces::SDecision decision = m_Places.Decide(peer->address.host, m_Now());
		// Decide only names the client to drop; dropping it first frees the place before the
		// newcomer is added.
		if (decision.letGo != 0)
			DropClient(decision.letGo, "did not log in within seconds of its admission and gives its place to a newcomer");
		if (!decision.admitted)
		{
			MetaLog(__LINE__) << DescribeAddress(peer->address.host, peer->address.port) << " refused: " << decision.reason << std::endl;
			// A refusal carries the same message as a ban, so the reason appears only in the log.
			const CByteBuffer refused = CControlMessage::Build(NET_BANNED, 0);
			Refuse(peer, refused.GetData(), refused.GetSize(), "Failed to send refusal to ");
			return;
		}
		AdmitLobbyClient(peer);
	}
	else if (message.kind == NET_VERSION_REQUEST)
	{
		SendVersion(peer);
	}
}

void CMetaServerHost::SendVersion(ENetPeer* peer)
{
	MetaLog(__LINE__) << "Sending Version..." << std::endl;
	const CByteBuffer version = CControlMessage::BuildWithVersion(NET_VERSION, 0, m_Session->GetVersion());
	if (SendPacket(peer, CONTROL_CHANNEL, version.GetData(), version.GetSize()) < 0)
		MetaLog(__LINE__) << "Failed to send version" << std::endl;
	MetaLog(__LINE__) << "Sending Type..." << std::endl;
	const CByteBuffer type = CControlMessage::Build(NET_GAME_TYPE, static_cast<uint32_t>(m_Session->GetGameType()));
	if (SendPacket(peer, CONTROL_CHANNEL, type.GetData(), type.GetSize()) < 0)
		MetaLog(__LINE__) << "Failed to send type to " << DescribeAddress(peer->address.host, peer->address.port) << std::endl;
}

void CMetaServerHost::AdmitLobbyClient(ENetPeer* peer)
{
	const uint32_t id = static_cast<uint32_t>(m_Session->GetNextMachineId());
	// The counter moves on at once and is not set back when a client leaves, so a later client
	// does not get the same id here.
	m_Session->SetNextMachineId(static_cast<int32_t>(id + 1));
	const int index = GetPeerIndex(peer);
	const CByteBuffer assign = CControlMessage::Build(NET_ASSIGN_MACHINE_ID, id);
	SendToPeer(assign.GetData(), assign.GetSize(), index, true);
	MetaLog(__LINE__) << "Assigning machine id " << id << std::endl;
	m_Clients[id] = CClientRecord{peer->address.host, peer->address.port, id, peer};
	m_Session->AddMachine(static_cast<int32_t>(id));
	m_Places.Add(id, peer->address.host, m_Now());
	StopWaiting(peer);
	SetPeerMachine(peer, id);
	Flush();
	SendGameState(index);
	m_Session->NotifyListeners(SESSION_EVENT_CLIENT_ADMITTED);
	Flush();
	MetaLog(__LINE__) << "New Client Connected" << std::endl;
}

void CMetaServerHost::OnCommandPacket(ENetPeer* peer, const uint8_t* data, std::size_t length)
{
	const uint32_t sender = GetPeerMachine(peer);
	if (sender == 0)
	{
		MetaLog(__LINE__) << "Command from a machine that is not admitted dropped" << std::endl;
		return;
	}
	// Three bounds hold together: packet size, number of records and their summed bytes. With
	// 67,108,000 bytes waiting, a packet of 800 still fits under the total of 67,108,864, while
	// one of 1,000 is dropped.
	if (length > CControlMessage::MAX_LOBBY_COMMAND_SIZE || m_RawCommands.size() >= MAX_RAW_COMMANDS ||
		m_RawCommandBytes + length > MAX_RAW_COMMAND_BYTES)
	{
		MetaLog(__LINE__) << "Command from machine " << sender << " dropped" << std::endl;
		return;
	}
	MetaLog(__LINE__) << "COMMAND RECEIVED" << std::endl;
	m_RawCommandBytes += length;
	m_RawCommands.push_back({peer->address.host, peer->address.port, sender, CByteBuffer(data, length), m_Session->GetSessionName()});
}

bool CMetaServerHost::OnDisconnect(ENetPeer* peer)
{
	StopWaiting(peer);
	// The id must be read before ClearPeerMachine wipes it. A peer without one was not admitted or
	// is already cleaned up, so there is nothing to undo and no loss to report.
	const uint32_t machine = GetPeerMachine(peer);
	ClearPeerMachine(peer);
	if (machine == 0)
		return false;
	m_Session->RemoveMachine(static_cast<int32_t>(machine));
	m_Clients.erase(machine);
	m_Places.Remove(machine);
	MetaLog(__LINE__) << "Client Dissconnneced" << std::endl;
	return true;
}

void CMetaServerHost::SetLoginLimits(const SAdmissionLimits& limits, double seconds)
{
	m_Places.SetLimits(m_PeerCount, limits, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, seconds))));
}

void CMetaServerHost::SetMachineLoggedIn(int32_t machine, bool loggedIn)
{
	m_Places.SetLoggedIn(static_cast<uint32_t>(machine), loggedIn, m_Now());
}

void CMetaServerHost::DropLateLogins()
{
	// TakeLate returns its own list, so DropClient may remove places while the loop runs.
	for (const uint32_t machine : m_Places.TakeLate(m_Now()))
		DropClient(machine, "did not log in in time");
}

void CMetaServerHost::DropClient(uint32_t machine, const char* why)
{
	const auto found = m_Clients.find(machine);
	if (found == m_Clients.end())
		return;
	// Copied out because OnDisconnect erases the record that found points to.
	ENetPeer* peer = found->second.peer;
	MetaLog(__LINE__) << "Machine " << machine << " at " << DescribeAddress(found->second.address, static_cast<uint16_t>(found->second.port))
					  << " " << why << ": dropped" << std::endl;
	OnDisconnect(peer);
	// ENet raises no disconnect event for this call, so OnDisconnect has to be called by hand
	// above, and m_Dropped carries the loss to Update.
	enet_peer_disconnect_now(peer, 0);
	m_Dropped = true;
}

std::vector<CRawCommandRecord> CMetaServerHost::TakeRawCommands()
{
	std::vector<CRawCommandRecord> taken;
	// The swap leaves m_RawCommands empty, and the byte count must return to zero with it, or
	// OnCommandPacket would go on dropping packets.
	taken.swap(m_RawCommands);
	m_RawCommandBytes = 0;
	return taken;
}

CCommand* CMetaServerHost::ReadRawCommand(const CRawCommandRecord& record)
{
	CCommand* command = ReadCommandBinary(record.bytes, record.sourceName);
	if (command == nullptr)
		return nullptr;
	command->SetTargetHost(record.address);
	command->SetTargetPort(record.port);
	// The sender comes from the admitted id in the record, whatever machine the packet's bytes may
	// name.
	command->SetSenderMachine(static_cast<int32_t>(record.machineId));
	return command;
}
