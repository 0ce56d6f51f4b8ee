/*
 * Moves a whole file as one message over a socket that the transfers of this process share through
 * a single endpoint. On the host, OpenLargeFileServer must have made the listening end beforehand;
 * Start then permits the peer, hands over or queues the data and posts the announcement with the
 * secret. On a receiving machine, AttachSession creates the client if there is none, and Update
 * follows the byte count until the message can be taken. The endpoint's user count and keep flag
 * decide when the socket is destroyed. Socket exceptions are caught here and recorded as errors of
 * the transfer.
 */
#include "network/TcpLargeFileTransfer.h"

#include "core/Log.h"
#include "core/TcpException.h"
#include "network/FileChunkReceived.h"
#include "network/GamePorts.h"
#include "network/Server.h"
#include "network/Session.h"
#include "network/StartFileTransfer.h"
#include "network/TcpClient.h"
#include "network/TcpServer.h"

#include <algorithm>
#include <random>

namespace
{
	const char* const CONNECTION_ERROR = "Large file: Server connection error.";
	const char* const TCP_ERROR = "Large file: Tcp error error.";
	constexpr uint32_t UNKNOWN_ADDRESS = 0xFFFFFFFF;
	constexpr float REPORT_STEP = 0.01f;

}

SLargeFileEndpoint& GetLargeFileEndpoint()
{
	static SLargeFileEndpoint endpoint;
	return endpoint;
}

bool OpenLargeFileServer(std::string& error)
{
	SLargeFileEndpoint& endpoint = GetLargeFileEndpoint();
	// A server that is already running is kept, along with its connections; anything else in the
	// endpoint is replaced.
	if (endpoint.socket && endpoint.socket->IsServer() && endpoint.socket->GetState() == 1)
	{
		endpoint.keep = true;
		return true;
	}
	try
	{
		endpoint.socket = std::make_unique<CTcpServer>(static_cast<uint16_t>(GetLargeFilePort()));
		endpoint.socket->Start();
		endpoint.keep = true;
		return true;
	}
	catch (const CTcpException& exception)
	{
		endpoint.socket.reset();
		error = exception.GetDescription();
		CLog("largefile", __LINE__, LOG_MESSAGING_DEBUG) << CONNECTION_ERROR << std::endl << error << std::endl;
		return false;
	}
}

void ReleaseLargeFileEndpoint()
{
	SLargeFileEndpoint& endpoint = GetLargeFileEndpoint();
	// With transfers still using the socket, only the flag falls here; the destructor of the last
	// one then destroys the socket.
	endpoint.keep = false;
	if (endpoint.users < 1)
		endpoint.socket.reset();
}

CTcpLargeFileTransfer::CTcpLargeFileTransfer(const CIdPair& id, int32_t peerMachineId)
	: CLargeFileTransfer(id, peerMachineId)
	, m_Endpoint(&GetLargeFileEndpoint())
{
}

CTcpLargeFileTransfer::~CTcpLargeFileTransfer()
{
	m_ReceivedMessage.reset();
	if (!m_Endpoint->socket)
		return;
	// A receiving machine's connection belongs to the transfer whose secret it proves: a later transfer may have
	// taken it over.
	const auto* client = dynamic_cast<const CTcpClient*>(m_Endpoint->socket.get());
	if (client == nullptr || client->GetSecret() == m_Secret)
		m_Endpoint->socket->CloseClient(m_PeerMachineId);
	if (auto* server = dynamic_cast<CTcpServer*>(m_Endpoint->socket.get()))
		server->ForbidClient(m_PeerMachineId);
	m_Endpoint->users = std::max(0, m_Endpoint->users - 1);
	if (m_Endpoint->users == 0 && !m_Endpoint->keep)
		m_Endpoint->socket.reset();
}

uint64_t CTcpLargeFileTransfer::DrawSecret()
{
	std::random_device source;
	uint64_t secret = 0;
	// Two 32-bit draws form the 64 bits. 0 is drawn again, because it stands for no secret and
	// IsProof rejects it.
	while (secret == 0)
		secret = static_cast<uint64_t>(source()) << 32 | source();
	return secret;
}

void CTcpLargeFileTransfer::SetSecret(uint64_t secret)
{
	m_Secret = secret;
	auto* client = dynamic_cast<CTcpClient*>(m_Endpoint->socket.get());
	// Before a client exists the secret is only stored, for AttachSession to use. A client that
	// already has this secret is left alone, so a repeated announcement does not interrupt the
	// data under way.
	if (client == nullptr || client->GetSecret() == secret)
		return;
	// The connection carries another transfer, which this one replaces: what it brought is not this file.
	try
	{
		client->Reconnect(secret);
	}
	catch (const CTcpException& exception)
	{
		RecordError(CONNECTION_ERROR, exception);
	}
}

// True means that a new connection was attempted, even if it failed and left an error. False means
// there is no client here, or the message size contradicted the announcement, which another
// connection is not asked to mend.
bool CTcpLargeFileTransfer::Reconnect()
{
	auto* client = dynamic_cast<CTcpClient*>(m_Endpoint->socket.get());
	if (client == nullptr || m_SizeMismatch)
		return false;
	// Cleared before the attempt, so that an error recorded below remains.
	ClearError();
	try
	{
		client->Reconnect(m_Secret);
	}
	catch (const CTcpException& exception)
	{
		RecordError(CONNECTION_ERROR, exception);
	}
	return true;
}

void CTcpLargeFileTransfer::AttachSession(CSession* session)
{
	m_Session = session;
	if (!session)
		return;
	// An end another transfer made is shared: it stays while any of them needs it.
	if (m_Endpoint->socket)
	{
		++m_Endpoint->users;
		return;
	}
	// A host listens from the moment it hosts the game (OpenLargeFileServer): without that end it has none.
	if (session->IsHosting())
		return RecordError(CONNECTION_ERROR, "The host does not listen for its guests.", 0);
	try
	{
		const int32_t ownId = session->GetOwnMachineId();
		m_Endpoint->socket = std::make_unique<CTcpClient>(session->GetNode()->GetAddress(), ownId, m_Secret,
			static_cast<uint16_t>(GetLargeFilePort()));
		m_Endpoint->socket->Start();
		// Counted only after Start has returned: if it throws, this transfer is not added to the
		// users.
		++m_Endpoint->users;
		CLog("largefile", __LINE__, LOG_MESSAGING_DEBUG) << "Large file: Creating client with id " << ownId << std::endl;
	}
	catch (const CTcpException& exception)
	{
		RecordError(CONNECTION_ERROR, exception);
	}
}

void CTcpLargeFileTransfer::Start(const CByteBuffer& buffer)
{
	auto copy = std::make_unique<CByteBuffer>(buffer);
	// A second copy, because the socket may take the first; OfferAgainIfLost needs the data if the
	// receiver drops out.
	m_Offered = std::make_unique<CByteBuffer>(buffer);
	m_PeerConnected = false;
	m_ExpectedCount = static_cast<int32_t>(copy->GetSize());
	const CServer* node = m_Session ? m_Session->GetNode() : nullptr;
	const uint32_t address = node ? node->GetMachineAddress(m_PeerMachineId) : UNKNOWN_ADDRESS;
	const uint16_t port = node ? node->GetMachinePort(m_PeerMachineId) : 0xFFFF;
	CTcpSocket* socket = m_Endpoint->socket.get();
	// Only the receiver's own machine, which alone hears the secret, may collect the data under its id.
	m_Secret = DrawSecret();
	// The permission comes before the data and the announcement, so the server knows the secret by
	// the time the receiver can prove it.
	if (auto* server = dynamic_cast<CTcpServer*>(socket); server && address != UNKNOWN_ADDRESS)
		server->AllowClient(m_PeerMachineId, address, m_Secret);
	try
	{
		if (socket)
			socket->Send(copy, m_PeerMachineId);
	}
	catch (const CTcpException& exception)
	{
		RecordError(TCP_ERROR, exception);
	}
	// Send takes the buffer by emptying the pointer. If it is still set, the data was not taken
	// and waits for RetryPendingSends.
	if (copy)
		m_PendingSends.push_back({address, port, std::move(copy)});
	// Built after the expected count is set, since the constructor reads it; 1 selects the stream.
	// The constructor does not copy the secret, so the key is set separately.
	auto* announcement = new CStartFileTransfer(*this, 1);
	announcement->SetKey(m_Secret);
	PostCommand(announcement);
}

void CTcpLargeFileTransfer::Update()
{
	CTcpSocket* socket = m_Endpoint->socket.get();
	if (!socket)
		return;
	try
	{
		socket->Update();
	}
	catch (const CTcpException& exception)
	{
		RecordError(TCP_ERROR, exception);
	}
	// Runs after the socket's own update, so a receiver that connected in this pass can be served
	// in the same pass.
	RetryPendingSends();
	if (const auto* server = dynamic_cast<const CTcpServer*>(socket))
		return OfferAgainIfLost(*server);
	// From here on only a receiving machine continues. The size is checked before progress is
	// reported, so bytes of a message with the wrong size are not counted towards this file.
	if (m_SizeMismatch || !IsAnnouncedSize())
		return;
	const int32_t received = socket->GetBytesReceived();
	if (received == m_ReceivedCount)
		return;
	m_ReceivedCount = received;
	ReportProgress();
	if (!IsComplete())
		return;
	// The transfer keeps its own copy, so the file does not depend on the shared socket
	// afterwards.
	if (const CByteBuffer* message = socket->TakeMessage())
		m_ReceivedMessage = std::make_unique<CByteBuffer>(*message);
}

bool CTcpLargeFileTransfer::IsAnnouncedSize()
{
	const auto* client = dynamic_cast<const CTcpClient*>(m_Endpoint->socket.get());
	// Nothing can be compared until a message has begun, so the answer is true until then.
	if (!client || (!client->IsReceivingMessage() && client->GetBytesReceived() == 0))
		return true;
	if (client->GetMessageSize() == static_cast<uint32_t>(m_ExpectedCount))
		return true;
	// The flag stops Update from coming back here, so the error is recorded once, and it makes
	// Reconnect decline.
	m_SizeMismatch = true;
	RecordError(TCP_ERROR,
		"TCP Error: announced " + std::to_string(m_ExpectedCount) + " bytes, the message has " +
			std::to_string(client->GetMessageSize()) + ".",
		0);
	return false;
}

void CTcpLargeFileTransfer::ReportProgress()
{
	// Keeps the divisions below from dividing by zero when the file is empty or its size is not
	// known.
	if (m_ExpectedCount <= 0)
		return;
	const float expected = static_cast<float>(m_ExpectedCount);
	// Compares against the last report, not the last pass. With 200000 bytes expected and 50000
	// reported, 51000 adds 0.005 and stays silent, while 53000 adds 0.015 and is posted.
	const float growth = static_cast<float>(m_ReceivedCount) / expected - static_cast<float>(m_LastReportedCount) / expected;
	if (growth > REPORT_STEP || IsComplete())
	{
		PostCommand(new CFileChunkReceived(GetOwnMachineId(), GetProgress(), IsComplete()));
		m_LastReportedCount = m_ReceivedCount;
	}
}

void CTcpLargeFileTransfer::OfferAgainIfLost(const CTcpServer& server)
{
	const bool connected = server.HasClient(m_PeerMachineId);
	// Only the change from connected to not connected counts as a loss. The state is stored before
	// the checks below, so one loss leads to at most one new offer.
	const bool lost = m_PeerConnected && !connected;
	m_PeerConnected = connected;
	if (!lost || !m_Offered || IsComplete() || !m_PendingSends.empty())
		return;
	CLog("largefile", __LINE__, LOG_MESSAGING_DEBUG) << "Large file: the receiver " << m_PeerMachineId
		<< " went before it had the file; it waits for its next connection." << std::endl;
	// Queues a copy, so that the data is still there for a further loss. Update has already run
	// its retries in this pass, so the copy is first tried in the next one.
	m_PendingSends.push_back({UNKNOWN_ADDRESS, 0xFFFF, std::make_unique<CByteBuffer>(*m_Offered)});
}

// Entries that Send accepts leave the queue and the others wait for the next pass. An exception
// ends the loop, with the entry that caused it and those after it still queued.
void CTcpLargeFileTransfer::RetryPendingSends()
{
	CTcpSocket* socket = m_Endpoint->socket.get();
	try
	{
		for (auto pending = m_PendingSends.begin(); pending != m_PendingSends.end();)
		{
			if (socket->Send(pending->buffer, m_PeerMachineId))
				pending = m_PendingSends.erase(pending);
			else
				++pending;
		}
	}
	catch (const CTcpException& exception)
	{
		RecordError(TCP_ERROR, exception);
	}
}
