/*
 * Speaks the lobby's protocol through an ENet host with one peer and two channels, 0 for commands
 * and 1 for admission. Connect only starts the connection; Pump answers its completion with the
 * request to be admitted, then turns what arrives into flags or stored commands. The flags are
 * never set back to false, so a new attempt takes a new object.
 */
#include "LobbyWireClient.h"

#include "core/ByteBuffer.h"
#include "network/CommandStream.h"
#include "network/NetMessage.h"

#include <enet/enet.h>

#include <arpa/inet.h>

#include <stdexcept>
#include <string>

namespace
{
	uint32_t ReadWireWord(const uint8_t* data)
	{
		// The lowest byte comes first, whatever the machine's own order: 2, 1, 0, 0 reads as 258.
		return static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 | static_cast<uint32_t>(data[2]) << 16
			| static_cast<uint32_t>(data[3]) << 24;
	}

	// A packet the peer does not take (its connection is gone) is freed here.
	void SendWirePacket(ENetPeer* peer, uint8_t channel, const void* data, std::size_t length)
	{
		if (peer == nullptr)
			return;
		ENetPacket* packet = enet_packet_create(data, length, ENET_PACKET_FLAG_RELIABLE);
		if (enet_peer_send(peer, channel, packet) != 0)
			enet_packet_destroy(packet);
	}
}

CLobbyWireClient::CLobbyWireClient(uint32_t sourceAddress)
	: m_SourceAddress(sourceAddress)
{
	ENetAddress bind;
	// ENet keeps the host in network byte order but the port in the machine's; port 0 lets the
	// system choose one.
	bind.host = htonl(sourceAddress);
	bind.port = 0;
	m_Host = enet_host_create(sourceAddress != 0 ? &bind : nullptr, 1, 2, 0, 0);
}

CLobbyWireClient::~CLobbyWireClient()
{
	// The notice goes out at once, as the host that would send it later is destroyed next. The
	// peer belongs to the host and goes with it.
	if (m_Peer != nullptr && m_Peer->state == ENET_PEER_STATE_CONNECTED)
		enet_peer_disconnect_now(m_Peer, 0);
	if (m_Host != nullptr)
		enet_host_destroy(m_Host);
}

void CLobbyWireClient::Connect(uint16_t port)
{
	if (m_Host == nullptr)
		throw std::runtime_error("no lobby client could be made from " + std::to_string(m_SourceAddress >> 24) + "." + std::to_string(m_SourceAddress >> 16 & 0xFF)
			+ "." + std::to_string(m_SourceAddress >> 8 & 0xFF) + "." + std::to_string(m_SourceAddress & 0xFF));
	ENetAddress address;
	address.host = htonl(INADDR_LOOPBACK);
	address.port = port;
	m_Peer = enet_host_connect(m_Host, &address, 2, 0);
}

void CLobbyWireClient::Pump()
{
	ENetEvent event;
	while (m_Host != nullptr && enet_host_service(m_Host, &event, 0) > 0)
	{
		switch (event.type)
		{
		case ENET_EVENT_TYPE_CONNECT:
		{
			// The request to be admitted: its kind and an empty value, little-endian.
			const uint8_t request[8] = {NET_CONNECT_REQUEST, 0, 0, 0, 0, 0, 0, 0};
			SendWirePacket(m_Peer, 1, request, sizeof(request));
			break;
		}
		case ENET_EVENT_TYPE_RECEIVE:
			// The packet is read before it is freed below; one that gives no command is dropped.
			if (event.channelID == 1)
				OnControl(event.packet->data, event.packet->dataLength);
			else if (CCommand* command = ReadCommandBinary(CByteBuffer(event.packet->data, event.packet->dataLength), "METASERVER_CLIENTSESSION"))
				m_Commands.emplace_back(command);
			enet_packet_destroy(event.packet);
			break;
		case ENET_EVENT_TYPE_DISCONNECT:
			m_Disconnected = true;
			break;
		default:
			break;
		}
	}
}

void CLobbyWireClient::OnControl(const uint8_t* data, std::size_t length)
{
	// A control message is read as two words, the kind and its value, so a shorter one is ignored.
	if (length < 8)
		return;
	switch (ReadWireWord(data))
	{
	case NET_ASSIGN_MACHINE_ID:
		m_Machine = static_cast<int32_t>(ReadWireWord(data + 4));
		break;
	case NET_GAME_STATE:
		m_Admitted = true;
		break;
	case NET_BANNED:
		m_Refused = true;
		break;
	default:
		break;
	}
}

int CLobbyWireClient::GetSocket() const
{
	return m_Host != nullptr ? m_Host->socket : -1;
}

void CLobbyWireClient::Send(const CCommand& command)
{
	// This only queues the command; the next Pump or Flush sends it, so many clients can be given
	// work and flushed together.
	const CByteBuffer bytes = WriteCommandBinary(command);
	SendWirePacket(m_Peer, 0, bytes.GetData(), bytes.GetSize());
}

void CLobbyWireClient::Flush()
{
	enet_host_flush(m_Host);
}

void CLobbyWireClient::Drop()
{
	if (m_Peer != nullptr && m_Peer->state == ENET_PEER_STATE_CONNECTED)
		enet_peer_disconnect_now(m_Peer, 0);
	// ENet reports no event for a disconnection made this way, so the flag is set here.
	m_Disconnected = true;
}

void CLobbyWireClient::Leave()
{
	if (m_Peer != nullptr && m_Peer->state == ENET_PEER_STATE_CONNECTED)
		enet_peer_disconnect(m_Peer, 0);
	else
		m_Disconnected = true;
}

std::vector<std::unique_ptr<CCommand>> CLobbyWireClient::TakeCommands()
{
	std::vector<std::unique_ptr<CCommand>> taken;
	taken.swap(m_Commands);
	return taken;
}
