// The sending end of the bulk-data stream: listens for the receiving machines, learns each one's id,
// checks that it comes from that machine's address, proves the transfer's secret to it and has it
// prove the secret back, and sends it the buffers handed over for that id, each as one
// length-prefixed message.
#pragma once

#include "core/SteppedTime.h"
#include "network/TcpHandshake.h"
#include "network/TcpSocket.h"

#include <netinet/in.h>

#include <cstdint>
#include <map>
#include <memory>

// One accepted connection of the server.
struct CTcpClientSlot
{
	int socket = -1;
	sockaddr_in peerAddress{};
	std::unique_ptr<CByteBuffer> pendingBuffer;
	// Bytes of the pending message sent so far, its 4-byte size prefix included.
	uint32_t bytesSent = 0;
	// The id the connection has proved; -1 until then.
	int32_t clientId = -1;
	// The id the connection named, and the numbers of its handshake.
	int32_t claimedId = -1;
	uint64_t receiverNumber = 0;
	uint64_t senderNumber = 0;
	uint8_t handshake[CTcpHandshake::HELLO_SIZE + CTcpHandshake::PROOF_SIZE] = {};
	int handshakeBytes = 0;
	// The server's stepped time since the connection was accepted.
	double waitedSeconds = 0.0;

	bool IsInUse() const { return socket >= 0; }
};

class CTcpServer : public CTcpSocket
{
public:
	static constexpr int SLOT_COUNT = 32;
	// Connections one address may hold at a time; further ones are closed when accepted.
	static constexpr int MAX_CONNECTIONS_PER_ADDRESS = 8;
	// How long of the server's stepped time an accepted connection may take to prove its id.
	static constexpr double DEFAULT_ID_TIMEOUT = 2.0;

	// Listens on the port of the address given in network byte order (any local address by default).
	explicit CTcpServer(uint16_t port, uint32_t bindAddress = 0);
	~CTcpServer() override;

	bool Start() override;
	void CloseClient(int32_t id) override;
	void Close() override;
	void Update() override;
	int GetConnectionCount() const override;
	bool Send(std::unique_ptr<CByteBuffer>& buffer, int32_t id) override;
	bool IsServer() const override { return true; }

	// Only the machine at this address (network byte order) that proves the secret may take the id;
	// connections from addresses that no allowed id names are closed when accepted.
	void AllowClient(int32_t id, uint32_t address, uint64_t secret);
	void ForbidClient(int32_t id);
	// Whether a connection that proved the id is open.
	bool HasClient(int32_t id) const;
	void SetIdTimeout(double seconds) { m_IdTimeout = seconds; }
	void SetConnectionsPerAddress(int count) { m_ConnectionsPerAddress = count; }
	const CTcpClientSlot& GetSlot(int index) const { return m_Slots[index]; }

private:
	// Takes the connections that wait to be accepted; false when none was waiting.
	bool Accept();
	bool IsAllowedAddress(uint32_t address) const;
	int CountConnectionsFrom(uint32_t address) const;
	// The secret of the id when the address may take it; 0 when it may not.
	uint64_t FindSecret(int32_t id, uint32_t address) const;
	// False when a send would block, which ends the whole pass.
	bool SendPending(CTcpClientSlot& slot, int index);
	void ReceiveHandshake(CTcpClientSlot& slot, int index);
	void AnswerHello(CTcpClientSlot& slot, int index);
	void CheckProof(CTcpClientSlot& slot, int index);
	void Refuse(CTcpClientSlot& slot, int32_t id);
	void CloseSlot(CTcpClientSlot& slot);

	uint32_t m_BindAddress;
	std::unique_ptr<CTcpClientSlot[]> m_Slots;
	struct SAllowedClient
	{
		uint32_t address;
		uint64_t secret;
	};
	std::map<int32_t, SAllowedClient> m_AllowedClients;
	double m_IdTimeout = DEFAULT_ID_TIMEOUT;
	CSteppedTime m_Steps{SteadySeconds()};
	int m_ConnectionsPerAddress = MAX_CONNECTIONS_PER_ADDRESS;
};
