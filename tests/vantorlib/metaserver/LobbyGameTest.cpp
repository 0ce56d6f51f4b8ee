/*
 * Checks a lobby game as a value: its text and binary forms, what a copy keeps, how players are
 * removed, and the conversions for status, type and date. The round trips write a game, read it
 * into a fresh one and compare them getter by getter. Copies are not full duplicates, since they
 * leave the players behind, so code that needs the players must take them from the original or
 * from the wire.
 */
#include "metaserver/LobbyGame.h"

#include "MetaserverTestSupport.h"
#include "core/ByteBuffer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
	CLobbyGame FullGame()
	{
		// The name holds quotes and a byte above 127, which the text form has to escape or carry
		// so that the same name is read back.
		CLobbyGame game(LOBBY_GAME_TOURNAMENT, 0x0100007F, 1638, "Die \"Burg\" \xE4", "anna", false, "pw", {2013, 2, 5, 9, 7});
		game.AddUser("anna");
		game.AddUser("Bert");
		// The zero at the front would end the data at once if it were handled as a C string, hence
		// the explicit size below.
		const uint8_t bytes[] = {0, 1, 2, 250, 251, 252, 253};
		game.SetGame(std::make_unique<CByteBuffer>(bytes, sizeof(bytes)));
		game.SetStatus(LOBBY_GAME_SAVED);
		game.SetIdentity(42);
		return game;
	}

	void ExpectSameGame(const CLobbyGame& read, const CLobbyGame& written)
	{
		EXPECT_EQ(read.GetUsers(), written.GetUsers());
		// Both games must agree on having a stored game before either is dereferenced. On a
		// mismatch the assertion leaves this helper only, not the calling test.
		ASSERT_EQ(read.GetGame() != nullptr, written.GetGame() != nullptr);
		if (written.GetGame() != nullptr)
		{
			EXPECT_EQ(read.GetGame()->GetBytes(), written.GetGame()->GetBytes());
		}
		EXPECT_EQ(read.GetStatus(), written.GetStatus());
		EXPECT_EQ(read.GetType(), written.GetType());
		EXPECT_EQ(read.GetAddress(), written.GetAddress());
		EXPECT_EQ(read.GetPort(), written.GetPort());
		EXPECT_EQ(read.GetName(), written.GetName());
		EXPECT_EQ(read.GetCreator(), written.GetCreator());
		EXPECT_EQ(read.GetIdentity(), written.GetIdentity());
		EXPECT_EQ(read.IsLadder(), written.IsLadder());
		EXPECT_EQ(read.GetPassword(), written.GetPassword());
		EXPECT_EQ(read.GetDateTimeText(), written.GetDateTimeText());
	}
}

TEST(LobbyGame, RoundTripsInTextAndBinaryForm)
{
	const CLobbyGame game = FullGame();
	for (bool binary : {false, true})
	{
		// A new object for each form, so that nothing from the text pass can hide a member the
		// binary pass fails to read.
		CLobbyGame read;
		ReadObjectFrom(WrittenObject(game, binary), binary, read);
		ExpectSameGame(read, game);
	}
	CLobbyGame empty;
	ReadObjectFrom(WrittenObject(CLobbyGame(), false), false, empty);
	ExpectSameGame(empty, CLobbyGame());
}

TEST(LobbyGame, WritesItsMembersInOrder)
{
	CLobbyGame game(LOBBY_GAME_NORMAL, 7, 1638, "G", "anna", true, "", {2013, 2, 5, 9, 7});
	game.AddUser("anna");
	// The form starts behind the object's own opening brace but includes its closing one, as the
	// reader expects.
	EXPECT_EQ(WrittenObject(game, false),
		"userslist=\n{\nanna }\nstatus=0\ntype=1\naddress=7\nport=1638\nname=\"G\"\ncreator=\"anna\"\nidentity=0\n"
		"ladder=yes\npassword=\"\"\ndatetime=\"2013-02-05 09:07\"\n}\n");
}

TEST(LobbyGame, WithoutPlayersOrStoredGameWritesNeitherKey)
{
	const std::string text = WrittenObject(CLobbyGame(), false);
	EXPECT_EQ(text.find("userslist"), std::string::npos) << text;
	// This looks for the word anywhere in the text, which works because no other key or value of a
	// default game contains it.
	EXPECT_EQ(text.find("game"), std::string::npos) << text;
	EXPECT_NE(text.find("datetime=\"0-00-00 00:00\""), std::string::npos) << text;
}

TEST(LobbyGame, CopyHasTheStoredGameButNoPlayers)
{
	const CLobbyGame game = FullGame();
	const CLobbyGame copy(game);
	EXPECT_TRUE(copy.GetUsers().empty());
	ASSERT_NE(copy.GetGame(), nullptr);
	// The stored bytes are duplicated, so each game has its own buffer and can be destroyed
	// independently.
	EXPECT_NE(copy.GetGame(), game.GetGame());
	EXPECT_EQ(copy.GetGame()->GetBytes(), game.GetGame()->GetBytes());
	EXPECT_EQ(copy.GetIdentity(), 42);
	EXPECT_EQ(copy.GetName(), game.GetName());
}

TEST(LobbyGame, RemovingAUserTakesHisFirstEntryAndNotesTheCreator)
{
	CLobbyGame game(LOBBY_GAME_NORMAL, 0, 0, "G", "anna", true, "", {});
	for (const char* name : {"Bert", "anna", "Cleo", "Bert"})
		game.AddUser(name);
	// Bert is listed twice; only the entry in front goes, and the others keep their order.
	game.RemoveUser("Bert");
	EXPECT_EQ(game.GetUsers(), (std::vector<std::string>{"anna", "Cleo", "Bert"}));
	EXPECT_FALSE(game.HasCreatorLeft());
	game.RemoveUser("ANNA");
	EXPECT_FALSE(game.HasCreatorLeft()) << "names are compared exactly";

	CLobbyGame empty(LOBBY_GAME_NORMAL, 0, 0, "G", "anna", true, "", {});
	empty.RemoveUser("anna");
	EXPECT_TRUE(empty.HasCreatorLeft()) << "even when the creator is not in the list";
}

TEST(LobbyGame, StatusAndTypeNames)
{
	const struct
	{
		int32_t status;
		const char* name;
	} statuses[] = {{0, "NEW"}, {1, "RUNNING"}, {2, "FINNISHED"}, {3, "SAVED"}, {4, "SAVED_LOBBY"}, {5, "PUBL_SAVED_LOBBY"}};
	for (const auto& s : statuses)
	{
		EXPECT_EQ(LobbyGameStatusName(s.status), s.name);
		EXPECT_EQ(LobbyGameStatusFromName(s.name), s.status);
	}
	EXPECT_EQ(LobbyGameStatusName(6), "");
	EXPECT_EQ(LobbyGameStatusName(-1), "");
	// Unknown names fall back to `LOBBY_GAME_NEW` instead of failing, and case matters: "saved" is
	// not "SAVED".
	for (const char* other : {"created", "RUNNING_LOBBY", "saved", ""})
		EXPECT_EQ(LobbyGameStatusFromName(other), LOBBY_GAME_NEW) << other;

	EXPECT_EQ(LobbyGameTypeName(3), "VELMAR_TOURNY");
	// Only type 3 has its own name, so the way back is not exact: 0, 2 and 4 would return as 1.
	for (int32_t type : {0, 1, 2, 4})
		EXPECT_EQ(LobbyGameTypeName(type), "VELMAR_NORMAL") << type;
	EXPECT_EQ(LobbyGameTypeFromName("VELMAR_TOURNY"), 3);
	for (const char* other : {"VELMAR_NORMAL", "velmar_tourny", ""})
		EXPECT_EQ(LobbyGameTypeFromName(other), 1) << other;
}

TEST(LobbyGame, DateAndTimeText)
{
	const struct
	{
		CDateTimeFields fields;
		const char* text;
	} cases[] = {
		{{2013, 2, 5, 9, 7}, "2013-02-05 09:07"},
		{{0, 0, 0, 0, 0}, "0-00-00 00:00"},
		{{987, 12, 31, 23, 59}, "987-12-31 23:59"},
		{{2024, 10, 10, 10, 10}, "2024-10-10 10:10"},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(FormatLobbyDateTime(c.fields), c.text);
		// The parsed fields are checked through their text. The year is not padded, so 987 stays
		// three digits and the parser cannot count on fixed columns.
		const CDateTimeFields back = ParseDateTimeText(c.text);
		EXPECT_EQ(FormatLobbyDateTime(back), c.text);
	}
}

TEST(LobbyGame, MultiLinePlayerNameReadsAsUnreadable)
{
	CLobbyGame read;
	// A quoted name with a line break is replaced, not dropped, so the list keeps its length.
	// Reading then goes on normally: the `name` key behind it still arrives.
	ReadObjectFrom("userslist = { \"anna\" \"two\nlines\" } name = \"G\" }", false, read);
	EXPECT_EQ(read.GetUsers(), (std::vector<std::string>{"anna", "Unreadable String"}));
	EXPECT_EQ(read.GetName(), "G");
}
