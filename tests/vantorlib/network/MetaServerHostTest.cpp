/*
 * Drives CMetaServerHost over loopback with raw ENet peers that send and record packets by hand. A
 * client connects, asks to join on channel 1 and gets its machine id; commands it then sends on
 * channel 0 are stored as bytes for TakeRawCommands instead of being run or relayed. Commands the
 * node posts itself travel the other way, to its clients. Node and peers advance in turn on one
 * thread, so a test must keep stepping while it waits.
 */
#include "EnetTestSupport.h"
#include "NetworkTestSupport.h"

#include "network/CommandStream.h"
#include "network/GameInfo.h"
#include "network/MetaServerHost.h"
#include "network/Session.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
	using CControls = std::vector<std::pair<uint32_t, uint32_t>>;

	class MetaServerHostTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			m_Log = CLogCapture::Install();
			m_Lobby.AddListener(&m_Events);
			// Built after the log capture and the listener are in place, so that the start line
			// and the first events are caught. Port 0 takes a free port, which Join asks the node
			// for.
			m_Node = std::make_unique<CMetaServerHost>(&m_Lobby, "127.0.0.1", 0, 64);
		}
		void TearDown() override
		{
			// The node holds a pointer to m_Lobby, so it goes while the session and its listener
			// are still there.
			m_Node.reset();
			m_Lobby.RemoveListener(&m_Events);
			CLogCapture::Remove();
		}

		void Step()
		{
			m_Node->Update(false);
			for (CRawPeer* peer : m_Peers)
				peer->Pump();
		}
		bool StepUntil(const std::function<bool()>& done) { return RunUntil(done, [this] { Step(); }); }

		void Join(CRawPeer& peer)
		{
			// Listed before connecting, because Step pumps just the listed peers and the handshake
			// needs both ends to run.
			m_Peers.push_back(&peer);
			peer.Connect(m_Node->GetPort());
			ASSERT_TRUE(StepUntil([&] { return peer.IsConnected(); }));
			// An ENet connection alone does not admit a client; this header asks for it. Control
			// 18 comes after the one carrying the id, so once it is here the answer is complete.
			peer.Send(1, RawHeader(8, 0));
			ASSERT_TRUE(StepUntil([&] { return peer.HasControl(18); }));
		}
		void Settle()
		{
			// Several passes give an unwanted packet time to arrive, so that a check for its
			// absence means something.
			for (int i = 0; i < 5; ++i)
				Step();
		}

		CTestCommandRegistry m_Registry;
		CLogCapture* m_Log = nullptr;
		CEventRecorder m_Events;
		// A plain local session that lends the node its name and listeners; the node under test is
		// the separate m_Node.
		CSession m_Lobby{CGameInfo("lobby", "", 0, "Lobby", 0, BASIC_TYPE_LOCAL)};
		std::unique_ptr<CMetaServerHost> m_Node;
		// Not owned. Each pointer is used in every Step, so a peer destroyed during a test must be
		// taken out first.
		std::vector<CRawPeer*> m_Peers;
	};
}

TEST_F(MetaServerHostTest, JoiningClientGetsItsIdAndTheGameStateAndOthersHearNothing)
{
	EXPECT_EQ(m_Log->Count("META SERVER STARTED"), 1);
	CRawPeer first;
	Join(first);
	// Control 0 carries the machine id: the first client gets 2, the next one 3.
	EXPECT_EQ(first.Controls(), (CControls{{0, 2}, {18, 0}}));

	auto second = std::make_unique<CRawPeer>();
	Join(*second);
	Settle();
	EXPECT_EQ(second->Controls(), (CControls{{0, 3}, {18, 0}}));
	EXPECT_EQ(first.Controls(), (CControls{{0, 2}, {18, 0}})) << "nothing of the second client's arrival";
	EXPECT_EQ(m_Events.events, (std::vector<int>{SESSION_EVENT_CLIENT_ADMITTED, SESSION_EVENT_CLIENT_ADMITTED}));
	EXPECT_EQ(m_Node->GetMachineAddress(3), LoopbackAddress());

	// Removed from the list before it is destroyed, or the next Step would pump a dead peer.
	m_Peers.pop_back();
	second.reset();
	// Two admissions are already recorded, so the third event is the loss.
	ASSERT_TRUE(StepUntil([&] { return m_Events.events.size() == 3; }));
	EXPECT_EQ(m_Events.events.back(), SESSION_EVENT_CLIENT_LOST);
	// All bits set is the answer for a machine that is no longer there.
	EXPECT_EQ(m_Node->GetMachineAddress(3), 0xFFFFFFFFu);
	Settle();
	EXPECT_EQ(first.Controls(), (CControls{{0, 2}, {18, 0}})) << "nothing of its departure either";
}

TEST_F(MetaServerHostTest, CommandPacketIsStoredOnceWithItsSenderAndNeverRun)
{
	CRawPeer sender;
	Join(sender);
	CRawPeer other;
	Join(other);
	const CByteBuffer bytes = WriteCommandBinary(CTestCommand(KEYWORD_STARTGAME, 9));
	sender.Send(0, bytes);
	ASSERT_TRUE(StepUntil([&] { return m_Node->GetRawCommandCount() > 0; }));
	// Leaves time for a second copy or a relayed packet to show up.
	Settle();

	// Taking the records empties the store, as the count of 0 below confirms.
	const std::vector<CRawCommandRecord> records = m_Node->TakeRawCommands();
	ASSERT_EQ(records.size(), 1u);
	EXPECT_TRUE(records[0].bytes == bytes);
	EXPECT_EQ(records[0].address, LoopbackAddress());
	EXPECT_EQ(records[0].machineId, 2u);
	EXPECT_NE(records[0].port, 0);
	EXPECT_EQ(records[0].sourceName, "lobby");
	EXPECT_EQ(m_Node->GetRawCommandCount(), 0u);
	EXPECT_TRUE(m_Node->GetLocalCommands().IsEmpty()) << "the node never runs a client's command";
	EXPECT_TRUE(other.Commands().empty()) << "nor relays it";
	EXPECT_EQ(m_Log->Count("COMMAND RECEIVED"), 1);

	// The caller owns the command that is read. Reading relies on the prototype the fixture
	// registered, which also makes the cast to CTestCommand valid.
	std::unique_ptr<CCommand> command(CMetaServerHost::ReadRawCommand(records[0]));
	ASSERT_NE(command, nullptr);
	EXPECT_EQ(static_cast<CTestCommand&>(*command).GetValue(), 9);
	EXPECT_EQ(command->GetSourceName(), "lobby") << "read under the session's name";
	EXPECT_EQ(command->GetTargetHost(), LoopbackAddress()) << "and addressed back to its sender";
	EXPECT_EQ(command->GetTargetPort(), records[0].port);
	EXPECT_EQ(command->GetSenderMachine(), 2);
}

TEST(MetaServerHostRecord, RecordWithoutACommandReadsAsNone)
{
	// With prototypes registered, the null results come from the bytes and not from an empty
	// registry.
	CTestCommandRegistry registry;
	CRawCommandRecord record;
	record.bytes = CByteBuffer("\x01\x02", 2);
	EXPECT_EQ(CMetaServerHost::ReadRawCommand(record), nullptr);
	EXPECT_EQ(CMetaServerHost::ReadRawCommand(CRawCommandRecord()), nullptr);
}

TEST_F(MetaServerHostTest, PacketFromAMachineNotAdmittedIsNotStored)
{
	CRawPeer stranger;
	m_Peers.push_back(&stranger);
	stranger.Connect(m_Node->GetPort());
	// Connected, but the join header is never sent. The command itself is well formed, so the
	// missing admission is what keeps it out.
	ASSERT_TRUE(StepUntil([&] { return stranger.IsConnected(); }));
	stranger.Send(0, WriteCommandBinary(CTestCommand(KEYWORD_STARTGAME, 1)));
	Settle();
	EXPECT_EQ(m_Node->GetRawCommandCount(), 0u);
}

TEST_F(MetaServerHostTest, OwnCommandsReachClientsInPostingOrderButLoginsStayPrivate)
{
	CRawPeer client;
	Join(client);
	// Drops the answer to joining, leaving just what the node sends from here on.
	client.ClearPackets();
	m_Node->PostCommand(new CTestCommand(KEYWORD_STARTGAME, 1));
	m_Node->PostCommand(new CTestCommand(KEYWORD_REGISTERUSER, 2));
	m_Node->PostCommand(new CTestCommand(KEYWORD_STARTGAME, 3));
	auto* targeted = new CTestCommand(KEYWORD_STARTGAME, 4);
	targeted->SetTargetAsynchronous(true);
	targeted->SetTargetHost(LoopbackAddress());
	// The address is the client's but the port is not, so the port alone must keep this command
	// from it.
	targeted->SetTargetPort(1);
	m_Node->PostCommand(targeted);
	// Waits for the two expected commands; the passes after it would bring in a third if one had
	// been sent.
	ASSERT_TRUE(StepUntil([&] { return client.Commands().size() >= 2; }));
	Settle();

	std::vector<int> values;
	for (const SRawPacket& packet : client.Commands())
	{
		std::unique_ptr<CCommand> command(ReadCommandBinary(CByteBuffer(packet.bytes.data(), packet.bytes.size()), "reader"));
		ASSERT_NE(command, nullptr);
		values.push_back(static_cast<CTestCommand&>(*command).GetValue());
	}
	EXPECT_EQ(values, (std::vector<int>{1, 3}));
	int local = 0;
	for (CCommand* command : m_Node->GetLocalCommands())
	{
		EXPECT_NE(command->GetType(), KEYWORD_REGISTERUSER) << "a registration never runs in the open";
		++local;
	}
	// Four commands were posted and two remain to run here.
	EXPECT_EQ(local, 2);
	EXPECT_EQ(m_Node->WaitForConnection(1.0), 4);
}

TEST(MetaServerHostSession, LobbySessionRunsTheLobbyHostAndAdmitsThroughItsUpdate)
{
	CTestCommandRegistry registry;
	CLogCapture::Install();
	{
		// The inner scope destroys the session and its node before the log capture is removed at
		// the end.
		CSession lobby("lobby", "127.0.0.1", BASIC_TYPE_METASERVER_HOST, 0, 64, 0, 0, CVersion("Talvora"));
		// The cast doubles as the check that this basic type gives the session a lobby host as its
		// node.
		auto* node = dynamic_cast<CMetaServerHost*>(lobby.GetNode());
		ASSERT_NE(node, nullptr);
		// The session reports itself disconnected and not hosting, although its node goes on to
		// admit a client below.
		EXPECT_EQ(lobby.GetState(), SESSION_STATE_DISCONNECTED);
		EXPECT_FALSE(lobby.IsHosting());
		EXPECT_EQ(lobby.GetGameType(), 4);
		EXPECT_EQ(lobby.WaitForConnection(5.0), 4);

		CRawPeer client;
		client.Connect(node->GetPort());
		// Steps through the session instead of the node, which shows that the session's Update
		// drives its node.
		const auto step = [&] {
			lobby.Update();
			client.Pump();
		};
		ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }, step));
		client.Send(1, RawHeader(8, 0));
		ASSERT_TRUE(RunUntil([&] { return client.HasControl(18); }, step));
		EXPECT_EQ(client.Controls(), (CControls{{0, 2}, {18, 0}}));
	}
	{
		// Built from a game-info record, as the lobby server's start-up does.
		CSession lobby(CGameInfo("lobby2", "127.0.0.1", 0, "Lobby", 0, 0, BASIC_TYPE_METASERVER_HOST, 0));
		EXPECT_NE(dynamic_cast<CMetaServerHost*>(lobby.GetNode()), nullptr);
		EXPECT_EQ(lobby.GetState(), SESSION_STATE_DISCONNECTED);
	}
	CLogCapture::Remove();
}
