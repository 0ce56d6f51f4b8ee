// The receiving end of the bulk-data stream: connects to the sending machine, names its id, checks that
// the server proves the transfer's secret before it proves the secret in turn, and then receives
// length-prefixed messages. A server that refuses it, stays silent or proves nothing is tried again a
// few times, each time after a longer wait, before the client gives up.
#pragma once

#include "core/SteppedTime.h"
#include "network/TcpHandshake.h"
#include "network/TcpMessageReceiver.h"
#include "network/TcpSocket.h"

#include <cstdint>
#include <memory>

class CTcpClient : public CTcpSocket
{
public:
	// Connections tried before a refusal is reported, and the wait before the first new try, which
	// doubles with each one after it.
	static constexpr int CONNECT_ATTEMPTS = 5;
	static constexpr double DEFAULT_RETRY_DELAY = 0.5;
	// How long of the client's stepped time a try may take, from its connection to the server's answer, before it
	// counts as refused.
	static constexpr double DEFAULT_ANSWER_TIMEOUT = 10.0;

	// The server address in network byte order; the id is announced to the server, the secret only proved.
	CTcpClient(uint32_t serverAddress, int32_t id, uint64_t secret, uint16_t port);
	~CTcpClient() override;

	bool Start() override;
	void CloseClient(int32_t id) override;
	void Close() override;
	void Update() override;
	int GetConnectionCount() const override;
	const CByteBuffer* TakeMessage() override;
	int GetBytesReceived() const override;

	// The secret of the transfer this client now receives; it is proved from the next answer on.
	void SetSecret(uint64_t secret) { m_Secret = secret; }
	uint64_t GetSecret() const { return m_Secret; }
	// Another transfer comes over a connection of its own: the one before is closed with what it brought, and the
	// client connects again proving the new secret.
	void Reconnect(uint64_t secret);
	void SetRetryDelay(double seconds) { m_RetryDelay = seconds; }
	void SetAnswerTimeout(double seconds) { m_AnswerTimeout = seconds; }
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
	void Connect();
	void SendHandshake();
	// The server's answer to the hello; once whole and right, the client's proof follows it.
	void ReceiveAnswer();
	void Receive();
	// The server refused or closed the connection before any message came: the client tries again
	// after a wait, or reports the refusal once every try is used.
	void Refused(int line, int error);
	void Retry();
	[[noreturn]] void ReportLost(int line);

	uint32_t m_ServerAddress;
	int32_t m_OwnId;
	uint64_t m_Secret;
	// The hello, then the proof once the server's answer is checked; the bytes of it to send and sent.
	uint8_t m_Handshake[CTcpHandshake::HELLO_SIZE + CTcpHandshake::PROOF_SIZE] = {};
	int m_HandshakeSize = 0;
	int m_HandshakeSent = 0;
	uint64_t m_OwnNumber = 0;
	uint8_t m_Answer[CTcpHandshake::ANSWER_SIZE] = {};
	int m_AnswerBytes = 0;
	double m_AnswerTimeout = DEFAULT_ANSWER_TIMEOUT;
	// The stepped time the try has waited for the server's answer, and that left to wait before the next try.
	double m_AnswerWaited = 0.0;
	CTcpMessageReceiver m_Receiver{MAXIMUM_MESSAGE_SIZE};
	bool m_Lost = false;
	int m_Attempts = 1;
	bool m_WaitingToRetry = false;
	double m_RetryDelay = DEFAULT_RETRY_DELAY;
	double m_RetryWait = 0.0;
	CSteppedTime m_Steps{SteadySeconds()};
};
