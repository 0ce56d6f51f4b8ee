#include "NetworkTestSupport.h"

#include "core/ByteBuffer.h"
#include "core/TcpException.h"
#include "network/TcpClient.h"
#include "network/TcpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace
{
	const uint32_t LOOPBACK = htonl(INADDR_LOOPBACK);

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
			m_Server.AllowClient(id, LOOPBACK);
			auto client = std::make_unique<CTcpClient>(LOOPBACK, id, m_Server.GetPort());
			client->Start();
			return client;
		}

		// Runs both ends until the condition holds; false when it never did.
		template <typename Condition>
		bool Pump(CTcpClient* client, Condition condition, int rounds = 2000)
		{
			for (int i = 0; i < rounds; ++i)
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

TEST_F(TcpTransportTest, ThirtyThirdConnectionIsRefusedAndAFreedSlotIsReused)
{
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
	// The refused connection was closed: its client finds the stream ended.
	EXPECT_THROW(Pump(clients.back().get(), [] { return false; }, 200), CTcpException);

	m_Server.CloseClient(104);
	EXPECT_EQ(m_Log->Count("TCP: Succeded in closing socket 104"), 1);
	m_Server.CloseClient(999);
	EXPECT_EQ(m_Log->Count("TCP: Atempting to close socket id 999"), 1);
	auto late = Connect(200);
	ASSERT_TRUE(Pump(late.get(), [&] { return Identified(200); }));
	EXPECT_EQ(m_Server.GetSlot(4).clientId, 200) << "the lowest free slot is reused";
}

TEST_F(TcpTransportTest, ConnectionsFromOtherMachinesOrWithOtherIdsAreRefused)
{
	// Id 8 may come only from an address this machine does not have.
	m_Server.AllowClient(8, htonl(0x0A000001));
	auto impostor = Connect(11);
	m_Server.ForbidClient(11);
	CTcpClient wrongId(LOOPBACK, 8, m_Server.GetPort());
	m_Server.AllowClient(12, LOOPBACK);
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
	m_Server.AllowClient(1, LOOPBACK);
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

TEST(TcpClient, RefusedServerIsNotReported)
{
	CLogCapture* log = CLogCapture::Install();
	// A port that nothing listens on: bound, then closed.
	uint16_t port = 0;
	{
		CTcpServer probe(0, LOOPBACK);
		probe.Start();
		port = probe.GetPort();
	}
	CTcpClient client(LOOPBACK, 1, port);
	EXPECT_TRUE(client.Start());
	for (int i = 0; i < 50; ++i)
		EXPECT_NO_THROW(client.Update());
	EXPECT_EQ(client.GetConnectionCount(), 0);
	EXPECT_EQ(log->Count("TCP: Client sending id."), 0);
	CLogCapture::Remove();
}
