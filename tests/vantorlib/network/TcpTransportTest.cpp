#include "NetworkTestSupport.h"

#include "core/ByteBuffer.h"
#include "core/SteppedTime.h"
#include "core/TcpException.h"
#include "network/TcpClient.h"
#include "network/TcpHandshake.h"
#include "network/TcpMessageReceiver.h"
#include "network/TcpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
	const uint32_t LOOPBACK = htonl(INADDR_LOOPBACK);

	// The secret a test machine's transfer announces: the id and the secret mixed.
	uint64_t SecretOf(int32_t id)
	{
		return 0x5EC2E7000000ull + static_cast<uint64_t>(id);
	}

	CByteBuffer Pattern(std::size_t size, int seed = 7)
	{
		CByteBuffer buffer;
		buffer.Resize(size);
		for (std::size_t i = 0; i < size; ++i)
			buffer.GetData()[i] = static_cast<uint8_t>((i * 31 + seed) & 0xFF);
		return buffer;
	}

	class TcpTransportTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			m_Log = CLogCapture::Install();
			m_Server.Start();
		}
		void TearDown() override { CLogCapture::Remove(); }

		std::unique_ptr<CTcpClient> Connect(int32_t id)
		{
			m_Server.AllowClient(id, LOOPBACK, SecretOf(id));
			auto client = std::make_unique<CTcpClient>(LOOPBACK, id, SecretOf(id), m_Server.GetPort());
			client->SetRetryDelay(0.01);
			client->Start();
			return client;
		}

		// Runs both ends until the condition holds; false when it never did. It gives up after the
		// rounds asked for, but never before 2.5 ms a round have passed: a busy machine may sleep far
		// longer than asked, or far less.
		template <typename Condition>
		bool Pump(CTcpClient* client, Condition condition, int rounds = 2000)
		{
			const auto giveUp = std::chrono::steady_clock::now() + std::chrono::microseconds(2500) * rounds;
			for (int i = 0; i < rounds || std::chrono::steady_clock::now() < giveUp; ++i)
			{
				if (condition())
					return true;
				m_Server.Update();
				if (client)
					client->Update();
				usleep(100);
			}
			return condition();
		}

		bool Identified(int32_t id)
		{
			for (int i = 0; i < CTcpServer::SLOT_COUNT; ++i)
				if (m_Server.GetSlot(i).clientId == id)
					return true;
			return false;
		}

		CLogCapture* m_Log = nullptr;
		CTcpServer m_Server{0, LOOPBACK};
	};
}

TEST_F(TcpTransportTest, MessagesArriveIntactAcrossPieceAndUpdateBoundaries)
{
	auto client = Connect(5);
	ASSERT_TRUE(Pump(client.get(), [&] { return Identified(5); }));
	EXPECT_EQ(client->GetConnectionCount(), 1);
	EXPECT_EQ(m_Log->Count("TCP: Receiving id 5 for socket 0"), 1);

	for (std::size_t size : {std::size_t(1500), std::size_t(1501), std::size_t(150001), std::size_t(0)})
	{
		const CByteBuffer sent = Pattern(size, static_cast<int>(size));
		auto buffer = std::make_unique<CByteBuffer>(sent);
		ASSERT_TRUE(m_Server.Send(buffer, 5));
		EXPECT_EQ(buffer, nullptr);
		const CByteBuffer* received = nullptr;
		ASSERT_TRUE(Pump(client.get(), [&] { return (received = client->TakeMessage()) != nullptr; })) << size;
		EXPECT_TRUE(*received == sent) << size;
		EXPECT_EQ(client->GetBytesReceived(), static_cast<int>(size));
		EXPECT_EQ(client->TakeMessage(), nullptr) << "a message is taken once";
	}
}

TEST_F(TcpTransportTest, TwoMessagesBackToBackArriveAsTwo)
{
	auto client = Connect(3);
	ASSERT_TRUE(Pump(client.get(), [&] { return Identified(3); }));
	auto first = std::make_unique<CByteBuffer>(Pattern(2000, 1));
	ASSERT_TRUE(m_Server.Send(first, 3));
	m_Server.Update();
	auto second = std::make_unique<CByteBuffer>(Pattern(10, 2));
	ASSERT_TRUE(m_Server.Send(second, 3));

	std::vector<CByteBuffer> messages;
	Pump(client.get(), [&] {
		if (const CByteBuffer* message = client->TakeMessage())
			messages.push_back(*message);
		return messages.size() == 2;
	});
	ASSERT_EQ(messages.size(), 2u);
	EXPECT_TRUE(messages[0] == Pattern(2000, 1));
	EXPECT_TRUE(messages[1] == Pattern(10, 2));
}

TEST_F(TcpTransportTest, SendWaitsForTheIdAnnouncement)
{
	auto buffer = std::make_unique<CByteBuffer>(Pattern(10));
	EXPECT_FALSE(m_Server.Send(buffer, 9));
	ASSERT_NE(buffer, nullptr) << "a refused buffer stays the caller's";
	auto client = Connect(9);
	EXPECT_FALSE(m_Server.Send(buffer, 9));
	ASSERT_TRUE(Pump(client.get(), [&] { return Identified(9); }));
	EXPECT_TRUE(m_Server.Send(buffer, 9));
}

TEST_F(TcpTransportTest, ThirtyThirdConnectionIsRefusedAndTakesAFreedSlotWhenItTriesAgain)
{
	m_Server.SetConnectionsPerAddress(CTcpServer::SLOT_COUNT + 1);
	std::vector<std::unique_ptr<CTcpClient>> clients;
	for (int32_t id = 100; id < 132; ++id)
	{
		clients.push_back(Connect(id));
		ASSERT_TRUE(Pump(clients.back().get(), [&] { return Identified(id); }));
	}
	clients.push_back(Connect(132));
	Pump(nullptr, [] { return false; }, 50);
	EXPECT_EQ(m_Server.GetConnectionCount(), CTcpServer::SLOT_COUNT);
	EXPECT_EQ(m_Log->Count("TCP: Saving socket "), CTcpServer::SLOT_COUNT);
	EXPECT_FALSE(Identified(132));
	// The refused connection was closed: its client waits and tries again.
	ASSERT_TRUE(Pump(clients.back().get(), [&] { return clients.back()->IsWaitingToRetry(); }));
	EXPECT_GE(m_Log->Count("TCP: Connection refused"), 1);

	m_Server.CloseClient(104);
	EXPECT_EQ(m_Log->Count("TCP: Succeded in closing socket 104"), 1);
	m_Server.CloseClient(999);
	EXPECT_EQ(m_Log->Count("TCP: Atempting to close socket id 999"), 1);
	ASSERT_TRUE(Pump(clients.back().get(), [&] { return Identified(132); }));
	EXPECT_EQ(m_Server.GetSlot(4).clientId, 132) << "the lowest free slot is reused";
}

TEST_F(TcpTransportTest, ConnectionsFromOtherMachinesOrWithOtherIdsAreRefused)
{
	// Id 8 may come only from an address this machine does not have.
	m_Server.AllowClient(8, htonl(0x0A000001), SecretOf(8));
	auto impostor = Connect(11);
	m_Server.ForbidClient(11);
	CTcpClient wrongId(LOOPBACK, 8, SecretOf(8), m_Server.GetPort());
	m_Server.AllowClient(12, LOOPBACK, SecretOf(12));
	wrongId.Start();
	for (int i = 0; i < 200; ++i)
	{
		m_Server.Update();
		try
		{
			wrongId.Update();
			impostor->Update();
		}
		catch (const CTcpException&)
		{
		}
		usleep(100);
	}
	EXPECT_FALSE(Identified(8));
	EXPECT_FALSE(Identified(11));
	EXPECT_EQ(m_Server.GetConnectionCount(), 0);
	EXPECT_GE(m_Log->Count("TCP: Refusing id "), 2);
}

TEST_F(TcpTransportTest, SilentConnectionTimesOut)
{
	m_Server.AllowClient(1, LOOPBACK, SecretOf(1));
	m_Server.SetIdTimeout(0.02);
	const int raw = socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in address{};
	address.sin_family = AF_INET;
	address.sin_port = htons(m_Server.GetPort());
	address.sin_addr.s_addr = LOOPBACK;
	ASSERT_EQ(connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
	ASSERT_TRUE(Pump(nullptr, [&] { return m_Server.GetConnectionCount() == 1; }));
	ASSERT_TRUE(Pump(nullptr, [&] { return m_Server.GetConnectionCount() == 0; }));
	EXPECT_EQ(m_Log->Count("sent no id. Disconnecting."), 1);
	close(raw);
}

TEST_F(TcpTransportTest, LostServerInTheMiddleOfAMessageIsReportedOnce)
{
	auto client = Connect(4);
	ASSERT_TRUE(Pump(client.get(), [&] { return Identified(4); }));
	auto buffer = std::make_unique<CByteBuffer>(Pattern(400000));
	ASSERT_TRUE(m_Server.Send(buffer, 4));
	m_Server.Update();
	for (int i = 0; i < 50 && client->GetBytesReceived() == 0; ++i)
		client->Update();
	ASSERT_GT(client->GetBytesReceived(), 0);
	m_Server.Close();

	int reports = 0;
	for (int i = 0; i < 500; ++i)
	{
		try
		{
			client->Update();
		}
		catch (const CTcpException& exception)
		{
			++reports;
			EXPECT_EQ(exception.GetDescription(), "TCP_SERVER_LOST");
			EXPECT_EQ(exception.GetErrorCode(), 666);
		}
	}
	EXPECT_EQ(reports, 1);
	EXPECT_TRUE(client->IsLost());
	EXPECT_EQ(client->TakeMessage(), nullptr);
}

// A server that is not there yet is tried again, each time after a longer wait; once every try is
// used the refusal is reported, once.
TEST(TcpClient, RefusedServerIsTriedAgainWithGrowingWaitsThenReportedOnce)
{
	CLogCapture* log = CLogCapture::Install();
	// A port that nothing listens on: bound but never listening, and held for the whole test so no
	// other test running at the same time can take it and accept the connection.
	const int holder = socket(AF_INET, SOCK_STREAM, 0);
	ASSERT_GE(holder, 0);
	sockaddr_in bound{};
	bound.sin_family = AF_INET;
	bound.sin_port = 0;
	bound.sin_addr.s_addr = LOOPBACK;
	ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&bound), sizeof(bound)), 0);
	socklen_t length = sizeof(bound);
	ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&bound), &length), 0);
	const uint16_t port = ntohs(bound.sin_port);
	CTcpClient client(LOOPBACK, 1, SecretOf(1), port);
	client.SetRetryDelay(0.005);
	EXPECT_TRUE(client.Start());
	int reports = 0;
	// Bounded by time, not by turns: a busy machine may sleep far longer than asked.
	const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (!client.IsLost() && std::chrono::steady_clock::now() < giveUp)
	{
		try
		{
			client.Update();
		}
		catch (const CTcpException& exception)
		{
			++reports;
			EXPECT_EQ(exception.GetErrorCode(), ECONNREFUSED);
			EXPECT_EQ(exception.GetDescription(),
				"TCP Error: " + std::to_string(ECONNREFUSED) + " the server refused the connection 5 times.");
		}
		usleep(200);
	}
	EXPECT_EQ(reports, 1);
	EXPECT_TRUE(client.IsLost());
	EXPECT_NO_THROW(client.Update());
	EXPECT_EQ(client.GetConnectionCount(), 0);
	EXPECT_EQ(log->Count("TCP: Client sending id."), 0);
	EXPECT_EQ(log->Count("TCP: Connection refused"), CTcpClient::CONNECT_ATTEMPTS - 1);
	EXPECT_EQ(log->Count("trying again in 0.005 seconds"), 1);
	EXPECT_EQ(log->Count("trying again in 0.04 seconds"), 1);
	CLogCapture::Remove();
	close(holder);
}

namespace
{
	// A plain blocking connection to the server, as any program at that address could open.
	int RawConnect(uint16_t port)
	{
		const int raw = socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in address{};
		address.sin_family = AF_INET;
		address.sin_port = htons(port);
		address.sin_addr.s_addr = LOOPBACK;
		if (connect(raw, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
		{
			close(raw);
			return -1;
		}
		return raw;
	}

	// Reads what the client sends until it has that many bytes, updating the client meanwhile.
	bool ReadFromClient(CTcpClient& client, int socket, uint8_t* bytes, int count)
	{
		int read = 0;
		for (int i = 0; i < 2000 && read < count; ++i)
		{
			client.Update();
			const ssize_t got = recv(socket, bytes + read, count - read, MSG_DONTWAIT);
			read += got > 0 ? static_cast<int>(got) : 0;
			if (read < count)
				usleep(1000);
		}
		return read == count;
	}

	// Plays the sending end's part of the handshake on a plain socket: the client's hello is answered with the
	// secret's proof, and the client's proof is taken. False when the client did not prove the secret.
	bool AnswerAsSender(CTcpClient& client, int socket, uint64_t secret)
	{
		uint8_t hello[CTcpHandshake::HELLO_SIZE];
		if (!ReadFromClient(client, socket, hello, sizeof(hello)))
			return false;
		int32_t id = 0;
		uint64_t receiverNumber = 0;
		CTcpHandshake::ReadHello(hello, id, receiverNumber);
		uint8_t answer[CTcpHandshake::ANSWER_SIZE];
		CTcpHandshake::WriteAnswer(answer, 77, CTcpHandshake::MakeProof(CTcpHandshake::SIDE_SENDER, secret, id, receiverNumber, 77));
		if (send(socket, answer, sizeof(answer), 0) != static_cast<ssize_t>(sizeof(answer)))
			return false;
		uint8_t proof[CTcpHandshake::PROOF_SIZE];
		return ReadFromClient(client, socket, proof, sizeof(proof)) &&
			CTcpHandshake::IsProof(proof, CTcpHandshake::SIDE_RECEIVER, secret, id, receiverNumber, 77);
	}

	// A plain listening socket on a port of the system's choosing, as any program could hold.
	int RawListener(uint16_t& port)
	{
		const int listener = socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in address{};
		address.sin_family = AF_INET;
		address.sin_addr.s_addr = LOOPBACK;
		if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener, 4) != 0)
			return -1;
		socklen_t length = sizeof(address);
		getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
		port = ntohs(address.sin_port);
		return listener;
	}

	std::size_t HeapInUse()
	{
		const struct mallinfo2 info = mallinfo2();
		return info.uordblks + info.hblkhd;
	}
}

// Every slot the receiver's address may hold, filled by connections that say nothing, and a
// connection that names the receiver without its secret: the real receiver still gets its file, once
// the silent ones are let go; the impostor gets the server's answer and nothing of the file.
TEST_F(TcpTransportTest, SilentConnectionsAtTheReceiversAddressDoNotKeepItsFileFromIt)
{
	constexpr int32_t RECEIVER = 2;
	m_Server.AllowClient(RECEIVER, LOOPBACK, SecretOf(RECEIVER));
	m_Server.SetIdTimeout(0.3);

	const int impostor = RawConnect(m_Server.GetPort());
	ASSERT_GE(impostor, 0);
	uint8_t hello[CTcpHandshake::HELLO_SIZE + CTcpHandshake::PROOF_SIZE] = {};
	CTcpHandshake::WriteHello(hello, RECEIVER, 1);
	hello[CTcpHandshake::HELLO_SIZE] = 0x01;
	ASSERT_EQ(send(impostor, hello, sizeof(hello), 0), static_cast<ssize_t>(sizeof(hello)));
	ASSERT_TRUE(Pump(nullptr, [&] { return m_Log->Count("TCP: Refusing id 2") == 1; }));
	EXPECT_FALSE(Identified(RECEIVER));
	uint8_t answer[CTcpHandshake::ANSWER_SIZE + 1] = {};
	EXPECT_EQ(recv(impostor, answer, sizeof(answer), MSG_WAITALL), CTcpHandshake::ANSWER_SIZE) << "the answer, then the end";
	close(impostor);

	std::vector<int> silent;
	for (int i = 0; i < CTcpServer::SLOT_COUNT; ++i)
		silent.push_back(RawConnect(m_Server.GetPort()));
	ASSERT_TRUE(Pump(nullptr, [&] {
		return m_Log->Count("too many connections from there") == CTcpServer::SLOT_COUNT - CTcpServer::MAX_CONNECTIONS_PER_ADDRESS;
	}));
	EXPECT_EQ(m_Server.GetConnectionCount(), CTcpServer::MAX_CONNECTIONS_PER_ADDRESS);

	auto receiver = std::make_unique<CTcpClient>(LOOPBACK, RECEIVER, SecretOf(RECEIVER), m_Server.GetPort());
	receiver->SetRetryDelay(0.05);
	receiver->Start();
	auto file = std::make_unique<CByteBuffer>(Pattern(100000));
	const CByteBuffer* received = nullptr;
	ASSERT_TRUE(Pump(receiver.get(), [&] {
		if (file)
			m_Server.Send(file, RECEIVER);
		return (received = receiver->TakeMessage()) != nullptr;
	}, 20000));
	EXPECT_TRUE(*received == Pattern(100000));
	EXPECT_GE(m_Log->Count("TCP: Connection refused"), 1) << "the receiver was turned away at first";
	EXPECT_EQ(m_Log->Count("sent no id. Disconnecting."), CTcpServer::MAX_CONNECTIONS_PER_ADDRESS);
	for (int raw : silent)
		close(raw);
}

// A size prefix claims the largest message there may be, and only four bytes follow: the receiver
// holds memory for what came, not for what was claimed.
TEST(TcpClient, HugeSizePrefixCostsOnlyWhatArrives)
{
	CLogCapture::Install();
	uint16_t port = 0;
	const int listener = RawListener(port);
	ASSERT_GE(listener, 0);

	CTcpClient client(LOOPBACK, 1, SecretOf(1), port);
	client.Start();
	const int server = accept(listener, nullptr, nullptr);
	ASSERT_GE(server, 0);
	ASSERT_TRUE(AnswerAsSender(client, server, SecretOf(1)));

	const std::size_t before = HeapInUse();
	const uint32_t claimed = CTcpSocket::MAXIMUM_MESSAGE_SIZE;
	const uint8_t bytes[8] = {static_cast<uint8_t>(claimed), static_cast<uint8_t>(claimed >> 8),
		static_cast<uint8_t>(claimed >> 16), static_cast<uint8_t>(claimed >> 24), 1, 2, 3, 4};
	ASSERT_EQ(send(server, bytes, sizeof(bytes), 0), static_cast<ssize_t>(sizeof(bytes)));
	for (int i = 0; i < 100 && client.GetBytesReceived() < 4; ++i)
	{
		client.Update();
		usleep(1000);
	}
	const double growth = static_cast<double>(HeapInUse()) - static_cast<double>(before);
	std::cout << "A size prefix of " << claimed << " bytes followed by 4 bytes: the receiver holds "
			  << client.GetReservedBytes() << " bytes for the message, its heap grew by " << growth << " bytes" << std::endl;
	EXPECT_EQ(client.GetMessageSize(), claimed);
	EXPECT_EQ(client.GetBytesReceived(), 4);
	EXPECT_LE(client.GetReservedBytes(), CTcpMessageReceiver::GROWTH_STEP);
	EXPECT_LT(growth, 1.25 * 1024 * 1024);
	close(server);
	close(listener);
	CLogCapture::Remove();
}

// Another program listens where the client looks for its sender: whether it answers wrongly or not at all,
// it hears the client's id and a number, never the secret or anything made from it, and the client turns
// away from it and tries again.
TEST(TcpClient, AListenerThatCannotProveTheSecretNeverHearsIt)
{
	struct
	{
		const char* name;
		bool answers;
		const char* logLine;
	} cases[] = {
		{"a wrong answer", true, "TCP: The server did not prove the transfer's secret."},
		{"no answer", false, "TCP: The server sent no answer."},
	};
	constexpr uint64_t SECRET = 0x0123456789ABCDEFull;
	for (const auto& c : cases)
	{
		CLogCapture* log = CLogCapture::Install();
		uint16_t port = 0;
		const int listener = RawListener(port);
		ASSERT_GE(listener, 0);
		CTcpClient client(LOOPBACK, 1, SECRET, port);
		client.SetRetryDelay(10.0);
		client.SetAnswerTimeout(0.05);
		client.Start();
		const int other = accept(listener, nullptr, nullptr);
		ASSERT_GE(other, 0) << c.name;
		uint8_t heard[256] = {};
		ASSERT_TRUE(ReadFromClient(client, other, heard, CTcpHandshake::HELLO_SIZE)) << c.name;
		if (c.answers)
		{
			uint8_t answer[CTcpHandshake::ANSWER_SIZE] = {9, 9, 9};
			ASSERT_EQ(send(other, answer, sizeof(answer), 0), static_cast<ssize_t>(sizeof(answer)));
		}
		for (int i = 0; i < 2000 && !client.IsWaitingToRetry(); ++i)
		{
			client.Update();
			usleep(200);
		}
		EXPECT_TRUE(client.IsWaitingToRetry()) << c.name;
		EXPECT_EQ(log->Count(c.logLine), 1) << c.name;
		// Everything the client sent: the hello, and then only the end of the connection.
		const ssize_t more = recv(other, heard + CTcpHandshake::HELLO_SIZE, sizeof(heard) - CTcpHandshake::HELLO_SIZE, MSG_WAITALL);
		EXPECT_EQ(more, 0) << c.name;
		uint8_t secretBytes[8];
		for (int i = 0; i < 8; ++i)
			secretBytes[i] = static_cast<uint8_t>(SECRET >> (8 * i));
		EXPECT_EQ(std::search(heard, heard + sizeof(heard), secretBytes, secretBytes + 8), heard + sizeof(heard)) << c.name;
		close(other);
		close(listener);
		CLogCapture::Remove();
	}
}

// An end that stood still longer than its wait (the program stopped, or one long frame) gave the other end no more
// time than one step: the server's wait for a proof and the client's wait for an answer count each of their own
// steps at most as the bound, and run out only over steps; the server's line says what the connection did not do.
TEST_F(TcpTransportTest, AHandshakeWaitCountsEachOfItsOwnEndsStepsAtMostAsTheBound)
{
	constexpr double WAIT = CSteppedTime::MAX_STEP_SECONDS + 0.2;
	constexpr useconds_t LONG_STEP = static_cast<useconds_t>((WAIT + 0.1) * 1e6);
	// The server: a connection that named its id and proves nothing.
	m_Server.AllowClient(1, LOOPBACK, SecretOf(1));
	m_Server.SetIdTimeout(WAIT);
	const int named = RawConnect(m_Server.GetPort());
	ASSERT_GE(named, 0);
	uint8_t hello[CTcpHandshake::HELLO_SIZE] = {};
	CTcpHandshake::WriteHello(hello, 1, 5);
	ASSERT_EQ(send(named, hello, sizeof(hello), 0), static_cast<ssize_t>(sizeof(hello)));
	ASSERT_TRUE(Pump(nullptr, [&] { return m_Server.GetConnectionCount() == 1 && m_Server.GetSlot(0).claimedId == 1; }));
	usleep(LONG_STEP);
	m_Server.Update();
	EXPECT_EQ(m_Server.GetConnectionCount(), 1) << "the server's own long step is no time the connection had";
	ASSERT_TRUE(Pump(nullptr, [&] { return m_Server.GetConnectionCount() == 0; }));
	EXPECT_EQ(m_Log->Count("did not prove id 1 in time. Disconnecting."), 1);
	EXPECT_EQ(m_Log->Count("sent no id"), 0) << "it named its id";
	close(named);

	// The client: a listener that never answers.
	uint16_t port = 0;
	const int listener = RawListener(port);
	ASSERT_GE(listener, 0);
	CTcpClient client(LOOPBACK, 1, SecretOf(1), port);
	client.SetRetryDelay(10.0);
	client.SetAnswerTimeout(WAIT);
	client.Start();
	const int silent = accept(listener, nullptr, nullptr);
	ASSERT_GE(silent, 0);
	ASSERT_TRUE(ReadFromClient(client, silent, hello, CTcpHandshake::HELLO_SIZE));
	usleep(LONG_STEP);
	client.Update();
	EXPECT_FALSE(client.IsWaitingToRetry()) << "the client's own long step is no time the server had";
	for (int i = 0; i < 4000 && !client.IsWaitingToRetry(); ++i)
	{
		client.Update();
		usleep(200);
	}
	EXPECT_TRUE(client.IsWaitingToRetry());
	close(silent);
	close(listener);
}
