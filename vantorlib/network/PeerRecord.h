// What a node keeps with a connected ENet peer in the peer's user-data field: the machine the peer was
// admitted as, when it connected, and the reliable data queued for it that it has not acknowledged.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

typedef struct _ENetPeer ENetPeer;
typedef struct _ENetPacket ENetPacket;

class CPeerRecord
{
public:
	using CTime = std::chrono::steady_clock::time_point;

	// The peer's record; null when it has none.
	static CPeerRecord* Find(const ENetPeer* peer);
	// The peer's record, made now (as connected now) when it has none.
	static CPeerRecord& Attach(ENetPeer* peer);
	// Parts the record from the peer; packets still queued for it keep it until ENet frees them.
	static void Detach(ENetPeer* peer);
	// Counts a packet just queued for the peer until ENet frees it, sent and acknowledged or dropped;
	// nothing for a peer without a record.
	static void CountQueued(ENetPeer* peer, ENetPacket* packet);

	// 0 until the peer is admitted.
	uint32_t GetMachineId() const { return m_MachineId; }
	void SetMachineId(uint32_t machineId) { m_MachineId = machineId; }
	CTime GetConnectedAt() const { return m_ConnectedAt; }
	std::size_t GetQueuedBytes() const { return m_QueuedBytes; }
	std::size_t GetQueuedPackets() const { return m_QueuedPackets; }

private:
	CPeerRecord();
	~CPeerRecord() = default;

	static void OnPacketFreed(ENetPacket* packet);
	void Release();

	uint32_t m_MachineId = 0;
	CTime m_ConnectedAt;
	std::size_t m_QueuedBytes = 0;
	std::size_t m_QueuedPackets = 0;
	// The peer and every counted packet hold the record.
	int m_References = 1;
};
