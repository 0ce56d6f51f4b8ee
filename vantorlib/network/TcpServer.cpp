/*
 * Serves bulk messages to several receivers by polling: Update accepts the waiting connections,
 * moves each handshake on and pushes out pending messages, without blocking. A connection lives in
 * a slot: Accept fills it, AnswerHello records the claimed id, and CheckProof turns that into
 * clientId, after which the slot is polled for sending instead of reading. Send merely parks a
 * buffer in the slot for a later Update to write. AllowClient has to come before the receiver
 * connects, as connections from unknown addresses are closed at once. Errors on a client's socket
 * close its slot before they are thrown.
 */
#include "network/TcpServer.h"

#include "core/ByteBuffer.h"
#include "core/Log.h"
#include "core/TcpException.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{
	CLog TcpServerLog(int line)
	{
		return CLog("tcp", line, LOG_MESSAGING_DEBUG);
	}

	// With pieces of 1500 bytes, at most 150,000 bytes go to one client per update, so a large
	// file is spread over many updates.
	constexpr int PIECES_PER_UPDATE = 100;
}

CTcpServer::CTcpServer(uint16_t port, uint32_t bindAddress)
	: CTcpSocket(port)
	, m_BindAddress(bindAddress)
	, m_Slots(std::make_unique<CTcpClientSlot[]>(SLOT_COUNT))
{
}

CTcpServer::~CTcpServer()
{
	// The base destructor closes just the listening socket, and the slots hold plain descriptors
	// that do not close themselves.
	Close();
}

bool CTcpServer::Start()
{
	// Lets the port be bound again while connections of an earlier server linger in TIME_WAIT.
	const int reuse = 1;
	setsockopt(m_Socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_port = htons(m_Port);
	address.sin_addr.s_addr = m_BindAddress;
	if (bind(m_Socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
		Throw(__LINE__, errno, " calling server bind.");
	if (listen(m_Socket, SLOT_COUNT) != 0)
		Throw(__LINE__, errno, " calling server listen.");
	// Update calls Accept until nothing waits; on a blocking listener the last of these calls
	// would stall.
	if (!SetNonBlocking(m_Socket))
		Throw(__LINE__, errno, " setting server option.");
	// For port 0 the system picks a port; reading the address back makes GetPort give the real
	// one.
	socklen_t length = sizeof(address);
	if (getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
		m_Port = ntohs(address.sin_port);
	TcpServerLog(__LINE__) << "TCP: Server listening socket setup." << std::endl;
	m_State = 1;
	return true;
}

void CTcpServer::AllowClient(int32_t id, uint32_t address, uint64_t secret)
{
	// Replaces an earlier entry of the same id. A secret of 0 lets nobody in, because FindSecret
	// uses 0 for an id that is not allowed.
	m_AllowedClients[id] = SAllowedClient{address, secret};
}

void CTcpServer::ForbidClient(int32_t id)
{
	// Affects later hellos; a connection that has already proved the id is not closed by this.
	m_AllowedClients.erase(id);
}

bool CTcpServer::HasClient(int32_t id) const
{
	for (int i = 0; i < SLOT_COUNT; ++i)
		if (m_Slots[i].IsInUse() && m_Slots[i].clientId == id)
			return true;
	return false;
}

bool CTcpServer::IsAllowedAddress(uint32_t address) const
{
	return std::any_of(m_AllowedClients.begin(), m_AllowedClients.end(),
		[address](const auto& entry) { return entry.second.address == address; });
}

int CTcpServer::CountConnectionsFrom(uint32_t address) const
{
	int count = 0;
	for (int i = 0; i < SLOT_COUNT; ++i)
		count += m_Slots[i].IsInUse() && m_Slots[i].peerAddress.sin_addr.s_addr == address ? 1 : 0;
	return count;
}

uint64_t CTcpServer::FindSecret(int32_t id, uint32_t address) const
{
	const auto allowed = m_AllowedClients.find(id);
	// -1 marks a slot whose id is not proved yet, so it cannot serve as an id itself.
	if (id == -1 || allowed == m_AllowedClients.end() || allowed->second.address != address)
		return 0;
	return allowed->second.secret;
}

void CTcpServer::Update()
{
	if (m_Socket < 0)
		return;
	// The slots in use before this pass; a connection accepted now joins the slot pass next time.
	std::vector<pollfd> entries{{m_Socket, POLLIN, 0}};
	// Entry 0 is the listener and has no slot. Free slots get no entry, so entry 1 may well belong
	// to slot 5.
	std::vector<int> slotOfEntry{-1};
	for (int i = 0; i < SLOT_COUNT; ++i)
	{
		const CTcpClientSlot& slot = m_Slots[i];
		if (!slot.IsInUse())
			continue;
		entries.push_back({slot.socket, static_cast<short>(slot.clientId == -1 ? POLLIN : POLLOUT), 0});
		slotOfEntry.push_back(i);
	}
	if (poll(entries.data(), entries.size(), 0) < 0)
	{
		// A signal cut the poll short; the next update polls again.
		if (IsWouldBlock(errno))
			return;
		Throw(__LINE__, errno, " calling server select.");
	}
	if (entries[0].revents & POLLIN)
	{
		// Every connection waiting is taken, so a burst of them cannot hold the real one back.
		for (int taken = 0; taken < 2 * SLOT_COUNT && Accept(); ++taken)
		{
		}
	}

	// Taken once before the loop, so that each waiting slot is charged the same time.
	const double stepped = m_Steps.Step(SteadySeconds());
	for (std::size_t e = 1; e < entries.size(); ++e)
	{
		const int index = slotOfEntry[e];
		CTcpClientSlot& slot = m_Slots[index];
		if (!slot.IsInUse())
			continue;
		if (slot.clientId != -1)
		{
			// Errors and hang-ups lead to the send as well, where the failing call supplies the
			// error code and the slot is freed. A proved slot with nothing pending is left alone.
			if ((entries[e].revents & (POLLOUT | POLLERR | POLLHUP)) && slot.pendingBuffer && !SendPending(slot, index))
				return;
		}
		else if (entries[e].revents & (POLLIN | POLLERR | POLLHUP))
			ReceiveHandshake(slot, index);
		else if ((slot.waitedSeconds += stepped) > m_IdTimeout)
		{
			// The time runs in passes that bring no bytes and covers hello and proof together; the
			// log tells which of the two was missing.
			if (slot.handshakeBytes < CTcpHandshake::HELLO_SIZE)
				TcpServerLog(__LINE__) << "TCP: Socket " << index << " sent no id. Disconnecting." << std::endl;
			else
				TcpServerLog(__LINE__) << "TCP: Socket " << index << " did not prove id " << slot.claimedId << " in time. Disconnecting."
								 << std::endl;
			CloseSlot(slot);
		}
	}
}

bool CTcpServer::Accept()
{
	sockaddr_in peer{};
	socklen_t length = sizeof(peer);
	int socket = accept(m_Socket, reinterpret_cast<sockaddr*>(&peer), &length);
	if (socket < 0)
	{
		// This client gave up while it was queued; true lets Update go on to the next one.
		if (errno == ECONNABORTED)
			return true;
		if (IsWouldBlock(errno))
			return false;
		Throw(__LINE__, errno, " when accepting a client.");
	}
	TcpServerLog(__LINE__) << "TCP: Accepting connection." << std::endl;
	// The size prefix and the handshake's answer are small writes: none waits for the client's acknowledgement.
	const int noDelay = 1;
	setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay));
	// On Linux an accepted socket does not inherit the listener's non-blocking mode.
	if (!SetNonBlocking(socket))
	{
		// Closing may change errno, so the code is saved first.
		const int error = errno;
		CloseSocket(socket);
		Throw(__LINE__, error, " setting new server option.");
	}
	if (!IsAllowedAddress(peer.sin_addr.s_addr))
	{
		TcpServerLog(__LINE__) << "TCP: Refusing connection from " << AddressText(peer.sin_addr.s_addr) << std::endl;
		CloseSocket(socket);
		return true;
	}
	// The new connection has no slot yet and is not counted: with the default limit of 8, the
	// ninth from one address is closed.
	if (CountConnectionsFrom(peer.sin_addr.s_addr) >= m_ConnectionsPerAddress)
	{
		TcpServerLog(__LINE__) << "TCP: Refusing connection from " << AddressText(peer.sin_addr.s_addr)
						 << ": too many connections from there" << std::endl;
		CloseSocket(socket);
		return true;
	}
	for (int i = 0; i < SLOT_COUNT; ++i)
	{
		CTcpClientSlot& slot = m_Slots[i];
		if (slot.IsInUse())
			continue;
		slot.socket = socket;
		slot.peerAddress = peer;
		// CloseSlot leaves this count as it was. One left over from a connection lost in
		// mid-message would make Send refuse the new client.
		slot.bytesSent = 0;
		slot.handshakeBytes = 0;
		slot.clientId = -1;
		slot.claimedId = -1;
		slot.waitedSeconds = 0.0;
		TcpServerLog(__LINE__) << "TCP: Saving socket " << i << std::endl;
		return true;
	}
	// No slot is free. The result is true, as for the other refusals, because more connections may
	// be waiting behind this one.
	CloseSocket(socket);
	return true;
}

// bytesSent counts prefix and data as one run: 0 to 3 lies inside the prefix, and 4 is the first
// data byte. For 3000 bytes of data it goes 4, 1504, 3004 if no send is cut short, and at 3004 the
// message is done.
bool CTcpServer::SendPending(CTcpClientSlot& slot, int index)
{
	const CByteBuffer& buffer = *slot.pendingBuffer;
	const uint32_t size = static_cast<uint32_t>(buffer.GetSize());
	if (slot.bytesSent < 4)
	{
		if (slot.bytesSent == 0)
			TcpServerLog(__LINE__) << "TCP: Sending datasize " << size << std::endl;
		uint8_t prefix[4];
		std::memcpy(prefix, &size, 4);
		// If 2 of the 4 bytes went out, the next update sends the other 2. MSG_NOSIGNAL turns a
		// lost peer into an error code instead of a SIGPIPE, which would end the process by
		// default.
		const ssize_t sent = send(slot.socket, prefix + slot.bytesSent, 4 - slot.bytesSent, MSG_NOSIGNAL);
		if (sent < 0)
		{
			if (IsWouldBlock(errno))
				return false;
			const int error = errno;
			CloseSlot(slot);
			Throw(__LINE__, error, " when sending filesize.");
		}
		slot.bytesSent += static_cast<uint32_t>(sent);
		if (slot.bytesSent < 4)
			return false;
	}
	// An empty message skips this loop and is finished with its prefix.
	for (int piece = 0; piece < PIECES_PER_UPDATE && slot.bytesSent - 4 < size; ++piece)
	{
		const uint32_t offset = slot.bytesSent - 4;
		const std::size_t length = std::min<std::size_t>(PIECE_SIZE, size - offset);
		const ssize_t sent = send(slot.socket, buffer.GetData() + offset, length, MSG_NOSIGNAL);
		if (sent < 0)
		{
			if (IsWouldBlock(errno))
				return false;
			const int error = errno;
			// The connection is gone: the slot is freed so that the loss is reported once.
			TcpServerLog(__LINE__) << "TCP: Socket " << index << " lost during send." << std::endl;
			// This frees the message that the local reference points to, so nothing after it may
			// touch the buffer.
			CloseSlot(slot);
			Throw(__LINE__, error, " when sending data.");
		}
		// The system may take less than it was offered; counting what it took makes the next piece
		// start at the right byte.
		slot.bytesSent += static_cast<uint32_t>(sent);
	}
	if (slot.bytesSent - 4 >= size)
	{
		slot.pendingBuffer.reset();
		// Back at 0, the slot accepts the next buffer from Send.
		slot.bytesSent = 0;
	}
	return true;
}

void CTcpServer::ReceiveHandshake(CTcpClientSlot& slot, int index)
{
	constexpr int HELLO = CTcpHandshake::HELLO_SIZE;
	// Reads no further than the current step, so the hello is answered before proof bytes are
	// fetched. The test for exactly HELLO below thus holds once per connection, as each later read
	// adds at least one byte.
	const int end = slot.handshakeBytes < HELLO ? HELLO : HELLO + CTcpHandshake::PROOF_SIZE;
	const ssize_t received = recv(slot.socket, slot.handshake + slot.handshakeBytes, end - slot.handshakeBytes, 0);
	if (received < 0)
	{
		if (IsWouldBlock(errno))
			return;
		const int error = errno;
		CloseSlot(slot);
		Throw(__LINE__, error, " calling client receiving data.");
	}
	if (received == 0)
	{
		// An orderly close by the client ends the slot without an exception, unlike a socket
		// error.
		CloseSlot(slot);
		TcpServerLog(__LINE__) << "Socket " << index << " lost during read. Disconnecting." << std::endl;
		return;
	}
	slot.handshakeBytes += static_cast<int>(received);
	if (slot.handshakeBytes == HELLO)
		AnswerHello(slot, index);
	else if (slot.handshakeBytes == end)
		CheckProof(slot, index);
}

void CTcpServer::AnswerHello(CTcpClientSlot& slot, int index)
{
	int32_t id = -1;
	CTcpHandshake::ReadHello(slot.handshake, id, slot.receiverNumber);
	TcpServerLog(__LINE__) << "TCP: Receiving id " << id << " for socket " << index << std::endl;
	const uint64_t secret = FindSecret(id, slot.peerAddress.sin_addr.s_addr);
	if (secret == 0)
		return Refuse(slot, id);
	// Kept apart from clientId, so that HasClient and Send do not take the connection for this id
	// before the proof.
	slot.claimedId = id;
	slot.senderNumber = CTcpHandshake::DrawNumber();
	uint8_t answer[CTcpHandshake::ANSWER_SIZE];
	// The answer is made for SIDE_SENDER and the client's proof is checked for SIDE_RECEIVER, over
	// the same id and pair of numbers; the slot keeps both numbers for that check.
	CTcpHandshake::WriteAnswer(answer, slot.senderNumber,
		CTcpHandshake::MakeProof(CTcpHandshake::SIDE_SENDER, secret, id, slot.receiverNumber, slot.senderNumber));
	// A fresh connection takes a few bytes at once; one that does not is let go, and its client tries again.
	if (send(slot.socket, answer, sizeof(answer), MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof(answer)))
	{
		TcpServerLog(__LINE__) << "TCP: Socket " << index << " took no answer. Disconnecting." << std::endl;
		CloseSlot(slot);
	}
}

void CTcpServer::CheckProof(CTcpClientSlot& slot, int index)
{
	const uint64_t secret = FindSecret(slot.claimedId, slot.peerAddress.sin_addr.s_addr);
	if (!CTcpHandshake::IsProof(slot.handshake + CTcpHandshake::HELLO_SIZE, CTcpHandshake::SIDE_RECEIVER, secret,
			slot.claimedId, slot.receiverNumber, slot.senderNumber))
		return Refuse(slot, slot.claimedId);
	TcpServerLog(__LINE__) << "TCP: Socket " << index << " proved id " << slot.claimedId << std::endl;
	slot.clientId = slot.claimedId;
}

void CTcpServer::Refuse(CTcpClientSlot& slot, int32_t id)
{
	TcpServerLog(__LINE__) << "TCP: Refusing id " << id << " from " << AddressText(slot.peerAddress.sin_addr.s_addr)
					 << ". Disconnecting." << std::endl;
	CloseSlot(slot);
}

bool CTcpServer::Send(std::unique_ptr<CByteBuffer>& buffer, int32_t id)
{
	for (int i = 0; i < SLOT_COUNT; ++i)
	{
		CTcpClientSlot& slot = m_Slots[i];
		if (!slot.IsInUse() || slot.clientId != id)
			continue;
		// A message already on its way is finished first; the caller offers the new one again later.
		if (slot.bytesSent > 0)
			return false;
		// The caller's pointer is emptied on this path alone; after false it still owns the
		// buffer. A message parked earlier but not begun is replaced and freed.
		slot.pendingBuffer = std::move(buffer);
		return true;
	}
	return false;
}

void CTcpServer::CloseClient(int32_t id)
{
	TcpServerLog(__LINE__) << "TCP: Atempting to close socket id " << id << std::endl;
	for (int i = 0; i < SLOT_COUNT; ++i)
	{
		CTcpClientSlot& slot = m_Slots[i];
		// The search goes on after a match, as more than one connection may have proved the same
		// id.
		if (!slot.IsInUse() || slot.clientId != id)
			continue;
		TcpServerLog(__LINE__) << "TCP: Succeded in closing socket " << id << std::endl;
		CloseSlot(slot);
	}
}

// Drops an unfinished message too; to send it on a later connection the caller has to offer it
// again.
void CTcpServer::CloseSlot(CTcpClientSlot& slot)
{
	CloseSocket(slot.socket);
	slot.clientId = -1;
	slot.claimedId = -1;
	slot.handshakeBytes = 0;
	slot.pendingBuffer.reset();
}

void CTcpServer::Close()
{
	// Sets m_Socket to -1, which makes later updates return at once and lets the destructor call
	// Close a second time.
	CloseSocket(m_Socket);
	for (int i = 0; i < SLOT_COUNT; ++i)
	{
		CTcpClientSlot& slot = m_Slots[i];
		if (!slot.IsInUse())
			continue;
		TcpServerLog(__LINE__) << "TCP: Closing socket" << i << std::endl;
		CloseSlot(slot);
	}
}

int CTcpServer::GetConnectionCount() const
{
	int count = 0;
	// Connections still in their handshake count as well; HasClient is the test for a proved one.
	for (int i = 0; i < SLOT_COUNT; ++i)
		count += m_Slots[i].IsInUse() ? 1 : 0;
	return count;
}
