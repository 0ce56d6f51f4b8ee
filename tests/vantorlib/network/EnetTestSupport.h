// A bare ENet peer for the tests of the host and client nodes: it speaks the session protocol from
// its byte layout (little-endian kind and value, then the payload) without any node class.
#pragma once

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "script/Keywords.h"
#include "script/ScriptWriter.h"
#include "script/Version.h"

#include <enet/enet.h>
#include <arpa/inet.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One packet as the raw peer received it.
struct SRawPacket
{
	uint8_t channel = 0;
	std::vector<uint8_t> bytes;

	uint32_t Word(std::size_t offset) const
	{
		return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
			static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
	}
	uint32_t Kind() const { return Word(0); }
	uint32_t Value() const { return Word(4); }
	bool IsControl() const { return channel == 1 && bytes.size() >= 8; }
};

inline std::vector<uint8_t> RawHeader(uint32_t kind, uint32_t value)
{
	std::vector<uint8_t> bytes;
	for (uint32_t word : {kind, value})
	{
		for (int shift = 0; shift < 32; shift += 8)
			bytes.push_back(static_cast<uint8_t>(word >> shift));
	}
	return bytes;
}

// The header followed by a "version" block in binary token form.
inline std::vector<uint8_t> RawWithVersion(uint32_t kind, const CVersion& version)
{
	CByteBuffer payload;
	{
		CScriptWriter writer(new CMemoryFile(&payload, true, FILE_BINARY, false), true);
		writer.WriteObject(KEYWORD_VERSION, version);
	}
	std::vector<uint8_t> bytes = RawHeader(kind, 0);
	bytes.insert(bytes.end(), payload.GetBytes().begin(), payload.GetBytes().end());
	return bytes;
}

inline uint32_t LoopbackAddress()
{
	return htonl(INADDR_LOOPBACK);
}

// A raw ENet client: one connection to a host on the loopback address.
class CRawPeer
{
public:
	CRawPeer() { m_Host = enet_host_create(nullptr, 4, 2, 0, 0); }
	~CRawPeer()
	{
		if (m_Peer != nullptr && m_Peer->state == ENET_PEER_STATE_CONNECTED)
			enet_peer_disconnect_now(m_Peer, 0);
		if (m_Host != nullptr)
			enet_host_destroy(m_Host);
	}
	CRawPeer(const CRawPeer&) = delete;
	CRawPeer& operator=(const CRawPeer&) = delete;

	// Starts the connection; Pump brings it up.
	void Connect(uint16_t port)
	{
		ENetAddress address;
		address.host = LoopbackAddress();
		address.port = port;
		m_Peer = enet_host_connect(m_Host, &address, 2, 0);
	}
	void Send(uint8_t channel, const std::vector<uint8_t>& bytes)
	{
		enet_peer_send(m_Peer, channel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
		enet_host_flush(m_Host);
	}
	void Send(uint8_t channel, const CByteBuffer& bytes) { Send(channel, bytes.GetBytes()); }
	// Handles whatever has arrived, without waiting.
	void Pump()
	{
		ENetEvent event;
		while (enet_host_service(m_Host, &event, 0) > 0)
		{
			if (event.type == ENET_EVENT_TYPE_CONNECT)
				m_Connected = true;
			else if (event.type == ENET_EVENT_TYPE_DISCONNECT)
				m_Disconnected = true;
			else if (event.type == ENET_EVENT_TYPE_RECEIVE)
			{
				SRawPacket packet;
				packet.channel = event.channelID;
				packet.bytes.assign(event.packet->data, event.packet->data + event.packet->dataLength);
				m_Packets.push_back(std::move(packet));
				enet_packet_destroy(event.packet);
			}
		}
	}
	bool IsConnected() const { return m_Connected; }
	bool IsDisconnected() const { return m_Disconnected; }
	const std::vector<SRawPacket>& GetPackets() const { return m_Packets; }
	void ClearPackets() { m_Packets.clear(); }
	// {kind, value} of every control packet, leaving out the tick announcements unless asked.
	std::vector<std::pair<uint32_t, uint32_t>> Controls(bool withTicks = false) const
	{
		std::vector<std::pair<uint32_t, uint32_t>> controls;
		for (const SRawPacket& packet : m_Packets)
		{
			if (packet.IsControl() && (withTicks || packet.Kind() != 5))
				controls.emplace_back(packet.Kind(), packet.Value());
		}
		return controls;
	}
	bool HasControl(uint32_t kind) const
	{
		for (const SRawPacket& packet : m_Packets)
		{
			if (packet.IsControl() && packet.Kind() == kind)
				return true;
		}
		return false;
	}
	std::vector<SRawPacket> Commands() const
	{
		std::vector<SRawPacket> commands;
		for (const SRawPacket& packet : m_Packets)
		{
			if (packet.channel == 0)
				commands.push_back(packet);
		}
		return commands;
	}

private:
	ENetHost* m_Host = nullptr;
	ENetPeer* m_Peer = nullptr;
	bool m_Connected = false;
	bool m_Disconnected = false;
	std::vector<SRawPacket> m_Packets;
};

// Calls step until done holds or the time is up; returns done's last answer.
inline bool RunUntil(const std::function<bool()>& done, const std::function<void()>& step, double seconds = 5.0)
{
	const auto start = std::chrono::steady_clock::now();
	while (!done())
	{
		if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > seconds)
			return done();
		step();
	}
	return true;
}
