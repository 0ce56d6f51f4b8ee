// The start dates of "bookmarks.txt": how a file reads, what it logs of bad tags and broken blocks, and how a
// bookmark travels in "selectbookmark" to the game-setup screen of every machine.

#include "GameStateTestSupport.h"

#include "../country/CountryTestSupport.h"
#include "CapturedLog.h"
#include "MemoryWriter.h"

#include "core/LogChannels.h"
#include "country/CountryDatabase.h"
#include "gamestate/BookmarkList.h"
#include "gamestate/ClearBookmarkCommand.h"
#include "gamestate/SelectBookmarkCommand.h"
#include "network/CommandStream.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/TextDatabase.h"
#include "script/TextLexer.h"

namespace
{
// The idler of a state with a game-setup screen: it keeps what the commands hand it.
class CBookmarkIdler : public CRecordingIdler
{
public:
	using CRecordingIdler::CRecordingIdler;
	// The push_back stores a copy, so a test can still look at the bookmark after the command that
	// brought it is gone.
	void SelectBookmark(const CBookmark& bookmark) override { selected.push_back(bookmark); }
	void ClearBookmark() override { ++cleared; }
	std::vector<CBookmark> selected;
	int cleared = 0;
};

// Bookmark names and country tags are looked up in global databases while a file is read, so both
// must be filled before a test calls Read.
class CBookmarkTest : public CGameStateTest
{
protected:
	void SetUp() override
	{
		// The base goes first because the last step of this method needs m_State.
		CGameStateTest::SetUp();
		CTextDatabase::Create("LONG_PEACE;The Long Peace;\nLONG_PEACE_DESC;Forty quiet years;\nFRA;Frankmark;\n", 1);
		LoadCountryDatabase("FRA = { }\nGBR = { }\nREB = { }\n");
		m_State->SetIdler(&m_Setup);
	}
	void TearDown() override
	{
		// The global list is dropped here as well, so that what one test reads into it does not
		// show up in the count of the next.
		DeleteBookmarks();
		CountryDatabase::DestroyInstance();
		SetTextDatabase(nullptr);
		CGameStateTest::TearDown();
	}

	static CBookmarkList Read(const std::string& text)
	{
		CBookmarkList list;
		CScriptReader reader(new CTextLexer(text, "bookmarks.txt"), "bookmarks.txt", true);
		list.ReadFile(reader);
		return list;
	}

	static std::vector<std::string> Tags(const CBookmark& bookmark)
	{
		std::vector<std::string> tags;
		for (const CCountryTag& tag : bookmark.GetCountries())
			tags.push_back(tag.GetText());
		return tags;
	}

	CBookmarkIdler m_Setup{&m_Session};
};

// The name and desc are keys into the text database made in SetUp, not the texts a player sees.
const char* const LONG_PEACE = "bookmark = {\n\tname = \"LONG_PEACE\"\n\tdesc = \"LONG_PEACE_DESC\"\n\tdate = 1700.1.1\n"
							   "\tcountry = FRA\n\tcountry = GBR\n}\n";
}

TEST_F(CBookmarkTest, FilesReadAsTheirBlocksSay)
{
	// A bad tag costs just that country: XXX followed by FRA leaves FRA. Its message uses the name
	// read so far, which is empty when the country comes first. A broken block ends the reading
	// but keeps the blocks before it, so with "b = 3" between two good blocks the count is 1, not
	// 2.
	struct
	{
		const char* what;
		std::string text;
		int bookmarks;
		std::vector<std::string> tags;
		std::vector<std::string> errors;
	} cases[] = {
		{"the game's own key", LONG_PEACE, 1, {"FRA", "GBR"}, {}},
		{"another block key", "start = { name = \"LONG_PEACE\" date = 1700.1.1 country = FRA }", 1, {"FRA"}, {}},
		{"the invalid tag", "b = { name = \"LONG_PEACE\" country = XXX country = FRA }", 1, {"FRA"},
			{"Bad tag XXX in bookmark The Long Peace\n"}},
		{"no country", "b = { name = \"LONG_PEACE\" country = \"---\" }", 1, {}, {"Bad tag --- in bookmark The Long Peace\n"}},
		{"a country before the name", "b = { country = XXX name = \"LONG_PEACE\" }", 1, {}, {"Bad tag XXX in bookmark \n"}},
		{"an empty file", "", 0, {}, {}},
		{"a broken second block", std::string(LONG_PEACE) + "b = { name = \"LONG_PEACE\" date = 1805.3.4", 1, {"FRA", "GBR"},
			{"Failed to read bookmarkfile.\n"}},
		{"a block without braces", std::string(LONG_PEACE) + "b = 3\n" + LONG_PEACE, 1, {"FRA", "GBR"},
			{"Failed to read bookmarkfile.\n"}},
	};
	for (const auto& c : cases)
	{
		// Each case gets a fresh log, so the errors of one are not counted for the next, and an
		// empty list of errors proves that nothing was logged.
		CCapturedLog log;
		const CBookmarkList list = Read(c.text);
		ASSERT_EQ(list.GetCount(), c.bookmarks) << c.what;
		// The empty file gives no bookmark, and front() of an empty list is undefined.
		if (c.bookmarks > 0)
		{
			EXPECT_EQ(Tags(list.GetAll().front()), c.tags) << c.what;
		}
		EXPECT_EQ(log.On(LOG_ERROR), c.errors) << c.what;
	}
}

TEST_F(CBookmarkTest, ABookmarkKeepsItsKeysAndTheirTexts)
{
	const CBookmarkList list = Read(LONG_PEACE);
	const CBookmark& bookmark = list.GetAll().front();
	EXPECT_EQ(bookmark.GetName(), "The Long Peace");
	EXPECT_EQ(bookmark.GetNameKey(), "LONG_PEACE");
	EXPECT_EQ(bookmark.GetDescription(), "Forty quiet years");
	EXPECT_EQ(bookmark.GetDate(), CDate::FromString("1700.1.1"));
	// This must be a copy: the list that Read returns dies at the end of the statement, and a
	// reference into it would dangle. An empty block still counts as a bookmark, with empty texts
	// and the null date.
	const CBookmark empty = Read("b = { }").GetAll().front();
	EXPECT_EQ(empty.GetName(), "");
	EXPECT_EQ(empty.GetNameKey(), "");
	EXPECT_EQ(empty.GetDate(), CDate::InitNull());
}

TEST_F(CBookmarkTest, AWrittenBookmarkReadsBackAlike)
{
	const CBookmark bookmark = Read(LONG_PEACE).GetAll().front();
	CMemoryWriter writer;
	writer.Writer().WriteObject(KEYWORD_BOOKMARK, bookmark);
	const CBookmarkList again = Read(writer.Bytes());
	ASSERT_EQ(again.GetCount(), 1) << writer.Bytes();
	const CBookmark& read = again.GetAll().front();
	// The key shows that the writer put out the key and not the text it resolves to; otherwise
	// "The Long Peace" would come back here.
	EXPECT_EQ(read.GetNameKey(), "LONG_PEACE");
	EXPECT_EQ(read.GetName(), "The Long Peace");
	EXPECT_EQ(read.GetDescriptionKey(), "LONG_PEACE_DESC");
	EXPECT_EQ(read.GetDescription(), "Forty quiet years");
	EXPECT_EQ(read.GetDate(), bookmark.GetDate());
	EXPECT_EQ(Tags(read), Tags(bookmark));
}

TEST_F(CBookmarkTest, TheGlobalListIsMadeOnFirstUseAndDeletedWhole)
{
	const std::string text = LONG_PEACE;
	CScriptReader reader(new CTextLexer(text, "bookmarks.txt"), "bookmarks.txt", true);
	GetBookmarks().ReadFile(reader);
	EXPECT_EQ(GetBookmarks().GetCount(), 1);
	DeleteBookmarks();
	// Asking again after the deletion makes a new, empty list, hence 0 and not a stale 1.
	EXPECT_EQ(GetBookmarks().GetCount(), 0);
}

TEST_F(CBookmarkTest, TheCommandsCarryTheBookmarkToTheSetupScreen)
{
	const CBookmark bookmark = Read(LONG_PEACE).GetAll().front();
	// The trip through the binary form stands for the network, so the command run below is the one
	// read from the bytes and not the one built here.
	std::unique_ptr<CCommand> travelled(ReadCommandBinary(WriteCommandBinary(CSelectBookmarkCommand(bookmark)), "peer"));
	ASSERT_NE(travelled, nullptr);
	m_Session.PostCommand(travelled.release());
	m_Session.PostCommand(new CClearBookmarkCommand());
	RunCommands();
	ASSERT_EQ(m_Setup.selected.size(), 1U);
	EXPECT_EQ(m_Setup.selected.front().GetNameKey(), "LONG_PEACE");
	EXPECT_EQ(Tags(m_Setup.selected.front()), Tags(bookmark));
	EXPECT_EQ(m_Setup.cleared, 1);
}
