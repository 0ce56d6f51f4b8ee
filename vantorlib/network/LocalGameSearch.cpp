/*
 * Finds games on the local network by connecting to a range of addresses over ENet and asking each
 * host that answers for its game. Start, repeated Poll calls and Stop keep a live list, while Scan
 * blocks, works through its addresses and returns what it found. The name packet carries no kind,
 * so it is recognised by order: a status has to come before it. In the live search the contact
 * state of an address decides whether it is contacted again and whether a name is accepted. Stop
 * and Scan both end by dropping every peer of the host.
 */
#include "network/LocalGameSearch.h"

#include "core/ByteBuffer.h"
#include "core/Log.h"
#include "network/ControlMessage.h"
#include "network/EnetServer.h"
#include "network/GameInfo.h"
#include "network/NetMessage.h"
#include "network/OwnAddress.h"

#include <enet/enet.h>

#include <cstring>
#include <new>

namespace
{
	constexpr uint8_t CONTROL_CHANNEL = CServer::CONTROL_CHANNEL;
	constexpr std::size_t CHANNEL_COUNT = CEnetServer::CHANNEL_COUNT;
	constexpr char COLOUR_CODE = '\xA7';

	CLog SearchLog(int line)
	{
		return CLog("server", line, LOG_MESSAGING_DEBUG);
	}

	// Copies instead of casting, since packet data need not be aligned for a 32-bit read; the
	// bytes are taken in this machine's order, and callers check that four exist.
	uint32_t ReadWord(const uint8_t* data)
	{
		uint32_t value = 0;
		std::memcpy(&value, data, 4);
		return value;
	}
}

CLocalGameSearch::CLocalGameSearch(ENetHost* host, std::string sessionName, uint16_t port)
	: m_Host(host)
	, m_SessionName(std::move(sessionName))
	, m_Port(port)
{
}

CLocalGameSearch::~CLocalGameSearch() = default;

// Keeps this machine's own address up to its last dot and appends each number from first to last,
// so only addresses sharing that prefix are covered. Without a dot the list is empty.
std::vector<CLocalGameSearch::SAddressEntry> CLocalGameSearch::OwnNetworkAddresses(int first, int last, uint16_t port)
{
	std::vector<SAddressEntry> addresses;
	const std::string own = GetOwnAddressText();
	const std::size_t dot = own.rfind('.');
	if (dot == std::string::npos)
		return addresses;
	const std::string prefix = own.substr(0, dot + 1);
	for (int i = first; i <= last; ++i)
	{
		SAddressEntry entry;
		entry.text = prefix + std::to_string(i);
		entry.address = inet_addr(entry.text.c_str());
		entry.port = port;
		addresses.push_back(entry);
	}
	return addresses;
}

std::string CLocalGameSearch::MakeShownName(const uint8_t* data, std::size_t length)
{
	std::string name;
	// The limit counts kept bytes, not read ones. For the bytes A7 34 41 62 the first is the
	// colour code, the extra step passes over 34, and the name becomes "Ab"; a code at the very
	// end just finishes the loop.
	for (std::size_t i = 0; i < length && name.size() < MAXIMUM_GAME_NAME_LENGTH; ++i)
	{
		const char c = static_cast<char>(data[i]);
		if (c == COLOUR_CODE)
			++i;
		else if (data[i] >= 0x20 && data[i] != 0x7F)
			name += c;
	}
	return name;
}

void CLocalGameSearch::Start()
{
	Start(OwnNetworkAddresses(1, 255, m_Port));
}

void CLocalGameSearch::Start(const std::vector<SAddressEntry>& addresses)
{
	m_Pending = addresses;
	// A state below 0 means Poll should contact the address; 0 is connected, 1 or 2 a status that
	// lets a name in, 3 a listed game.
	for (SAddressEntry& entry : m_Pending)
		entry.contactState = -1;
	m_Games.Clear();
	m_PeerGames.clear();
	m_NextIndex = 0;
	m_Searching = true;
}

// Adds an entry without text when the pair is unknown. The reference points into the vector, so a
// later call that adds an entry may invalidate it.
CLocalGameSearch::SAddressEntry& CLocalGameSearch::FindEntry(uint32_t address, uint16_t port)
{
	for (SAddressEntry& entry : m_Pending)
		if (entry.address == address && entry.port == port)
			return entry;
	SAddressEntry entry;
	entry.address = address;
	entry.port = port;
	m_Pending.push_back(entry);
	return m_Pending.back();
}

double CLocalGameSearch::SecondsSinceContact() const
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_LastContact).count();
}

CGameInfoList& CLocalGameSearch::Poll()
{
	if (!m_Host)
		return m_Games;
	// One address per call spreads the sweep: 255 entries take 255 polls before the retry branch
	// can run.
	if (m_NextIndex < m_Pending.size())
	{
		const SAddressEntry& entry = m_Pending[m_NextIndex++];
		if (entry.contactState < 0)
		{
			ENetAddress address{entry.address, entry.port};
			enet_host_connect(m_Host, &address, CHANNEL_COUNT, 0);
			m_LastContact = std::chrono::steady_clock::now();
		}
	}
	else if (SecondsSinceContact() > m_RetrySeconds)
	{
		SearchLog(__LINE__) << "Local games: Retry..." << std::endl;
		for (std::size_t i = 0; i < m_Host->peerCount; ++i)
		{
			ENetPeer* peer = &m_Host->peers[i];
			// Attempts that got no answer are cleared without notice to free their slots for the
			// next sweep; connected peers stay, as their games may be listed.
			if (peer->state != ENET_PEER_STATE_CONNECTED && peer->state != ENET_PEER_STATE_DISCONNECTED)
				enet_peer_reset(peer);
		}
		m_NextIndex = 0;
	}
	if (!m_Searching)
		return m_Games;
	int32_t gameType = 0;
	ENetEvent event;
	while (enet_host_service(m_Host, &event, static_cast<enet_uint32>(m_ServiceTimeout)) > 0)
		OnEvent(event, gameType);
	return m_Games;
}

void CLocalGameSearch::RequestGameInfo(ENetPeer* peer)
{
	const CByteBuffer request = CControlMessage::Build(NET_GAME_INFO_REQUEST, 0);
	ENetPacket* packet = enet_packet_create(request.GetData(), request.GetSize(), ENET_PACKET_FLAG_RELIABLE);
	if (enet_peer_send(peer, CONTROL_CHANNEL, packet) < 0)
		enet_packet_destroy(packet);
}

void CLocalGameSearch::OnEvent(ENetEvent& event, int32_t& gameType)
{
	ENetPeer* peer = event.peer;
	switch (event.type)
	{
	case ENET_EVENT_TYPE_CONNECT:
		SearchLog(__LINE__) << "Local games: Found server..." << std::endl;
		RequestGameInfo(peer);
		FindEntry(peer->address.host, peer->address.port).contactState = 0;
		break;
	case ENET_EVENT_TYPE_RECEIVE:
		if (event.channelID == CONTROL_CHANNEL)
			OnControlPacket(peer, event.packet->data, event.packet->dataLength, gameType);
		enet_packet_destroy(event.packet);
		break;
	case ENET_EVENT_TYPE_DISCONNECT:
		if (auto found = m_PeerGames.find(peer); found != m_PeerGames.end())
		{
			m_Games.Remove(found->second);
			m_PeerGames.erase(found);
			FindEntry(peer->address.host, peer->address.port).contactState = -1;
		}
		break;
	default:
		break;
	}
}

void CLocalGameSearch::OnControlPacket(ENetPeer* peer, const uint8_t* data, std::size_t length, int32_t& gameType)
{
	const uint32_t kind = length >= 4 ? ReadWord(data) : 0;
	if (length >= 8 && kind == NET_GAME_TYPE)
	{
		SearchLog(__LINE__) << "Got gametype..." << std::endl;
		gameType = static_cast<int32_t>(ReadWord(data + 4));
		return;
	}
	SAddressEntry& entry = FindEntry(peer->address.host, peer->address.port);
	if (length >= 8 && kind == NET_GAME_STATUS)
	{
		SearchLog(__LINE__) << "Got gamestatus..." << std::endl;
		entry.contactState = static_cast<int32_t>(ReadWord(data + 4));
		return;
	}
	// A name counts only while the state is 1 or 2; listing sets 3, so further packets are ignored
	// until a new status arrives.
	if (entry.contactState != 1 && entry.contactState != 2)
		return;
	SearchLog(__LINE__) << "Added game..." << std::endl;
	const CGameInfo game = MakeGame(entry, MakeShownName(data, length), gameType, entry.contactState);
	// A game that is already listed is reused instead of being added twice, and the peer link
	// below lets a disconnect remove it.
	CGameInfo* listed = m_Games.FindSameGame(game);
	if (!listed)
		listed = m_Games.Append(game);
	m_PeerGames[peer] = listed;
	entry.contactState = 3;
}

CGameInfo CLocalGameSearch::MakeGame(const SAddressEntry& entry, const std::string& name, int32_t gameType, int32_t status) const
{
	return CGameInfo(m_SessionName, entry.text, entry.port, name, entry.address, gameType, BASIC_TYPE_CLIENT, status);
}

void CLocalGameSearch::Stop()
{
	m_Searching = false;
	m_LastContact = std::chrono::steady_clock::now();
	m_PeerGames.clear();
	DropAllPeers();
}

void CLocalGameSearch::DropAllPeers()
{
	if (!m_Host)
		return;
	try
	{
		for (std::size_t i = 0; i < m_Host->peerCount; ++i)
		{
			ENetPeer* peer = &m_Host->peers[i];
			// Tells the other side at once and raises no event here. The loop covers every slot of
			// the host, so the host must not carry connections meant to outlast the search.
			if (peer->state != ENET_PEER_STATE_DISCONNECTED)
				enet_peer_disconnect_now(peer, 0);
			enet_peer_reset(peer);
		}
	}
	catch (const std::bad_alloc&)
	{
		SearchLog(__LINE__) << "CProxyServer: Memory allocation error in GetLocalGames" << std::endl;
	}
	enet_host_flush(m_Host);
}

std::vector<CGameInfo> CLocalGameSearch::Scan()
{
	return Scan(OwnNetworkAddresses(1, 254, m_Port));
}

std::vector<CGameInfo> CLocalGameSearch::Scan(const std::vector<SAddressEntry>& addresses)
{
	std::vector<CGameInfo> result;
	if (!m_Host)
		return result;
	// The texts of the contacted addresses, for the games found there.
	std::map<std::pair<uint32_t, uint16_t>, std::string> texts;
	// Both outlive one address's turn, so a reply that comes late is still used while a later
	// address is being tried.
	int32_t gameType = 0;
	int32_t gameStatus = 0;
	for (const SAddressEntry& entry : addresses)
	{
		texts[{entry.address, entry.port}] = entry.text;
		ENetAddress address{entry.address, entry.port};
		enet_host_connect(m_Host, &address, CHANNEL_COUNT, 0);
		ENetEvent event;
		// Runs until one service timeout passes without an event: with 20 ms and 254 silent
		// addresses the scan blocks for about 5 seconds.
		while (enet_host_service(m_Host, &event, static_cast<enet_uint32>(m_ServiceTimeout)) > 0)
		{
			ENetPeer* peer = event.peer;
			if (event.type == ENET_EVENT_TYPE_CONNECT)
			{
				SearchLog(__LINE__) << "Found server..." << std::endl;
				RequestGameInfo(peer);
			}
			else if (event.type == ENET_EVENT_TYPE_DISCONNECT)
			{
				peer->data = nullptr;
			}
			else if (event.type == ENET_EVENT_TYPE_RECEIVE)
			{
				if (event.channelID == CONTROL_CHANNEL)
					OnScanPacket(event, texts, gameType, gameStatus, result);
				enet_packet_destroy(event.packet);
			}
		}
	}
	DropAllPeers();
	return result;
}

void CLocalGameSearch::OnScanPacket(const ENetEvent& event, std::map<std::pair<uint32_t, uint16_t>, std::string>& texts,
	int32_t& gameType, int32_t& gameStatus, std::vector<CGameInfo>& result) const
{
	const uint8_t* data = event.packet->data;
	const std::size_t length = event.packet->dataLength;
	const uint32_t kind = length >= 4 ? ReadWord(data) : 0;
	if (length >= 8 && kind == NET_GAME_TYPE)
	{
		SearchLog(__LINE__) << "Got gametype..." << std::endl;
		gameType = static_cast<int32_t>(ReadWord(data + 4));
	}
	else if (length >= 8 && kind == NET_GAME_STATUS)
	{
		SearchLog(__LINE__) << "Got gamestatus..." << std::endl;
		gameStatus = static_cast<int32_t>(ReadWord(data + 4));
	}
	else if (gameStatus != 0)
	{
		SearchLog(__LINE__) << "Added game..." << std::endl;
		SAddressEntry found;
		found.address = event.peer->address.host;
		found.port = event.peer->address.port;
		found.text = texts[{found.address, found.port}];
		result.push_back(MakeGame(found, MakeShownName(data, length), gameType, gameStatus));
		// Uses up the status, so a further packet without a known kind is not taken for a second
		// game.
		gameStatus = 0;
	}
}
