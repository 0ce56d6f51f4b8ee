// One end of the stream transport that carries bulk data (saved games) from the sending machine to
// the receiving ones beside the game's own network: polled once per frame, never waiting.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CByteBuffer;

class CTcpSocket
{
public:
	// The largest message a client accepts: a size prefix above it is taken as a broken stream.
	static constexpr uint32_t MAXIMUM_MESSAGE_SIZE = 256u * 1024u * 1024u;
	// Bytes handed to one send or asked of one receive.
	static constexpr int PIECE_SIZE = 1500;

	explicit CTcpSocket(uint16_t port);
	virtual ~CTcpSocket();
	CTcpSocket(const CTcpSocket&) = delete;
	CTcpSocket& operator=(const CTcpSocket&) = delete;

	// Connects (client) or listens (server); true, or throws CTcpException.
	virtual bool Start() = 0;
	virtual void CloseClient(int32_t id) = 0;
	virtual void Close() = 0;
	// One polling pass; throws CTcpException on socket errors.
	virtual void Update() = 0;
	virtual int GetConnectionCount() const = 0;
	// Takes the buffer when a client with that id is there to receive it; otherwise leaves it to the caller.
	virtual bool Send(std::unique_ptr<CByteBuffer>& buffer, int32_t id);
	// The completed message, once; it stays this end's until the next message replaces it.
	virtual const CByteBuffer* TakeMessage();
	virtual int GetBytesReceived() const;
	// Whether this end listens for the other machines.
	virtual bool IsServer() const { return false; }

	uint16_t GetPort() const { return m_Port; }
	int32_t GetState() const { return m_State; }

	// The dotted form of an IPv4 address in network byte order.
	static std::string AddressText(uint32_t address);
	// The network an IPv4 address in network byte order belongs to, its /24, in the same order: the
	// addresses one machine's owner may move between.
	static uint32_t AddressNetwork(uint32_t address);

protected:
	// Throws "TCP Error: " + code + phrase, with the source "tcp" and the line given.
	[[noreturn]] static void Throw(int line, int code, const std::string& phrase);
	static bool IsWouldBlock(int error);
	static bool SetNonBlocking(int socket);
	static void CloseSocket(int& socket);
	// Seconds of the steady clock, which the waits on the other end are stepped by.
	static double SteadySeconds();
	// Creates the IPv4 stream socket of this end.
	void CreateSocket();

	uint16_t m_Port;
	int32_t m_State = 0;
	int m_Socket = -1;
};
