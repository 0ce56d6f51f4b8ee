/*
 * Runs CLocalGameSearch against real ENet hosts on the loopback address. Each fake host answers a
 * query with its type, status and name from its own thread, while the test thread polls the search
 * until its list changes. The fixture owns the ENet client host and the search built on it, and it
 * initialises ENet before a test body creates a fake host. The last two tests need no fixture:
 * they check the cleaning of shown names and the list of addresses to ask.
 */
#include "NetworkTestSupport.h"

#include "network/GameInfo.h"
#include "network/LocalGameSearch.h"
#include "network/OwnAddress.h"
#include "network/ProxyServer.h"
#include "network/Session.h"

#include <gtest/gtest.h>

#include <enet/enet.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace
{
	// A hosted game on the loopback address that answers game queries from its own thread.
	class CFakeGameHost
	{
	public:
		CFakeGameHost(int32_t type, int32_t status, std::string name)
			: m_Type(type)
			, m_Status(status)
			, m_Name(std::move(name))
		{
			ENetAddress address{};
			enet_address_set_host_ip(&address, "127.0.0.1");
			// Port 0 lets the system choose a free port, so several hosts can run side by side;
			// GetEntry reads the chosen one back from the host.
			address.port = 0;
			m_Host = enet_host_create(&address, 8, 2, 0, 0);
			// Started last, because Run uses m_Host from its first pass.
			m_Thread = std::thread([this] { Run(); });
		}
		~CFakeGameHost()
		{
			// Stop, join, then destroy: the thread may still be inside enet_host_service, so the
			// host must outlive it. That call waits 1 ms at most, so the join is short.
			m_Stop = true;
			m_Thread.join();
			enet_host_destroy(m_Host);
		}

		CLocalGameSearch::SAddressEntry GetEntry() const
		{
			CLocalGameSearch::SAddressEntry entry;
			entry.address = m_Host->address.host;
			entry.port = m_Host->address.port;
			entry.text = "127.0.0.1";
			return entry;
		}
		// The host leaves: every peer is told.
		void GoAway() { m_GoAway = true; }

	private:
		void Run()
		{
			ENetEvent event;
			while (!m_Stop)
			{
				// The exchange clears the request, so one GoAway is handled once. The
				// disconnecting happens here because an ENet host must not be used from two
				// threads at a time.
				if (m_GoAway.exchange(false))
				{
					for (std::size_t i = 0; i < m_Host->peerCount; ++i)
						if (m_Host->peers[i].state == ENET_PEER_STATE_CONNECTED)
							enet_peer_disconnect(&m_Host->peers[i], 0);
					// A peer still in its handshake was passed over above; this flag has it turned
					// away once its connect event arrives.
					m_Leaving = true;
				}
				// Zero means no event and a negative result an error; both go round again, so
				// m_Stop is looked at about every millisecond. This call also sends what Send has
				// queued.
				if (enet_host_service(m_Host, &event, 1) <= 0)
					continue;
				if (event.type == ENET_EVENT_TYPE_CONNECT && m_Leaving)
					enet_peer_disconnect(event.peer, 0);
				if (event.type != ENET_EVENT_TYPE_RECEIVE)
					continue;
				// Stays 0 for a packet shorter than four bytes, which then counts as no query.
				uint32_t kind = 0;
				if (event.packet->dataLength >= 4)
					std::memcpy(&kind, event.packet->data, 4);
				enet_packet_destroy(event.packet);
				if (kind != 24 || m_Leaving)
					continue;
				// Type 7 and status 1 go out as {17, 7} and {23, 1}, followed by the bare bytes of
				// the name without a leading number or terminator. All three are reliable and on
				// one channel, so they arrive in this order.
				const uint32_t type[2] = {17, static_cast<uint32_t>(m_Type)};
				const uint32_t status[2] = {23, static_cast<uint32_t>(m_Status)};
				Send(event.peer, type, sizeof(type));
				Send(event.peer, status, sizeof(status));
				Send(event.peer, m_Name.data(), m_Name.size());
			}
		}
		static void Send(ENetPeer* peer, const void* data, std::size_t length)
		{
			// ENet copies the data into the packet, so the caller's stack arrays may go out of
			// scope before the packet is sent.
			enet_peer_send(peer, 1, enet_packet_create(data, length, ENET_PACKET_FLAG_RELIABLE));
		}

		int32_t m_Type;
		int32_t m_Status;
		std::string m_Name;
		ENetHost* m_Host = nullptr;
		std::atomic<bool> m_Stop{false};
		std::atomic<bool> m_GoAway{false};
		// Not atomic, since Run alone reads and writes it.
		bool m_Leaving = false;
		std::thread m_Thread;
	};

	class LocalGameSearchTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			m_Log = CLogCapture::Install();
			ASSERT_EQ(enet_initialize(), 0);
			m_Client = enet_host_create(nullptr, 255, 2, 0, 0);
			ASSERT_NE(m_Client, nullptr);
			m_Search = std::make_unique<CLocalGameSearch>(m_Client, "search", 1638);
			m_Search->SetServiceTimeout(2);
			// Short enough for a retry to fall within the polls of one test.
			m_Search->SetRetrySeconds(0.05);
		}
		void TearDown() override
		{
			// The search goes before the host it was given, and the host before ENet itself is
			// shut down.
			m_Search.reset();
			enet_host_destroy(m_Client);
			enet_deinitialize();
			CLogCapture::Remove();
		}

		// How often a game of that port stood in the list after a poll.
		int CountListed(const CGameInfoList& games, uint16_t port) const
		{
			// Fake hosts share one address, so the port alone tells them apart.
			int count = 0;
			for (CGameInfo* game : games.GetRecords())
				count += game->GetPort() == port ? 1 : 0;
			return count;
		}

		CLogCapture* m_Log = nullptr;
		ENetHost* m_Client = nullptr;
		std::unique_ptr<CLocalGameSearch> m_Search;
	};
}

TEST_F(LocalGameSearchTest, ListsAListableGameOnceNeverAnUnlistableOneAndDropsItWhenItsHostLeaves)
{
	CFakeGameHost open(7, 1, "\xA7YMy game\xA7!");
	CFakeGameHost busy(7, 3, "Busy game");
	const auto openEntry = open.GetEntry();
	const auto busyEntry = busy.GetEntry();
	m_Search->Start({openEntry, busyEntry});
	EXPECT_TRUE(m_Search->IsSearching());

	int busyListed = 0;
	int polls = 0;
	// Each poll's list is checked for the busy game, so even a brief listing would count. The
	// limit of 300 makes a missing game a failure instead of a hang.
	for (; polls < 300 && CountListed(m_Search->GetGames(), openEntry.port) == 0; ++polls)
		busyListed += CountListed(m_Search->Poll(), busyEntry.port);
	ASSERT_EQ(CountListed(m_Search->GetGames(), openEntry.port), 1);
	// Further passes, with retries, list it no second time.
	for (int i = 0; i < 60; ++i)
	{
		const CGameInfoList& games = m_Search->Poll();
		busyListed += CountListed(games, busyEntry.port);
		EXPECT_EQ(CountListed(games, openEntry.port), 1);
	}
	EXPECT_EQ(busyListed, 0);
	EXPECT_GE(m_Log->Count("Local games: Retry..."), 1);

	// Safe to dereference: the checks above found the open game in the list and the busy one in
	// none.
	const CGameInfo& game = **m_Search->GetGames().GetRecords().begin();
	EXPECT_EQ(game.GetGameName(), "My game");
	EXPECT_EQ(game.GetStatus(), 1);
	EXPECT_EQ(game.GetAddressText(), "127.0.0.1");
	EXPECT_EQ(game.GetAddress(), openEntry.address);
	EXPECT_EQ(game.GetSessionName(), "search");
	EXPECT_EQ(game.GetBasicType(), BASIC_TYPE_CLIENT);
	EXPECT_TRUE(game.GetType() == 7 || game.GetType() == 0) << "the type counts only within one poll step";

	// This just raises a flag; the host's thread sends the disconnects later, so the list has to
	// be polled until it empties.
	open.GoAway();
	for (int i = 0; i < 300 && !m_Search->GetGames().IsEmpty(); ++i)
		m_Search->Poll();
	EXPECT_TRUE(m_Search->GetGames().IsEmpty());

	m_Search->Stop();
	EXPECT_FALSE(m_Search->IsSearching());
}

TEST_F(LocalGameSearchTest, ClientNodeSearchesThroughItsSessionAndPausesItsUpdateMeanwhile)
{
	CTestCommandRegistry registry;
	CFakeGameHost open(0, 2, "Lan game");
	CSession session(CGameInfo("finder", "127.0.0.1", 1638, "", 0, 0, BASIC_TYPE_CLIENT, 0));
	// The cast is unchecked and relies on a client session having a CProxyServer as its node.
	CProxyServer& node = *static_cast<CProxyServer*>(session.GetNode());
	CLocalGameSearch& search = node.GetLocalGameSearch();
	search.SetServiceTimeout(2);
	search.SetRetrySeconds(0.05);
	search.Start({open.GetEntry()});
	ASSERT_TRUE(session.IsSearching());

	// While the search runs the node neither services its host nor sends what is posted.
	session.PostCommand(new CTestCommand(KEYWORD_STARTGAME, 5));
	session.Update();
	EXPECT_EQ(m_Log->Count("Sending 1 commands"), 0);

	std::vector<CGameInfo> found;
	// The loop makes no Poll or Update call, so asking the session for its list must be enough to
	// bring the game in.
	for (int i = 0; i < 300 && found.empty(); ++i)
		found = session.GetLocalGameList();
	ASSERT_EQ(found.size(), 1u);
	EXPECT_EQ(found[0].GetGameName(), "Lan game");
	EXPECT_EQ(found[0].GetSessionName(), "finder");
	EXPECT_EQ(found[0].GetPort(), open.GetEntry().port);
	EXPECT_EQ(&node.GetLocalGameList(), &search.GetGames());

	// Fetching the games this way also ends the search. The command posted meanwhile was held
	// back, not dropped, and goes out in the next update.
	session.GetLocalGames();
	EXPECT_FALSE(session.IsSearching());
	session.Update();
	EXPECT_EQ(m_Log->Count("Sending 1 commands"), 1);
}

TEST_F(LocalGameSearchTest, BlockingScanListsGamesWithAStatus)
{
	CFakeGameHost open(4, 2, "Open game");
	CFakeGameHost none(4, 0, "No status");
	// Scan is called once, with no later poll to pick up a late answer, so it gets a longer wait
	// than the fixture's 2.
	m_Search->SetServiceTimeout(20);
	const std::vector<CGameInfo> games = m_Search->Scan({none.GetEntry(), open.GetEntry()});
	ASSERT_EQ(games.size(), 1u);
	EXPECT_EQ(games[0].GetGameName(), "Open game");
	EXPECT_EQ(games[0].GetStatus(), 2);
	EXPECT_EQ(games[0].GetType(), 4);
	EXPECT_EQ(games[0].GetPort(), open.GetEntry().port);
}

TEST(LocalGameSearch, ShownNamesLoseColourCodesAndControlBytesAndAreCapped)
{
	// A colour mark takes the character after it along: "\xA7RRed\xA7! game" loses \xA7R and
	// \xA7!, leaving "Red game". A mark at the very end has no such character and goes alone. The
	// explicit length 11 keeps the text after the embedded zero byte.
	struct
	{
		std::string in;
		std::string out;
	} cases[] = {
		{"Plain", "Plain"},
		{"\xA7RRed\xA7! game", "Red game"},
		{std::string("Tab\tNul\0End", 11), "TabNulEnd"},
		{"Trailing\xA7", "Trailing"},
		{std::string(200, 'x'), std::string(CLocalGameSearch::MAXIMUM_GAME_NAME_LENGTH, 'x')},
	};
	for (const auto& c : cases)
		EXPECT_EQ(CLocalGameSearch::MakeShownName(reinterpret_cast<const uint8_t*>(c.in.data()), c.in.size()), c.out) << c.in;
}

TEST(LocalGameSearch, OwnNetworkIsTheSlash24OfThisMachine)
{
	const std::string own = GetOwnAddressText();
	const auto addresses = CLocalGameSearch::OwnNetworkAddresses(1, 255, 1638);
	if (own.empty())
	{
		EXPECT_TRUE(addresses.empty());
		return;
	}
	// Cuts after the last dot: a.b.c.d gives "a.b.c.".
	const std::string prefix = own.substr(0, own.rfind('.') + 1);
	// Both bounds are included and the machine's own address is not skipped, so 1 to 255 gives 255
	// entries.
	ASSERT_EQ(addresses.size(), 255u);
	EXPECT_EQ(addresses.front().text, prefix + "1");
	EXPECT_EQ(addresses.back().text, prefix + "255");
	EXPECT_EQ(addresses.back().port, 1638);
	EXPECT_EQ(CLocalGameSearch::OwnNetworkAddresses(1, 254, 1638).back().text, prefix + "254");
}
