/*
 * Takes a game list command through building, writing, reading, copying and executing. A list
 * either borrows its games from the caller or owns them; that flag decides whether a copy shares
 * the pointers or makes new games, and a list read from the wire owns what it read. Execution
 * looks up a receiver by id in the shared id registry, so the fixture resets that registry and the
 * command registry around each test.
 */
#include "metaserver/GameListCommand.h"

#include "MetaserverTestHandler.h"
#include "MetaserverTestSupport.h"
#include "metaserver/LobbyGame.h"
#include "metaserver/MetaserverCommands.h"
#include "metaserver/MetaserverIds.h"
#include "network/CommandRegistry.h"
#include "network/CommandStream.h"
#include "script/IdRegistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
	class GameListCommandTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			ShutdownIds();
			InitIds(0, 1);
			// Reading a command back depends on the registered command types, so they are cleared
			// and registered afresh for each test.
			CommandRegistryDeleteAll();
			RegisterMetaserverCommands();
			m_First = std::make_unique<CLobbyGame>(LOBBY_GAME_TOURNAMENT, 1, 1638, "First", "anna", true, "", CDateTimeFields{2013, 2, 5, 9, 7});
			m_First->AddUser("anna");
			m_Second = std::make_unique<CLobbyGame>(LOBBY_GAME_NORMAL, 2, 1638, "Second", "Bert", false, "pw", CDateTimeFields{});
		}
		void TearDown() override
		{
			CommandRegistryDeleteAll();
			ShutdownIds();
		}

		// The list as the server builds it over games it keeps.
		CGameListCommand ServerList(int32_t listType) const
		{
			// The `false` makes the list borrow: the returned command holds pointers into the
			// fixture and must not outlive `m_First` and `m_Second`.
			return CGameListCommand(5, 6, {m_First.get(), m_Second.get()}, false, listType);
		}

		std::unique_ptr<CLobbyGame> m_First;
		std::unique_ptr<CLobbyGame> m_Second;
	};
}

TEST_F(GameListCommandTest, ReadListOwnsCopiesOfTheGames)
{
	const CGameListCommand sent = ServerList(GAME_LIST_USERS_GAMES);
	EXPECT_FALSE(sent.IsOwning());
	std::unique_ptr<CCommand> read(ReadCommandBinary(WriteCommandBinary(sent), "METASERVER_CLIENTSESSION"));
	auto* list = dynamic_cast<CGameListCommand*>(read.get());
	ASSERT_NE(list, nullptr);
	EXPECT_TRUE(list->IsOwning());
	EXPECT_EQ(list->GetListType(), GAME_LIST_USERS_GAMES);
	EXPECT_EQ(list->GetSourceName(), "METASERVER_CLIENTSESSION");
	ASSERT_EQ(list->GetGames().size(), 2u);
	EXPECT_EQ(list->GetGames()[0]->GetName(), "First");
	// The players arrive although copying a `CLobbyGame` drops them: the games are rebuilt from
	// the bytes, not copied.
	EXPECT_EQ(list->GetGames()[0]->GetUsers(), m_First->GetUsers());
	EXPECT_EQ(list->GetGames()[0]->GetDateTimeText(), "2013-02-05 09:07");
	EXPECT_EQ(list->GetGames()[1]->GetPassword(), "pw");
	EXPECT_FALSE(list->GetGames()[1]->IsLadder());
}

TEST_F(GameListCommandTest, EmptyListWritesNoListBlock)
{
	EXPECT_EQ(WrittenCommand(CGameListCommand(0, 0, {}, false, GAME_LIST_ANNOUNCED), false), "gamelist=\n{\ntickstamp=65535\nistargetasynchronous=yes\nidentity=0\ntype=1\n}\n");
}

TEST_F(GameListCommandTest, CopyOfAnOwningListCopiesTheGamesAndOfAnotherSharesThem)
{
	const CGameListCommand shared = ServerList(GAME_LIST_ANNOUNCED);
	const CGameListCommand sharedCopy(shared);
	// The vectors hold pointers, so equality here means the same game objects, not equal contents.
	EXPECT_EQ(sharedCopy.GetGames(), shared.GetGames());

	// With `true` the list takes over the game made by `new`, so nothing here deletes it.
	const CGameListCommand owning(0, 0, {new CLobbyGame(*m_First)}, true, GAME_LIST_STORED);
	const CGameListCommand owningCopy(owning);
	ASSERT_EQ(owningCopy.GetGames().size(), 1u);
	// The pointers must differ, or both lists would delete the same game.
	EXPECT_NE(owningCopy.GetGames()[0], owning.GetGames()[0]);
	EXPECT_EQ(owningCopy.GetGames()[0]->GetName(), "First");
	EXPECT_TRUE(owningCopy.IsOwning());
	EXPECT_EQ(owningCopy.GetListType(), GAME_LIST_STORED);
}

TEST_F(GameListCommandTest, EachListTypeReachesItsReceiverInItsSlot)
{
	CRecordingHandler gameList(GAME_LIST_HANDLER_ID);
	CRecordingHandler storedGames(STORED_GAMES_HANDLER_ID);
	CRecordingHandler usersGames(USERS_GAMES_HANDLER_ID);
	const struct
	{
		int32_t listType;
		CRecordingHandler* receiver;
		const char* call;
	} cases[] = {
		{GAME_LIST_ANNOUNCED, &gameList, "first First;Second;"},
		{GAME_LIST_STORED, &storedGames, "first First;Second;"},
		{GAME_LIST_USERS_GAMES, &usersGames, "third First;Second;"},
		{7, nullptr, ""},
	};
	for (const auto& c : cases)
	{
		for (CRecordingHandler* handler : {&gameList, &storedGames, &usersGames})
			handler->calls.clear();
		ServerList(c.listType).Execute();
		for (CRecordingHandler* handler : {&gameList, &storedGames, &usersGames})
		{
			// All handlers are checked for each row, so a call that lands in the wrong one fails
			// too. Type 7 has a null receiver, which equals no handler, so three empty records are
			// expected.
			const std::vector<std::string> expected = handler == c.receiver ? std::vector<std::string>{c.call} : std::vector<std::string>{};
			EXPECT_EQ(handler->calls, expected) << "list type " << c.listType;
		}
	}
}

TEST_F(GameListCommandTest, ListWhoseReceiverIsGoneIsDropped)
{
	auto receiver = std::make_unique<CRecordingHandler>(GAME_LIST_HANDLER_ID);
	receiver.reset();
	ServerList(GAME_LIST_ANNOUNCED).Execute();
	// A plain `CId` now holds the handler's id, so the lookup finds an object of the wrong type
	// and must still give null.
	CId notAHandler(GAME_LIST_HANDLER_ID);
	ServerList(GAME_LIST_ANNOUNCED).Execute();
	EXPECT_EQ(FindMetaserverHandler(GAME_LIST_HANDLER_ID), nullptr);
}
