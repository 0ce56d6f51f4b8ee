/*
 * Joins a remote host over ENet and keeps this machine's session in step with it. Connect opens
 * the host peer, sends the join request and runs session updates until the answer has changed the
 * session's state. From then on Update reads the host's packets, passes commands to lists chosen
 * by that state, turns control messages into session changes and then sends the queued commands.
 * The game-type query and the local search share the same ENet host, so Update stands aside while
 * either runs.
 */
#include "network/ProxyServer.h"

#include "core/ByteBuffer.h"
#include "core/Clock.h"
#include "core/Exception.h"
#include "core/Log.h"
#include "network/Command.h"
#include "network/CommandStream.h"
#include "network/ControlMessage.h"
#include "network/LocalGameSearch.h"
#include "network/NetMessage.h"
#include "network/Session.h"
#include "script/Version.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

namespace
{
	using CSteadyClock = std::chrono::steady_clock;

	CLog ClientLog(int line)
	{
		return CLog("server", line, LOG_MESSAGING_DEBUG);
	}

	double SecondsSince(CSteadyClock::time_point start)
	{
		return std::chrono::duration<double>(CSteadyClock::now() - start).count();
	}

	bool IsTickInRange(uint32_t tick)
	{
		// Ticks arrive unsigned but are kept as int32_t: 0x7FFFFFFF passes, while 0x80000000 would
		// turn negative.
		return tick <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
	}

	// A successor address must name one machine: not 0.0.0.0, not a broadcast, multicast or
	// reserved address. The value is in network byte order, so its first byte is the first octet.
	bool IsUnicastAddress(uint32_t address)
	{
		const uint32_t first = address & 0xFF;
		return address != 0 && address != 0xFFFFFFFF && first != 0 && first < 224;
	}

	bool IsAnswerState(int32_t state)
	{
		// The states that end Connect's wait. SESSION_STATE_ASYNCHRONOUSLY_CONNECTED is not among
		// them: the machine then has its id but still waits for the game state.
		return state == SESSION_STATE_CONNECTED || state == SESSION_STATE_SYNCHRONIZING ||
			state == SESSION_STATE_BANNED || state == SESSION_STATE_VERSION_MISMATCH || state == SESSION_STATE_BAD_PASSWORD;
	}
}

CProxyServer::CProxyServer(CSession* session, const std::string& hostAddressText, uint16_t port,
	uint32_t incomingBandwidth, uint32_t outgoingBandwidth)
	: CEnetServer(session)
	, m_HostAddressText(hostAddressText)
{
	// A failed lookup does not stop construction; Connect sees the flag, skips the attempt and
	// returns false.
	m_AddressKnown = ResolveAddress(hostAddressText, m_HostAddress);
	if (!m_AddressKnown)
		ClientLog(__LINE__) << "Unknown host address " << hostAddressText << std::endl;
	m_Port = port;
	Create(incomingBandwidth, outgoingBandwidth);
}

CProxyServer::CProxyServer(CSession* session, uint32_t hostAddress, uint16_t port, uint32_t incomingBandwidth,
	uint32_t outgoingBandwidth)
	: CEnetServer(session)
	, m_HostAddress(hostAddress)
{
	m_Session->SetHostAddress(hostAddress);
	m_Port = port;
	Create(incomingBandwidth, outgoingBandwidth);
}

void CProxyServer::Create(uint32_t incoming, uint32_t outgoing)
{
	m_ServiceTimeout = CLIENT_SERVICE_TIMEOUT;
	CreateHost(nullptr, 0, 255, incoming, outgoing);
	m_LocalSearch = std::make_unique<CLocalGameSearch>(m_NetworkHost, m_Session->GetSessionName(), m_Port);
}

CProxyServer::~CProxyServer()
{
	if (m_NetworkHost != nullptr)
	{
		for (ENetPeer* peer : {m_HostPeer, m_QueryPeer})
		{
			if (peer != nullptr && peer->state != ENET_PEER_STATE_DISCONNECTED)
				enet_peer_disconnect_now(peer, 0);
		}
	}
	for (CCommand* early : m_EarlyCommands)
		delete early;
}

void CProxyServer::SetConnectTimeLimits(double connectSeconds, double answerSeconds)
{
	m_ConnectSeconds = connectSeconds;
	m_AnswerSeconds = answerSeconds;
}

bool CProxyServer::Connect(bool, int)
{
	if (!m_UpdateClockRunning)
	{
		m_UpdateClockRunning = true;
		m_LastUpdate = CSteadyClock::now();
	}
	bool connected = false;
	int result = 0;
	if (m_NetworkHost != nullptr && m_AddressKnown)
	{
		m_HostPeer = ConnectPeer(m_HostAddress, m_Port);
		if (m_HostPeer != nullptr)
		{
			Flush();
			// Each round counts as long as its first poll may wait: a loaded machine waits longer, never shorter.
			const double round = std::max(m_ServiceTimeout, 1) / 1000.0;
			// With a 35 ms time-out a round adds 0.035 s, so the default 3 seconds allow 86 rounds
			// without a connection. The lower bound of 1 ms keeps the count moving if the time-out
			// is 0.
			for (double waited = 0.0; !connected && waited < m_ConnectSeconds; waited += round)
			{
				ENetEvent event;
				while (!connected && (result = enet_host_service(m_NetworkHost, &event, static_cast<enet_uint32>(m_ServiceTimeout))) > 0)
				{
					if (event.type == ENET_EVENT_TYPE_CONNECT && IsHostPeer(event.peer))
					{
						ClientLog(__LINE__) << "Found server..." << std::endl;
						connected = true;
					}
					else
					{
						IgnoreStranger(event);
					}
				}
				Flush();
			}
		}
	}

	if (connected)
	{
		const CByteBuffer request =
			CControlMessage::BuildJoinRequest(m_Session->GetVersion(), m_Session->GetGameInfo().GetJoinPassword());
		SendPacket(m_HostPeer, CONTROL_CHANNEL, request.GetData(), request.GetSize());
		Flush();
		// The answer comes in through Update, which may also clear m_HostPeer when the host goes
		// away; either ends the loop below.
		ClientLog(__LINE__) << "Requesting machine id" << std::endl;
		// Each update counts as long as it may wait for the host's first packet.
		for (double waited = 0.0; m_HostPeer != nullptr && !IsAnswerState(m_Session->GetState()) && waited < m_AnswerSeconds;
			 waited += std::max(m_ServiceTimeout, 1) / 1000.0)
			m_Session->Update();
	}
	if (result < 0)
		ClientLog(__LINE__) << "Network service call failed" << std::endl;

	// Banned or refused for its version, the machine is not in the game: the state says which.
	const int32_t state = m_Session->GetState();
	// An open connection is not enough: a peer lost during the wait or a refusal state also counts
	// as failure.
	if (connected && m_HostPeer != nullptr && (state == SESSION_STATE_CONNECTED || state == SESSION_STATE_SYNCHRONIZING))
	{
		ClientLog(__LINE__) << "Connection Succeeded" << std::endl;
		return true;
	}
	ClientLog(__LINE__) << "Connection Failed" << std::endl;
	Flush();
	if (m_HostPeer != nullptr)
	{
		enet_peer_disconnect(m_HostPeer, 0);
		enet_peer_reset(m_HostPeer);
		m_HostPeer = nullptr;
	}
	return false;
}

int CProxyServer::WaitForConnection(double seconds)
{
	BeginWaitForConnection(seconds);
	if (m_QueryPeer == nullptr)
		return 0;
	// With no frames between them, the polls count the wait: each as long as it may wait for the network.
	for (double waited = 0.0; m_QueryType == 0 && waited < m_QueryLimit; waited += QUERY_POLL_MILLISECONDS / 1000.0)
		PollQuery();
	EndQuery();
	return m_QueryType;
}

void CProxyServer::BeginWaitForConnection(double seconds)
{
	if (m_QueryPeer != nullptr)
		EndQuery();
	m_QueryType = 0;
	// A host given as text is resolved again for each query; otherwise the session's host address
	// is used, which may have changed through NET_SUCCESSOR_ADDRESS.
	uint32_t host = m_Session->GetHostAddress();
	if ((!m_HostAddressText.empty() && !ResolveAddress(m_HostAddressText, host)) || m_NetworkHost == nullptr)
		return;
	m_QueryPeer = ConnectPeer(host, m_Port);
	// 2 seconds give a limit of 10, or about 500 idle polls of 20 ms in WaitForConnection.
	m_QueryLimit = seconds * 5.0;
	CClock& clock = GetClock();
	if (!clock.IsRunning())
		clock.Start();
	m_QueryStart = clock.GetSeconds();
}

int CProxyServer::StepWaitForConnection()
{
	if (m_QueryPeer == nullptr)
		return 0;
	PollQuery();
	// WAITING tells the caller to come back. Any other result is final, because EndQuery clears
	// the peer and later calls return 0.
	if (m_QueryType == 0 && GetClock().GetSeconds() - m_QueryStart < m_QueryLimit)
		return WAITING;
	EndQuery();
	return m_QueryType;
}

void CProxyServer::PollQuery()
{
	ENetEvent event;
	while (enet_host_service(m_NetworkHost, &event, QUERY_POLL_MILLISECONDS) > 0)
	{
		if (event.peer != m_QueryPeer)
		{
			IgnoreStranger(event);
			continue;
		}
		if (event.type == ENET_EVENT_TYPE_CONNECT)
		{
			const CByteBuffer request = CControlMessage::Build(NET_VERSION_REQUEST, 0);
			SendPacket(m_QueryPeer, CONTROL_CHANNEL, request.GetData(), request.GetSize());
		}
		else if (event.type == ENET_EVENT_TYPE_RECEIVE)
		{
			CControlMessage message;
			if (event.channelID == CONTROL_CHANNEL &&
				CControlMessage::Parse(event.packet->data, event.packet->dataLength, message))
			{
				if (message.kind == NET_VERSION)
				{
					ClientLog(__LINE__) << "Version message received" << std::endl;
					CheckHostVersion(event.packet->data, event.packet->dataLength);
				}
				else if (message.kind == NET_GAME_TYPE)
				{
					m_QueryType = static_cast<int>(message.value);
				}
			}
			// A received packet belongs to the application, so it is freed whether or not it could
			// be parsed.
			enet_packet_destroy(event.packet);
		}
		ClientLog(__LINE__) << "Type received " << m_QueryType << std::endl;
	}
}

void CProxyServer::EndQuery()
{
	// The flush comes first because enet_peer_disconnect discards what is still queued.
	Flush();
	// A query peer that never connected has no leave to confirm.
	const bool leaving = m_QueryPeer->state == ENET_PEER_STATE_CONNECTED;
	// With a time-out of 0 Leave returns false without polling, and the reset drops the peer at
	// once. After a confirmed leave ENet has already reset it.
	if (!Leave(m_QueryPeer, leaving ? QUERY_DISCONNECT_TIMEOUT : 0))
		enet_peer_reset(m_QueryPeer);
	m_QueryPeer = nullptr;
}

void CProxyServer::CheckHostVersion(const uint8_t* data, std::size_t length)
{
	CVersion host("");
	if (!CControlMessage::ReadVersion(data, length, host, "UNNAMED_SESSION"))
		return;
	const CVersion& own = m_Session->GetVersion();
	if (host.IsSameVersion(own))
		return;
	m_Session->SetState(SESSION_STATE_VERSION_MISMATCH);
	m_Session->SetHostVersion(host);
	ClientLog(__LINE__) << "Bad bad version" << std::endl;
	ClientLog(__LINE__) << "Other Version " << host.GetText() << std::endl;
	ClientLog(__LINE__) << "exe: " << host.GetExecutable() << std::endl;
	ClientLog(__LINE__) << "file: " << host.GetData() << std::endl;
	ClientLog(__LINE__) << "My Version " << own.GetText() << std::endl;
	ClientLog(__LINE__) << "exe: " << own.GetExecutable() << std::endl;
	ClientLog(__LINE__) << "file: " << own.GetData() << std::endl;
}

void CProxyServer::IgnoreStranger(_ENetEvent& event)
{
	// A connect event of either of this node's own peers is left alone, whichever loop happens to
	// receive it; resetting it would cut a wanted connection.
	if (event.type == ENET_EVENT_TYPE_RECEIVE)
		enet_packet_destroy(event.packet);
	else if (event.type == ENET_EVENT_TYPE_CONNECT && event.peer != m_HostPeer && event.peer != m_QueryPeer)
		enet_peer_reset(event.peer);
}

void CProxyServer::Update(bool)
{
	// A search or a game-type query takes the network's events for itself while it runs.
	if (m_LocalSearch->IsSearching() || m_QueryPeer != nullptr)
		return;
	if (m_UpdateClockRunning)
	{
		const double seconds = SecondsSince(m_LastUpdate);
		if (seconds > 1.0)
			ClientLog(__LINE__) << "Long update! " << seconds << " since last update. " << std::endl;
	}
	if (m_NetworkHost == nullptr)
		return;
	// This runs before the network is read, so commands that arrive in this update line up behind
	// the held ones. Ownership moves with the pointers; the clear frees nothing.
	if (m_Session->GetState() == SESSION_STATE_CONNECTED && !m_EarlyCommands.empty())
	{
		// Relayed while the journal was replayed: they come after it, in the host's order.
		for (CCommand* command : m_EarlyCommands)
			m_LocalCommands.PushBack(command);
		m_EarlyCommands.clear();
	}

	ENetEvent event;
	int result = 0;
	// Only the first event is waited for: a host that sends again within the wait must not hold the
	// frame for as long as it keeps sending.
	int timeout = m_ServiceTimeout;
	while ((result = enet_host_service(m_NetworkHost, &event, static_cast<enet_uint32>(timeout))) > 0)
	{
		timeout = 0;
		// The ban message itself was handled in an earlier round; the next event is freed unread
		// and the loop ends.
		if (m_Session->GetState() == SESSION_STATE_BANNED)
		{
			if (event.type == ENET_EVENT_TYPE_RECEIVE)
				enet_packet_destroy(event.packet);
			break;
		}
		if (!IsHostPeer(event.peer))
		{
			// Only the host speaks to a joined machine.
			IgnoreStranger(event);
			continue;
		}
		if (event.type == ENET_EVENT_TYPE_DISCONNECT)
		{
			// ENet has already reset the peer, so the pointer is only cleared. Returning here
			// skips SendCommands, which leaves queued commands where they are.
			ClientLog(__LINE__) << "Server lost!" << std::endl;
			m_Session->SetServerLost();
			ClearPeerMachine(event.peer);
			m_HostPeer = nullptr;
			return;
		}
		if (event.type == ENET_EVENT_TYPE_RECEIVE)
		{
			const uint8_t* data = event.packet->data;
			const std::size_t length = event.packet->dataLength;
			if (event.channelID == COMMAND_CHANNEL)
			{
				OnCommandPacket(data, length);
			}
			else if (event.channelID == CONTROL_CHANNEL)
			{
				CControlMessage message;
				if (CControlMessage::Parse(data, length, message))
					OnControlMessage(message, data, length);
			}
			enet_packet_destroy(event.packet);
		}
	}
	if (result < 0)
		ClientLog(__LINE__) << "Error while updating" << std::endl;

	// Sending follows reading, so the commands are stamped with the tick the host has just set.
	SendCommands();

	// The drop waits until the packets at hand are handled and own commands are sent, because the
	// disconnect would discard queued data. Clearing the flag makes it happen once.
	if (m_Dropped)
	{
		m_Dropped = false;
		// A banned machine keeps its state, which its listeners read to tell a ban from a kick.
		if (m_Session->GetState() == SESSION_STATE_BANNED)
			m_Session->NotifyListeners(SESSION_EVENT_DROPPED);
		else
			m_Session->SetState(SESSION_STATE_DROPPED);
		if (m_HostPeer != nullptr)
			enet_peer_disconnect(m_HostPeer, 0);
		Flush();
	}
	if (m_UpdateClockRunning)
		m_LastUpdate = CSteadyClock::now();
}

void CProxyServer::OnCommandPacket(const uint8_t* data, std::size_t length)
{
	// What the host sends may be as large as any packet: a lobby's answer carries a packed saved game.
	CCommand* command = ReadCommandPacket(data, length, m_Session->GetSessionName(), CControlMessage::MAX_PACKET_SIZE);
	if (command == nullptr)
		return;
	// Exactly one list takes the command over, or it is deleted. During synchronisation an
	// asynchronous command need not wait for the replay, so it goes to m_ReceivedCommands while
	// the others are held.
	switch (m_Session->GetState())
	{
	case SESSION_STATE_CONNECTED:
		m_LocalCommands.PushBack(command);
		break;
	case SESSION_STATE_ASYNCHRONOUSLY_CONNECTED:
		m_BufferedCommands.PushBack(command);
		break;
	case SESSION_STATE_SYNCHRONIZING:
		ClientLog(__LINE__) << "EARLY COMMAND RECEIVED" << std::endl;
		if (command->IsTargetAsynchronous())
			m_ReceivedCommands.PushBack(command);
		else
			m_EarlyCommands.push_back(command);
		break;
	default:
		delete command;
		break;
	}
}

void CProxyServer::OnControlMessage(const CControlMessage& message, const uint8_t* data, std::size_t length)
{
	const uint32_t value = message.value;
	switch (message.kind)
	{
	case NET_ASSIGN_MACHINE_ID:
		// Id 1 is the host's own and 0 stands for a machine not yet admitted, so the first valid
		// id is 2. An id of 3 makes the next id 4.
		if (value < 2 || value > MAX_MACHINE_ID)
		{
			ClientLog(__LINE__) << "Machine id out of range: " << value << std::endl;
			break;
		}
		m_Session->SetOwnMachineId(static_cast<int32_t>(value));
		m_Session->SetNextMachineId(static_cast<int32_t>(value + 1));
		m_Session->SetState(SESSION_STATE_ASYNCHRONOUSLY_CONNECTED);
		ClientLog(__LINE__) << "ASYNCHRONOUSLY_CONNECTED" << std::endl;
		break;
	case NET_SUCCESSOR_ADDRESS:
		if (IsUnicastAddress(value))
			m_Session->SetHostAddress(value);
		else
			ClientLog(__LINE__) << "Successor address out of range: " << value << std::endl;
		break;
	case NET_MACHINE_PRESENT:
		if (value < 1 || value > MAX_MACHINE_ID)
		{
			ClientLog(__LINE__) << "Machine id out of range: " << value << std::endl;
			break;
		}
		// A machine may be announced more than once; the search keeps it from being added twice.
		// Id 1 is accepted here, since the host is a machine of the game too.
		if (m_Session->GetMachines().FindFrom(m_Session->GetMachines().GetHead(), static_cast<int32_t>(value)) == nullptr)
			m_Session->AddMachine(static_cast<int32_t>(value));
		m_Session->SetNextMachineId(static_cast<int32_t>(value + 1));
		break;
	case NET_MACHINE_LEFT:
		m_Session->RemoveMachine(static_cast<int32_t>(value));
		break;
	case NET_CURRENT_TICK:
		if (!IsTickInRange(value))
		{
			ClientLog(__LINE__) << "Tick out of range: " << value << std::endl;
			break;
		}
		m_Session->SetCurrentTick(static_cast<int32_t>(value));
		// Both values are set, so a following NET_TICK with the same number takes the advancing
		// path in FollowTick.
		m_LastHostTick = static_cast<int32_t>(value);
		ClientLog(__LINE__) << "Tick reset to " << value << std::endl;
		break;
	case NET_TICK:
		if (IsTickInRange(value))
			FollowTick(value);
		else
			ClientLog(__LINE__) << "Tick out of range: " << value << std::endl;
		break;
	case NET_GAME_STATE:
		ClientLog(__LINE__) << "Reading Game State" << std::endl;
		// The check also keeps the subtraction from wrapping below zero. The data is set before
		// the state, so it is in place when the new state is seen.
		if (length > CControlMessage::HEADER_SIZE)
			m_Session->SetSynchData(new CByteBuffer(data + CControlMessage::HEADER_SIZE, length - CControlMessage::HEADER_SIZE));
		// A version mismatch stays, otherwise Connect would report success.
		if (m_Session->GetState() != SESSION_STATE_VERSION_MISMATCH)
			m_Session->SetState(SESSION_STATE_SYNCHRONIZING);
		ClientLog(__LINE__) << "WAITING FOR SYNCHCOMPLETE" << std::endl;
		break;
	case NET_MACHINE_DROPPED:
		if (static_cast<int32_t>(value) == m_Session->GetOwnMachineId())
			m_Dropped = true;
		else
			m_Session->RemoveMachine(static_cast<int32_t>(value));
		break;
	case NET_BANNED:
		// A joined machine that the host bans is removed in the banned state.
		if (const int32_t state = m_Session->GetState(); state == SESSION_STATE_CONNECTED ||
			state == SESSION_STATE_ASYNCHRONOUSLY_CONNECTED || state == SESSION_STATE_SYNCHRONIZING)
			m_Dropped = true;
		// The state is replaced only after the test above has read the old one. A machine banned
		// before it joined leaves m_Dropped false, and Connect reports the failure.
		m_Session->SetState(SESSION_STATE_BANNED);
		break;
	case NET_BAD_PASSWORD:
		m_Session->SetState(SESSION_STATE_BAD_PASSWORD);
		break;
	case NET_VERSION:
		// The host refused this machine's version when it asked to join.
		CheckHostVersion(data, length);
		break;
	default:
		break;
	}
}

void CProxyServer::FollowTick(uint32_t tick)
{
	const int32_t value = static_cast<int32_t>(tick);
	// If the last host tick is 100 and 100 arrives again, the session advances by itself and its
	// new tick is remembered. If 105 arrives instead, the session jumps to 105.
	if (m_LastHostTick == value)
	{
		m_Session->AdvanceTick();
		m_LastHostTick = m_Session->GetCurrentTick();
	}
	else
	{
		m_Session->SetCurrentTick(value);
		m_LastHostTick = value;
	}
}

void CProxyServer::PostCommand(CCommand* command)
{
	if (command == nullptr)
		return;
	// The flag falls before the command is queued. In the other order SendCommands could send it
	// and set the flag first, and clearing it afterwards would make IsTickReady wait for a command
	// already gone.
	m_AllSent = false;
	QueueCommand(command);
}

void CProxyServer::SendCommands()
{
	const std::vector<CCommand*> taken = m_Outgoing.TakeAll();
	if (taken.empty())
		return;
	const int32_t tick = m_Session->GetCurrentTick();
	ClientLog(__LINE__) << "Sending " << taken.size() << " commands" << " on tick " << tick << std::endl;
	for (CCommand* own : taken)
	{
		const bool asynchronous = own->IsTargetAsynchronous();
		if (!asynchronous)
		{
			own->SetTickStamp(GetTickStamp(tick));
			// The tick is stored before the flag, so a thread that sees this store to m_AllSent
			// also sees the tick. Asynchronous commands get no tick stamp here and leave both
			// values alone.
			m_SentTick = tick;
			m_AllSent = true;
		}
		try
		{
			const CByteBuffer bytes = WriteCommandBinary(*own);
			const bool sent = m_HostPeer != nullptr &&
				SendPacket(m_HostPeer, COMMAND_CHANNEL, bytes.GetData(), bytes.GetSize()) >= 0;
			if (!sent)
				ClientLog(__LINE__) << (asynchronous ? "Failed to post order!" : "Error while sending orders.") << std::endl;
		}
		catch (const CException&)
		{
		}
		Flush();
		delete own;
	}
}

bool CProxyServer::IsTickReady(int tick) const
{
	// After commands went out on tick 7, tick 7 is not ready but tick 8 is, provided nothing was
	// posted since.
	return m_AllSent && m_SentTick < tick;
}

void CProxyServer::Disconnect(int timeout)
{
	Flush();
	if (m_NetworkHost == nullptr || m_HostPeer == nullptr)
		return;
	if (Leave(m_HostPeer, timeout))
	{
		std::puts("Disconnection succeeded.");
		m_Session->SetState(SESSION_STATE_DISCONNECTED);
	}
	else
	{
		enet_peer_reset(m_HostPeer);
	}
	m_HostPeer = nullptr;
}

bool CProxyServer::Leave(ENetPeer* peer, int timeout)
{
	enet_peer_disconnect(peer, 0);
	// Each poll counts as long as it may wait.
	constexpr int POLL_MILLISECONDS = 10;
	// 3000 ms allow 300 polls. An event that arrives early still uses up its 10 ms, so a busy host
	// cannot stretch the wait.
	for (int waited = 0; waited < timeout; waited += POLL_MILLISECONDS)
	{
		ENetEvent event;
		if (enet_host_service(m_NetworkHost, &event, POLL_MILLISECONDS) <= 0)
			continue;
		if (event.type == ENET_EVENT_TYPE_RECEIVE)
			enet_packet_destroy(event.packet);
		else if (event.type == ENET_EVENT_TYPE_DISCONNECT && event.peer == peer)
			return true;
	}
	return false;
}

std::vector<CGameInfo> CProxyServer::GetGameList()
{
	return m_LocalSearch->Scan();
}

void CProxyServer::StartLocalGameSearch()
{
	m_LocalSearch->Start();
}

void CProxyServer::GetLocalGames()
{
	// Despite its name this returns no games: it ends the search, after which Update may read the
	// network again.
	m_LocalSearch->Stop();
}

CGameInfoList& CProxyServer::GetLocalGameList()
{
	return m_LocalSearch->Poll();
}

bool CProxyServer::IsSearching() const
{
	return m_LocalSearch->IsSearching();
}
