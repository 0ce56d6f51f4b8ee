/*
 * Tests the sending and peer lookup that CServer gives its nodes, using a real ENet connection
 * over the loopback. A minimal node owns one end and the fixture owns the other. SetUp connects
 * the two and pumps both until each has seen the connection. The tests then send through the node,
 * pump again and compare the bytes that reached the client, or count log lines when sending must
 * fail. Everything runs in one thread, so nothing moves unless Pump is called.
 */
#include "NetworkTestSupport.h"

#include "core/ByteBuffer.h"
#include "network/GameInfo.h"
#include "network/Server.h"
#include "network/Session.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace
{
	// A node over a network host bound to the loopback; the test plays the network around it.
	class CTestNode : public CServer
	{
	public:
		// Opens the host with four peer slots and two channels. This class also destroys it;
		// creation can fail and leave null, which SetUp checks for.
		explicit CTestNode(CSession* session)
			: CServer(session)
		{
			ENetAddress address{};
			address.host = htonl(INADDR_LOOPBACK);
			address.port = 0;
			m_NetworkHost = enet_host_create(&address, 4, 2, 0, 0);
		}
		~CTestNode() override
		{
			if (m_NetworkHost != nullptr)
				enet_host_destroy(m_NetworkHost);
		}
		// The node takes ownership of a posted command, so it has to free it even though it
		// neither runs nor sends it.
		void PostCommand(CCommand* command) override { delete command; }
		void Update(bool) override {}
		int WaitForConnection(double) override { return 3; }
		void SendCommands() override {}
	};

	class ServerTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			m_Log = CLogCapture::Install();
			ASSERT_NE(m_Node.GetNetworkHost(), nullptr);
			ENetAddress clientAddress{};
			clientAddress.host = htonl(INADDR_LOOPBACK);
			m_Client = enet_host_create(&clientAddress, 1, 2, 0, 0);
			ASSERT_NE(m_Client, nullptr);
			ENetAddress address = m_Node.GetNetworkHost()->address;
			address.host = htonl(INADDR_LOOPBACK);
			m_ToNode = enet_host_connect(m_Client, &address, 2, 0);
			ASSERT_NE(m_ToNode, nullptr);
			// The handshake needs several exchanges, so both ends are served in turn. 200 rounds
			// of up to 5 ms each give it about one second.
			for (int i = 0; i < 200 && !(m_Connected && m_NodeSawIt); ++i)
				Pump(5);
			ASSERT_TRUE(m_Connected && m_NodeSawIt);
		}
		void TearDown() override
		{
			enet_host_destroy(m_Client);
			CLogCapture::Remove();
		}

		// Services both ends once; packets that reach the client are kept.
		void Pump(int milliseconds)
		{
			ENetEvent event;
			// The node's side is polled without waiting; the waiting is left to the client's side
			// below.
			while (enet_host_service(m_Node.GetNetworkHost(), &event, 0) > 0)
			{
				if (event.type == ENET_EVENT_TYPE_CONNECT)
				{
					m_NodeSawIt = true;
					// Update is empty in this node, so the fixture has to report the connection
					// itself.
					m_Node.OnConnectionDetected(&event);
				}
				if (event.type == ENET_EVENT_TYPE_RECEIVE)
					enet_packet_destroy(event.packet);
			}
			while (enet_host_service(m_Client, &event, static_cast<enet_uint32>(milliseconds)) > 0)
			{
				if (event.type == ENET_EVENT_TYPE_CONNECT)
					m_Connected = true;
				if (event.type == ENET_EVENT_TYPE_RECEIVE)
				{
					// The bytes are copied because the packet is destroyed right after.
					m_Received.emplace_back(event.channelID,
						std::vector<uint8_t>(event.packet->data, event.packet->data + event.packet->dataLength));
					enet_packet_destroy(event.packet);
				}
				// Only a quiet start may wait. After the first event the rest is drained without
				// delay.
				milliseconds = 0;
			}
		}

		void PumpUntilReceived(size_t count)
		{
			for (int i = 0; i < 200 && m_Received.size() < count; ++i)
				Pump(5);
		}

		// The node's peer for the client, as the node sees its address and port.
		int ClientPeer() const
		{
			return m_Node.FindConnectedPeer(htonl(INADDR_LOOPBACK), m_Client->address.port);
		}

		CTestCommandRegistry m_Registry;
		CLogCapture* m_Log = nullptr;
		// Declared before the node, which keeps working with this session, and therefore destroyed
		// after it.
		CSession m_Session{CGameInfo("session", "", 0, "game", 0, BASIC_TYPE_LOCAL)};
		CTestNode m_Node{&m_Session};
		ENetHost* m_Client = nullptr;
		ENetPeer* m_ToNode = nullptr;
		bool m_Connected = false;
		bool m_NodeSawIt = false;
		std::vector<std::pair<int, std::vector<uint8_t>>> m_Received;
	};
}

TEST_F(ServerTest, ConnectedPeerIsFoundByAddressAndPort)
{
	EXPECT_EQ(m_Log->Count("CONNECTION DETECTED"), 1);
	const int peer = ClientPeer();
	ASSERT_GE(peer, 0);
	EXPECT_EQ(m_Node.FindPeer(htonl(INADDR_LOOPBACK), m_Client->address.port), peer);
	EXPECT_EQ(m_Node.GetNetworkHost()->peers[peer].data, nullptr);
	// The address alone is not enough: the same address with the next port finds no peer and gives
	// -1.
	EXPECT_EQ(m_Node.FindConnectedPeer(htonl(INADDR_LOOPBACK), static_cast<uint16_t>(m_Client->address.port + 1)), -1);
	EXPECT_EQ(m_Node.DescribePeer(peer), "127.0.0.1 " + std::to_string(m_Client->address.port));
}

TEST_F(ServerTest, EmptyGameStateIsEightBytesOnTheControlChannel)
{
	m_Node.SendGameState(ClientPeer());
	PumpUntilReceived(1);
	ASSERT_EQ(m_Received.size(), 1u);
	EXPECT_EQ(m_Received[0].first, CServer::CONTROL_CHANNEL);
	EXPECT_EQ(m_Received[0].second, (std::vector<uint8_t>{18, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ServerTest, SendToAddressReachesOnlyAConnectedPeer)
{
	const uint8_t message[8] = {1, 0, 0, 0, 2, 0, 0, 0};
	// The first message has the wrong port, the second the wrong address; only the third may
	// arrive.
	m_Node.SendToAddress(message, sizeof(message), htonl(INADDR_LOOPBACK), static_cast<uint16_t>(m_Client->address.port + 1));
	m_Node.SendToAddress(message, sizeof(message), htonl(0x0A000001), m_Client->address.port);
	m_Node.SendToAddress(message, sizeof(message), htonl(INADDR_LOOPBACK), m_Client->address.port);
	PumpUntilReceived(1);
	// The wait above ends at the first packet, so one more round gives a misdirected one the
	// chance to show up.
	Pump(10);
	ASSERT_EQ(m_Received.size(), 1u);
	EXPECT_EQ(m_Received[0].second, std::vector<uint8_t>(message, message + 8));
}

TEST_F(ServerTest, SendingToAPeerThatIsNotConnectedFailsWithALogLine)
{
	const uint8_t message[8] = {};
	// Only one client is connected, so whichever of slots 0 and 1 is not its slot is unconnected.
	const int unused = ClientPeer() == 0 ? 1 : 0;
	EXPECT_LT(m_Node.SendToPeer(message, sizeof(message), unused, true), 0);
	EXPECT_EQ(m_Log->Count("Failed to send message to "), 1);
	m_Node.SendGameState(unused);
	EXPECT_EQ(m_Log->Count("Failed to send gamestate to "), 1);
	EXPECT_EQ(m_Node.SendToPeer(message, sizeof(message), -1, true), 0) << "a broadcast reaches every connected peer";
	// The sends to the unused slot failed, so the broadcast is the only packet to expect.
	PumpUntilReceived(1);
	EXPECT_EQ(m_Received.size(), 1u);
}
