/*
 * Checks how commands are written, read back, created and copied, without a network. The fixture's
 * registry supplies the prototypes that reading by keyword depends on, and the log capture lets
 * the tests count what was reported. ToText and FromText run a command through the text form in
 * memory, while WriteCommandBinary and ReadCommandBinary do the same for the binary form, whose
 * bytes are compared one by one. Bad input is expected to end in a null command or a fallback
 * value together with a log line.
 */
#include "NetworkTestSupport.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "network/CommandFactory.h"
#include "network/CommandStream.h"
#include "script/TextLexer.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
	class CommandTest : public testing::Test
	{
	protected:
		void SetUp() override { m_Log = CLogCapture::Install(); }
		void TearDown() override { CLogCapture::Remove(); }

		static std::string ToText(const CCommand& command)
		{
			CByteBuffer data;
			{
				// The inner block destroys the writer before the buffer is copied, so whatever it
				// still does on closing is in the text.
				CScriptWriter writer(new CMemoryFile(&data, true, FILE_TEXT, false), true);
				WriteCommand(writer, command);
			}
			return std::string(data.GetBytes().begin(), data.GetBytes().end());
		}

		static std::unique_ptr<CCommand> FromText(const std::string& text, const std::string& name)
		{
			// The reader works on this buffer through its address, so the buffer is declared first
			// and outlives it. The name passed on ends up as the source name of the command.
			CByteBuffer data(text.data(), text.size());
			CScriptReader reader(new CTextLexer(new CMemoryFile(&data, false, FILE_TEXT, false), true), name, true);
			return std::unique_ptr<CCommand>(ReadCommand(reader));
		}

		CTestCommandRegistry m_Registry;
		CLogCapture* m_Log = nullptr;
	};
}

TEST_F(CommandTest, BinaryFormIsKeywordBlockWithTickStampFlagAndIdentity)
{
	CTestCommand command;
	command.SetTickStamp(7);
	command.SetIdentity(0x01020304);
	// Numbers are stored with the low byte first: the identity 0x01020304 becomes 04 03 02 01. A
	// value has a type token before it, 0x0C or 0x14 ahead of the two four-byte numbers here and
	// 0x0E ahead of the single byte of the flag.
	const std::vector<uint8_t> expected = {
		0x4C, 0x03, 0x01, 0x00,                                     // startgame =
		0x03, 0x00,                                                 // {
		0xC3, 0x00, 0x01, 0x00, 0x0C, 0x00, 0x07, 0x00, 0x00, 0x00, // tickstamp = 7
		0xC8, 0x00, 0x01, 0x00, 0x0E, 0x00, 0x00,                   // istargetasynchronous = no
		0xF3, 0x00, 0x01, 0x00, 0x14, 0x00, 0x04, 0x03, 0x02, 0x01, // identity = 16909060
		0x04, 0x00,                                                 // }
	};
	const CByteBuffer data = WriteCommandBinary(command);
	EXPECT_EQ(data.GetBytes(), expected);

	std::unique_ptr<CCommand> copy(ReadCommandBinary(data, "reader"));
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->GetType(), KEYWORD_STARTGAME);
	EXPECT_EQ(copy->GetTickStamp(), 7);
	EXPECT_FALSE(copy->IsTargetAsynchronous());
	EXPECT_EQ(copy->GetIdentity(), 0x01020304u);
	EXPECT_EQ(copy->GetSourceName(), "reader");
	EXPECT_EQ(WriteCommandBinary(*copy), data);
}

TEST_F(CommandTest, TextFormOfAnUnstampedCommand)
{
	CTestCommand command(KEYWORD_STARTGAME, 12);
	command.SetTargetAsynchronous(true);
	const std::string text = ToText(command);
	EXPECT_NE(text.find("startgame"), std::string::npos) << text;
	EXPECT_NE(text.find("tickstamp=65535"), std::string::npos) << text;
	EXPECT_NE(text.find("istargetasynchronous=yes"), std::string::npos) << text;

	std::unique_ptr<CCommand> copy = FromText(text, "session");
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->GetTickStamp(), CCommand::UNSTAMPED);
	EXPECT_TRUE(copy->IsTargetAsynchronous());
	EXPECT_EQ(static_cast<CTestCommand&>(*copy).GetValue(), 12);
}

TEST_F(CommandTest, MalformedMembersKeepOrResetTheirValues)
{
	// Both members appear twice, first valid and then malformed. The identity keeps its earlier 9,
	// while the tick stamp falls from 5 back to 0.
	std::unique_ptr<CCommand> command = FromText("startgame = { identity = 9 tickstamp = 5 identity = x tickstamp = y }", "s");
	ASSERT_NE(command, nullptr);
	EXPECT_EQ(command->GetIdentity(), 9u);
	EXPECT_EQ(command->GetTickStamp(), 0);
	EXPECT_EQ(m_Log->Count("Malformed"), 1) << "both errors are reported in one line";
}

TEST_F(CommandTest, UnknownKeywordGivesNullAndOneLogLine)
{
	CByteBuffer data;
	CScriptReader reader(new CTextLexer(new CMemoryFile(&data, false, FILE_TEXT, false), true), "s", true);
	for (int call = 0; call < 2; ++call)
		EXPECT_EQ(CommandFactoryCreate(reader, KEYWORD_BUILDUNIT), nullptr);
	ASSERT_EQ(m_Log->Count("Couldn't find command "), 2);
	EXPECT_EQ(m_Log->Count("Couldn't find command 688"), 2);
	EXPECT_EQ(m_Log->GetLines()[0].channel, 3u);
	EXPECT_EQ(m_Log->GetLines()[0].source, "order");

	// A stream goes on after an unknown command, with the statement that follows its block.
	const std::string text = "buildunit = { identity = 3 } startgame = 5 startgame = { identity = 4 }";
	CByteBuffer stream(text.data(), text.size());
	CScriptReader streamReader(new CTextLexer(new CMemoryFile(&stream, false, FILE_TEXT, false), true), "s", true);
	// The first call passes over the whole unknown block, the second takes the startgame that has
	// a plain 5 for a value, and the third finds the real command. Null therefore does not mean
	// that the stream has ended.
	EXPECT_EQ(ReadCommand(streamReader), nullptr);
	EXPECT_EQ(ReadCommand(streamReader), nullptr) << "a command is always a block";
	std::unique_ptr<CCommand> next(ReadCommand(streamReader));
	ASSERT_NE(next, nullptr);
	EXPECT_EQ(next->GetIdentity(), 4u);
}

TEST_F(CommandTest, PrototypeRegisteredLastIsCloned)
{
	RegisterCommandPrototype(new CTestCommand(KEYWORD_STARTGAME, 99));
	// Two prototypes are there before this one, so a count of 3 shows that a second one for the
	// same keyword is added beside the first, not put in its place.
	EXPECT_EQ(GetCommandPrototypeCount(), 3);
	CByteBuffer data;
	CScriptReader reader(new CTextLexer(new CMemoryFile(&data, false, FILE_TEXT, false), true), "named", true);
	CCommandFactory factory;
	std::unique_ptr<CPersistent> created(factory.Create(reader, KEYWORD_STARTGAME));
	auto* command = dynamic_cast<CTestCommand*>(created.get());
	ASSERT_NE(command, nullptr);
	EXPECT_EQ(command->GetValue(), 99);
}

TEST_F(CommandTest, CopyKeepsEverythingButTheSourceName)
{
	std::unique_ptr<CCommand> read = FromText("startgame = { tickstamp = 3 identity = 77 }", "reader");
	ASSERT_NE(read, nullptr);
	read->SetSenderMachine(4);
	read->SetTargetHost(0x0100007F);
	read->SetTargetPort(1638);
	EXPECT_EQ(read->GetSourceName(), "reader");

	CTestCommand copy(static_cast<CTestCommand&>(*read));
	EXPECT_EQ(copy.GetSourceName(), "");
	EXPECT_EQ(copy.GetIdentity(), 77u);
	EXPECT_EQ(copy.GetTickStamp(), 3);
	EXPECT_EQ(copy.GetSenderMachine(), 4);
	EXPECT_EQ(copy.GetTargetHost(), 0x0100007Fu);
	EXPECT_EQ(copy.GetTargetPort(), 1638);
	EXPECT_EQ(copy.GetRegistryKey(), KEYWORD_STARTGAME);
}
