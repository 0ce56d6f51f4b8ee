/*
 * Runs the host's side of a game: it takes in connections, admits or refuses them, and brings the
 * commands of the machines into one order. A new peer waits in m_Waiting until its connect request
 * is accepted; then it gets a machine id, an entry in m_Clients and the broadcasts. Update takes
 * the commands posted here, serves the network, drops peers over their limits and advances the
 * tick. Own synchronous commands and received public ones meet in m_LocalCommands, and
 * AdmitCommand checks, numbers and broadcasts them when they are due.
 */
#include "network/HostServer.h"

#include "core/ByteBuffer.h"
#include "core/Log.h"
#include "network/Command.h"
#include "network/CommandRegistry.h"
#include "network/CommandStream.h"
#include "network/ControlMessage.h"
#include "network/NetMessage.h"
#include "network/OwnAddress.h"
#include "network/PeerRecord.h"
#include "network/Session.h"
#include "network/SessionListener.h"
#include "script/KeywordRegistry.h"
#include "script/Version.h"

#include <enet/enet.h>

#include <arpa/inet.h>
#include <algorithm>
#include <chrono>
#include <sys/socket.h>

namespace
{
	CLog HostLog(int line)
	{
		return CLog("server", line, LOG_MESSAGING_DEBUG);
	}
}

CHostServer::CHostServer(CSession* session, const std::string& addressText, uint16_t port, std::size_t peerCount,
	uint32_t incomingBandwidth, uint32_t outgoingBandwidth)
	: CEnetServer(session)
{
	uint32_t address = 0;
	// The loopback name is not looked up and leaves the address at 0, which ENet binds to all
	// interfaces, so other machines can reach the game too.
	if (addressText != LOOPBACK_NAME && !ResolveAddress(addressText, address))
	{
		// A text that names no address: listen where only this machine can reach the game.
		HostLog(__LINE__) << "Unknown host address " << addressText << ", listening on the loopback address" << std::endl;
		address = htonl(INADDR_LOOPBACK);
	}
	Create(address, port, peerCount, incomingBandwidth, outgoingBandwidth);
}

CHostServer::CHostServer(CSession* session, uint32_t address, uint16_t port, std::size_t peerCount,
	uint32_t incomingBandwidth, uint32_t outgoingBandwidth)
	: CEnetServer(session)
{
	Create(address, port, peerCount, incomingBandwidth, outgoingBandwidth);
}

void CHostServer::Create(uint32_t address, uint16_t port, std::size_t peerCount, uint32_t incoming, uint32_t outgoing)
{
	// When the asked port cannot be had, a second host without a bound address is tried, so that
	// the node still has an ENet host to work with. The flag stays false and Connect reports the
	// failure.
	m_ListensOnAskedPort = CreateHost(&address, port, peerCount, incoming, outgoing);
	if (!m_ListensOnAskedPort)
	{
		HostLog(__LINE__) << "Could not listen on " << DescribeAddress(address, port) << std::endl;
		CreateHost(nullptr, 0, 255, incoming, outgoing);
	}
	m_Port = port;
	// ENet itself turns away further connections from one address beyond this number, before they
	// become events here.
	if (m_NetworkHost != nullptr)
		m_NetworkHost->duplicatePeers = MAX_PEERS_PER_ADDRESS;
	if (m_NetworkHost != nullptr)
	{
		// With port 0 the system picks one: the node reports the port it really listens on.
		sockaddr_in bound{};
		socklen_t size = sizeof(bound);
		if (getsockname(m_NetworkHost->socket, reinterpret_cast<sockaddr*>(&bound), &size) == 0)
			m_Port = ntohs(bound.sin_port);
	}
}

CHostServer::~CHostServer()
{
	// The peers are told while the ENet host still exists; the base destructor destroys it
	// afterwards.
	Disconnect(0);
}

bool CHostServer::Connect(bool, int)
{
	// A host has nobody to connect to, so the answer is whether the constructor got the port it
	// asked for.
	return m_ListensOnAskedPort;
}

void CHostServer::Disconnect(int)
{
	if (m_NetworkHost == nullptr)
		return;
	for (std::size_t i = 0; i < m_NetworkHost->peerCount; ++i)
	{
		ENetPeer* peer = &m_NetworkHost->peers[i];
		// enet_peer_disconnect_now raises no disconnect event on this side, so the record has to
		// be released here and not in OnDisconnect.
		ClearPeerMachine(peer);
		if (peer->state != ENET_PEER_STATE_DISCONNECTED)
			enet_peer_disconnect_now(peer, 0);
	}
	m_Waiting.clear();
	Flush();
}

// The node takes over the command: SendCommands deletes it once it has been sent or cloned. The
// stamp is set before queueing because SendCommands may take the command at once.
void CHostServer::PostCommand(CCommand* command)
{
	if (command == nullptr)
		return;
	command->SetTickStamp(GetTickStamp(m_Session->GetCurrentTick()));
	QueueCommand(command);
}

void CHostServer::SendCommands()
{
	// What is taken here is both executed here and sent: a command posted meanwhile waits whole for
	// the next update.
	const std::vector<CCommand*> taken = m_Outgoing.TakeAll();
	if (taken.empty())
		return;
	HostLog(__LINE__) << "Sending " << taken.size() << " commands" << std::endl;
	for (CCommand* own : taken)
	{
		const CByteBuffer bytes = WriteCommandBinary(*own);
		if (own->IsTargetAsynchronous())
		{
			// A targeted command goes to the one peer at that address and port, and is dropped
			// when no such peer is found.
			const int index = FindPeer(own->GetTargetHost(), own->GetTargetPort());
			if (index >= 0)
			{
				HostLog(__LINE__) << "Sending targeted asynchronous command: " << GetKeywordText(own->GetType()) << std::endl;
				SendPacket(&m_NetworkHost->peers[index], COMMAND_CHANNEL, bytes.GetData(), bytes.GetSize());
			}
		}
		else
		{
			// A synchronous command is not sent yet. Its clone joins the queue that also holds the
			// peers' commands, and AdmitCommand broadcasts it from there, so both kinds share one
			// order. Identity and sender are set again because each class writes its own Clone.
			CCommand* clone = own->Clone(m_Session->GetSessionName());
			clone->SetIdentity(own->GetIdentity());
			clone->SetSenderMachine(own->GetSenderMachine());
			m_LocalCommands.PushBack(clone);
		}
		delete own;
	}
}

// Returns whether the host itself may run the command. Own commands skip the checks and keep the
// identity QueueCommand gave them, while a peer's command is numbered here from the same counter:
// if an own command took 5, the next peer's command admitted gets 6.
bool CHostServer::AdmitCommand(CCommand& command)
{
	const int32_t sender = command.GetSenderMachine();
	if (sender != m_Session->GetOwnMachineId())
	{
		// A private command was checked and sent to its two machines when it arrived.
		if (command.GetPrivateReceiver() != CCommand::UNKNOWN_MACHINE)
			return true;
		if (!command.IsValid() || !command.IsAllowedFrom(sender))
		{
			LogLostCommand(command);
			return false;
		}
		// Such a command runs on the host alone, so it needs neither an identity nor a broadcast.
		if (command.IsTargetAsynchronous())
			return true;
		command.SetIdentity(m_NextIdentity.fetch_add(1));
	}
	const CByteBuffer bytes = WriteCommandBinary(command);
	// Only this machine's own private commands get this far; the receiver is sent a copy and the
	// host runs its own.
	if (command.GetPrivateReceiver() != CCommand::UNKNOWN_MACHINE)
	{
		SendToMachine(command.GetPrivateReceiver(), bytes);
		return true;
	}
	HostLog(__LINE__) << "New Command to all: " << GetKeywordText(command.GetType()) << std::endl;
	// The machine that sent the command is among the receivers, so it gets its command back with
	// the identity assigned here.
	Broadcast(COMMAND_CHANNEL, bytes.GetData(), bytes.GetSize());
	return true;
}

void CHostServer::LogLostCommand(const CCommand& command) const
{
	HostLog(__LINE__) << "COMMAND LOST! " << GetKeywordText(command.GetType()) << "; Sent: " << command.GetTickStamp()
					  << "; Received: " << m_Session->GetCurrentTick() << std::endl;
}

void CHostServer::Update(bool)
{
	SendCommands();
	bool clientLost = ServiceNetwork();
	// The call stands on the left so that it also runs when a client has already been lost; the
	// other way round, the short circuit would skip the limits.
	clientLost = EnforcePeerLimits() || clientLost;
	Flush();
	AdvanceTick();
	// Listeners are told last, when lists and tick are settled, and once per update however many
	// clients went.
	if (clientLost)
		m_Session->NotifyListeners(SESSION_EVENT_CLIENT_LOST);
}

void CHostServer::SetPlayerLimit(int machines)
{
	// The limit is compared with the number of machines in the session, and a value below 1 is
	// raised to 1.
	m_PlayerLimit = std::max(1, machines);
}

void CHostServer::SetQueueLimits(std::size_t bytes, std::size_t packets)
{
	m_MaxQueuedBytes = bytes;
	m_MaxQueuedPackets = packets;
}

void CHostServer::OnConnectionDetected(_ENetEvent* event)
{
	// The base must run first: it clears what the slot held before and attaches the record whose
	// connection time DropSilentPeers reads.
	CEnetServer::OnConnectionDetected(event);
	ENetPeer* peer = event->peer;
	if (m_Waiting.size() >= MAX_WAITING || CountWaitingFrom(peer->address.host) >= MAX_WAITING_PER_ADDRESS)
	{
		HostLog(__LINE__) << "Too many connections waiting, " << DescribeAddress(peer->address.host, peer->address.port)
						  << " refused" << std::endl;
		const CByteBuffer refused = CControlMessage::Build(NET_BANNED, 0);
		Refuse(peer, refused.GetData(), refused.GetSize(), "Failed to send refusal to ");
		return;
	}
	// Adding at the end keeps the list ordered from the oldest connection to the newest, which
	// DropSilentPeers relies on.
	m_Waiting.push_back(peer);
}

int CHostServer::CountWaitingFrom(uint32_t address) const
{
	// Ports are left out of the comparison, since several connections from one address differ just
	// in their port.
	return static_cast<int>(std::count_if(
		m_Waiting.begin(), m_Waiting.end(), [address](const ENetPeer* peer) { return peer->address.host == address; }));
}

void CHostServer::StopWaiting(const ENetPeer* peer)
{
	std::erase(m_Waiting, peer);
}

bool CHostServer::HasRoomFor(const ENetPeer* peer) const
{
	// With a limit of 4, a session of 3 machines takes one more and a session of 4 takes none.
	if (m_Session->GetMachines().GetCount() >= m_PlayerLimit)
	{
		HostLog(__LINE__) << "The game is full, client refused" << std::endl;
		return false;
	}
	const uint32_t address = peer->address.host;
	const auto fromAddress = std::count_if(
		m_Clients.begin(), m_Clients.end(), [address](const auto& client) { return client.second.address == address; });
	if (fromAddress >= MAX_MACHINES_PER_ADDRESS)
	{
		HostLog(__LINE__) << "Too many machines at " << DescribeAddress(address, peer->address.port)
						  << ", client refused" << std::endl;
		return false;
	}
	return true;
}

bool CHostServer::EnforcePeerLimits()
{
	// Peers dropped for silence were never machines of the game, so they do not count as lost
	// clients; only the result of the second step does.
	DropSilentPeers();
	return DropOverfullPeers();
}

void CHostServer::DropSilentPeers()
{
	const auto now = std::chrono::steady_clock::now();
	while (!m_Waiting.empty())
	{
		ENetPeer* oldest = m_Waiting.front();
		const CPeerRecord* record = CPeerRecord::Find(oldest);
		// The first peer still within its time ends the loop, because those behind it connected
		// later. A peer without a record counts as overdue. The steady clock keeps a change of the
		// system time from dropping anybody.
		if (record != nullptr && std::chrono::duration<double>(now - record->GetConnectedAt()).count() <= m_WaitingTimeout)
			break;
		HostLog(__LINE__) << "Connection " << DescribeAddress(oldest->address.host, oldest->address.port)
						  << " was not admitted in time, dropped" << std::endl;
		// No event will follow the immediate disconnect, so the peer must leave the list here;
		// otherwise the loop would find it at the front again.
		m_Waiting.erase(m_Waiting.begin());
		ClearPeerMachine(oldest);
		enet_peer_disconnect_now(oldest, 0);
	}
}

bool CHostServer::DropOverfullPeers()
{
	// The peers are collected first because OnDisconnect takes them off the admitted list, which
	// must not change while it is being walked.
	std::vector<ENetPeer*> overfull;
	for (ENetPeer* peer : GetAdmittedPeers())
	{
		const CPeerRecord* record = CPeerRecord::Find(peer);
		if (record->GetQueuedBytes() > m_MaxQueuedBytes || record->GetQueuedPackets() > m_MaxQueuedPackets)
			overfull.push_back(peer);
	}
	for (ENetPeer* peer : overfull)
	{
		const CPeerRecord* record = CPeerRecord::Find(peer);
		HostLog(__LINE__) << "Machine " << record->GetMachineId() << " takes no data, " << record->GetQueuedBytes()
						  << " bytes in " << record->GetQueuedPackets() << " packets wait for it: dropped" << std::endl;
		// Called by hand since the immediate disconnect raises no event. It releases the record,
		// so the log line above has to come before it.
		OnDisconnect(peer);
		enet_peer_disconnect_now(peer, 0);
	}
	return !overfull.empty();
}

bool CHostServer::ServiceNetwork()
{
	if (m_NetworkHost == nullptr)
		return false;
	bool clientLost = false;
	ENetEvent event;
	int result = 0;
	// Only the first event is waited for: peers that keep sending must not hold the update for as
	// long as they send, one wait per event.
	int timeout = m_ServiceTimeout;
	// The cap on events lets the update go on to its other steps even when packets arrive faster
	// than they are handled.
	for (int handled = 0; handled < MAX_EVENTS_PER_UPDATE; ++handled)
	{
		result = enet_host_service(m_NetworkHost, &event, static_cast<enet_uint32>(timeout));
		if (result <= 0)
			break;
		timeout = 0;
		switch (event.type)
		{
		case ENET_EVENT_TYPE_CONNECT:
			OnConnectionDetected(&event);
			break;
		case ENET_EVENT_TYPE_RECEIVE:
			OnReceive(event);
			// ENet leaves a received packet to the receiver; it is destroyed after OnReceive
			// because the data pointers used there point into it.
			enet_packet_destroy(event.packet);
			break;
		case ENET_EVENT_TYPE_DISCONNECT:
			// OnDisconnect must run for each such event, so it stands before the flag in the
			// condition.
			clientLost = OnDisconnect(event.peer) || clientLost;
			break;
		default:
			HostLog(__LINE__) << "Unhandled network event" << std::endl;
			break;
		}
	}
	if (result < 0)
		HostLog(__LINE__) << "Network service call failed" << std::endl;
	return clientLost;
}

void CHostServer::OnReceive(_ENetEvent& event)
{
	const uint8_t* data = event.packet->data;
	const std::size_t length = event.packet->dataLength;
	if (event.channelID == CONTROL_CHANNEL)
	{
		CControlMessage message;
		// A control packet that cannot be parsed is dropped without an answer.
		if (CControlMessage::Parse(data, length, message))
			OnControlMessage(event.peer, message, data, length);
	}
	else if (event.channelID == COMMAND_CHANNEL)
	{
		OnCommandPacket(event.peer, data, length);
	}
}

// The two information requests are answered for any connected peer, admitted or not, so a machine
// can look at a game without joining it.
void CHostServer::OnControlMessage(ENetPeer* peer, const CControlMessage& message, const uint8_t* data, std::size_t length)
{
	const std::string where = DescribeAddress(peer->address.host, peer->address.port);
	switch (message.kind)
	{
	case NET_CONNECT_REQUEST:
		OnConnectRequest(peer, data, length);
		break;
	case NET_VERSION_REQUEST:
	{
		const CByteBuffer version = CControlMessage::BuildWithVersion(NET_VERSION, 0, m_Session->GetVersion());
		if (SendPacket(peer, CONTROL_CHANNEL, version.GetData(), version.GetSize()) < 0)
			HostLog(__LINE__) << "Failed to send version" << std::endl;
		HostLog(__LINE__) << "Type request received." << std::endl;
		const CByteBuffer type = CControlMessage::Build(NET_GAME_TYPE, static_cast<uint32_t>(m_Session->GetGameType()));
		if (SendPacket(peer, CONTROL_CHANNEL, type.GetData(), type.GetSize()) < 0)
			HostLog(__LINE__) << "Failed to send type to " << where << std::endl;
		break;
	}
	case NET_GAME_INFO_REQUEST:
	{
		HostLog(__LINE__) << "Gameinfo request received." << std::endl;
		const CByteBuffer type = CControlMessage::Build(NET_GAME_TYPE, static_cast<uint32_t>(m_Session->GetGameType()));
		if (SendPacket(peer, CONTROL_CHANNEL, type.GetData(), type.GetSize()) < 0)
			HostLog(__LINE__) << "Failed to send game info to " << where << std::endl;
		const CByteBuffer status =
			CControlMessage::Build(NET_GAME_STATUS, static_cast<uint32_t>(m_Session->GetGameInfo().GetStatus()));
		SendPacket(peer, CONTROL_CHANNEL, status.GetData(), status.GetSize());
		// Type and status go out as control messages, but the name follows as bare bytes, cut to
		// the longest name allowed.
		std::string name = m_Session->GetGameInfo().GetGameName();
		if (name.size() > CControlMessage::MAX_GAME_NAME)
			name.resize(CControlMessage::MAX_GAME_NAME);
		if (SendPacket(peer, CONTROL_CHANNEL, name.data(), name.size()) < 0)
			HostLog(__LINE__) << "Failed to send game info to " << where << std::endl;
		break;
	}
	default:
		HostLog(__LINE__) << "Unknown message received" << std::endl;
		break;
	}
}

void CHostServer::OnConnectRequest(ENetPeer* peer, const uint8_t* data, std::size_t length)
{
	// Admitting a peer a second time would give one connection two machine ids.
	if (GetPeerMachine(peer) != 0)
	{
		HostLog(__LINE__) << "Repeated connection request ignored" << std::endl;
		return;
	}
	if (m_Session->IsBanned(peer->address.host))
	{
		HostLog(__LINE__) << "Banned client attempt" << std::endl;
		const CByteBuffer banned = CControlMessage::Build(NET_BANNED, 0);
		Refuse(peer, banned.GetData(), banned.GetSize(), "Failed to send ban to ");
		return;
	}
	// The joining machine sends its version with the request; a machine that runs other data or
	// another program is told the host's version and let go.
	CVersion version("");
	std::string passwordDigest;
	// A request that cannot be read is treated like a version mismatch. The call also fills in the
	// password digest, so it has to come before the comparison below.
	if (!CControlMessage::ReadJoinRequest(data, length, version, passwordDigest, m_Session->GetSessionName()) ||
		!version.IsSameVersion(m_Session->GetVersion()))
	{
		HostLog(__LINE__) << "Version mismatch, client refused" << std::endl;
		const CByteBuffer own = CControlMessage::BuildWithVersion(NET_VERSION, 0, m_Session->GetVersion());
		Refuse(peer, own.GetData(), own.GetSize(), "Failed to send version to ");
		return;
	}
	// A game with a password takes only the machines that send its digest.
	if (passwordDigest != m_Session->GetGameInfo().GetJoinPassword())
	{
		HostLog(__LINE__) << "Wrong game password, client refused" << std::endl;
		const CByteBuffer refused = CControlMessage::Build(NET_BAD_PASSWORD, 0);
		Refuse(peer, refused.GetData(), refused.GetSize(), "Failed to send refusal to ");
		return;
	}
	// A full game is answered with the same message as a ban, so the two look alike to the joining
	// machine.
	if (!HasRoomFor(peer))
	{
		const CByteBuffer refused = CControlMessage::Build(NET_BANNED, 0);
		Refuse(peer, refused.GetData(), refused.GetSize(), "Failed to send refusal to ");
		return;
	}
	HostLog(__LINE__) << "Connection request received" << std::endl;
	AdmitClient(peer);
}

void CHostServer::Refuse(ENetPeer* peer, const void* data, std::size_t length, const char* failure)
{
	// Off the waiting list first, or DropSilentPeers could cut the connection while the answer is
	// still under way.
	StopWaiting(peer);
	if (SendPacket(peer, CONTROL_CHANNEL, data, length) < 0)
		HostLog(__LINE__) << failure << DescribeAddress(peer->address.host, peer->address.port) << std::endl;
	// The delayed disconnect lets queued packets go out first; an immediate one would throw the
	// refusal away.
	enet_peer_disconnect_later(peer, 0);
	Flush();
}

void CHostServer::SendControl(ENetPeer* peer, uint32_t kind, uint32_t value)
{
	const CByteBuffer message = CControlMessage::Build(kind, value);
	// The peer must belong to this host: GetPeerIndex gives -1 for any other, and SendToPeer takes
	// -1 as a broadcast.
	SendToPeer(message.GetData(), message.GetSize(), GetPeerIndex(peer), true);
}

void CHostServer::BroadcastControl(uint32_t kind, uint32_t value)
{
	const CByteBuffer message = CControlMessage::Build(kind, value);
	SendToPeer(message.GetData(), message.GetSize(), -1, true);
}

// The order of messages matters: the newcomer first learns its own id, then the machines already
// present, then the successor and the current tick, and last the game state.
void CHostServer::AdmitClient(ENetPeer* peer)
{
	const uint32_t id = static_cast<uint32_t>(m_Session->GetNextMachineId());
	m_Session->SetNextMachineId(static_cast<int32_t>(id + 1));
	const int index = GetPeerIndex(peer);

	SendControl(peer, NET_ASSIGN_MACHINE_ID, id);
	// The new id is not yet in the session, so this loop names the earlier machines only; the
	// newcomer's own presence comes with the broadcast below.
	for (int32_t machine : m_Session->GetMachines())
		SendControl(peer, NET_MACHINE_PRESENT, static_cast<uint32_t>(machine));

	m_Clients[id] = CClientRecord{peer->address.host, peer->address.port, id, peer};
	m_Session->AddMachine(static_cast<int32_t>(id));
	// Admitted from here on, so that the broadcasts below reach the new client too.
	StopWaiting(peer);
	SetPeerMachine(peer, id);

	BroadcastControl(NET_MACHINE_PRESENT, id);
	// 0 means that no successor has been chosen. If the first client gets id 2, it becomes the
	// successor; when a client with id 3 joins later, the announcement still says 2.
	if (m_SuccessorId == 0)
	{
		BroadcastControl(NET_SUCCESSOR_ID, id);
		m_SuccessorId = static_cast<uint16_t>(id);
		m_Session->SetHostAddress(peer->address.host);
		BroadcastControl(NET_SUCCESSOR_ADDRESS, peer->address.host);
	}
	else
	{
		BroadcastControl(NET_SUCCESSOR_ID, m_SuccessorId);
		BroadcastControl(NET_SUCCESSOR_ADDRESS, m_Session->GetHostAddress());
	}
	SendControl(peer, NET_CURRENT_TICK, static_cast<uint32_t>(m_Session->GetCurrentTick()));
	Flush();
	SendGameState(index);
	// Commands waiting to run here go to every machine, this one too, when they run.
	m_Session->NotifyListeners(SESSION_EVENT_CLIENT_ADMITTED);
	Flush();
	HostLog(__LINE__) << "New Client Connected" << std::endl;
}

void CHostServer::SetSuccessor(uint32_t machineId)
{
	// The id must be that of a client, as at() throws for any other; OnDisconnect checks this
	// before it calls.
	const CClientRecord& record = m_Clients.at(machineId);
	m_SuccessorId = static_cast<uint16_t>(machineId);
	m_Session->SetHostAddress(record.address);
	BroadcastControl(NET_SUCCESSOR_ID, machineId);
	BroadcastControl(NET_SUCCESSOR_ADDRESS, record.address);
}

// Returns true only when the peer was a machine of the game, which is what makes Update report a
// lost client.
bool CHostServer::OnDisconnect(ENetPeer* peer)
{
	StopWaiting(peer);
	// Read before the record is cleared, since the id is gone afterwards.
	const uint32_t machine = GetPeerMachine(peer);
	if (machine == 0)
	{
		ClearPeerMachine(peer);
		return false;
	}
	// Cleared ahead of the broadcasts below, so that they are not addressed to the peer that has
	// left.
	ClearPeerMachine(peer);
	m_Clients.erase(machine);
	const int32_t remaining = m_Session->RemoveMachine(static_cast<int32_t>(machine));
	// A new successor is needed only if the old one left, and it must be a client. If successor 2
	// leaves and RemoveMachine returns 3, a client, then 3 is announced before the departure of 2.
	if (m_SuccessorId == machine && remaining != 0 && m_Clients.count(static_cast<uint32_t>(remaining)) != 0)
		SetSuccessor(static_cast<uint32_t>(remaining));
	BroadcastControl(NET_MACHINE_LEFT, machine);
	HostLog(__LINE__) << "Client Dissconnneced" << std::endl;
	return true;
}

void CHostServer::OnCommandPacket(ENetPeer* peer, const uint8_t* data, std::size_t length)
{
	// A machine the host dropped stays connected until it leaves, but it no longer acts in the game.
	const uint32_t sender = GetPeerMachine(peer);
	const CList<int32_t>& machines = m_Session->GetMachines();
	if (sender == 0 || machines.FindFrom(machines.GetHead(), static_cast<int32_t>(sender)) == nullptr)
	{
		HostLog(__LINE__) << "Command from a machine that is not in the game dropped" << std::endl;
		return;
	}
	CCommand* command = ReadCommandPacket(data, length, m_Session->GetSessionName());
	if (command == nullptr)
		return;
	HostLog(__LINE__) << "COMMAND RECEIVED" << std::endl;

	// The sender comes from the connection and replaces whatever the packet said; IsAllowedFrom
	// judges by it.
	command->SetSenderMachine(static_cast<int32_t>(sender));
	// Whether a command runs on the host alone belongs to its class, not to what the peer wrote.
	const CCommand* prototype = FindCommandPrototype(command->GetType());
	command->SetTargetAsynchronous(prototype != nullptr && prototype->IsTargetAsynchronous());
	if (command->GetPrivateReceiver() == CCommand::UNKNOWN_MACHINE)
	{
		// Checked when its turn comes, after the commands before it have run.
		m_LocalCommands.PushBack(command);
		return;
	}
	if (!command->IsValid() || !command->IsAllowedFrom(static_cast<int32_t>(sender)))
	{
		LogLostCommand(*command);
		delete command;
		return;
	}
	// Numbered before it is written out, so that both machines get the command with the same
	// identity.
	command->SetIdentity(m_NextIdentity.fetch_add(1));
	SendPrivately(command);
}

void CHostServer::SendToMachine(int32_t machine, const CByteBuffer& bytes)
{
	// A machine without a client entry is passed over silently.
	const CClientRecord* record = FindClient(static_cast<uint32_t>(machine));
	if (record != nullptr && record->peer != nullptr)
		SendPacket(record->peer, COMMAND_CHANNEL, bytes.GetData(), bytes.GetSize());
}

// Takes over the command, which must already have been checked and numbered.
void CHostServer::SendPrivately(CCommand* command)
{
	const CByteBuffer bytes = WriteCommandBinary(*command);
	const int32_t own = m_Session->GetOwnMachineId();
	bool runsHere = false;
	// The sender gets its own command back too, as with a broadcast one.
	for (const int32_t machine : {command->GetSenderMachine(), command->GetPrivateReceiver()})
	{
		if (machine == own)
			runsHere = true;
		else
			SendToMachine(machine, bytes);
	}
	HostLog(__LINE__) << "Private command: " << GetKeywordText(command->GetType()) << std::endl;
	// If the host is one of the two, the command itself joins the local queue, where AdmitCommand
	// lets it through without a second check; otherwise it has served its purpose and is deleted.
	if (runsHere)
		m_LocalCommands.PushBack(command);
	else
		delete command;
}

void CHostServer::AdvanceTick()
{
	// The counter runs from 0 up to and including the period, so the tick is sent once in
	// TICK_PERIOD + 1 updates: a period of 4 would mean every fifth. The value sent is the tick
	// before it advances.
	if (m_TickCounter == TICK_PERIOD)
		BroadcastControl(NET_TICK, static_cast<uint32_t>(m_Session->GetCurrentTick()));
	m_Session->AdvanceTick();
	m_TickCounter = m_TickCounter == TICK_PERIOD ? 0 : m_TickCounter + 1;
}

CList<CCommand*>& CHostServer::GetLocalCommands()
{
	for (CCommand* command : m_LocalCommands)
	{
		// A command keeps the session name it was read or cloned under, so it is brought up to
		// date here in case the session has been renamed since.
		if (command->GetSourceName() != m_Session->GetSessionName())
			command->SetSourceName(m_Session->GetSessionName());
	}
	return m_LocalCommands;
}

int CHostServer::WaitForConnection(double)
{
	// Answers at once, without using the time given.
	return 3;
}

void CHostServer::DropMachine(int machineId)
{
	// A machine dropped for good hears that it is banned before it hears that it was dropped.
	const CClientRecord* record = FindClient(static_cast<uint32_t>(machineId));
	if (record != nullptr && record->peer != nullptr && m_Session->IsBanned(record->address))
		SendControl(record->peer, NET_BANNED, 0);
	BroadcastControl(NET_MACHINE_DROPPED, static_cast<uint32_t>(machineId));
	Flush();
	// This takes the machine out of the session but leaves its client entry and its connection.
	// OnCommandPacket ignores it from now on, and OnDisconnect clears the rest when the peer goes.
	m_Session->RemoveMachine(machineId);
}

const CClientRecord* CHostServer::FindClient(uint32_t machineId) const
{
	const auto found = m_Clients.find(machineId);
	// The pointer leads into m_Clients and must not be kept past the removal of that client.
	return found != m_Clients.end() ? &found->second : nullptr;
}

uint32_t CHostServer::GetMachineAddress(int machineId) const
{
	const CClientRecord* record = FindClient(static_cast<uint32_t>(machineId));
	// An unknown machine gives all bits set, not 0; GetMachinePort answers in the same way.
	return record != nullptr ? record->address : 0xFFFFFFFF;
}

uint16_t CHostServer::GetMachinePort(int machineId) const
{
	const CClientRecord* record = FindClient(static_cast<uint32_t>(machineId));
	return record != nullptr ? static_cast<uint16_t>(record->port) : 0xFFFF;
}

uint32_t CHostServer::GetAddress() const
{
	// This is the machine's own address, not the one the host was bound to, in network byte order;
	// 0 when there is no text or it is not a dotted IPv4 address.
	const std::string text = GetOwnAddressText();
	in_addr address{};
	if (text.empty() || inet_pton(AF_INET, text.c_str(), &address) != 1)
		return 0;
	return address.s_addr;
}
