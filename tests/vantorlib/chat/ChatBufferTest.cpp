/*
 * Checks how chat lines and written texts reach a chat buffer through commands, executed directly
 * or first written out and read back. The fixture gives each test a fresh id table, a game buffer
 * and the registered command prototypes. The two helper classes record what the buffer hands to
 * its listeners and asks its sender check, so the tests can compare order, identity and content.
 */
#include "chat/ChatBuffer.h"
#include "chat/ChatMessageCommand.h"
#include "chat/ChatSenderCheck.h"
#include "chat/StandardChatLine.h"
#include "chat/SystemChatLine.h"
#include "chat/WriteToChatBufferCommand.h"
#include "gui/TextEditor.h"
#include "network/CommandRegistry.h"
#include "script/IdRegistry.h"

#include "../metaserver/MetaserverTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Listeners share one vector, so the order of calls across them shows. The address of the line is
// kept, not its text, which lets a test tell one shared object from equal copies.
class CRecordingChatListener : public CChatBufferListener
{
public:
	CRecordingChatListener(std::vector<std::pair<int, const CChatLine*>>& heard, int name) : m_Heard(heard), m_Name(name) {}
	void OnChatLine(const CChatLine& line) override { m_Heard.emplace_back(m_Name, &line); }

private:
	std::vector<std::pair<int, const CChatLine*>>& m_Heard;
	int m_Name;
};

// Lets a line in only from machine 2, and notes what it was asked.
class CMachineTwoCheck : public CChatSenderCheck
{
public:
	bool MayPost(int32_t machine, const CChatLine& line) override
	{
		// The question is noted before the answer, so refused lines are recorded as well.
		m_Asked.emplace_back(machine, line.GetMessage());
		return machine == 2;
	}
	std::vector<std::pair<int32_t, std::string>> m_Asked;
};

class ChatBufferTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		InitIds(0, 1);
		m_Buffer = std::make_unique<CChatBuffer>("game", CChatBuffer::GAME_BUFFER_ID);
		RegisterCommandPrototype(new CChatMessageCommand());
		RegisterCommandPrototype(new CWriteToChatBufferCommand());
	}
	void TearDown() override
	{
		// The buffer goes before ShutdownIds because it leaves the id table when it is deleted, so
		// the table must still stand then.
		CommandRegistryDeleteAll();
		m_Buffer.reset();
		ShutdownIds();
	}

	// The command as another machine sent it: written, then read back.
	static std::unique_ptr<CCommand> Received(const CCommand& command, bool binary)
	{
		return ReadCommandFrom(WrittenCommand(command, binary), binary, "game");
	}

	std::unique_ptr<CChatBuffer> m_Buffer;
};
}

TEST_F(ChatBufferTest, EveryListenerGetsTheBuffersOwnCopyInOrder)
{
	std::vector<std::pair<int, const CChatLine*>> heard;
	CRecordingChatListener first(heard, 1), second(heard, 2);
	m_Buffer->AddListener(&first);
	m_Buffer->AddListener(&second);
	CChatMessageCommand command(std::make_unique<CStandardChatLine>("hi", "Ann"), m_Buffer.get());
	ASSERT_TRUE(command.IsValid());
	command.Execute();
	ASSERT_EQ(heard.size(), 2u);
	EXPECT_EQ(heard[0].first, 1);
	EXPECT_EQ(heard[1].first, 2);
	EXPECT_EQ(heard[0].second, heard[1].second) << "one clone for all listeners";
	// Comparing addresses shows that the listeners were handed the very object the buffer stores,
	// not a temporary.
	EXPECT_EQ(heard[0].second, m_Buffer->GetLines().back().get());
	EXPECT_NE(heard[0].second, command.GetLine()) << "the command keeps its own line";
	EXPECT_EQ(heard[0].second->GetText(), "\xA7YAnn\xA7!: hi");
}

TEST_F(ChatBufferTest, ReceivedLinesReadBackAndLoseTheirColours)
{
	for (bool binary : {false, true})
	{
		const std::string written = WrittenCommand(CChatMessageCommand(std::make_unique<CSystemChatLine>("kicked"), m_Buffer.get()), binary);
		if (!binary)
		{
			EXPECT_NE(written.find("systemmessage"), std::string::npos);
		}
		std::unique_ptr<CCommand> read = ReadCommandFrom(written, binary, "game");
		ASSERT_NE(read, nullptr);
		ASSERT_TRUE(read->IsValid());
		const CChatLine* line = static_cast<CChatMessageCommand&>(*read).GetLine();
		ASSERT_NE(line, nullptr);
		EXPECT_NE(dynamic_cast<const CStandardChatLine*>(line), nullptr) << "a system line reads back as a standard line";
		EXPECT_EQ(line->GetText(), "kicked");
	}
	const std::string longName(70, 'n');
	const std::string longText(600, 't');
	std::unique_ptr<CCommand> forged =
		Received(CChatMessageCommand(std::make_unique<CStandardChatLine>("\xA7Rhost: " + longText, "\xA7" "G" + longName), m_Buffer.get()), false);
	auto* line = dynamic_cast<const CStandardChatLine*>(static_cast<CChatMessageCommand&>(*forged).GetLine());
	ASSERT_NE(line, nullptr);
	// Only the colour mark itself is dropped and the letter after it stays, so "\xA7Rhost" becomes
	// "Rhost". The expected text is cut after the mark is gone, so the mark does not count towards
	// the limit.
	EXPECT_EQ(line->GetMessage(), ("Rhost: " + longText).substr(0, CChatLine::MAX_FOREIGN_MESSAGE));
	EXPECT_EQ(line->GetUser(), ("G" + longName).substr(0, CChatLine::MAX_FOREIGN_NAME));
}

TEST_F(ChatBufferTest, CommandsForAMissingBufferDoNothing)
{
	CChatMessageCommand line(std::make_unique<CStandardChatLine>("hi", "Ann"), nullptr);
	EXPECT_FALSE(line.IsValid());
	// Execute must bear an invalid command: here the buffer is null, below it is the line that is
	// null. Neither may add a line.
	line.Execute();
	CChatMessageCommand empty(nullptr, m_Buffer.get());
	empty.Execute();
	EXPECT_TRUE(m_Buffer->GetLines().empty());

	auto lobby = std::make_unique<CChatBuffer>("lobby", CChatBuffer::LOBBY_BUFFER_ID);
	CWriteToChatBufferCommand gone(lobby.get(), "hi", "Bo");
	EXPECT_TRUE(gone.IsValid());
	// The command outlives its buffer here. It has to notice that through IsValid, and Execute
	// must not touch the deleted object.
	lobby.reset();
	EXPECT_FALSE(gone.IsValid()) << "a deleted buffer leaves the id table";
	gone.Execute();
}

TEST_F(ChatBufferTest, WrittenTextsStartOnANewLineAfterTheFirst)
{
	Received(CWriteToChatBufferCommand(m_Buffer.get(), "hello", "Ann"), true)->Execute();
	EXPECT_EQ(m_Buffer->GetTextDisplay().GetRawText(), "Ann> hello");
	CWriteToChatBufferCommand(m_Buffer.get(), "again", "Bo").Execute();
	EXPECT_EQ(m_Buffer->GetTextDisplay().GetRawText(), "Ann> hello\nBo> again");
	// The display already holds 20 characters, and 300 more take it past its limit. The length is
	// checked, not which end was cut.
	m_Buffer->AppendText(std::string(300, 'x'));
	EXPECT_EQ(m_Buffer->GetTextDisplay().GetRawText().size(), size_t(CChatBuffer::DISPLAY_MAX_LENGTH));
}

TEST_F(ChatBufferTest, AReceivedLineFromAnotherMachinePassesTheBuffersSenderCheck)
{
	const CChatMessageCommand sent(std::make_unique<CStandardChatLine>("hi", "Ann"), m_Buffer.get());
	const std::unique_ptr<CCommand> received = Received(sent, true);
	EXPECT_TRUE(received->IsAllowedFrom(3)) << "a buffer without a check takes every line";

	CMachineTwoCheck check;
	m_Buffer->SetSenderCheck(&check);
	EXPECT_TRUE(received->IsAllowedFrom(2));
	EXPECT_FALSE(received->IsAllowedFrom(3));
	const CChatMessageCommand empty(nullptr, m_Buffer.get());
	EXPECT_FALSE(empty.IsValid()) << "a command without a line is refused, not relayed";
	EXPECT_FALSE(empty.IsAllowedFrom(2));
	// Two entries show that the check was asked once for each machine and not at all for the
	// command without a line.
	EXPECT_EQ(check.m_Asked, (std::vector<std::pair<int32_t, std::string>>{{2, "hi"}, {3, "hi"}}));
	// The check is a local of this test while the buffer lives until TearDown, so the buffer must
	// let go of the pointer first.
	m_Buffer->SetSenderCheck(nullptr);
}
