/*
 * Sends the lobby server's find and ban commands through wire clients and checks the answers, the
 * stored account and who stays logged in. Find and Ban each send one command with the sender's
 * name and password, then Answer runs the server and picks out the reply. A refusal shows as
 * silence, so an entry named "none" means that no single answer came, while an empty name is an
 * answer that found nobody.
 */
#include "LobbyServerFixture.h"

#include "metaserver/BanUserCommand.h"
#include "metaserver/FindUserCommand.h"
#include "metaserver/FindUserResponseCommand.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/NotConnectedCommand.h"

namespace
{
	class LobbyUsersTest : public CLobbyServerTest
	{
	protected:
		// The entry found; an entry named "none" when no answer came.
		CLobbyUserInfo Find(CLobbyWireClient& client, const std::string& sender, const std::string& name, uint8_t type)
		{
			client.Send(CFindUserCommand(name, type, sender, "pw-" + sender));
			return Answer(client);
		}
		CLobbyUserInfo Ban(CLobbyWireClient& client, const std::string& sender, const std::string& name, bool ban)
		{
			client.Send(CBanUserCommand(name, ban, sender, "pw-" + sender));
			return Answer(client);
		}
		// Silence cannot be waited for, so this runs the fixed rounds of Settle and then looks.
		// Two answers give "none" just as no answer does, so a reply sent twice fails the tests
		// that expect a name.
		CLobbyUserInfo Answer(CLobbyWireClient& client)
		{
			Settle();
			const auto received = client.TakeCommands();
			const auto answers = CommandsOf<CFindUserResponseCommand>(received);
			return answers.size() == 1 ? answers.front()->GetUser() : CLobbyUserInfo("none", 0, 0, false, false);
		}
		void AddLadderRow(int32_t id, double score) { Database().Query(STATEMENT_INSERT_LADDER, {id, 4, 3, 2, 1, 0, score}); }
	};
}

TEST_F(LobbyUsersTest, AdministratorFindsUsersAndTheirLadderStanding)
{
	CLobbyWireClient& admin = Player("root", nullptr, "administrator");
	AddLadderRow(AddAccount("anna", "x"), 1200.0);
	AddLadderRow(AddAccount("bert", "x"), 1100.0);
	AddLadderRow(AddAccount("cora", "x"), 1100.0);
	AddAccount("dave", "x");

	const CLobbyUserInfo anna = Find(admin, "root", "  anna\t", CFindUserCommand::TYPE_ENTRY);
	EXPECT_EQ(anna.GetName(), "anna") << "the name is looked up without blanks";
	EXPECT_EQ(anna.GetLadder(), (CLobbyUserInfo::SLadder{0, 0, 0, 0, 0, 0, 0})) << "an entry without its standing";

	// Equal scores share a rank: bert and cora, both at 1100, come second after anna's 1200. dave
	// has an account but no ladder row, and is expected with score 0 and rank 1.
	const struct
	{
		const char* name;
		int32_t score;
		int32_t rank;
	} ranked[] = {{"anna", 1200, 1}, {"bert", 1100, 2}, {"cora", 1100, 2}, {"dave", 0, 1}};
	for (const auto& c : ranked)
	{
		const CLobbyUserInfo found = Find(admin, "root", c.name, CFindUserCommand::TYPE_LADDER);
		EXPECT_EQ(found.GetName(), c.name);
		EXPECT_EQ(found.GetLadder().score, c.score) << c.name;
		EXPECT_EQ(found.GetLadder().rank, c.rank) << c.name;
	}
	const CLobbyUserInfo nobody = Find(admin, "root", "nobody", CFindUserCommand::TYPE_LADDER);
	EXPECT_EQ(nobody.GetName(), "");
	EXPECT_EQ(nobody.GetLadder().score, -1) << "an empty entry writes no ladder";
}

TEST_F(LobbyUsersTest, OnlyAnAdministratorFindsOrBans)
{
	CLobbyWireClient& anna = Player("anna");
	Player("bert");
	CLobbyWireClient& staff = Player("kes", nullptr, "kestrun");
	Player("root", nullptr, "admin");
	// This connection never logs in, though Ban sends root's name and right password over it.
	CLobbyWireClient& other = Connect();
	EXPECT_EQ(Find(anna, "anna", "bert", CFindUserCommand::TYPE_ENTRY).GetName(), "none");
	EXPECT_EQ(Ban(staff, "kes", "bert", true).GetName(), "none");
	EXPECT_EQ(Ban(other, "root", "bert", true).GetName(), "none") << "an administrator's name from another connection";
	// Silence alone would not prove a refusal, so the stored type and bert's session must be
	// unchanged too.
	EXPECT_EQ(Database().Query(STATEMENT_USER_BY_NAME, {"bert"}).GetCell(0, 5), "normal");
	EXPECT_NE(m_Server->GetApplication().FindUser("bert"), nullptr);
}

TEST_F(LobbyUsersTest, BanLogsTheUserOutAndRefusesHisNextLogin)
{
	CLobbyWireClient& admin = Player("root", nullptr, "administrator");
	CLobbyWireClient& bert = Player("bert");
	const CLobbyUserInfo banned = Ban(admin, "root", "bert", true);
	EXPECT_EQ(banned.GetName(), "bert");
	EXPECT_TRUE(banned.IsBanned());
	EXPECT_EQ(m_Server->GetApplication().FindUser("bert"), nullptr);
	// bert's notice has already arrived, because Ban's rounds pump every client and not just the
	// administrator's.
	const auto told = bert.TakeCommands();
	EXPECT_EQ(CommandsOf<CNotConnectedCommand>(told).size(), 1u) << "he is told";
	EXPECT_EQ(LogIn(Connect(), "bert", "pw-bert"), 5);

	EXPECT_FALSE(Ban(admin, "root", "bert", false).IsBanned());
	// The account outlives the ban: once it is lifted, the old password logs in again with result
	// 1, where the banned login got 5.
	EXPECT_EQ(LogIn(Connect(), "bert", "pw-bert"), 1);
	EXPECT_EQ(Ban(admin, "root", "nobody", true).GetName(), "none") << "no such user: no answer";
}
