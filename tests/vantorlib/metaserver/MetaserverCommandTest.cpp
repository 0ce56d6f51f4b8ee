/*
 * Follows a request in a user's name from writing and reading to the check of its user and the
 * reply. The check looks the user up in the application, compares the password digest and the
 * sender's machine, and on a pass resets the user's activity. A reply travels through the session
 * named as the command's source, either to a local handler or back over the connection. Ids and
 * command prototypes are global, so the fixture sets both up afresh for each test.
 */
#include "metaserver/MetaserverCommand.h"

#include "../network/EnetTestSupport.h"
#include "MetaserverTestHandler.h"
#include "MetaserverTestSupport.h"
#include "metaserver/MD5.h"
#include "metaserver/MetaserverApplication.h"
#include "metaserver/MetaserverCommands.h"
#include "metaserver/MetaserverIds.h"
#include "metaserver/MetaserverUser.h"
#include "network/CommandRegistry.h"
#include "network/GameInfo.h"
#include "network/MetaServerHost.h"
#include "network/Session.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ObjectRef.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
	// A request in a logged-in user's name whose server side only checks the user; it answers
	// nothing itself, so every reply comes from the check.
	class CCheckedRequest : public CMetaserverCommand
	{
	public:
		// Carries no user: SetUp registers it as the prototype for this keyword, which reading
		// needs to build such a request.
		CCheckedRequest()
			: CMetaserverCommand(KEYWORD_REQUEST)
		{
		}
		CCheckedRequest(std::string user, std::string_view password)
			: CMetaserverCommand(KEYWORD_REQUEST, std::move(user), password)
		{
		}

		void Execute() override { passed = CheckUser(); }
		// The copy constructor carries the user fields over, and the given name becomes the source
		// that a later reply goes through. The result is a new object that the caller must own.
		CCommand* Clone(std::string sourceName) const override
		{
			auto* clone = new CCheckedRequest(*this);
			clone->SetSourceName(std::move(sourceName));
			return clone;
		}

		// Stays false until Execute has run the check.
		bool passed = false;
	};

	class MetaserverCommandTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// Clears whatever an earlier test left before the ids start anew.
			ShutdownIds();
			InitIds(0, 1);
			CommandRegistryDeleteAll();
			// Brings in the lobby's own commands, among them the reply that the last test reads
			// back.
			RegisterMetaserverCommands();
			RegisterCommandPrototype(new CCheckedRequest());
		}
		void TearDown() override
		{
			CommandRegistryDeleteAll();
			ShutdownIds();
		}

		// A user logged in with the digest of "right", over the connection of that machine.
		CMetaserverUser* LogIn(CMetaserverApplication& application, const std::string& name, int32_t machine = 0)
		{
			// Ownership moves into the application, so the user has to be looked up by name
			// afterwards. The returned pointer is borrowed.
			application.AddUser(std::make_unique<CMetaserverUser>(name, MD5HexDigest("right"), 1, 0, 0, "", machine));
			return application.FindUser(name);
		}
	};
}

TEST_F(MetaserverCommandTest, AuthenticatedCommandTextForm)
{
	// The constructor takes the plain password and keeps only its digest, the value seen below as
	// verifiedpass.
	const CCheckedRequest request("anna", "secret");
	EXPECT_EQ(WrittenCommand(request, false),
		"request=\n{\ntickstamp=65535\nistargetasynchronous=yes\nidentity=0\n"
		"verifieduser=\"anna\"\nverifiedpass=\"5ebe2294ecd0e0f08eab7690d2a6ee69\"\n}\n");
	EXPECT_EQ(WrittenCommand(request, true).find("secret"), std::string::npos) << "the plain password never travels";
	EXPECT_EQ(request.GetTargetHost(), 0u);
	EXPECT_EQ(request.GetTargetPort(), 0);
	EXPECT_TRUE(request.ShouldStoreForSynch());
}

TEST_F(MetaserverCommandTest, ReadCommandCarriesTheUserFieldsAndTheReadersName)
{
	for (bool binary : {false, true})
	{
		// The reader's name becomes the source name, which is not among the written keys.
		const std::unique_ptr<CCommand> read = ReadCommandFrom(WrittenCommand(CCheckedRequest("anna", "secret"), binary), binary, "METASESSION");
		auto* request = dynamic_cast<CCheckedRequest*>(read.get());
		ASSERT_NE(request, nullptr);
		EXPECT_EQ(request->GetVerifiedUser(), "anna");
		EXPECT_EQ(request->GetVerifiedPass(), MD5HexDigest("secret"));
		EXPECT_EQ(request->GetSourceName(), "METASESSION") << (binary ? "binary" : "text");
	}
	EXPECT_EQ(CCheckedRequest("anna", "secret").GetSourceName(), "") << "a command built here has no source";
}

TEST_F(MetaserverCommandTest, UserCheck)
{
	CSession lobby(CGameInfo("METASESSION", "", 0, "Lobby", 0, BASIC_TYPE_LOCAL));
	// Stands under the id of the connection handler, so that a "connection lost" reply to the
	// lobby session is recorded here.
	CRecordingHandler connection(CONNECTION_HANDLER_ID);
	CMetaserverApplication application;
	CMetaserverUser* anna = LogIn(application, "anna", 3);
	const struct
	{
		const char* user;
		const char* password;
		int32_t machine;
		bool passes;
		// A wrong password is answered only when the name is known and the request comes from the
		// machine that logged in. An unknown name or another machine fails in silence. "Anna"
		// counts as unknown because case matters.
		bool answered;
	} cases[] = {
		{"anna", "right", 3, true, false},
		{"anna", "wrong", 3, false, true},
		{"Anna", "right", 3, false, false},
		{"bob", "wrong", 3, false, false},
		{"anna", "right", 4, false, false},
		{"anna", "wrong", 4, false, false},
	};
	for (const auto& c : cases)
	{
		// Any value but 0 would do: a pass sets it to 0, and a failure has to leave the 5 in
		// place.
		anna->SetActivity(5);
		connection.calls.clear();
		CCheckedRequest request(c.user, c.password);
		request.SetSourceName("METASESSION");
		request.SetSenderMachine(c.machine);
		request.Execute();
		// The reply waits in the session until this update delivers it, so the recorded calls are
		// compared only afterwards.
		lobby.Update();
		EXPECT_EQ(request.passed, c.passes) << c.user << " " << c.password << " from " << c.machine;
		EXPECT_EQ(anna->GetActivity(), c.passes ? 0 : 5) << c.user << " " << c.password << " from " << c.machine;
		EXPECT_EQ(connection.calls, c.answered ? std::vector<std::string>{"connection lost"} : std::vector<std::string>{})
			<< c.user << " " << c.password << " from " << c.machine;
	}
}

TEST_F(MetaserverCommandTest, CheckWithoutApplicationOrSessionFailsQuietly)
{
	CCheckedRequest request("anna", "right");
	// No application exists yet, so there is nowhere to look the user up and the check fails.
	request.Execute();
	EXPECT_FALSE(request.passed);

	CMetaserverApplication application;
	LogIn(application, "anna");
	CCheckedRequest wrong("anna", "wrong");
	// Name and machine fit but the password does not, so a reply is due, yet no session has this
	// name.
	wrong.SetSourceName("NO_SUCH_SESSION");
	wrong.Execute();
	EXPECT_FALSE(wrong.passed) << "the answer has no session to go through and is dropped";
}

TEST_F(MetaserverCommandTest, SecondLoginOfANameKeepsTheFirst)
{
	CMetaserverApplication application;
	CMetaserverUser* first = LogIn(application, "anna");
	// AddUser returns false for the duplicate, and the pointer to the first user stays valid.
	EXPECT_FALSE(application.AddUser(std::make_unique<CMetaserverUser>("anna", "other", 2, 0, 0, "")));
	EXPECT_EQ(application.FindUser("anna"), first);
	EXPECT_EQ(application.GetUsers().size(), 1u);
	EXPECT_EQ(FindObjectById(METASERVER_APPLICATION_ID), &application);
}

TEST_F(MetaserverCommandTest, ReplyFindsTheHandlerItsReferenceNames)
{
	auto handler = std::make_unique<CRecordingHandler>(CIdPair{});
	CObjectRef reference;
	// The reference takes the reader's name in place of "local". It holds an id pair and no
	// pointer, which is why the lookup after the reset can return null.
	ReadObjectFrom(WrittenObject(CObjectRef(handler.get(), "local"), true), true, reference, "METASERVER_CLIENTSESSION");
	EXPECT_EQ(reference.GetName(), "METASERVER_CLIENTSESSION");
	EXPECT_EQ(FindMetaserverHandler(reference.GetPair()), handler.get());
	handler.reset();
	EXPECT_EQ(FindMetaserverHandler(reference.GetPair()), nullptr) << "a deleted handler takes no reply";
}

TEST_F(MetaserverCommandTest, ReceivedRequestIsAnsweredThroughItsSessionToItsSender)
{
	CSession lobby("METASESSION", "127.0.0.1", BASIC_TYPE_METASERVER_HOST, 0, 64, 0, 0, CVersion("Talvora"));
	auto* node = dynamic_cast<CMetaServerHost*>(lobby.GetNode());
	ASSERT_NE(node, nullptr);
	CMetaserverApplication application;

	CRawPeer client;
	// Both ends run in this one thread, so each waiting step has to move the lobby and the client
	// in turn.
	const auto step = [&] {
		lobby.Update();
		client.Pump();
	};
	client.Connect(node->GetPort());
	ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }, step));
	client.Send(1, RawHeader(8, 0));
	ASSERT_TRUE(RunUntil([&] { return client.HasControl(18); }, step));
	// Logged in over this connection, the first machine the lobby admits.
	LogIn(application, "anna", 2);

	client.Send(0, WriteCommandBinary(CCheckedRequest("anna", "wrong")));
	// The node keeps a received command as raw bytes with its sender. Nothing is executed until
	// the test takes the record and reads it.
	ASSERT_TRUE(RunUntil([&] { return node->GetRawCommandCount() > 0; }, step));
	const std::vector<CRawCommandRecord> records = node->TakeRawCommands();
	ASSERT_EQ(records.size(), 1u);
	// Reading the record fills in the session name and the sender's host and port, so the reply
	// finds its way back without more help.
	std::unique_ptr<CCommand> received(CMetaServerHost::ReadRawCommand(records[0]));
	ASSERT_NE(received, nullptr);
	EXPECT_EQ(received->GetSourceName(), "METASESSION");
	EXPECT_EQ(received->GetTargetHost(), LoopbackAddress());
	EXPECT_EQ(received->GetTargetPort(), records[0].port);

	// The password is wrong while name and machine fit, the one failing case that is answered.
	received->Execute();
	ASSERT_TRUE(RunUntil([&] { return !client.Commands().empty(); }, step));
	const SRawPacket answer = client.Commands().front();
	// The answer is parsed as a client would parse it, which shows that the reply is complete and
	// of the expected type.
	std::unique_ptr<CCommand> reply(ReadCommandBinary(CByteBuffer(answer.bytes.data(), answer.bytes.size()), "client"));
	ASSERT_NE(reply, nullptr);
	EXPECT_EQ(reply->GetType(), KEYWORD_NOTCONNECTED);
}
