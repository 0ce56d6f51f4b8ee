/*
 * Runs the receiving connection as a state machine that Update drives without blocking. Connect
 * prepares the hello and starts the connection; later passes send the hello, collect the answer,
 * send the proof and then read messages. How far a try has come is held in the counts of handshake
 * bytes sent and answer bytes received, not in a separate phase variable. Failures before the
 * first message go through Refused, which schedules another try or throws once the tries are used
 * up. A client marked lost does nothing in Update until Reconnect starts it afresh.
 */
#include "network/TcpClient.h"

#include "core/ByteBuffer.h"
#include "core/Log.h"
#include "core/TcpException.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace
{
	CLog TcpClientLog(int line)
	{
		return CLog("tcp", line, LOG_MESSAGING_DEBUG);
	}

	constexpr int LOST_SERVER_CODE = 666;

	bool IsRefusal(int error)
	{
		return error == ECONNREFUSED || error == ECONNRESET || error == ECONNABORTED || error == EPIPE;
	}
}

CTcpClient::CTcpClient(uint32_t serverAddress, int32_t id, uint64_t secret, uint16_t port)
	: CTcpSocket(port)
	, m_ServerAddress(serverAddress)
	, m_OwnId(id)
	, m_Secret(secret)
{
}

CTcpClient::~CTcpClient()
{
	Close();
}

bool CTcpClient::Start()
{
	Connect();
	return true;
}

void CTcpClient::Connect()
{
	// A fresh number for each connection keeps an answer recorded from an earlier one from fitting
	// this one.
	m_OwnNumber = CTcpHandshake::DrawNumber();
	CTcpHandshake::WriteHello(m_Handshake, m_OwnId, m_OwnNumber);
	m_HandshakeSize = CTcpHandshake::HELLO_SIZE;
	m_HandshakeSent = 0;
	m_AnswerBytes = 0;
	m_AnswerWaited = 0.0;
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_port = htons(m_Port);
	// Copied without htonl, because the address is already in network byte order.
	address.sin_addr.s_addr = m_ServerAddress;
	TcpClientLog(__LINE__) << "TCP: Connecting to Adress: " << m_ServerAddress << " Port: " << m_Port << std::endl;
	if (m_Socket < 0 || !SetNonBlocking(m_Socket))
		Throw(__LINE__, errno, " when setting socket option.");
	// On a non-blocking socket, connect normally returns before the connection stands. The poll in
	// Update later reports it as writable, or as failed.
	if (connect(m_Socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
		TcpClientLog(__LINE__) << "TCP: Client connect called." << std::endl;
	else if (errno == EINPROGRESS || IsWouldBlock(errno))
		TcpClientLog(__LINE__) << "TCP: Client connect called. Would block." << std::endl;
	else if (IsRefusal(errno))
		Refused(__LINE__, errno);
	else
		Throw(__LINE__, errno, " when calling connect.");
}

void CTcpClient::Refused(int line, int error)
{
	CloseSocket(m_Socket);
	m_Receiver.Restart();
	if (m_Attempts >= CONNECT_ATTEMPTS)
	{
		m_Lost = true;
		Throw(line, error, " the server refused the connection " + std::to_string(m_Attempts) + " times.");
	}
	// The wait doubles with each try: with the default delay of 0.5 the first four refusals wait
	// 0.5, 1, 2 and 4 seconds, and the fifth throws above.
	const double wait = m_RetryDelay * static_cast<double>(1 << (m_Attempts - 1));
	TcpClientLog(__LINE__) << "TCP: Connection refused (" << error << "), trying again in " << wait << " seconds." << std::endl;
	m_RetryWait = wait;
	m_WaitingToRetry = true;
}

void CTcpClient::Retry()
{
	// Cleared before Connect, because an immediate refusal in there sets it again for the next
	// wait.
	m_WaitingToRetry = false;
	++m_Attempts;
	CreateSocket();
	Connect();
}

// Also revives a client that was lost or had used up its tries, since both the flag and the count
// start over. The secret is replaced before Connect, so the new handshake is checked and proved
// with it.
void CTcpClient::Reconnect(uint64_t secret)
{
	Close();
	m_Receiver.Restart();
	m_Secret = secret;
	m_Lost = false;
	m_Attempts = 1;
	m_State = 0;
	CreateSocket();
	Connect();
}

void CTcpClient::CloseClient(int32_t)
{
	Close();
}

// Also cancels a scheduled retry; otherwise a later Update would open the connection again.
void CTcpClient::Close()
{
	m_WaitingToRetry = false;
	if (m_Socket < 0)
		return;
	TcpClientLog(__LINE__) << "TCP: Closing client socket." << std::endl;
	CloseSocket(m_Socket);
}

void CTcpClient::Update()
{
	const double stepped = m_Steps.Step(SteadySeconds());
	if (m_Lost)
		return;
	if (m_WaitingToRetry)
	{
		if ((m_RetryWait -= stepped) <= 0.0)
			Retry();
		return;
	}
	if (m_Socket < 0)
		return;
	const bool sending = m_HandshakeSent < m_HandshakeSize;
	const bool answered = m_AnswerBytes >= CTcpHandshake::ANSWER_SIZE;
	// While handshake bytes are unsent the pass waits for room to write, otherwise for data. The
	// timeout of 0 makes poll return at once.
	pollfd entry{m_Socket, static_cast<short>(sending ? POLLOUT : POLLIN), 0};
	if (poll(&entry, 1, 0) < 0)
	{
		if (IsWouldBlock(errno))
			return;
		Throw(__LINE__, errno, " calling client select.");
	}
	// Hang-ups and errors count as readable, so that the recv that follows finds out what
	// happened.
	const bool readable = (entry.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
	// Tested before POLLOUT, because a failed connection attempt can report the socket as writable
	// as well.
	if (sending && (entry.revents & (POLLERR | POLLHUP)))
	{
		// The connection attempt failed: the server is not there yet, or turned the client away.
		int error = 0;
		socklen_t size = sizeof(error);
		getsockopt(m_Socket, SOL_SOCKET, SO_ERROR, &error, &size);
		Refused(__LINE__, error != 0 ? error : ECONNREFUSED);
	}
	else if (sending && (entry.revents & POLLOUT))
	{
		m_State = 1;
		SendHandshake();
	}
	else if (!sending && !answered && readable)
		ReceiveAnswer();
	else if (!answered && (m_AnswerWaited += stepped) >= m_AnswerTimeout)
	{
		// The waiting time grows only in passes where no branch above had work to do. It covers
		// both a connection that does not come about and a server that stays silent, and Connect
		// sets it back to 0.
		if (sending)
			TcpClientLog(__LINE__) << "TCP: The server did not take the connection in time." << std::endl;
		else
			TcpClientLog(__LINE__) << "TCP: The server sent no answer." << std::endl;
		Refused(__LINE__, ETIMEDOUT);
	}
	else if (answered && readable)
		Receive();
}

// Sends the hello and later the proof, each possibly in several pieces. The offset runs on across
// both: after the 16 bytes of the hello, ReceiveAnswer raises the size to 32 and sending goes on
// at byte 16.
void CTcpClient::SendHandshake()
{
	// MSG_NOSIGNAL makes a closed connection show as EPIPE, which counts as a refusal, instead of
	// raising a signal that would end the process.
	const ssize_t sent = send(m_Socket, m_Handshake + m_HandshakeSent, m_HandshakeSize - m_HandshakeSent, MSG_NOSIGNAL);
	if (sent < 0)
	{
		if (IsRefusal(errno))
			return Refused(__LINE__, errno);
		if (!IsWouldBlock(errno))
			Throw(__LINE__, errno, " when sending the id.");
		// Tried again at the next pass that finds the socket writable.
		TcpClientLog(__LINE__) << "Client sending id would block" << std::endl;
		return;
	}
	m_HandshakeSent += static_cast<int>(sent);
	if (m_HandshakeSent < m_HandshakeSize)
		return;
	if (m_HandshakeSize == CTcpHandshake::HELLO_SIZE)
		TcpClientLog(__LINE__) << "TCP: Client sending id." << std::endl;
	else
		TcpClientLog(__LINE__) << "TCP: Client proved the transfer's secret." << std::endl;
}

void CTcpClient::ReceiveAnswer()
{
	// Asks only for what is missing of the 24 bytes, so that nothing sent after the answer is
	// swallowed here: with 10 bytes present it asks for 14.
	const ssize_t received = recv(m_Socket, m_Answer + m_AnswerBytes, CTcpHandshake::ANSWER_SIZE - m_AnswerBytes, 0);
	if (received < 0 && IsWouldBlock(errno))
		return;
	if (received < 0 && !IsRefusal(errno))
		Throw(__LINE__, errno, " calling client receiving data.");
	// Receiving 0 bytes means the server closed the connection in an orderly way; errno says
	// nothing then, so ECONNRESET stands in.
	if (received <= 0)
		return Refused(__LINE__, received < 0 ? errno : ECONNRESET);
	m_AnswerBytes += static_cast<int>(received);
	if (m_AnswerBytes < CTcpHandshake::ANSWER_SIZE)
		return;
	const uint64_t serverNumber = CTcpHandshake::ReadAnswerNumber(m_Answer);
	if (!CTcpHandshake::IsProof(m_Answer + 8, CTcpHandshake::SIDE_SENDER, m_Secret, m_OwnId, m_OwnNumber, serverNumber))
	{
		// Whatever listens there is not the sender of this transfer: it learns nothing more.
		TcpClientLog(__LINE__) << "TCP: The server did not prove the transfer's secret." << std::endl;
		// Uses up a try like any other refusal, so the client may connect again after the wait.
		return Refused(__LINE__, EACCES);
	}
	const CTcpHandshake::CProof proof =
		CTcpHandshake::MakeProof(CTcpHandshake::SIDE_RECEIVER, m_Secret, m_OwnId, m_OwnNumber, serverNumber);
	std::memcpy(m_Handshake + CTcpHandshake::HELLO_SIZE, proof.data(), proof.size());
	m_HandshakeSize = CTcpHandshake::HELLO_SIZE + CTcpHandshake::PROOF_SIZE;
	SendHandshake();
}

// Reads until the socket is empty or one message is complete; what was not read stays in the
// socket for a later pass.
void CTcpClient::Receive()
{
	uint8_t area[PIECE_SIZE];
	for (;;)
	{
		// Remembered before Take changes it: the code below needs to know whether these bytes
		// began a message or continued one.
		const bool inMessage = m_Receiver.IsInMessage();
		const ssize_t received = recv(m_Socket, area, m_Receiver.GetWanted(PIECE_SIZE), 0);
		if (received <= 0)
		{
			// Saved at once, because the logging below may change errno.
			const int error = received < 0 ? errno : 0;
			if (received < 0 && IsWouldBlock(error))
				return;
			if (received == 0)
				TcpClientLog(__LINE__) << "TCP: Received no message." << std::endl;
			// A close in the middle of a message is final: ReportLost throws, and the client does
			// not retry.
			if (inMessage && received == 0)
				ReportLost(__LINE__);
			if (inMessage)
				Throw(__LINE__, error, " calling client receiving data.");
			// Closed before any message was complete: this is treated as a refusal and tried
			// again.
			if (!m_Receiver.HasCompletedAny())
				return Refused(__LINE__, error != 0 ? error : ECONNRESET);
			// The server has sent what it had and let the client go.
			CloseSocket(m_Socket);
			return;
		}
		// Take fails for a message whose announced size is above the limit. The client is marked
		// lost before the throw, so that it does not connect again for the same message.
		if (!m_Receiver.Take(area, static_cast<std::size_t>(received)))
		{
			const uint32_t size = m_Receiver.GetRefusedSize();
			TcpClientLog(__LINE__) << "TCP: Received datasize " << size << std::endl;
			m_Lost = true;
			CloseSocket(m_Socket);
			Throw(__LINE__, EMSGSIZE, " when receiving a message of " + std::to_string(size) + " bytes.");
		}
		// IsComplete is tested too, because a message that begins and ends within one Take is no
		// longer in progress here.
		if (!inMessage && (m_Receiver.IsInMessage() || m_Receiver.IsComplete()))
		{
			TcpClientLog(__LINE__) << "TCP: Received datasize " << m_Receiver.GetMessageSize() << std::endl;
			// The server took the client: a later refusal starts a new round of tries.
			m_Attempts = 1;
		}
		if (m_Receiver.IsComplete())
			return;
	}
}

// The flag is set before the throw, so later calls of Update return early and the loss is reported
// once.
void CTcpClient::ReportLost(int line)
{
	m_Lost = true;
	CloseSocket(m_Socket);
	throw CTcpException("tcp", line, "TCP_SERVER_LOST", LOST_SERVER_CODE);
}

int CTcpClient::GetConnectionCount() const
{
	return m_State == 1 ? 1 : 0;
}

const CByteBuffer* CTcpClient::TakeMessage()
{
	return m_Receiver.TakeMessage();
}

int CTcpClient::GetBytesReceived() const
{
	return static_cast<int>(m_Receiver.GetBytesReceived());
}
