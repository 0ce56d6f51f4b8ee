// The receiving end of the bulk-data stream: connects to the sending machine, proves with its id and
// the transfer's secret which machine it is, and then receives length-prefixed messages. A server that
// refuses it is tried again a few times, each time after a longer wait, before the client gives up.
#pragma once

#include "network/TcpMessageReceiver.h"
#include "network/TcpSocket.h"

#include <chrono>
#include <cstdint>
#include <memory>

class CTcpClient : public CTcpSocket
{
public:
	// Connections tried before a refusal is reported, and the wait before the first new try, which
	// doubles with each one after it.
	static constexpr int CONNECT_ATTEMPTS = 5;
	static constexpr double DEFAULT_RETRY_DELAY = 0.5;

	// The server address in network byte order; the id and the secret are announced to the server.
	CTcpClient(uint32_t serverAddress, int32_t id, uint64_t secret, uint16_t port = DEFAULT_PORT);
	~CTcpClient() override;

	bool Start() override;
	void CloseClient(int32_t id) override;
	void Close() override;
	void Update() override;
	int GetConnectionCount() const override;
	const CByteBuffer* TakeMessage() override;
	int GetBytesReceived() const override;

	// The secret of the transfer this client now receives; it is announced from the next connection on.
	void SetSecret(uint64_t secret) { m_Secret = secret; }
	void SetRetryDelay(double seconds) { m_RetryDelay = seconds; }
	bool IsWaitingToRetry() const { return m_WaitingToRetry; }
	// The announced size of the message being received or last received; 0 before any.
	uint32_t GetMessageSize() const { return m_Receiver.GetMessageSize(); }
	// Whether a size prefix has arrived and its message is not complete yet.
	bool IsReceivingMessage() const { return m_Receiver.IsInMessage(); }
	// Memory held for the message being received.
	std::size_t GetReservedBytes() const { return m_Receiver.GetReservedBytes(); }
	// Whether the server went away or refused the client for good; it is reported once, by the Update
	// that noticed it.
	bool IsLost() const { return m_Lost; }

private:
	using CSteadyClock = std::chrono::steady_clock;

	void Connect();
	void SendId();
	void Receive();
	// The server refused or closed the connection before any message came: the client tries again
	// after a wait, or reports the refusal once every try is used.
	void Refused(int line, int error);
	void Retry();
	[[noreturn]] void ReportLost(int line);

	uint32_t m_ServerAddress;
	int32_t m_OwnId;
	uint64_t m_Secret;
	// Bytes of the id announcement already sent; the id counts as sent when all are.
	int m_IdBytesSent = 0;
	CTcpMessageReceiver m_Receiver{MAXIMUM_MESSAGE_SIZE};
	bool m_Lost = false;
	int m_Attempts = 1;
	bool m_WaitingToRetry = false;
	double m_RetryDelay = DEFAULT_RETRY_DELAY;
	CSteadyClock::time_point m_RetryAt;
};
