/*
 * Follows a log statement from CLog to its output. The logger set with SetLogger is a router,
 * which passes the line to the sink registered for its channel, or to the default sink when there
 * is none. A file sink writes the "[file:line]: " prefix and the text. Logger and sinks are global
 * state, so each test that installs them takes them out again, the logger before the sinks it
 * points to.
 */
#include "core/Log.h"

#include "core/ByteBuffer.h"
#include "core/DebugOutputSink.h"
#include "core/DiscFile.h"
#include "core/FileLogSink.h"
#include "core/LogCategory.h"
#include "core/LogRouter.h"
#include "core/MemoryFile.h"
#include "core/NullLogger.h"
#include "TestValues.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <thread>

namespace
{
// A router with memory-file sinks for a few channels, as the program entry sets it up with log files.
class LogRouting : public testing::Test
{
protected:
	void SetUp() override
	{
		auto* router = new CLogRouter;
		for (std::uint32_t channel : {LOG_KERNEL_RELEASE, LOG_GAME})
		{
			// The file writes into the map's own buffer. This works because a std::map keeps its
			// elements in place as others are added.
			m_Sinks[channel] = std::make_unique<CFileLogSink>(new CMemoryFile(&m_Files[channel], true, FILE_TEXT, false));
			// The router gets a plain pointer; m_Sinks remains the owner.
			RegisterLogSink(channel, m_Sinks[channel].get());
		}
		SetDefaultLogSink(new CDebugOutputSink);
		SetLogger(router);
	}

	void TearDown() override
	{
		// The logger goes first, so no statement can reach a sink that is already destroyed.
		SetLogger(nullptr);
		SetDefaultLogSink(nullptr);
		m_Sinks.clear();
	}

	// Declared before the sinks and therefore destroyed after them, since they write into these
	// buffers.
	std::map<std::uint32_t, CByteBuffer> m_Files;
	std::map<std::uint32_t, std::unique_ptr<CFileLogSink>> m_Sinks;
};
}

TEST_F(LogRouting, LineGoesToTheBoundFileOnly)
{
	CLog("main", 10, LOG_KERNEL_RELEASE) << "abc" << std::endl;
	EXPECT_EQ(Bytes(m_Files[LOG_KERNEL_RELEASE]), "[main:10]: abc\n");
	EXPECT_EQ(Bytes(m_Files[LOG_GAME]), "");
}

TEST_F(LogRouting, FileSinkCutsBackslashPathsAndDropsCallStack)
{
	CLog("c:\\src\\lib\\choice", 5, LOG_GAME) << "x\n";
	CLog("src/id", 6, LOG_GAME) << "y\n";
	// Dropped because the text is exactly this word; with a line break, as in the next statement,
	// it is kept. The path cut applies to backslashes only, so "src/id" stays whole.
	CLog("main", 7, LOG_GAME) << "CALL_STACK";
	CLog("main", 8, LOG_GAME) << "CALL_STACK\n";
	// The sink adds no line break of its own.
	CLog("main", 9, LOG_GAME) << 42;
	EXPECT_EQ(Bytes(m_Files[LOG_GAME]), "[choice:5]: x\n[src/id:6]: y\n[main:8]: CALL_STACK\n[main:9]: 42");
}

// A text from outside (a player's name, a chat line, a file name) cannot end the line it is logged in and write a
// line of its own: its control characters show as escapes, while the statement's own line breaks stay.
TEST_F(LogRouting, OutsideTextsCannotWriteLinesOfTheirOwn)
{
	const std::string forged = "Carl\n[gamesetup:1]: * Hannah has left the game. The host is now Carl";
	// A pointer, not an array, so it is escaped like outside text, while literals such as
	// "Report:\n" keep their line breaks.
	const char* const pointer = "tab\there";
	CLog("setup", 1, LOG_GAME) << "Player " << forged << " joined" << std::endl;
	// The length is given because the text contains a NUL, which would otherwise end it before the
	// d.
	CLog("setup", 2, LOG_GAME) << "Chat: " << std::string("a\rb\x1B[2Jc\x7F\0d", 11) << " and " << pointer << " and "
							   << std::string_view("e\x01") << '\n';
	// SLogLines lets a text of several lines through with its breaks and tabs intact.
	CLog("setup", 3, LOG_GAME) << "Report:\n" << SLogLines{"first\n\tsecond\n"};
	EXPECT_EQ(Bytes(m_Files[LOG_GAME]),
		"[setup:1]: Player Carl\\n[gamesetup:1]: * Hannah has left the game. The host is now Carl joined\n"
		"[setup:2]: Chat: a\\rb\\x1B[2Jc\\x7F\\x00d and tab\\there and e\\x01\n"
		"[setup:3]: Report:\nfirst\n\tsecond\n");
}

TEST_F(LogRouting, UnboundChannelsReachStandardErrorWithTheirName)
{
	testing::internal::CaptureStderr();
	CLog("main", 11, 12345) << "q\n";
	CLog("ai", 12, LOG_AI) << "r\n";
	const std::string out = testing::internal::GetCapturedStderr();
	// The default sink puts the category in front and ends the line itself, hence two line breaks
	// after each statement.
	EXPECT_EQ(out, "UNKNOWN CATEGORY: 12345  [main:11]: q\n\nAI[ai:12]: r\n\n");
	EXPECT_EQ(Bytes(m_Files[LOG_KERNEL_RELEASE]), "");
}

TEST_F(LogRouting, BindingAChannelTwiceKeepsTheSecondSink)
{
	CByteBuffer other;
	CFileLogSink sink(new CMemoryFile(&other, true, FILE_TEXT, false));
	RegisterLogSink(LOG_GAME, &sink);
	CLog("g", 1, LOG_GAME) << "z";
	EXPECT_EQ(Bytes(other), "[g:1]: z");
	EXPECT_EQ(Bytes(m_Files[LOG_GAME]), "");
	// The local sink dies with this test body, before TearDown, so the channel is bound back
	// first.
	RegisterLogSink(LOG_GAME, m_Sinks[LOG_GAME].get());
}

TEST_F(LogRouting, LinesFromTwoThreadsNeverInterleave)
{
	const std::string text(200, 'a');
	auto worker = [&](const char* file) {
		for (int i = 0; i < 300; ++i)
			CLog(file, i, LOG_GAME) << text << '\n';
	};
	std::thread first(worker, "one");
	std::thread second(worker, "two");
	// Both threads must have finished before the buffer is read.
	first.join();
	second.join();
	std::istringstream lines(Bytes(m_Files[LOG_GAME]));
	std::string line;
	int count = 0;
	while (std::getline(lines, line))
	{
		++count;
		const std::size_t close = line.find("]: ");
		ASSERT_NE(close, std::string::npos) << line;
		// A line mixed from two statements would not match the full text after its prefix. Two
		// threads of 300 lines give 600.
		EXPECT_EQ(line.substr(close + 3), text);
	}
	EXPECT_EQ(count, 600);
}

TEST(Log, LogFilesOnDiscGetTheLineWithCarriageReturn)
{
	// The thirteen files with a postfix, the permanent channels bound, as a run without "-debug".
	CTempDir dir;
	std::vector<std::unique_ptr<CFileLogSink>> sinks;
	auto* router = new CLogRouter;
	for (const SLogFileBinding& file : kLogFiles)
	{
		sinks.push_back(std::make_unique<CFileLogSink>(new CDiscFile(dir.Str() + "/" + CFileLogSink::GetLogPath(file.name, "test"), FILE_TEXT, "")));
		// The other files are created but not bound, so they stay empty.
		if (file.always)
			RegisterLogSink(file.channel, sinks.back().get());
	}
	SetDefaultLogSink(new CDebugOutputSink);
	SetLogger(router);
	// Keeps the line of the unbound channel out of the test output.
	testing::internal::CaptureStderr();
	CLog("main", 10, LOG_KERNEL_RELEASE) << "abc" << std::endl;
	CLog("ai", 2, LOG_AI) << "unbound\n";
	testing::internal::GetCapturedStderr();
	SetLogger(nullptr);
	SetDefaultLogSink(nullptr);
	// Destroys the writers before their files are read back.
	sinks.clear();
	for (const SLogFileBinding& file : kLogFiles)
	{
		const std::string name = CFileLogSink::GetLogPath(file.name, "test");
		// Text mode on disc turns the line break into "\r\n".
		EXPECT_EQ(dir.ReadFile(name), name == "logs/system_test.log" ? "[main:10]: abc\r\n" : "") << name;
	}
}

TEST(Log, StatementsWithoutARouterAreDiscarded)
{
	SetLogger(nullptr);
	CLog("main", 1, LOG_KERNEL_RELEASE) << "lost";
	// Without a logger a CNullLogger takes its place, so GetLogger does not return null.
	EXPECT_NE(dynamic_cast<CNullLogger*>(GetLogger()), nullptr);
	CLogger* logger = GetLogger();
	// Setting the logger that is already installed must leave it in place.
	SetLogger(logger);
	EXPECT_EQ(GetLogger(), logger);
	SetLogger(nullptr);
}

TEST(Log, LogPathsFollowThePostfix)
{
	EXPECT_EQ(CFileLogSink::GetLogPath("game", "test"), "logs/game_test.log");
	// An empty postfix drops the underscore too.
	EXPECT_EQ(CFileLogSink::GetLogPath("game", ""), "logs/game.log");
}

TEST(Log, CategoriesNameTheEngineAndGameChannels)
{
	ASSERT_NE(FindLogCategory(LOG_VANTOR_ERROR), nullptr);
	EXPECT_EQ(FindLogCategory(LOG_VANTOR_ERROR)->GetName(), "Vantor Error");
	EXPECT_EQ(FindLogCategory(259), nullptr);
	// The constructor alone makes the category findable. It is static so that the object outlives
	// this test.
	static CLogCategory later(4, "Lobby");
	EXPECT_EQ(FindLogCategory(4)->GetName(), "Lobby");
}
