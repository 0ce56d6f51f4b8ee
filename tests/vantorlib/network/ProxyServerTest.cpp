/*
 * Runs a client session against a scripted ENet host on the loopback that speaks in raw packets. A
 * test usually gives the host its replies first, then calls Connect or WaitForConnection, which
 * wait in the test thread while the host answers from its own thread. After Synchronize the test
 * pushes further packets and updates the session until a condition holds or a time limit passes.
 * The replies and the queue of packets are shared between the two threads under one mutex, the
 * flags and the join counter are atomic. Results are read from the session's state and tick, the
 * recorded events and the captured log.
 */
#include "EnetTestSupport.h"
#include "NetworkTestSupport.h"

#include "core/ByteBuffer.h"
#include "network/CommandStream.h"
#include "network/GameInfo.h"
#include "network/ProxyServer.h"
#include "network/Session.h"
#include "script/Version.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace
{
	// A host written from the byte layout alone, on a thread of its own: it answers a join request
	// and a version query with whatever the test scripted, and sends more on request.
	class CScriptedHost
	{
	public:
		CScriptedHost()
		{
			ENetAddress address;
			address.host = LoopbackAddress();
			// Port 0 lets the system pick a free port; getsockname reads the number back from the
			// socket so that the client can be pointed at it.
			address.port = 0;
			m_Host = enet_host_create(&address, 4, 2, 0, 0);
			sockaddr_in bound{};
			socklen_t size = sizeof(bound);
			getsockname(m_Host->socket, reinterpret_cast<sockaddr*>(&bound), &size);
			m_Port = ntohs(bound.sin_port);
			// Started last: Run uses m_Host at once, and the members declared after m_Thread
			// already have their initial values when the constructor body runs.
			m_Thread = std::thread([this] { Run(); });
		}
		~CScriptedHost()
		{
			// The thread has to end before the host is destroyed, because Run services the host
			// without a lock.
			m_Stop = true;
			m_Thread.join();
			enet_host_destroy(m_Host);
		}

		uint16_t GetPort() const { return m_Port; }
		// Packets sent on the control channel when a join request arrives.
		void OnJoin(std::vector<std::vector<uint8_t>> replies) { Locked([&] { m_JoinReplies = std::move(replies); }); }
		void OnQuery(std::vector<std::vector<uint8_t>> replies) { Locked([&] { m_QueryReplies = std::move(replies); }); }
		// Only queues the packet. An ENet host must not be used from two threads at once, so Run
		// does the sending after its next round of events.
		void Send(uint8_t channel, std::vector<uint8_t> bytes)
		{
			Locked([&] { m_Pending.emplace_back(channel, std::move(bytes)); });
		}
		void DisconnectClient() { m_Disconnect = true; }
		int JoinRequests() const { return m_JoinRequests; }

	private:
		template<class F>
		void Locked(F&& action)
		{
			std::lock_guard<std::mutex> lock(m_Mutex);
			action();
		}
		// Called with m_Mutex already held, so it must not lock again: the mutex is not recursive.
		// Without a client the packet is dropped silently.
		void SendNow(uint8_t channel, const std::vector<uint8_t>& bytes)
		{
			if (m_Client != nullptr)
				enet_peer_send(m_Client, channel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
		}
		void Run()
		{
			while (!m_Stop)
			{
				ENetEvent event;
				// The wait of 2 ms bounds how long an idle host takes to notice queued packets, a
				// disconnect request or the stop flag.
				while (enet_host_service(m_Host, &event, 2) > 0)
				{
					if (event.type == ENET_EVENT_TYPE_CONNECT)
						m_Client = event.peer;
					else if (event.type == ENET_EVENT_TYPE_RECEIVE)
					{
						Answer(event);
						enet_packet_destroy(event.packet);
					}
				}
				Locked([&] {
					for (const auto& [channel, bytes] : m_Pending)
						SendNow(channel, bytes);
					m_Pending.clear();
				});
				// The exchange clears the request as it reads it, so one call to DisconnectClient
				// gives one disconnect. It is evaluated first, so a request made before a client
				// is known is used up without effect.
				if (m_Disconnect.exchange(false) && m_Client != nullptr)
					enet_peer_disconnect(m_Client, 0);
				// Puts the packets queued in this round on the wire now, not at the next service
				// call.
				enet_host_flush(m_Host);
			}
		}
		void Answer(const ENetEvent& event)
		{
			// Replies go only to control packets with a full eight-byte header; commands, which
			// travel on channel 0, get no answer.
			if (event.channelID != 1 || event.packet->dataLength < 8)
				return;
			m_Client = event.peer;
			// The first byte is the message kind: 8 asks to join and 13 asks for the version.
			// Other kinds are ignored.
			const uint8_t kind = event.packet->data[0];
			Locked([&] {
				if (kind == 8)
				{
					++m_JoinRequests;
					for (const auto& reply : m_JoinReplies)
						SendNow(1, reply);
				}
				else if (kind == 13)
				{
					for (const auto& reply : m_QueryReplies)
						SendNow(1, reply);
				}
			});
		}

		ENetHost* m_Host = nullptr;
		ENetPeer* m_Client = nullptr;
		uint16_t m_Port = 0;
		std::thread m_Thread;
		std::atomic<bool> m_Stop{false};
		std::atomic<bool> m_Disconnect{false};
		std::atomic<int> m_JoinRequests{0};
		std::mutex m_Mutex;
		std::vector<std::vector<uint8_t>> m_JoinReplies;
		std::vector<std::vector<uint8_t>> m_QueryReplies;
		std::vector<std::pair<uint8_t, std::vector<uint8_t>>> m_Pending;
	};

	class ProxyServerTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// The capture goes in before the session is created and comes out after it is
			// destroyed, so it covers the session's whole life.
			m_Log = CLogCapture::Install();
			m_Client = std::make_unique<CSession>(
				CGameInfo("client", "127.0.0.1", m_Host.GetPort(), "", 0, 0, BASIC_TYPE_CLIENT, 0, GameVersion()));
			m_Client->AddListener(&m_Events);
			Node().SetConnectTimeLimits(2.0, 2.0);
		}
		void TearDown() override
		{
			// The session is destroyed here, while the recorder and the scripted host it refers to
			// still exist.
			m_Client->RemoveListener(&m_Events);
			m_Client.reset();
			CLogCapture::Remove();
		}
		// The cast holds because the session was created with BASIC_TYPE_CLIENT.
		CProxyServer& Node() { return *static_cast<CProxyServer*>(m_Client->GetNode()); }
		// The usual admission of machine 2 with the tick at t.
		static std::vector<std::vector<uint8_t>> Admission(uint32_t tick)
		{
			// Kind 0 gives the client its machine id, kind 2 adds machines 1 and 2, kind 1 carries
			// the host address and kind 4 the tick. Kind 18 is an empty journal; without it
			// Connect fails.
			return {RawHeader(0, 2), RawHeader(2, 1), RawHeader(2, 2), RawHeader(7, 2), RawHeader(1, LoopbackAddress()),
				RawHeader(4, tick), RawHeader(18, 0)};
		}
		bool UpdateUntil(const std::function<bool()>& done)
		{
			return RunUntil(done, [this] { m_Client->Update(); }, 3.0);
		}

		CTestCommandRegistry m_Registry;
		CLogCapture* m_Log = nullptr;
		CScriptedHost m_Host;
		CEventRecorder m_Events;
		std::unique_ptr<CSession> m_Client;
	};
}

TEST_F(ProxyServerTest, JoinTakesTheMachineIdTheMachinesAndFollowsTheHostTick)
{
	EXPECT_EQ(m_Client->GetState(), SESSION_STATE_DISCONNECTED);
	// Bad values are mixed with good ones. Ids 0 and 70000, addresses 0xFFFFFFFF and 0, and tick
	// 0x80000000 are each logged and skipped. What remains is id 5, machines 1 and 5, the loopback
	// address and tick 40, so the next free id is 6.
	m_Host.OnJoin({RawHeader(0, 0), RawHeader(0, 70000), RawHeader(0, 5), RawHeader(2, 1), RawHeader(2, 5),
		RawHeader(1, 0xFFFFFFFF), RawHeader(1, 0), RawHeader(1, LoopbackAddress()), RawHeader(4, 0x80000000u),
		RawHeader(4, 40), RawHeader(5, 40), RawHeader(18, 0)});
	ASSERT_TRUE(m_Client->Connect(0));
	EXPECT_EQ(m_Client->GetState(), SESSION_STATE_SYNCHRONIZING);
	EXPECT_EQ(m_Events.events, std::vector<int>{SESSION_EVENT_SYNCHRONIZING});
	EXPECT_EQ(m_Client->GetOwnMachineId(), 5);
	EXPECT_EQ(m_Client->GetNextMachineId(), 6);
	EXPECT_EQ(m_Client->GetMachines().GetCount(), 2);
	EXPECT_EQ(m_Client->GetHostAddress(), LoopbackAddress());
	EXPECT_EQ(m_Client->GetCurrentTick(), 41) << "the announced tick equals the one taken: one step on";
	EXPECT_EQ(m_Log->Count("Machine id out of range"), 2);
	EXPECT_EQ(m_Log->Count("Successor address out of range"), 2);
	EXPECT_EQ(m_Log->Count("Tick out of range"), 1);
	EXPECT_EQ(m_Log->Count("Connection Succeeded"), 1);

	m_Client->Synchronize();
	EXPECT_EQ(m_Client->GetState(), SESSION_STATE_CONNECTED);
	// A tick announced ahead of the current one is followed: 41 moves on to 51.
	m_Host.Send(1, RawHeader(5, 51));
	ASSERT_TRUE(UpdateUntil([&] { return m_Client->GetCurrentTick() == 51; }));
	for (int update = 0; update < 3; ++update)
		m_Client->Update();
	EXPECT_EQ(m_Client->GetCurrentTick(), 51) << "the client never advances the tick by itself";
}

TEST_F(ProxyServerTest, CommandsAreStampedSentAndWhatTheHostRelaysRuns)
{
	m_Host.OnJoin(Admission(40000));
	ASSERT_TRUE(m_Client->Connect(0));
	m_Client->Synchronize();
	m_Client->PostCommand(new CTestCommand(KEYWORD_STARTGAME, 3));
	// Nothing has been sent before the update, so not even a very late tick is ready. The
	// admission set tick 40000; after the update the client is ready at 40001 but not at 40000.
	EXPECT_FALSE(Node().IsTickReady(1000000));
	m_Client->Update();
	EXPECT_TRUE(Node().IsTickReady(40001));
	EXPECT_FALSE(Node().IsTickReady(40000));
	EXPECT_TRUE(CTestCommand::Executed().empty()) << "a client runs only what the host relays";

	CTestCommand relayed(KEYWORD_STARTGAME, 3);
	relayed.SetIdentity(9);
	const CByteBuffer bytes = WriteCommandBinary(relayed);
	m_Host.Send(0, bytes.GetBytes());
	// Reliable packets on one channel arrive in order, so the valid command is read before these
	// three stray bytes.
	m_Host.Send(0, {0xFF, 0xFF, 0x01});
	ASSERT_TRUE(UpdateUntil([&] { return !CTestCommand::Executed().empty(); }));
	EXPECT_EQ(CTestCommand::Executed()[0].identity, 9u);
	EXPECT_EQ(CTestCommand::Executed()[0].value, 3);
}

TEST_F(ProxyServerTest, OnlyTheHostIsHeard)
{
	m_Host.OnJoin(Admission(0));
	ASSERT_TRUE(m_Client->Connect(0));
	m_Client->Synchronize();
	sockaddr_in bound{};
	socklen_t size = sizeof(bound);
	// The port of the client's own socket is needed so that a foreign peer can connect to the
	// client directly.
	ASSERT_EQ(getsockname(Node().GetNetworkHost()->socket, reinterpret_cast<sockaddr*>(&bound), &size), 0);

	CRawPeer stranger;
	stranger.Connect(ntohs(bound.sin_port));
	// Both ends live in this thread, so each has to be serviced in turn for the handshake to
	// finish.
	ASSERT_TRUE(RunUntil([&] { return stranger.IsConnected(); }, [&] {
		m_Client->Update();
		stranger.Pump();
	}, 2.0));
	// From the host, kind 20 would ban the client and the command would run. After five updates
	// neither has happened, so packets are judged by their sender.
	stranger.Send(1, RawHeader(20, 0));
	stranger.Send(0, WriteCommandBinary(CTestCommand(KEYWORD_STARTGAME, 1)));
	for (int update = 0; update < 5; ++update)
	{
		m_Client->Update();
		stranger.Pump();
	}
	EXPECT_EQ(m_Client->GetState(), SESSION_STATE_CONNECTED);
	EXPECT_TRUE(CTestCommand::Executed().empty());

	// From the host itself, a control packet shorter than its header is dropped: no ban.
	m_Host.Send(1, {20, 0, 0, 0, 0, 0, 0});
	// Travels behind the short packet on the same reliable channel, so once tick 77 shows, the
	// short one has been handled too.
	m_Host.Send(1, RawHeader(4, 77));
	ASSERT_TRUE(UpdateUntil([&] { return m_Client->GetCurrentTick() == 77; }));
	EXPECT_EQ(m_Client->GetState(), SESSION_STATE_CONNECTED);
}

TEST_F(ProxyServerTest, BannedClientFailsToConnect)
{
	// Kind 20 in place of an admission makes Connect fail and leaves the session banned.
	m_Host.OnJoin({RawHeader(20, 0)});
	EXPECT_FALSE(m_Client->Connect(0));
	EXPECT_EQ(m_Client->GetState(), SESSION_STATE_BANNED);
	EXPECT_EQ(m_Log->Count("Connection Failed"), 1);
}

TEST_F(ProxyServerTest, ClientOfAnotherVersionEndsInTheMismatchState)
{
	CVersion other = GameVersion();
	other.SetExecutable(77);
	// Kind 21 carries the host's version, and the value of kind 17 is what WaitForConnection
	// returns: 3, even though the versions differ.
	m_Host.OnQuery({RawWithVersion(21, other), RawHeader(17, 3)});
	EXPECT_EQ(m_Client->WaitForConnection(0.4), 3);
	EXPECT_EQ(m_Client->GetState(), SESSION_STATE_VERSION_MISMATCH);
	EXPECT_EQ(m_Client->GetHostVersion().GetExecutable(), 77);
	EXPECT_EQ(m_Log->Count("Bad bad version"), 1);
	EXPECT_EQ(m_Log->Count("exe: "), 2);

	// Refused at the join too.
	m_Client->SetState(SESSION_STATE_DISCONNECTED);
	// The state was set back to disconnected, so a mismatch seen now can only come from the join.
	m_Host.OnJoin({RawWithVersion(21, other)});
	EXPECT_FALSE(m_Client->Connect(0));
	EXPECT_EQ(m_Client->GetState(), SESSION_STATE_VERSION_MISMATCH);
}

TEST_F(ProxyServerTest, QueryOfAHostOfTheSameVersionLeavesTheStateAlone)
{
	m_Host.OnQuery({RawWithVersion(21, GameVersion()), RawHeader(17, 3)});
	EXPECT_EQ(m_Client->WaitForConnection(0.4), 3);
	EXPECT_EQ(m_Client->GetState(), SESSION_STATE_DISCONNECTED);
	EXPECT_EQ(m_Host.JoinRequests(), 0) << "the query does not join";
}

TEST_F(ProxyServerTest, LostHostIsReportedThroughTheSession)
{
	m_Host.OnJoin(Admission(0));
	ASSERT_TRUE(m_Client->Connect(0));
	m_Client->Synchronize();
	// Drops the events of connecting, so that only those of the loss are compared.
	m_Events.events.clear();
	m_Host.DisconnectClient();
	ASSERT_TRUE(UpdateUntil([&] { return m_Log->Count("Server lost!") == 1; }));
	m_Client->Update();
	EXPECT_EQ(m_Events.events, (std::vector<int>{SESSION_EVENT_SERVER_LOST, SESSION_EVENT_HOST_LOST}));
}

TEST_F(ProxyServerTest, DroppedMachineLeaves)
{
	m_Host.OnJoin(Admission(0));
	ASSERT_TRUE(m_Client->Connect(0));
	m_Client->Synchronize();
	// Machine 7 is not part of the admission. The client's own id is 2, so the second packet is
	// the one that drops it.
	m_Host.Send(1, RawHeader(19, 7));
	m_Host.Send(1, RawHeader(19, 2));
	ASSERT_TRUE(UpdateUntil([&] { return m_Client->GetState() == SESSION_STATE_DROPPED; }));
	EXPECT_EQ(m_Events.events.back(), SESSION_EVENT_DROPPED);
}

TEST_F(ProxyServerTest, MachineBannedWhileJoinedIsDroppedInTheBannedState)
{
	m_Host.OnJoin(Admission(0));
	ASSERT_TRUE(m_Client->Connect(0));
	m_Client->Synchronize();
	m_Events.events.clear();
	// The ban sets the state without raising an event. The drop that follows raises the single
	// event and must not overwrite the banned state.
	m_Host.Send(1, RawHeader(20, 0));
	m_Host.Send(1, RawHeader(19, 2));
	ASSERT_TRUE(UpdateUntil([&] { return !m_Events.events.empty(); }));
	EXPECT_EQ(m_Events.events, std::vector<int>{SESSION_EVENT_DROPPED});
	EXPECT_EQ(m_Client->GetState(), SESSION_STATE_BANNED) << "the listeners tell a ban from a kick by the state";
}

TEST_F(ProxyServerTest, HostThatNeverSendsTheJournalFailsTheConnection)
{
	// The second limit bounds the wait for the journal. The host sends only a machine id, so
	// Connect gives up after 0.3 and the state stays where the id had brought it.
	Node().SetConnectTimeLimits(2.0, 0.3);
	m_Host.OnJoin({RawHeader(0, 2)});
	EXPECT_FALSE(m_Client->Connect(0));
	EXPECT_EQ(m_Client->GetState(), SESSION_STATE_ASYNCHRONOUSLY_CONNECTED);
	EXPECT_EQ(m_Log->Count("Connection Failed"), 1);
}

TEST_F(ProxyServerTest, NoHostToConnectToFails)
{
	// Relies on nothing answering at port 1 of the loopback; the state never leaves disconnected.
	CSession lonely(CGameInfo("lonely", "127.0.0.1", 1, "", 0, 0, BASIC_TYPE_CLIENT, 0, GameVersion()));
	static_cast<CProxyServer*>(lonely.GetNode())->SetConnectTimeLimits(0.2, 0.2);
	EXPECT_FALSE(lonely.Connect(0));
	EXPECT_EQ(lonely.GetState(), SESSION_STATE_DISCONNECTED);
}
