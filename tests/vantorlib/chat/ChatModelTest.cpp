/*
 * Drives the chat model through the commands that machines exchange and checks the users, channels
 * and lines that result. Most tests start from JoinThree, which leaves Ann, Bo and Cy as users 1,
 * 2 and 3 in the general channel 0, with user 1 as the local one. The sync tests build a command
 * from this model, replace the chat window with a new one and execute the command there, so one
 * process plays the host and then the late machine.
 */
#include "ChatTestSupport.h"

#include <algorithm>

TEST_F(CChatModelFixture, SameNamesGetNumbersAndARepeatedJoinChangesNothing)
{
	Execute(new CChatUserJoinedCommand("Ann", 1));
	Execute(new CChatUserJoinedCommand("Ann", 2));
	Execute(new CChatUserJoinedCommand("Ann", 3));
	// Users are told apart by id. Id 2 is taken, so this join neither renames "Ann1" to "Zed" nor
	// adds a second entry to the general channel.
	Execute(new CChatUserJoinedCommand("Zed", 2));
	ASSERT_EQ(Chat().GetUsers().size(), 3u);
	EXPECT_EQ(Chat().GetUserName(1), "Ann");
	EXPECT_EQ(Chat().GetUserName(2), "Ann1");
	EXPECT_EQ(Chat().GetUserName(3), "Ann2");
	EXPECT_EQ(Chat().GetChannels().front()->GetMembers(), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(CChatModelFixture, RemoteNamesAndLinesLoseColoursAndAreCut)
{
	JoinThree();
	Execute(new CChatUserJoinedCommand("\xA7RRed" + std::string(100, 'x'), 4));
	// The mark goes but its letter stays, so "RRed" and 60 more characters make the 64 that are
	// kept.
	EXPECT_EQ(Chat().GetUserName(4), "RRed" + std::string(60, 'x'));
	Execute(new CChatTextCommand("\xA7Yfake" + std::string(600, 'y'), 2, 0, 0, false, -1));
	const std::string line = LastLine(*Chat().FindChannel(0));
	// The text is cut to 500 characters, "Yfake" and 495 more. The colour mark and W in front are
	// added by the model and do not count.
	EXPECT_EQ(line, "\xA7WYfake" + std::string(495, 'y'));
}

TEST_F(CChatModelFixture, OperatorLeavingHandsOverAndTheLastMemberRemovesTheChannel)
{
	JoinThree();
	Execute(new CChatNewChannelCommand("war room", {1, 2}));
	// The next id has already moved on when the command returns, so the channel just opened has
	// the one before it.
	const int32_t id = Chat().GetNextChannelId() - 1;
	EXPECT_EQ(Chat().GetCurrentChannelId(), id) << "a channel the local user opened becomes current";
	// The arguments are the user, the channel and the user who took him out. The same id at both
	// ends means that he left by himself; the operator's place then passes to user 2.
	Execute(new CChatUserLeftChannelCommand(1, id, 1));
	ASSERT_NE(Chat().FindChannelExactly(id), nullptr);
	EXPECT_EQ(Chat().FindChannelExactly(id)->GetOperator(), 2);
	EXPECT_EQ(Chat().GetCurrentChannelId(), 0) << "leaving the current channel shows the general one";
	Execute(new CChatUserLeftChannelCommand(2, id, 2));
	EXPECT_EQ(Chat().FindChannelExactly(id), nullptr);
	Execute(new CChatUserLeftChannelCommand(2, 0, 2));
	EXPECT_NE(Chat().FindChannelExactly(0), nullptr) << "a permanent channel stays";
}

TEST_F(CChatModelFixture, AKickedUserIsToldInHisOtherChannelsAndShownTheGeneralOne)
{
	JoinThree();
	Execute(new CChatNewChannelCommand("bo's", {2, 1}));
	const int32_t id = Chat().GetNextChannelId() - 1;
	// Bo opened this channel, so it is selected by hand; otherwise the return to channel 0 below
	// would prove nothing.
	Chat().SelectChannel(id);
	Execute(new CChatUserLeftChannelCommand(1, id, 2));
	EXPECT_EQ(Chat().GetCurrentChannelId(), 0);
	EXPECT_EQ(LastLine(*Chat().FindChannel(0)), "\xA7YBo removed you from bo's");
	EXPECT_FALSE(Chat().FindChannelExactly(id)->IsMember(1));
}

TEST_F(CChatModelFixture, AChannelOfOthersStaysOutOfTheLocalList)
{
	JoinThree();
	Execute(new CChatNewChannelCommand("theirs", {2, 3}));
	EXPECT_EQ(Chat().GetCurrentChannelId(), 0);
	EXPECT_FALSE(Chat().FindChannelExactly(Chat().GetNextChannelId() - 1)->IsMember(1));
	Execute(new CChatTextCommand("secret", 2, Chat().GetNextChannelId() - 1, 0, false, -1));
	EXPECT_TRUE(Chat().FindChannelExactly(Chat().GetNextChannelId() - 1)->GetLines().empty())
		<< "a line of a channel the local user is not in is not kept";
}

TEST_F(CChatModelFixture, CommandsBeforeTheChatWindowAreDropped)
{
	// With no window to work on, the commands must neither fail nor create one.
	DestroyChat();
	Execute(new CChatUserJoinedCommand("Ann", 1));
	Execute(new CChatTextCommand("hi", 1, 0, 0, true, -1));
	Execute(new CChatSyncCommand());
	EXPECT_EQ(CChatWindow::GetInstance(), nullptr);
}

TEST_F(CChatModelFixture, AUserWhoLeavesIsTakenOutOfEveryChannel)
{
	JoinThree();
	Execute(new CChatNewChannelCommand("pair", {1, 3}));
	Execute(new CChatUserLeftCommand(3));
	EXPECT_FALSE(Chat().IsKnownUser(3));
	for (const auto& channel : Chat().GetChannels())
		EXPECT_FALSE(channel->IsMember(3)) << channel->GetName();
	// A repeated leave names an id that is no longer known and must change nothing.
	Execute(new CChatUserLeftCommand(3));
	EXPECT_EQ(Chat().GetUsers().size(), 2u);
}

TEST_F(CChatModelFixture, AWhisperShowsInEveryChannelOnlyForItsTwoUsers)
{
	JoinThree();
	Execute(new CChatNewChannelCommand("pair", {1, 3}));
	// The second argument is the sender and the last one the receiver. The whisper belongs to no
	// single channel, so the local user sees it in whichever one he has open, and its sender
	// becomes the reply target.
	Execute(new CChatTextCommand("psst", 2, -1, 4, false, 1));
	for (const auto& channel : Chat().GetChannels())
		EXPECT_EQ(LastLine(*channel), "\xA7Ppsst") << channel->GetName();
	EXPECT_EQ(Chat().GetReplyTarget(), 2);
	const std::size_t before = Chat().FindChannel(0)->GetLines().size();
	Execute(new CChatTextCommand("not for me", 2, -1, 4, false, 3));
	EXPECT_EQ(Chat().FindChannel(0)->GetLines().size(), before);
}

// A sync adds the users and channels whose ids the machine lacks, wherever they stand in its lists.
TEST_F(CChatModelFixture, ASyncAddsWhatIsMissingById)
{
	JoinThree();
	Execute(new CChatNewChannelCommand("one", {2}));
	Execute(new CChatNewChannelCommand("two", {3, 1}));
	// The command takes its copy of the model when it is constructed, so it must be made before
	// DestroyChat and can still be executed afterwards.
	const std::unique_ptr<CCommand> sync(new CChatSyncCommand());
	const std::vector<CChatUser> users = Chat().GetUsers();
	const int32_t next = Chat().GetNextChannelId();

	DestroyChat();
	CChatWindow::ReplaceInstance(std::make_unique<CChatWindow>(m_Session.get(), nullptr, nullptr, nullptr));
	Chat().SetOwnUserId(3);
	// Cy is third on the host but first here, so matching by position instead of id would miss a
	// user or add one twice.
	Execute(new CChatUserJoinedCommand("Cy", 3));
	sync->Execute();
	ASSERT_EQ(Chat().GetUsers().size(), 3u);
	for (const CChatUser& user : users)
		EXPECT_EQ(Chat().GetUserName(user.id), user.name);
	// Both machines must go on counting from the same id, or the next channel opened would get
	// different ids on them.
	EXPECT_EQ(Chat().GetNextChannelId(), next);
	ASSERT_EQ(Chat().GetChannels().size(), 3u);
	EXPECT_EQ(Chat().FindChannelExactly(next - 1)->GetMembers(), (std::vector<int32_t>{3, 1}));
	EXPECT_TRUE(Chat().IsSynchronised());
	sync->Execute();
	EXPECT_EQ(Chat().GetChannels().size(), 3u) << "a second sync adds nothing";
}

// A machine that joins late holds the host's model after the sync, read alike in the line that the machines compare;
// a user who left the general channel stays out of it there too.
TEST_F(CChatModelFixture, ASyncedMachineDescribesTheHostsModel)
{
	JoinThree();
	Execute(new CChatNewChannelCommand("war room", {2, 3}));
	// Bo leaves the general channel but stays a user, so a sync that put every user into channel 0
	// would give a different line.
	Execute(new CChatUserLeftChannelCommand(2, 0, 2));
	const std::string host = Chat().DescribeModel();
	EXPECT_EQ(host, "users 1 Ann, 2 Bo, 3 Cy; channels 0 General: 1 3, 1 war room: 2 3");
	const std::unique_ptr<CCommand> sync(new CChatSyncCommand());

	DestroyChat();
	CChatWindow::ReplaceInstance(std::make_unique<CChatWindow>(m_Session.get(), nullptr, nullptr, nullptr));
	Chat().SetOwnUserId(3);
	sync->Execute();
	EXPECT_EQ(Chat().DescribeModel(), host);
}

// A join that reached the new machine before the host's sync leaves the members in the host's order.
TEST_F(CChatModelFixture, AJoinBeforeTheSyncKeepsTheHostsOrder)
{
	JoinThree();
	const std::string host = Chat().DescribeModel();
	const std::unique_ptr<CCommand> sync(new CChatSyncCommand());

	DestroyChat();
	CChatWindow::ReplaceInstance(std::make_unique<CChatWindow>(m_Session.get(), nullptr, nullptr, nullptr));
	// Bo now stands in the general channel before Ann is known. The sync has to restore the order
	// 1, 2, 3 and not append the missing members after him.
	Execute(new CChatUserJoinedCommand("Bo", 2));
	sync->Execute();
	EXPECT_EQ(Chat().DescribeModel(), host);
}

TEST_F(CChatModelFixture, CommandsReadBackAsWritten)
{
	JoinThree();
	Execute(new CChatNewChannelCommand("one", {2, 1}));
	const std::unique_ptr<CCommand> sync(new CChatSyncCommand());
	const std::unique_ptr<CCommand> copy(sync->Clone("copy"));
	DestroyChat();
	CChatWindow::ReplaceInstance(std::make_unique<CChatWindow>(m_Session.get(), nullptr, nullptr, nullptr));
	// A clone is posted because sync stays owned by its unique_ptr. The model changes when Run
	// handles the posted command, so the checks come after it.
	m_Session->PostCommand(sync->Clone("posted"));
	Run();
	EXPECT_EQ(Chat().GetUsers().size(), 3u) << "the sync went through the session's binary form";
	EXPECT_EQ(Chat().FindChannelExactly(Chat().GetNextChannelId() - 1)->GetName(), "one");
}
