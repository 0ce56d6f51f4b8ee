/*
 * Drives a real host session with raw ENet peers in the same process and checks the bytes and the
 * order of what they receive. A test opens or joins peers, sends packets, and then steps the host
 * and the peers in turn until a condition holds, since in most tests nothing moves without a step.
 * Ids follow the order of joining: the host is 1 and the first peer is 2. Results are read from
 * the peers' packets, the commands executed on the host, the captured log and the recorded session
 * events.
 */
#include "EnetTestSupport.h"
#include "NetworkTestSupport.h"

#include "core/ByteBuffer.h"
#include "network/CommandStream.h"
#include "network/ControlMessage.h"
#include "script/BinaryLexer.h"
#include "script/ScriptReader.h"
#include "network/GameInfo.h"
#include "network/HostServer.h"
#include "network/ProxyServer.h"
#include "network/Session.h"
#include "script/Version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace
{
	using CControls = std::vector<std::pair<uint32_t, uint32_t>>;

	// A command that only the machine its value names may send.
	class COwnedCommand : public CTestCommand
	{
	public:
		// The value doubles as the id of the one machine that may send the command, so a test
		// picks an allowed or a forbidden sender by the number alone.
		explicit COwnedCommand(int owner = 0)
			: CTestCommand(KEYWORD_ADDPLAYER, owner)
		{
		}
		bool IsAllowedFrom(int32_t machine) const override { return machine == GetValue(); }
		// Commands read from the network are clones of a registered prototype. Without this
		// override the clone would be a plain CTestCommand and the rule in IsAllowedFrom would be
		// lost.
		CCommand* Clone(std::string sourceName) const override
		{
			COwnedCommand* clone = new COwnedCommand(*this);
			clone->SetSourceName(std::move(sourceName));
			return clone;
		}
	};

	// A command that only the machine holding the seat may send; one with the value 0 gives the seat up.
	class CSeatCommand : public CTestCommand
	{
	public:
		explicit CSeatCommand(int value = 0)
			: CTestCommand(KEYWORD_PAUSEGAME, value)
		{
		}
		// One holder is shared by the prototype and its clones, because the host checks and runs
		// clones and not the object a test created. It outlives a single test, so a test must set
		// it before it relies on it.
		static int32_t& Holder()
		{
			static int32_t holder = 0;
			return holder;
		}
		bool IsAllowedFrom(int32_t machine) const override { return machine == Holder(); }
		void Execute() override
		{
			// The execution is recorded first and the seat is given up afterwards, so the change
			// shows in the next call of IsAllowedFrom.
			CTestCommand::Execute();
			if (GetValue() == 0)
				Holder() = 0;
		}
		CCommand* Clone(std::string sourceName) const override
		{
			CSeatCommand* clone = new CSeatCommand(*this);
			clone->SetSourceName(std::move(sourceName));
			return clone;
		}
	};

	// A command for its sender and the one machine its value names alone.
	class CPrivateCommand : public CTestCommand
	{
	public:
		explicit CPrivateCommand(int receiver = 0)
			: CTestCommand(KEYWORD_QUIT, receiver)
		{
		}
		int32_t GetPrivateReceiver() const override { return GetValue(); }
		CCommand* Clone(std::string sourceName) const override
		{
			CPrivateCommand* clone = new CPrivateCommand(*this);
			clone->SetSourceName(std::move(sourceName));
			return clone;
		}
	};

	class HostServerTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			m_Log = CLogCapture::Install();
			// The three derived classes must be registered before any of their bytes arrive, since
			// the prototype decides which class, and so which rules, a received command gets.
			RegisterCommandPrototype(new COwnedCommand);
			RegisterCommandPrototype(new CPrivateCommand);
			RegisterCommandPrototype(new CSeatCommand);
			// The record the session is built from names no version. It is set here, before a peer
			// can join, because Join sends GameVersion() and a request with another version is
			// refused.
			m_Host.SetVersion(GameVersion());
			m_Host.AddListener(&m_Events);
		}
		void TearDown() override
		{
			m_Host.RemoveListener(&m_Events);
			CLogCapture::Remove();
		}

		// One host update, then every raw peer takes what arrived.
		void Step()
		{
			// Host and peers share one thread, so the host goes first and the peers then collect
			// what it sent. A reply may need more than one step, which is why tests wait with
			// StepUntil and do not count steps.
			m_Host.Update();
			for (CRawPeer* peer : m_Peers)
				peer->Pump();
		}
		bool StepUntil(const std::function<bool()>& done) { return RunUntil(done, [this] { Step(); }); }

		void Open(CRawPeer& peer)
		{
			// The list keeps a bare pointer, so the peer must live as long as steps are made, or
			// be taken out of the list first.
			m_Peers.push_back(&peer);
			peer.Connect(m_Host.GetPort());
			// Connected means an open ENet connection and no more: the host has not admitted the
			// peer as a machine. A failed ASSERT in a helper leaves the helper, not the test that
			// called it.
			ASSERT_TRUE(StepUntil([&] { return peer.IsConnected(); }));
		}
		// Connects and asks to join with the host's version; returns once the journal arrived.
		void Join(CRawPeer& peer)
		{
			Open(peer);
			peer.Send(1, RawWithVersion(8, GameVersion()));
			// Kind 18 carries the journal and closes the admission sequence, so the id, the
			// machine list and the tick are already there when this returns.
			ASSERT_TRUE(StepUntil([&] { return peer.HasControl(18); }));
		}
		// A command in binary token form as a client would send it.
		static CByteBuffer CommandBytes(const CCommand& command) { return WriteCommandBinary(command); }
		// The commands a raw peer received, read back.
		std::vector<std::unique_ptr<CCommand>> Received(const CRawPeer& peer) const
		{
			std::vector<std::unique_ptr<CCommand>> commands;
			for (const SRawPacket& packet : peer.Commands())
				commands.emplace_back(ReadCommandBinary(CByteBuffer(packet.bytes.data(), packet.bytes.size()), "reader"));
			return commands;
		}

		CTestCommandRegistry m_Registry;
		CLogCapture* m_Log = nullptr;
		// The recorder is declared before the session, so the session is destroyed first and its
		// listener is still alive until then.
		CEventRecorder m_Events;
		CSession m_Host{CGameInfo("host", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1)};
		std::vector<CRawPeer*> m_Peers;
	};
}

TEST_F(HostServerTest, FirstAndSecondClientSeeTheAdmissionSequence)
{
	EXPECT_NE(m_Host.GetPort(), 0) << "the port the host really listens on";
	CRawPeer first;
	Join(first);
	// The tick depends on how many updates the connection took, so it is copied from the answer
	// and not predicted. It stands at index 5 behind the id, two machines, the successor and its
	// address; for the second client one more machine moves it to index 6.
	const uint32_t tickA = first.Controls().at(5).second;
	EXPECT_EQ(first.Controls(), (CControls{{0, 2}, {2, 1}, {2, 2}, {7, 2}, {1, LoopbackAddress()}, {4, tickA}, {18, 0}}));
	const SRawPacket& state = first.GetPackets().back();
	EXPECT_EQ(state.bytes.size(), 8u) << "an empty journal is the header alone";

	first.ClearPackets();
	CRawPeer second;
	Join(second);
	const uint32_t tickB = second.Controls().at(6).second;
	EXPECT_EQ(second.Controls(),
		(CControls{{0, 3}, {2, 1}, {2, 2}, {2, 3}, {7, 2}, {1, LoopbackAddress()}, {4, tickB}, {18, 0}}));
	// A machine already in the game hears just the new id, 3, and the successor again.
	EXPECT_EQ(first.Controls(), (CControls{{2, 3}, {7, 2}, {1, LoopbackAddress()}}));

	EXPECT_EQ(m_Host.GetMachines().GetCount(), 3);
	EXPECT_EQ(m_Events.events, (std::vector<int>{SESSION_EVENT_CLIENT_ADMITTED, SESSION_EVENT_CLIENT_ADMITTED}));
	auto* node = static_cast<CHostServer*>(m_Host.GetNode());
	EXPECT_EQ(node->GetSuccessorId(), 2u);
	EXPECT_EQ(node->GetMachineAddress(2), LoopbackAddress());
	EXPECT_EQ(node->GetMachineAddress(1), 0xFFFFFFFFu) << "the host's own id has no client record";
}

TEST_F(HostServerTest, JournalTravelsToAJoiningClient)
{
	m_Host.PostCommand(new CTestCommand(KEYWORD_STARTGAME, 7));
	Step();
	ASSERT_EQ(m_Host.GetSynchJournal().GetCount(), 1);
	CRawPeer client;
	Join(client);
	const SRawPacket& state = client.GetPackets().back();
	ASSERT_GT(state.bytes.size(), 8u);
	// The first 8 bytes are the kind and the value of the control message; the journal begins
	// behind them.
	CByteBuffer journal(state.bytes.data() + 8, state.bytes.size() - 8);
	EXPECT_EQ(journal, m_Host.GetNode()->BuildGameState().Slice(8, 1 << 20));
}

TEST_F(HostServerTest, ClientAdmittedInTheUpdateThatSendsACommandStillGetsIt)
{
	// The command goes out before the admission and runs after it, within one update: it is in
	// neither the broadcasts the client heard nor the journal it was sent, so it follows the journal.
	CRawPeer client;
	Open(client);
	m_Host.PostCommand(new CTestCommand(KEYWORD_STARTGAME, 7));
	client.Send(1, RawWithVersion(8, GameVersion()));
	// A single update without pumping the client, so that sending the command and admitting the
	// client fall into the same one. The join request is already on its way, because Send flushes
	// it.
	m_Host.Update();
	ASSERT_EQ(m_Host.GetMachines().GetCount(), 2) << "admitted in the update that sent the command";
	ASSERT_EQ(m_Host.GetSynchJournal().GetCount(), 1);
	ASSERT_TRUE(StepUntil([&] { return !client.Commands().empty(); }));
	// The extra steps give a second copy of the command time to arrive before the packets are
	// counted.
	for (int update = 0; update < 3; ++update)
		Step();

	// A first client's admission takes seven packets, as the sequence test shows, which puts the
	// journal at index 6 and makes index 7 the first packet after it.
	const std::vector<SRawPacket>& packets = client.GetPackets();
	ASSERT_GE(packets.size(), 8u);
	EXPECT_EQ(packets[6].Kind(), 18u);
	EXPECT_EQ(packets[6].bytes.size(), 8u) << "the journal the client was sent is still empty";
	EXPECT_EQ(packets[7].channel, 0) << "the command comes right after the journal";
	const auto commands = Received(client);
	ASSERT_EQ(commands.size(), 1u) << "once";
	EXPECT_EQ(static_cast<CTestCommand&>(*commands[0]).GetValue(), 7);
	EXPECT_EQ(commands[0]->GetIdentity(), 1u);
}

TEST_F(HostServerTest, VersionQueryGetsTheVersionThenTheGameTypeAndNothingElse)
{
	CRawPeer query;
	Open(query);
	query.Send(1, RawHeader(13, 0));
	ASSERT_TRUE(StepUntil([&] { return query.HasControl(17); }));
	const std::vector<SRawPacket>& packets = query.GetPackets();
	ASSERT_EQ(packets.size(), 2u);
	EXPECT_EQ(packets[0].Kind(), 21u);
	// Starts from an empty version, so that a match with GameVersion() can come only from the
	// payload.
	CVersion reported("");
	CByteBuffer payload(packets[0].bytes.data() + 8, packets[0].bytes.size() - 8);
	{
		CScriptReader reader(new CBinaryLexer(new CMemoryFile(&payload, false, FILE_BINARY, false), true), "query", true);
		ASSERT_TRUE(reader.ReadStatement());
		EXPECT_EQ(reader.GetKey().type, KEYWORD_VERSION);
		reader.ReadObject(reported);
	}
	EXPECT_TRUE(reported.IsSameVersion(GameVersion()));
	EXPECT_EQ(packets[1].Kind(), 17u);
	EXPECT_EQ(packets[1].Value(), 3u);
	EXPECT_EQ(m_Host.GetMachines().GetCount(), 1) << "a query does not admit";

	// The query peer hears nothing of a later admission, nor of commands.
	query.ClearPackets();
	CRawPeer client;
	Join(client);
	m_Host.PostCommand(new CTestCommand(KEYWORD_STARTGAME, 1));
	ASSERT_TRUE(StepUntil([&] { return !client.Commands().empty(); }));
	EXPECT_TRUE(query.GetPackets().empty());
}

TEST_F(HostServerTest, GameInfoQueryGetsTypeStatusAndName)
{
	CRawPeer query;
	Open(query);
	query.Send(1, RawHeader(24, 0));
	ASSERT_TRUE(StepUntil([&] { return query.GetPackets().size() >= 3; }));
	const std::vector<SRawPacket>& packets = query.GetPackets();
	EXPECT_EQ(packets[0].Kind(), 17u);
	EXPECT_EQ(packets[1].Kind(), 23u);
	EXPECT_EQ(packets[1].Value(), 1u);
	// The name is the third packet and has no header, so its bytes from first to last are the
	// text.
	EXPECT_EQ(std::string(packets[2].bytes.begin(), packets[2].bytes.end()), "Skirmish");
}

TEST_F(HostServerTest, BannedAddressIsToldAndDisconnected)
{
	CRawPeer first;
	Join(first);
	// The ban covers the address, and all peers here come from the loopback address. Banning
	// machine 2 therefore shuts out the next peer, while the first one stays in the game until it
	// is dropped.
	m_Host.BanMachine(2);
	ASSERT_TRUE(m_Host.IsBanned(LoopbackAddress()));
	first.ClearPackets();

	CRawPeer banned;
	Open(banned);
	banned.Send(1, RawWithVersion(8, GameVersion()));
	ASSERT_TRUE(StepUntil([&] { return banned.IsDisconnected(); }));
	// Tick announcements are included in this comparison, which shows that the refused peer
	// received nothing except the refusal.
	EXPECT_EQ(banned.Controls(true), (CControls{{20, 0}}));
	EXPECT_EQ(m_Log->Count("Banned client attempt"), 1);
	EXPECT_EQ(m_Host.GetMachines().GetCount(), 2);
	EXPECT_FALSE(first.HasControl(2)) << "no other machine hears of it";
}

TEST_F(HostServerTest, ADroppedMachineHearsItIsBannedOnlyWhenItIs)
{
	CRawPeer kicked;
	CRawPeer banned;
	Join(kicked);
	Join(banned);
	kicked.ClearPackets();
	banned.ClearPackets();
	m_Host.DropMachine(2);
	ASSERT_TRUE(StepUntil([&] { return kicked.HasControl(19); }));
	EXPECT_EQ(kicked.Controls(), (CControls{{19, 2}}));

	// Cleared again because the drop of machine 2 may have reached this peer in the meantime.
	banned.ClearPackets();
	m_Host.BanMachine(3);
	// The ban comes before the drop, so that the host already knows of it when it tells the
	// machine why it goes. The other way round is the case of the kicked machine, which hears kind
	// 19 alone.
	m_Host.DropMachine(3);
	ASSERT_TRUE(StepUntil([&] { return banned.HasControl(19); }));
	EXPECT_EQ(banned.Controls(), (CControls{{20, 0}, {19, 3}})) << "told of the ban first";
}

TEST_F(HostServerTest, ClientOfAnotherVersionIsRefused)
{
	CVersion other = GameVersion();
	other.SetData(1);
	CRawPeer client;
	Open(client);
	client.Send(1, RawWithVersion(8, other));
	ASSERT_TRUE(StepUntil([&] { return client.IsDisconnected(); }));
	ASSERT_EQ(client.GetPackets().size(), 1u);
	EXPECT_EQ(client.GetPackets()[0].Kind(), 21u) << "told the host's version";
	EXPECT_EQ(m_Host.GetMachines().GetCount(), 1);

	// A request without a version, or with one longer than any version record, is refused too.
	std::vector<uint8_t> oversized = RawWithVersion(8, GameVersion());
	// One byte past the largest version payload, so the size alone is enough to refuse it.
	oversized.resize(CControlMessage::HEADER_SIZE + CControlMessage::MAX_VERSION_SIZE + 1, 0x03);
	CRawPeer silent;
	CRawPeer oversize;
	for (const auto& [peer, request] : {std::pair{&silent, RawHeader(8, 0)}, std::pair{&oversize, oversized}})
	{
		Open(*peer);
		peer->Send(1, request);
		// The init capture copies the pointer under the same name, because before C++20 a lambda
		// cannot capture a structured binding directly.
		ASSERT_TRUE(StepUntil([peer = peer] { return peer->IsDisconnected(); }));
		EXPECT_FALSE(peer->HasControl(0));
		EXPECT_EQ(m_Host.GetMachines().GetCount(), 1);
	}
}

TEST_F(HostServerTest, TickIsAnnouncedOnEveryEleventhUpdate)
{
	CRawPeer client;
	Join(client);
	const int32_t start = m_Host.GetCurrentTick();
	// Each update raises the tick by one, so 34 updates pass at least three multiples of eleven.
	// Two announcements are enough below, as the last may still be on its way.
	for (int update = 0; update < 34; ++update)
		Step();
	EXPECT_EQ(m_Host.GetCurrentTick(), start + 34);
	std::vector<uint32_t> ticks;
	for (const auto& [kind, value] : client.Controls(true))
	{
		if (kind == 5)
			ticks.push_back(value);
	}
	ASSERT_GE(ticks.size(), 2u);
	for (std::size_t i = 0; i < ticks.size(); ++i)
	{
		// The announced ticks are 10, 21, 32 and so on: the update that raises the tick from 10 to
		// 11 still announces 10.
		EXPECT_EQ(ticks[i] % 11, 10u) << "the tick before the 11th, 22nd, ... update's increase";
		if (i > 0)
		{
			EXPECT_EQ(ticks[i] - ticks[i - 1], 11u);
		}
	}
}

TEST_F(HostServerTest, InvalidCommandIsNotRelayedAndTheSenderGetsItsOwnBackWithTheHostIdentity)
{
	// The rule makes negative values invalid, so the command with -1 is lost and the one with 5
	// passes.
	CTestCommand::Validity() = [](const CTestCommand& command) { return command.GetValue() >= 0; };
	CRawPeer sender;
	CRawPeer other;
	Join(sender);
	Join(other);

	CTestCommand valid(KEYWORD_STARTGAME, 5);
	valid.SetIdentity(777);
	valid.SetTickStamp(3);
	valid.SetTargetAsynchronous(true);   // the class decides: startgame goes to everyone
	CTestCommand invalid(KEYWORD_STARTGAME, -1);
	invalid.SetIdentity(778);
	// Both go over the same reliable channel, which keeps their order. Once the valid one has come
	// back, the invalid one has been dealt with, and the checks below do not depend on waiting for
	// something that never arrives.
	sender.Send(0, CommandBytes(invalid));
	sender.Send(0, CommandBytes(valid));
	ASSERT_TRUE(StepUntil([&] { return !sender.Commands().empty() && !other.Commands().empty(); }));
	Step();

	ASSERT_EQ(CTestCommand::Executed().size(), 1u);
	EXPECT_EQ(CTestCommand::Executed()[0].value, 5);
	EXPECT_EQ(CTestCommand::Executed()[0].sender, 2) << "the host records the sending machine";
	EXPECT_EQ(m_Log->Count("COMMAND LOST! startgame; Sent: 65535; Received: "), 1);
	for (CRawPeer* peer : {&sender, &other})
	{
		const auto commands = Received(*peer);
		ASSERT_EQ(commands.size(), 1u);
		// The number is 1 although the invalid command came first, so a refused command uses up no
		// identity.
		EXPECT_EQ(commands[0]->GetIdentity(), 1u) << "the host's identity replaces the sender's";
		EXPECT_EQ(commands[0]->GetTickStamp(), 3) << "the tick stamp travels unchanged";
		EXPECT_FALSE(commands[0]->IsTargetAsynchronous());
		EXPECT_EQ(static_cast<CTestCommand&>(*commands[0]).GetValue(), 5);
	}
}

TEST_F(HostServerTest, CommandRunsOnlyWhenItsSenderMayActForIt)
{
	CRawPeer client;
	Join(client);
	client.Send(0, CommandBytes(COwnedCommand(3)));   // acting for machine 3, sent by 2
	client.Send(0, CommandBytes(COwnedCommand(2)));
	// The allowed command is sent second and serves as the signal that the forbidden one before it
	// was handled.
	ASSERT_TRUE(StepUntil([&] { return !client.Commands().empty(); }));
	Step();
	ASSERT_EQ(CTestCommand::Executed().size(), 1u);
	EXPECT_EQ(CTestCommand::Executed()[0].value, 2);
	EXPECT_EQ(client.Commands().size(), 1u);
}

TEST_F(HostServerTest, ACommandIsAllowedByWhatTheCommandsBeforeItLeftNotByWhatStoodWhenItArrived)
{
	CRawPeer client;
	CRawPeer other;
	Join(client);
	Join(other);
	// The client is machine 2 and holds the seat when both commands arrive. Running the one with 0
	// sets the holder to 0, so the one with 5 is checked against an empty seat and lost, although
	// it would have passed on arrival.
	CSeatCommand::Holder() = 2;
	// Both arrive before either runs: the second must not run once the first gave the seat up.
	client.Send(0, CommandBytes(CSeatCommand(0)));
	client.Send(0, CommandBytes(CSeatCommand(5)));
	ASSERT_TRUE(StepUntil([&] { return !other.Commands().empty(); }));
	// A command wrongly let through could run or be relayed a little later; the further steps give
	// it time to show.
	for (int update = 0; update < 5; ++update)
		Step();
	ASSERT_EQ(CTestCommand::Executed().size(), 1u);
	EXPECT_EQ(CTestCommand::Executed()[0].value, 0);
	EXPECT_EQ(other.Commands().size(), 1u) << "what the host refuses goes to nobody";
	EXPECT_EQ(m_Log->Count("COMMAND LOST! pausegame"), 1);
}

TEST_F(HostServerTest, PeersThatAreNotInTheGameAndBrokenPacketsAreIgnored)
{
	CRawPeer stranger;
	Open(stranger);
	stranger.Send(0, CommandBytes(CTestCommand(KEYWORD_STARTGAME, 9)));
	stranger.Send(1, std::vector<uint8_t>{8, 0, 0, 0, 0});   // shorter than a control message
	stranger.Send(0, std::vector<uint8_t>{0xFF, 0xFF, 0x01, 0x00, 0x03});
	stranger.Send(1, RawHeader(99, 0));
	ASSERT_TRUE(StepUntil([&] { return m_Log->Count("Unknown message received") == 1; }));
	// Order is kept within a channel but not between the two, so the unknown message on channel 1
	// does not prove that the commands on channel 0 were handled. One more step follows for them.
	Step();
	EXPECT_TRUE(CTestCommand::Executed().empty());
	// Two, because the unreadable packet is counted like the proper command: a sender outside the
	// game is turned away whatever its bytes hold.
	EXPECT_EQ(m_Log->Count("not in the game dropped"), 2);
	EXPECT_EQ(m_Log->Count("client refused"), 0) << "the short packet is no join request";
	EXPECT_EQ(m_Host.GetMachines().GetCount(), 1);

	CRawPeer client;
	Join(client);
	client.ClearPackets();
	client.Send(1, RawWithVersion(8, GameVersion()));   // a second join on the same connection
	client.Send(0, std::vector<uint8_t>{0xFF, 0xFF, 0x01, 0x00, 0x03});
	client.Send(0, std::vector<uint8_t>(CControlMessage::MAX_COMMAND_SIZE + 1, 0x03));
	client.Send(0, CommandBytes(CTestCommand(KEYWORD_STARTGAME, 4)));
	// The good command comes last on its channel. Its return shows that the broken and the
	// oversized packet cost the client neither its connection nor its place in the game.
	ASSERT_TRUE(StepUntil([&] { return !client.Commands().empty(); }));
	ASSERT_EQ(CTestCommand::Executed().size(), 1u);
	EXPECT_EQ(CTestCommand::Executed()[0].value, 4);
	EXPECT_EQ(m_Log->Count("Repeated connection request ignored"), 1);
	EXPECT_FALSE(client.HasControl(0)) << "no second machine id";
	EXPECT_EQ(m_Host.GetMachines().GetCount(), 2);
}

TEST_F(HostServerTest, LeavingClientIsAnnouncedToTheOthers)
{
	auto first = std::make_unique<CRawPeer>();
	CRawPeer second;
	Join(*first);
	Join(second);
	second.ClearPackets();
	// The pointer leaves the list before the peer is destroyed; otherwise the next step would pump
	// a dead object. The destructor then disconnects at once, which is how the host learns of it.
	m_Peers.erase(m_Peers.begin());
	first.reset();
	ASSERT_TRUE(StepUntil([&] { return second.HasControl(3); }));
	// The first machine left is the host itself, which has no client record: the successor stays.
	EXPECT_EQ(second.Controls(), (CControls{{3, 2}}));
	EXPECT_EQ(static_cast<CHostServer*>(m_Host.GetNode())->GetSuccessorId(), 2u);
	EXPECT_EQ(static_cast<CHostServer*>(m_Host.GetNode())->GetClientCount(), 1u);
	EXPECT_EQ(m_Host.TakeDroppedMachines(), std::vector<int32_t>{2});
	EXPECT_EQ(m_Events.events.back(), SESSION_EVENT_CLIENT_LOST);
}

TEST_F(HostServerTest, CommandsPostedFromAnotherThreadDuringUpdatesRunHereExactlyAsTheyAreSent)
{
	CRawPeer client;
	Join(client);
	constexpr int COUNT = 300;
	std::atomic<bool> done{false};
	std::thread poster([&] {
		for (int value = 1; value <= COUNT; ++value)
		{
			m_Host.PostCommand(new CTestCommand(KEYWORD_DAILY_TICK, value));
			// A pause after every ten commands spreads the posting out, so that commands arrive
			// while updates are running and not in one lump before them.
			if (value % 10 == 0)
				std::this_thread::sleep_for(std::chrono::microseconds(200));
		}
		done = true;
	});
	// The result is not asserted here, because a failed ASSERT would return while the thread is
	// still joinable, and destroying such a thread ends the program. The size checks after the
	// join catch a timeout.
	StepUntil([&] { return done && client.Commands().size() >= static_cast<std::size_t>(COUNT); });
	poster.join();
	Step();

	std::vector<int> executed;
	for (const SExecution& execution : CTestCommand::Executed())
		executed.push_back(execution.value);
	std::vector<int> sent;
	for (const auto& command : Received(client))
		sent.push_back(static_cast<CTestCommand&>(*command).GetValue());
	ASSERT_EQ(executed.size(), static_cast<std::size_t>(COUNT));
	// Compares the two orders with each other and not with 1 to 300: what matters is that the host
	// runs the commands in the order the client received them.
	EXPECT_EQ(executed, sent);
}

TEST_F(HostServerTest, UpdateWaitsOnlyForTheFirstEventWhilePeersKeepSending)
{
	CRawPeer sender;
	Open(sender);
	m_Peers.clear();   // from here on only the sending thread services it
	using CSteady = std::chrono::steady_clock;
	constexpr auto SENDING = std::chrono::milliseconds(800);
	std::atomic<bool> started{false};
	std::thread sending([&] {
		const auto end = CSteady::now() + SENDING;
		// A packet every 3 ms or so keeps the host's queue from running dry for the whole 800 ms.
		while (CSteady::now() < end)
		{
			sender.Send(1, RawHeader(99, 0));
			sender.Pump();
			started = true;
			std::this_thread::sleep_for(std::chrono::milliseconds(3));
		}
	});
	while (!started)
		std::this_thread::yield();
	// Gives the first packets time to arrive. About 750 ms of sending are then left, so an update
	// that went on until the network fell silent would pass the 400 ms allowed below.
	std::this_thread::sleep_for(std::chrono::milliseconds(50));
	const auto begin = CSteady::now();
	m_Host.Update();
	const auto spent = CSteady::now() - begin;
	// The thread is joined before the checks, and the peer, a local of this test, is not used by
	// two threads at its destruction.
	sending.join();
	EXPECT_LT(spent, std::chrono::milliseconds(400)) << "one update lasted as long as the peer kept sending";
	EXPECT_GE(m_Log->Count("Unknown message received"), 1);
}

TEST_F(HostServerTest, OwnCommandsAreStampedAndTargetedOnesGoToTheirMachineAlone)
{
	CRawPeer target;
	CRawPeer other;
	Join(target);
	Join(other);
	// Address and port are taken from the host's own record, since both peers share the loopback
	// address and only the port tells them apart.
	const CClientRecord* record = static_cast<CHostServer*>(m_Host.GetNode())->FindClient(2);
	ASSERT_NE(record, nullptr);

	// Above 32767, the largest value of a signed 16-bit number, so the stamp falls back to 0.
	m_Host.SetCurrentTick(40000);
	auto* targeted = new CTestCommand(KEYWORD_STARTGAME, 8);
	targeted->SetTargetAsynchronous(true);
	targeted->SetTargetHost(record->address);
	targeted->SetTargetPort(static_cast<uint16_t>(record->port));
	m_Host.PostCommand(targeted);
	m_Host.PostCommand(new CTestCommand(KEYWORD_STARTGAME, 9));
	// The target receives both commands and the other machine just the untargeted one. Because the
	// targeted command takes no identity, the one after it still gets 1.
	ASSERT_TRUE(StepUntil([&] { return target.Commands().size() == 2 && other.Commands().size() == 1; }));
	Step();

	const auto atTarget = Received(target);
	EXPECT_EQ(static_cast<CTestCommand&>(*atTarget[0]).GetValue(), 8);
	EXPECT_EQ(atTarget[0]->GetIdentity(), 0u) << "an asynchronous command takes no identity";
	EXPECT_EQ(atTarget[1]->GetTickStamp(), 0) << "a tick above 32767 stamps 0";
	EXPECT_EQ(atTarget[1]->GetIdentity(), 1u);
	ASSERT_EQ(CTestCommand::Executed().size(), 1u) << "the targeted command does not run on the host";
	EXPECT_EQ(CTestCommand::Executed()[0].value, 9);
}

TEST_F(HostServerTest, APrivateCommandReachesItsSenderAndItsReceiverAlone)
{
	CRawPeer sender;
	CRawPeer receiver;
	CRawPeer third;
	Join(sender);
	Join(receiver);
	Join(third);
	// The peers are machines 2, 3 and 4 in the order of joining, so this goes from 2 to 3 and
	// passes through the host, which must not run it.
	sender.Send(0, CommandBytes(CPrivateCommand(3)));
	ASSERT_TRUE(StepUntil([&] { return sender.Commands().size() == 1 && receiver.Commands().size() == 1; }));
	EXPECT_TRUE(CTestCommand::Executed().empty()) << "the host is neither of the two";

	// Now the host is a party both times: it receives one from machine 2 and sends one to machine
	// 3. The sender's second command is its own coming back, and the receiver's second is the
	// host's, which makes two for each.
	sender.Send(0, CommandBytes(CPrivateCommand(1)));
	m_Host.PostCommand(new CPrivateCommand(3));
	ASSERT_TRUE(StepUntil([&] { return sender.Commands().size() == 2 && receiver.Commands().size() == 2; }));
	for (int update = 0; update < 5; ++update)
		Step();
	EXPECT_EQ(CTestCommand::Executed().size(), 2u) << "the host's own, and the one sent to the host";
	EXPECT_TRUE(third.Commands().empty()) << "nothing reaches a third machine";
	EXPECT_EQ(sender.Commands().size(), 2u);
	EXPECT_EQ(receiver.Commands().size(), 2u);
}

TEST_F(HostServerTest, DroppedMachineIsToldAndLeavingHostDisconnectsEveryone)
{
	CRawPeer client;
	Join(client);
	m_Host.DropMachine(2);
	ASSERT_TRUE(StepUntil([&] { return client.HasControl(19); }));
	EXPECT_EQ(client.Controls().back(), (std::pair<uint32_t, uint32_t>{19, 2}));
	EXPECT_EQ(m_Host.GetMachines().GetCount(), 1);

	// Until it leaves, a dropped machine stays connected, but what it sends no longer runs.
	client.Send(0, CommandBytes(CTestCommand(KEYWORD_STARTGAME, 6)));
	ASSERT_TRUE(StepUntil([&] { return m_Log->Count("not in the game dropped") == 1; }));
	Step();
	EXPECT_TRUE(CTestCommand::Executed().empty());
	EXPECT_TRUE(client.Commands().empty());

	m_Host.Disconnect(0);
	// The host is no longer updated here, so the notice must already have gone out within
	// Disconnect.
	ASSERT_TRUE(RunUntil([&] { return client.IsDisconnected(); }, [&] { client.Pump(); }, 2.0));
}

// Past the game's player limit, and past the machines one address may have, a join request gets the
// refusal and its connection is let go; the machines in the game hear nothing of it.
TEST_F(HostServerTest, JoinsPastThePlayerLimitOrTheAddressCapAreRefused)
{
	auto* node = static_cast<CHostServer*>(m_Host.GetNode());
	// The limit counts the host as well: with two clients the game holds three machines and is
	// full.
	node->SetPlayerLimit(3);
	CRawPeer first;
	CRawPeer second;
	Join(first);
	Join(second);
	first.ClearPackets();
	CRawPeer late;
	Open(late);
	late.Send(1, RawWithVersion(8, GameVersion()));
	ASSERT_TRUE(StepUntil([&] { return late.IsDisconnected(); }));
	EXPECT_EQ(late.Controls(true), (CControls{{20, 0}}));
	EXPECT_EQ(m_Log->Count("The game is full, client refused"), 1);
	EXPECT_EQ(m_Host.GetMachines().GetCount(), 3);
	EXPECT_FALSE(first.HasControl(2));

	node->SetPlayerLimit(CHostServer::DEFAULT_PLAYER_LIMIT);
	std::vector<std::unique_ptr<CRawPeer>> more;
	// Starts at 2 because the first two peers already count towards the address cap; the one
	// refused as late does not. The player limit was raised again above, so that it is the address
	// cap that stops the next one.
	for (int i = 2; i < CHostServer::MAX_MACHINES_PER_ADDRESS; ++i)
	{
		more.push_back(std::make_unique<CRawPeer>());
		Join(*more.back());
	}
	EXPECT_EQ(node->GetClientCount(), static_cast<std::size_t>(CHostServer::MAX_MACHINES_PER_ADDRESS));
	CRawPeer oneTooMany;
	Open(oneTooMany);
	oneTooMany.Send(1, RawWithVersion(8, GameVersion()));
	ASSERT_TRUE(StepUntil([&] { return oneTooMany.IsDisconnected(); }));
	EXPECT_EQ(oneTooMany.Controls(true), (CControls{{20, 0}}));
	// Two lines in all: the full game's earlier one, which ends in the same words, and the one for
	// the address cap.
	EXPECT_EQ(m_Log->Count("client refused"), 2);
	EXPECT_EQ(node->GetClientCount(), static_cast<std::size_t>(CHostServer::MAX_MACHINES_PER_ADDRESS));
}

// Connections that are not admitted are few and short-lived: past the cap a new one is refused at
// once, and one that waits too long is let go.
TEST_F(HostServerTest, WaitingConnectionsAreCappedAndLetGoInTime)
{
	auto* node = static_cast<CHostServer*>(m_Host.GetNode());
	// Long enough that a loaded machine fills the waiting slots before any is let go.
	node->SetWaitingTimeout(60.0);
	std::vector<std::unique_ptr<CRawPeer>> silent;
	for (int i = 0; i < CHostServer::MAX_WAITING_PER_ADDRESS; ++i)
	{
		silent.push_back(std::make_unique<CRawPeer>());
		// These peers connect but never ask to join, so each keeps a waiting slot.
		Open(*silent.back());
	}
	ASSERT_TRUE(StepUntil([&] { return node->GetWaitingCount() == CHostServer::MAX_WAITING_PER_ADDRESS; }));
	CRawPeer refused;
	Open(refused);
	ASSERT_TRUE(StepUntil([&] { return refused.IsDisconnected(); }));
	EXPECT_EQ(refused.Controls(true), (CControls{{20, 0}}));
	EXPECT_EQ(m_Log->Count("Too many connections waiting"), 1);

	// The shorter time also applies to connections that are already waiting, which is why the
	// silent peers go now and not after their 60 seconds.
	node->SetWaitingTimeout(0.3);
	ASSERT_TRUE(StepUntil([&] {
		return std::all_of(silent.begin(), silent.end(), [](const auto& peer) { return peer->IsDisconnected(); });
	}));
	EXPECT_EQ(node->GetWaitingCount(), 0u);
	EXPECT_EQ(m_Log->Count("was not admitted in time, dropped"), CHostServer::MAX_WAITING_PER_ADDRESS);
	// A machine that asks to join in time is admitted as before.
	CRawPeer client;
	Join(client);
	EXPECT_EQ(m_Host.GetMachines().GetCount(), 2);
}

// A machine that acknowledges nothing lets the host's reliable data pile up: past the limit it is
// dropped like a machine that left, and the others are told.
TEST_F(HostServerTest, MachineThatTakesNoDataIsDroppedPastTheQueueLimit)
{
	auto* node = static_cast<CHostServer*>(m_Host.GetNode());
	CRawPeer stalled;
	CRawPeer other;
	Join(stalled);
	Join(other);
	node->SetQueueLimits(CHostServer::MAX_QUEUED_BYTES, 40);
	// An ENet peer acknowledges when it is serviced. Left out of the steps, this one stays
	// connected but confirms nothing, so what the host sends it remains queued.
	m_Peers.erase(std::find(m_Peers.begin(), m_Peers.end(), &stalled));   // it no longer services its network
	// Thirty at a time: what the other machine acknowledges between two bursts no longer counts.
	for (int value = 1; value <= 60; ++value)
	{
		m_Host.PostCommand(new CTestCommand(KEYWORD_DAILY_TICK, value));
		// After the first thirty the stalled machine is still under the limit of 40 and the second
		// thirty takes it over. The other machine has received its first thirty by then, so its
		// own queue stays below 40.
		if (value == 30)
		{
			ASSERT_TRUE(StepUntil([&] { return other.Commands().size() == 30u; }));
		}
	}
	ASSERT_TRUE(StepUntil([&] { return other.HasControl(3); }));
	EXPECT_EQ(other.Controls().back(), (std::pair<uint32_t, uint32_t>{3, 2}));
	EXPECT_EQ(m_Log->Count("Machine 2 takes no data"), 1);
	EXPECT_EQ(node->GetClientCount(), 1u);
	EXPECT_EQ(m_Host.TakeDroppedMachines(), std::vector<int32_t>{2});
	EXPECT_EQ(m_Events.events.back(), SESSION_EVENT_CLIENT_LOST);
	// Dropping the stalled machine must not cost the other one a command: it still gets the full
	// 60.
	ASSERT_TRUE(StepUntil([&] { return other.Commands().size() == 60u; }));
}

TEST_F(HostServerTest, AnUpdateWaitsForTheNetworkOnlyAsLongAsItIsTold)
{
	// This session never connects; it is made to read the wait a client starts with.
	CSession client(CGameInfo("client", "127.0.0.1", m_Host.GetPort(), "", 0, 0, BASIC_TYPE_CLIENT, 0));
	EXPECT_EQ(m_Host.GetNetworkWait(), CServer::SERVICE_TIMEOUT) << "a frame's wait unless told otherwise";
	EXPECT_EQ(client.GetNetworkWait(), CProxyServer::CLIENT_SERVICE_TIMEOUT);
	CRawPeer peer;
	Join(peer);
	const auto secondsOf = [this](int updates) {
		const auto start = std::chrono::steady_clock::now();
		for (int update = 0; update < updates; ++update)
			Step();
		return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	};
	// Nothing arrives: each update waits its whole time, and none with no wait.
	const int updates = 20;
	// The timeout is in milliseconds, hence the division by 1000 to compare with seconds.
	EXPECT_GE(secondsOf(updates), updates * CServer::SERVICE_TIMEOUT / 1000.0);
	// A negative wait becomes 0, which means handling what is there and returning at once.
	m_Host.SetNetworkWait(-5);
	EXPECT_EQ(m_Host.GetNetworkWait(), 0);
	// Half of the normal time is allowed, which leaves room for a slow machine and still fails if
	// the updates go on waiting.
	EXPECT_LT(secondsOf(updates), updates * CServer::SERVICE_TIMEOUT / 1000.0 / 2);
	// What arrives is still handled, and a posted command still runs in the next update.
	peer.Send(0, CommandBytes(CTestCommand(KEYWORD_STARTGAME, 4)));
	ASSERT_TRUE(StepUntil([] { return !CTestCommand::Executed().empty(); }));
	m_Host.PostCommand(new CTestCommand(KEYWORD_STARTGAME, 5));
	Step();
	EXPECT_EQ(CTestCommand::Executed().back().value, 5);
}

TEST_F(HostServerTest, AGameWithAPasswordTakesOnlyTheMachinesThatSendItsDigest)
{
	CGameInfo record("locked", "127.0.0.1", 0, "Skirmish", 0, 3, BASIC_TYPE_HOST, 1, GameVersion());
	record.SetJoinPassword("0123abcd");
	CSession locked(record);
	const auto request = [](const std::string& digest) {
		const CByteBuffer bytes = CControlMessage::BuildJoinRequest(GameVersion(), digest);
		return std::vector<uint8_t>(bytes.GetData(), bytes.GetData() + bytes.GetSize());
	};
	// A missing digest, one that differs in its last character and one in capitals are refused
	// alike, so the comparison is exact and minds the case.
	for (const char* digest : {"", "0123abce", "0123ABCD"})
	{
		CRawPeer peer;
		peer.Connect(locked.GetPort());
		// These peers belong to a second session with its own port, so they stay out of m_Peers,
		// and the step updates that session in place of m_Host.
		ASSERT_TRUE(RunUntil([&] { return peer.IsConnected(); }, [&] { locked.Update(); peer.Pump(); }));
		peer.Send(1, request(digest));
		ASSERT_TRUE(RunUntil([&] { return peer.IsDisconnected(); }, [&] { locked.Update(); peer.Pump(); })) << digest;
		EXPECT_EQ(peer.Controls(true), (CControls{{25, 0}})) << digest;
	}
	CRawPeer right;
	right.Connect(locked.GetPort());
	ASSERT_TRUE(RunUntil([&] { return right.IsConnected(); }, [&] { locked.Update(); right.Pump(); }));
	right.Send(1, request("0123abcd"));
	ASSERT_TRUE(RunUntil([&] { return right.HasControl(18); }, [&] { locked.Update(); right.Pump(); }));
	EXPECT_EQ(locked.GetMachines().GetCount(), 2);
	EXPECT_EQ(m_Log->Count("Wrong game password, client refused"), 3);
}
