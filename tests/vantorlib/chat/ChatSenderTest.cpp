/*
 * Asks commands whether a host may take them from a given client, and which single machine a text
 * is meant for. The fixture joins Ann (1), Bo (2) and Cy (3), a channel led by Bo is opened, and
 * IsAllowedFrom is then asked with different sender ids. The commands in the table are not
 * executed, so the channel stays as opened for every row.
 */
#include "ChatTestSupport.h"
#include "script/KeywordRegistry.h"

// What the host accepts from a client machine: commands in the client's own name, and operator acts only from the
// channel's operator.
TEST_F(CChatModelFixture, TheHostTakesChatCommandsOnlyInTheSendersOwnName)
{
	JoinThree();
	Execute(new CChatNewChannelCommand("bo's", {2, 3}));
	// The counter already stands one past the channel just opened, so its id is one less.
	const int32_t bos = Chat().GetNextChannelId() - 1;
	const struct
	{
		std::unique_ptr<CCommand> command;
		int32_t sender;
		bool allowed;
	} cases[] = {
		{std::make_unique<CChatTextCommand>("hi", 2, 0, 0, true, -1), 2, true},
		{std::make_unique<CChatTextCommand>("hi", 2, 0, 0, true, -1), 3, false},
		{std::make_unique<CChatTextCommand>("alarm", 2, 0, 1, true, -1), 2, false},
		{std::make_unique<CChatTextCommand>("psst", 2, -1, 4, true, 3), 2, true},
		{std::make_unique<CChatUserJoinedCommand>("Dan", 4), 4, true},
		{std::make_unique<CChatUserJoinedCommand>("Dan", 4), 2, false},
		{std::make_unique<CChatUserLeftCommand>(3), 2, false},
		{std::make_unique<CChatUserJoinedChannelCommand>(1, bos), 2, true},
		{std::make_unique<CChatUserJoinedChannelCommand>(1, bos), 3, false},
		{std::make_unique<CChatUserJoinedChannelCommand>(1, 0), 1, false},
		{std::make_unique<CChatUserLeftChannelCommand>(3, bos, 2), 2, true},
		{std::make_unique<CChatUserLeftChannelCommand>(2, bos, 3), 3, false},
		{std::make_unique<CChatUserLeftChannelCommand>(3, bos, 3), 3, true},
		{std::make_unique<CChatUserLeftChannelCommand>(3, bos, 2), 3, false},
		{std::make_unique<CChatNewChannelCommand>("x", std::vector<int32_t>{2, 3}), 2, true},
		{std::make_unique<CChatNewChannelCommand>("x", std::vector<int32_t>{3, 2}), 2, false},
		{std::make_unique<CChatNewChannelCommand>("x", std::vector<int32_t>{}), 2, false},
		{std::make_unique<CChatSyncCommand>(), 2, false},
		{std::make_unique<CChatRequestSyncCommand>(), 2, true},
	};
	// Taken by reference because the unique_ptr in an entry cannot be copied.
	for (const auto& entry : cases)
		EXPECT_EQ(entry.command->IsAllowedFrom(entry.sender), entry.allowed)
			<< GetKeywordText(entry.command->GetType()) << " from " << entry.sender;
}

// Kind 4 is the whisper: with kind 0 the receiver 3 is still passed, yet the text counts as meant
// for no particular machine.
TEST_F(CChatModelFixture, OnlyAWhisperIsPrivate)
{
	EXPECT_EQ(CChatTextCommand("psst", 2, -1, 4, true, 3).GetPrivateReceiver(), 3);
	EXPECT_EQ(CChatTextCommand("hi", 2, 0, 0, true, 3).GetPrivateReceiver(), CCommand::UNKNOWN_MACHINE);
	EXPECT_FALSE(CChatTextCommand("psst", 2, -1, 4, true, -1).IsValid()) << "a whisper needs its receiver";
}
