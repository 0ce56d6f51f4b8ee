/*
 * Checks the record that describes a game and the list that holds such records. WriteText and
 * ReadText pass a record through its text form in memory, which shows the keys that travel and the
 * fields that do not. The list tests build on the same notion of equality as the record, and show
 * that a removal under a lock hides an entry at once but frees its place at the unlock.
 */
#include "NetworkTestSupport.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "network/GameInfo.h"
#include "network/GameInfoList.h"
#include "script/TextLexer.h"

#include <gtest/gtest.h>

namespace
{
	std::string WriteText(const CGameInfo& record)
	{
		CByteBuffer data;
		{
			// The writer is gone before the buffer is read, so the text is complete when it is
			// copied.
			CScriptWriter writer(new CMemoryFile(&data, true, FILE_TEXT, false), true);
			record.Write(writer);
		}
		return std::string(data.GetBytes().begin(), data.GetBytes().end());
	}

	void ReadText(CGameInfo& record, const std::string& text)
	{
		CByteBuffer data(text.data(), text.size());
		CScriptReader reader(new CTextLexer(new CMemoryFile(&data, false, FILE_TEXT, false), true), "UNNAMED_SESSION", true);
		record.Read(reader);
	}
}

TEST(GameInfo, DefaultRecordWritesItsKeysInOrder)
{
	const std::string text = WriteText(CGameInfo());
	EXPECT_EQ(text, "port=0\ntype=0\nstring_address=\"\"\nstatus=0\nsession_name=\"INVALID\"\naddress=0\nbasic_type=2\n");
}

TEST(GameInfo, ReadingLeavesGameNameAndVersionAlone)
{
	CVersion version("Talvora");
	version.SetExecutable(668);
	CGameInfo written("host session", "10.1.2.3", 1638, "Big Game", 0x0A010203, 3, BASIC_TYPE_HOST, 7, version);
	CGameInfo read;
	// The text has no key for the game name or the version, as the default record above shows, so
	// the reading record ends with its own NO_GAME and an empty version.
	ReadText(read, WriteText(written));
	EXPECT_TRUE(read.GetVersion().IsSameVersion(CVersion("")));
	EXPECT_TRUE(written.GetVersion().IsSameVersion(version));
	EXPECT_EQ(read.GetSessionName(), "host session");
	EXPECT_EQ(read.GetAddressText(), "10.1.2.3");
	EXPECT_EQ(read.GetPort(), 1638);
	EXPECT_EQ(read.GetAddress(), 0x0A010203u);
	EXPECT_EQ(read.GetType(), 3);
	EXPECT_EQ(read.GetBasicType(), BASIC_TYPE_HOST);
	EXPECT_EQ(read.GetStatus(), 7);
	EXPECT_EQ(read.GetGameName(), "NO_GAME");
	EXPECT_EQ(CGameInfo(written).GetVersion().GetExecutable(), 668) << "copies are deep";
}

TEST(GameInfo, UnknownKeyIsReportedOnceAndOthersRead)
{
	CLogCapture* log = CLogCapture::Install();
	CGameInfo read;
	// The unknown key has a whole block as its value, which must be passed over for status to be
	// read. 0x10 is taken as hexadecimal 16, and the word zero is no number: it causes the one
	// Malformed line.
	ReadText(read, "port = 5 colour = { 1 2 } status = 0x10 basic_type = zero");
	EXPECT_EQ(read.GetPort(), 5);
	EXPECT_EQ(read.GetStatus(), 16);
	EXPECT_EQ(read.GetBasicType(), BASIC_TYPE_LOCAL);
	EXPECT_EQ(log->Count("Unexpected"), 1);
	EXPECT_EQ(log->Count("Malformed"), 1);
	CLogCapture::Remove();
}

TEST(GameInfo, SameGameByAddressTextPortAndAddress)
{
	const CGameInfo game("a", "host.example", 1638, "g", 1, 3, BASIC_TYPE_HOST, 0);
	// The first row differs in session name, game name, type, basic type and status and is still
	// the same game. The other rows change one thing each: the address, the port or the address
	// text.
	struct
	{
		CGameInfo other;
		bool same;
	} cases[] = {
		{CGameInfo("b", "host.example", 1638, "h", 1, 4, BASIC_TYPE_CLIENT, 9), true},
		{CGameInfo("a", "host.example", 1638, "g", 2, 3, BASIC_TYPE_HOST, 0), false},
		{CGameInfo("a", "host.example", 1639, "g", 1, 3, BASIC_TYPE_HOST, 0), false},
		{CGameInfo("a", "other", 1638, "g", 1, 3, BASIC_TYPE_HOST, 0), false},
	};
	CGameInfoList list;
	list.Append(game);
	for (const auto& c : cases)
	{
		EXPECT_EQ(game.IsSameGame(c.other), c.same) << c.other.GetSessionName();
		EXPECT_EQ(list.FindSameGame(c.other) != nullptr, c.same);
	}
}

TEST(GameInfoList, RemovalDuringAWalkWaitsForTheUnlock)
{
	CGameInfoList list;
	CGameInfo* first = list.Append(CGameInfo("a", "x", 1, "g", 0, BASIC_TYPE_HOST));
	list.Append(CGameInfo("b", "y", 1, "g", 0, BASIC_TYPE_HOST));
	list.Lock();
	list.Remove(first);
	// The entry is still in the list while it is locked, so the pointer stays usable. Removing it
	// twice must take away one entry, from 2 to 1, and not two.
	list.Remove(first);
	EXPECT_EQ(list.FindSameGame(CGameInfo("c", "x", 1, "g", 0, BASIC_TYPE_HOST)), nullptr);
	EXPECT_EQ(list.GetCount(), 2);
	list.Unlock();
	EXPECT_EQ(list.GetCount(), 1);
}
