/*
 * Ties a reference-counted record to an ENet peer and keeps byte and packet totals by hooking the
 * free callback of its packets. With two packets counted the count is 3; Detach leaves 2, and the
 * second free deletes the record.
 */
#include "network/PeerRecord.h"

#include <enet/enet.h>

CPeerRecord::CPeerRecord()
	: m_ConnectedAt(std::chrono::steady_clock::now())
{
}

CPeerRecord* CPeerRecord::Find(const ENetPeer* peer)
{
	return peer != nullptr ? static_cast<CPeerRecord*>(peer->data) : nullptr;
}

CPeerRecord& CPeerRecord::Attach(ENetPeer* peer)
{
	if (peer->data == nullptr)
		peer->data = new CPeerRecord();
	return *static_cast<CPeerRecord*>(peer->data);
}

void CPeerRecord::Detach(ENetPeer* peer)
{
	if (CPeerRecord* record = Find(peer))
		record->Release();
	peer->data = nullptr;
}

void CPeerRecord::CountQueued(ENetPeer* peer, ENetPacket* packet)
{
	CPeerRecord* record = Find(peer);
	// A packet that is already counted, or that another part of the program frees, is left alone.
	if (record == nullptr || packet->freeCallback != nullptr)
		return;
	record->m_QueuedBytes += packet->dataLength;
	++record->m_QueuedPackets;
	++record->m_References;
	packet->userData = record;
	packet->freeCallback = OnPacketFreed;
}

void CPeerRecord::OnPacketFreed(ENetPacket* packet)
{
	// The packet may outlive the peer's link to the record, so the record comes from the packet
	// itself. Release comes last because it may delete the record.
	CPeerRecord* record = static_cast<CPeerRecord*>(packet->userData);
	record->m_QueuedBytes -= packet->dataLength;
	--record->m_QueuedPackets;
	packet->userData = nullptr;
	record->Release();
}

void CPeerRecord::Release()
{
	if (--m_References == 0)
		delete this;
}
