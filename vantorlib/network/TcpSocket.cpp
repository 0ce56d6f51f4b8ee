/*
 * Supplies what both kinds of end share, from the socket's life to error reporting, with empty
 * answers for Send, TakeMessage and GetBytesReceived where an end does not override them.
 */
#include "network/TcpSocket.h"

#include "core/ByteBuffer.h"
#include "core/TcpException.h"

#include <arpa/inet.h>
#include <chrono>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

CTcpSocket::CTcpSocket(uint16_t port)
	: m_Port(port)
{
	CreateSocket();
}

CTcpSocket::~CTcpSocket()
{
	CloseSocket(m_Socket);
}

bool CTcpSocket::Send(std::unique_ptr<CByteBuffer>&, int32_t)
{
	return false;
}

const CByteBuffer* CTcpSocket::TakeMessage()
{
	return nullptr;
}

int CTcpSocket::GetBytesReceived() const
{
	return 0;
}

void CTcpSocket::Throw(int line, int code, const std::string& phrase)
{
	throw CTcpException("tcp", line, "TCP Error: " + std::to_string(code) + phrase, code);
}

bool CTcpSocket::IsWouldBlock(int error)
{
	// EINTR counts too: a signal cut the call short, and a later pass can repeat it.
	return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

bool CTcpSocket::SetNonBlocking(int socket)
{
	const int flags = fcntl(socket, F_GETFL, 0);
	return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

// Works on the caller's variable and leaves -1 in it, so a second call does nothing and cannot
// close a descriptor number reused since.
void CTcpSocket::CloseSocket(int& socket)
{
	if (socket >= 0)
		close(socket);
	socket = -1;
}

std::string CTcpSocket::AddressText(uint32_t address)
{
	in_addr value{};
	value.s_addr = address;
	char text[INET_ADDRSTRLEN] = {};
	inet_ntop(AF_INET, &value, text, sizeof(text));
	return text;
}

double CTcpSocket::SteadySeconds()
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

uint32_t CTcpSocket::AddressNetwork(uint32_t address)
{
	// htonl puts the mask into the address's own byte order, so the last byte of the dotted form
	// is cleared on any machine.
	return address & htonl(0xFFFFFF00u);
}

void CTcpSocket::CreateSocket()
{
	CloseSocket(m_Socket);
	m_Socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
}
