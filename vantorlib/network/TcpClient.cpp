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
	CLog TcpLog(int line)
	{
		return CLog("tcp", line, LOG_MESSAGING_DEBUG);
	}

	constexpr int LOST_SERVER_CODE = 666;
}

CTcpClient::CTcpClient(uint32_t serverAddress, int32_t id, uint16_t port)
	: CTcpSocket(port)
	, m_ServerAddress(serverAddress)
	, m_OwnId(id)
{
}

CTcpClient::~CTcpClient()
{
	m_Message.reset();
	Close();
}

bool CTcpClient::Start()
{
	return Connect();
}

bool CTcpClient::Connect()
{
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_port = htons(m_Port);
	address.sin_addr.s_addr = m_ServerAddress;
	TcpLog(__LINE__) << "TCP: Connecting to Adress: " << m_ServerAddress << " Port: " << m_Port << std::endl;
	if (m_Socket < 0 || !SetNonBlocking(m_Socket))
		Throw(__LINE__, errno, " when setting socket option.");
	if (connect(m_Socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
		TcpLog(__LINE__) << "TCP: Client connect called." << std::endl;
	else if (errno == EINPROGRESS || IsWouldBlock(errno))
		TcpLog(__LINE__) << "TCP: Client connect called. Would block." << std::endl;
	else
		Throw(__LINE__, errno, " when calling connect.");
	return true;
}

void CTcpClient::Reconnect(int error)
{
	TcpLog(__LINE__) << "TCP: Error " << error << " Reconnecting" << std::endl;
	CreateSocket();
	m_IdBytesSent = 0;
	m_PrefixBytes = 0;
	Connect();
}

void CTcpClient::CloseClient(int32_t)
{
	Close();
}

void CTcpClient::Close()
{
	if (m_Socket < 0)
		return;
	TcpLog(__LINE__) << "TCP: Closing client socket." << std::endl;
	CloseSocket(m_Socket);
}

void CTcpClient::Update()
{
	if (m_Lost || m_Socket < 0)
		return;
	const bool idSent = m_IdBytesSent >= 8;
	pollfd entry{m_Socket, static_cast<short>(idSent ? POLLIN : POLLOUT), 0};
	const int result = poll(&entry, 1, 0);
	if (result < 0)
	{
		if (IsWouldBlock(errno))
			return;
		Throw(__LINE__, errno, " calling client select.");
	}
	// A connection attempt that failed shows as an error, not as a writable socket: it is not
	// reported, and the id is never sent.
	if (!idSent && (entry.revents & POLLOUT) && !(entry.revents & (POLLERR | POLLHUP)))
	{
		m_State = 1;
		SendId();
	}
	else if (idSent && (entry.revents & (POLLIN | POLLHUP | POLLERR)))
	{
		m_State = 1;
		Receive();
	}
}

void CTcpClient::SendId()
{
	uint8_t announcement[8] = {};
	std::memcpy(announcement + 4, &m_OwnId, 4);
	const ssize_t sent = send(m_Socket, announcement + m_IdBytesSent, 8 - m_IdBytesSent, MSG_NOSIGNAL);
	if (sent < 0)
	{
		if (!IsWouldBlock(errno))
			Throw(__LINE__, errno, " when sending the id.");
		// Tried again at the next pass that finds the socket writable.
		TcpLog(__LINE__) << "Client sending id would block" << std::endl;
		return;
	}
	m_IdBytesSent += static_cast<int>(sent);
	if (m_IdBytesSent >= 8)
		TcpLog(__LINE__) << "TCP: Client sending id." << std::endl;
}

void CTcpClient::Receive()
{
	if (m_BytesRemaining < 1 && !ReceiveSizePrefix())
		return;
	ReceiveMessageData();
}

bool CTcpClient::ReceiveSizePrefix()
{
	const ssize_t received = recv(m_Socket, m_Prefix + m_PrefixBytes, 4 - m_PrefixBytes, 0);
	if (received < 0)
	{
		if (!IsWouldBlock(errno))
			Reconnect(errno);
		return false;
	}
	if (received == 0)
	{
		TcpLog(__LINE__) << "TCP: Received no message." << std::endl;
		ReportLost(__LINE__);
	}
	m_PrefixBytes += static_cast<int>(received);
	if (m_PrefixBytes < 4)
		return false;
	m_PrefixBytes = 0;
	uint32_t size = 0;
	std::memcpy(&size, m_Prefix, 4);
	TcpLog(__LINE__) << "TCP: Received datasize " << size << std::endl;
	if (size > MAXIMUM_MESSAGE_SIZE)
	{
		m_Lost = true;
		CloseSocket(m_Socket);
		Throw(__LINE__, EMSGSIZE, " when receiving a message of " + std::to_string(size) + " bytes.");
	}
	m_MessageSize = size;
	m_BytesRemaining = size;
	m_Message = std::make_unique<CByteBuffer>();
	m_Message->Resize(size);
	m_MessageComplete = size == 0;
	return size > 0;
}

void CTcpClient::ReceiveMessageData()
{
	uint8_t area[PIECE_SIZE];
	while (m_BytesRemaining > 0)
	{
		const std::size_t wanted = std::min<std::size_t>(PIECE_SIZE, m_BytesRemaining);
		const ssize_t received = recv(m_Socket, area, wanted, 0);
		if (received < 0)
		{
			if (IsWouldBlock(errno))
				return;
			Throw(__LINE__, errno, " calling client receiving data.");
		}
		if (received == 0)
		{
			TcpLog(__LINE__) << "TCP: Received no message." << std::endl;
			ReportLost(__LINE__);
		}
		std::memcpy(m_Message->GetData() + (m_MessageSize - m_BytesRemaining), area, static_cast<std::size_t>(received));
		m_BytesRemaining -= static_cast<uint32_t>(received);
	}
	m_MessageComplete = true;
}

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
	if (!m_MessageComplete)
		return nullptr;
	m_MessageComplete = false;
	return m_Message.get();
}

int CTcpClient::GetBytesReceived() const
{
	return static_cast<int>(m_MessageSize - m_BytesRemaining);
}
