/*
 * Types chat lines as the local user Ann and checks what they leave behind. SendText either writes
 * a notice at once or posts a command to the session, and Run updates the session so that posted
 * commands execute; a check made before Run sees notices only. The cases cover slash commands,
 * dice rolls and invitations.
 */
#include "ChatTestSupport.h"

// Each typed line and what it leaves in the current channel once the posted commands ran: an error notice, or
// the line the command sent.
TEST_F(CChatModelFixture, SlashCommandsAnswerOrPost)
{
	JoinThree();
	// Bo whispers to Ann first, so that "/r hello" below has somebody to answer.
	Execute(new CChatTextCommand("psst", 2, -1, 4, false, 1));
	const struct
	{
		const char* typed;
		const char* last;
	} cases[] = {
		{"/", "CHAT_ERROR_SLAP_MISSINGARG"},
		{"/slapx", "CHAT_ERROR_UNKNOWNSLASH"},
		{"/slap bo", "CHAT_SLAP"},
		{"/slap nobody", "No user nobody"},
		{"/me waves", "\xA7GAnn waves"},
		{"/r hello", "hello"},
		{"/whisper Bo hello", "No user Bo hello"},
		{"/whisper Bo, x", "CHAT_ERROR_WHISPER_MISSINGARG"},
		{"/whisper Bo , hi", "No user Bo , hi"},
		{"/whisper bo, hi there", "hi there"},
		{"/kick Bo", "CHAT_ERROR_KICK_NOTOPERATOR"},
		{"/create", "CHAT_ERROR_CREATE_MISSINGARG"},
		{"/invite", "CHAT_ERROR_INVITE_MISSINGARG"},
		{"/help", "/help"},
		{"plain words", "plain words"},
	};
	for (const auto& entry : cases)
	{
		Chat().SendText(entry.typed);
		Run();
		const std::string last = LastLine(*Chat().GetCurrentChannel());
		// A substring is enough, as the line may carry more around it; texts absent from the
		// fixture's table are matched by their key.
		EXPECT_NE(last.find(entry.last), std::string::npos) << entry.typed << " left: " << last;
	}
	EXPECT_EQ(Chat().GetHistory().size(), std::size(cases)) << "unmatched commands stay in the history too";
	EXPECT_EQ(Chat().GetHistory()[1], "/slapx");
}

TEST_F(CChatModelFixture, RollsTakeTheirDieFromTheArgument)
{
	// An argument that does not start with a number of at least 2 falls back to 100 sides.
	const struct
	{
		const char* argument;
		int die;
	} cases[] = {{"", 100}, {"1", 100}, {"abc", 100}, {"-4", 100}, {"2", 2}, {"6 sides", 6}};
	for (const auto& entry : cases)
		EXPECT_EQ(CChatWindow::GetDieSize(entry.argument), entry.die) << entry.argument;
	for (uint32_t seed = 0; seed < 64; ++seed)
	{
		const int result = CChatWindow::ThrowDie(seed, 6);
		EXPECT_GE(result, 1);
		EXPECT_LE(result, 6);
	}
	JoinThree();
	Chat().SendText("/ro");
	Chat().SendText("/roll 2");
	Run();
	const auto& lines = Chat().GetCurrentChannel()->GetLines();
	ASSERT_GE(lines.size(), 2u);
	// "/ro" is taken as a roll too. Looked up from the end, since earlier lines may stand in the
	// channel.
	EXPECT_EQ(lines[lines.size() - 2].rfind("\xA7GAnn rolls 100: ", 0), 0u) << lines[lines.size() - 2];
	const std::string yesNo = lines.back();
	// A die of two sides answers yes or no instead of a number.
	EXPECT_TRUE(yesNo == "\xA7GAnn rolls 2: yes" || yesNo == "\xA7GAnn rolls 2: no") << yesNo;
}

TEST_F(CChatModelFixture, InvitingOutsideAnOwnChannelOpensANewOne)
{
	JoinThree();
	Chat().SendText("/invite cy");
	Run();
	const CChatChannel& opened = *Chat().GetCurrentChannel();
	EXPECT_EQ(opened.GetName(), "Ann and Cy");
	EXPECT_EQ(opened.GetMembers(), (std::vector<int32_t>{1, 3}));
	Chat().SendText("/invite Bo");
	Run();
	EXPECT_EQ(opened.GetMembers(), (std::vector<int32_t>{1, 3, 2})) << "the operator invites into his channel";
	Chat().SendText("/invite Bo");
	// No Run is needed before this check: the refusal is written at once, not posted.
	EXPECT_NE(LastLine(opened).find("CHAT_ERROR_INVITE_ALREADYTHERE"), std::string::npos);
	Chat().SendText("/kick bo");
	Run();
	EXPECT_EQ(opened.GetMembers(), (std::vector<int32_t>{1, 3}));
}
