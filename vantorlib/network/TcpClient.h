// The receiving end of the bulk-data stream: connects to the sending machine, announces its id once
// and then receives length-prefixed messages.
#pragma once

#include "network/TcpSocket.h"

#include <cstdint>
#include <memory>

class CTcpClient : public CTcpSocket
{
public:
	// The server address in network byte order; the id is announced to the server.
	CTcpClient(uint32_t serverAddress, int32_t id, uint16_t port = DEFAULT_PORT);
	~CTcpClient() override;

	bool Start() override;
	void CloseClient(int32_t id) override;
	void Close() override;
	void Update() override;
	int GetConnectionCount() const override;
	const CByteBuffer* TakeMessage() override;
	int GetBytesReceived() const override;

	// The announced size of the message being received or last received; 0 before any.
	uint32_t GetMessageSize() const { return m_MessageSize; }
	// Whether a size prefix has arrived and its message is not complete yet.
	bool IsReceivingMessage() const { return m_BytesRemaining > 0; }
	// Whether the server went away; it is reported once, by the Update that noticed it.
	bool IsLost() const { return m_Lost; }

private:
	bool Connect();
	void Reconnect(int error);
	void SendId();
	void Receive();
	// False when the pass must end (would block or a message is waiting for the next pass).
	bool ReceiveSizePrefix();
	void ReceiveMessageData();
	[[noreturn]] void ReportLost(int line);

	uint32_t m_ServerAddress;
	uint32_t m_MessageSize = 0;
	bool m_MessageComplete = false;
	std::unique_ptr<CByteBuffer> m_Message;
	uint32_t m_BytesRemaining = 0;
	int32_t m_OwnId;
	// Bytes of the 8-byte id announcement already sent; the id counts as sent at 8.
	int m_IdBytesSent = 0;
	uint8_t m_Prefix[4] = {};
	int m_PrefixBytes = 0;
	bool m_Lost = false;
};
