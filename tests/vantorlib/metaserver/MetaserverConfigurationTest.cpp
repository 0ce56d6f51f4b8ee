/*
 * Reads lobby configurations from text and compares what the getters then give. A key that is left
 * out keeps its default, and a value out of range or an unknown key is reported through the reader
 * while the defaults stay. Some getters derive their value from other keys, such as the number of
 * peers that may be logging in. Writing covers only part of the keys and leaves out the database
 * user and password.
 */
#include "metaserver/MetaserverConfiguration.h"

#include "../network/NetworkTestSupport.h"
#include "MetaserverTestSupport.h"
#include "metaserver/MetaserverChannel.h"

#include <gtest/gtest.h>

namespace
{
	// Reads the configuration from the text; the first problem of the read, empty without one.
	std::string ReadConfigurationText(const std::string& text, CMetaserverConfiguration& configuration)
	{
		// The reader must outlive the call to Read, because the first problem is asked from it
		// afterwards.
		const std::unique_ptr<CScriptReader> reader = ReaderOf(text, false, "lobby.txt");
		configuration.Read(*reader);
		return reader->GetFirstProblem();
	}
}

TEST(MetaserverConfiguration, Defaults)
{
	// Nothing is read into this one, so each getter shows the value that an empty file would
	// leave.
	const CMetaserverConfiguration configuration;
	EXPECT_EQ(configuration.GetName(), "metaserver");
	EXPECT_EQ(configuration.GetAddress(), "localhost");
	EXPECT_EQ(configuration.GetGame(), "velmar");
	EXPECT_EQ(configuration.GetPort(), 1635);
	EXPECT_EQ(configuration.GetUser(), "root");
	EXPECT_EQ(configuration.GetPassword(), "tumo84wex");
	EXPECT_TRUE(configuration.GetChannels().empty());
	EXPECT_EQ(configuration.GetListenPort(), 1642);
	EXPECT_EQ(configuration.GetDatabase(), "sqlite");
	EXPECT_EQ(configuration.GetDatabaseName(), "");
	EXPECT_EQ(configuration.GetLogFolder(), "logs");
	EXPECT_EQ(configuration.GetIdleTimeout(), 300);
	EXPECT_EQ(configuration.GetHashCost(), "interactive");
	EXPECT_EQ(configuration.GetPeerCount(), 2048);
	EXPECT_EQ(configuration.GetLoginFailures(), 5);
	// Derived while loginpeers is unset: 2048 / 2 = 1024.
	EXPECT_EQ(configuration.GetLoginPeerCount(), 1024) << "half the clients";
	EXPECT_EQ(configuration.GetLoginTimeout(), 15);
	EXPECT_EQ(configuration.GetMaxOpenGames(), 10);
	EXPECT_EQ(configuration.GetMaxKeptGames(), 100);
	EXPECT_EQ(configuration.GetMaxStoredMegabytes(), 64);
}

TEST(MetaserverConfiguration, ReadsEveryKeyAndLogsItWithoutThePassword)
{
	// Installed before the read, because the log lines are written while the keys are read.
	CLogCapture* log = CLogCapture::Install();
	CMetaserverConfiguration configuration;
	// All keys stand in one text, so a key that consumed too much or too little would upset the
	// one after it. Values with spaces, slashes or line breaks are quoted.
	const std::string problem = ReadConfigurationText("name = \"North lobby\" address = \"/run/postgresql\" game = north port = 5432 user = lobby "
											  "password = \"s3cret pass\" version = { name = \"Talvora\" executable = 7 data = 9 } "
											  "channellist = { channel = { name = GENERAL } channel = { name = Secret type = 0 password = pw } } "
											  "listenport = 0 database = postgresql databasename = lobbies motd = \"Hello\nall\" "
											  "logfolder = \"/var/log/lobby\" idletimeout = 60 hashcost = least peers = 4000 "
											  "loginfailures = 3 loginpeers = 4095 logintimeout = 30 maxopengames = 4 maxkeptgames = 40 "
											  "maxstoredmegabytes = 500",
		configuration);
	// An empty problem means that no key was refused, so the getters below show values that were
	// read.
	EXPECT_EQ(problem, "");
	EXPECT_EQ(configuration.GetName(), "North lobby");
	EXPECT_EQ(configuration.GetAddress(), "/run/postgresql");
	EXPECT_EQ(configuration.GetGame(), "north");
	EXPECT_EQ(configuration.GetPort(), 5432);
	EXPECT_EQ(configuration.GetUser(), "lobby");
	EXPECT_EQ(configuration.GetPassword(), "s3cret pass");
	EXPECT_EQ(configuration.GetVersion().GetName(), "Talvora");
	EXPECT_EQ(configuration.GetVersion().GetData(), 9);
	// An assertion that stops the test, since the lines after it index the second channel.
	ASSERT_EQ(configuration.GetChannels().size(), 2u);
	EXPECT_EQ(configuration.GetChannels()[1]->GetName(), "Secret");
	EXPECT_EQ(configuration.GetChannels()[1]->GetType(), 0);
	EXPECT_EQ(configuration.GetChannels()[1]->GetPassword(), "pw");
	// Zero is within the range of the listening port, unlike -1 and 70000, which are refused.
	EXPECT_EQ(configuration.GetListenPort(), 0);
	EXPECT_EQ(configuration.GetDatabase(), "postgresql");
	EXPECT_EQ(configuration.GetDatabaseName(), "lobbies");
	// The line break inside the quotes is part of the value.
	EXPECT_EQ(configuration.GetMessageOfTheDay(), "Hello\nall");
	EXPECT_EQ(configuration.GetLogFolder(), "/var/log/lobby");
	EXPECT_EQ(configuration.GetIdleTimeout(), 60);
	// The word "least" is turned into the cost that the password hasher itself names as its least.
	EXPECT_EQ(configuration.GetPasswordCost().memory, CLobbyPasswords::LeastCost().memory);
	EXPECT_EQ(configuration.GetPeerCount(), 4000);
	EXPECT_EQ(configuration.GetLoginFailures(), 3);
	// The key accepts 4095, but the getter limits it to peers = 4000.
	EXPECT_EQ(configuration.GetLoginPeerCount(), 4000) << "at most all the clients";
	EXPECT_EQ(configuration.GetLoginTimeout(), 30);
	EXPECT_EQ(configuration.GetMaxOpenGames(), 4);
	EXPECT_EQ(configuration.GetMaxKeptGames(), 40);
	EXPECT_EQ(configuration.GetMaxStoredMegabytes(), 500);

	EXPECT_EQ(log->Count("read db username lobby"), 1);
	// The log names the key and leaves out its value, unlike the user name above.
	EXPECT_EQ(log->Count("read db password"), 1);
	EXPECT_EQ(log->Count("read channel list "), 1);
	EXPECT_EQ(log->Count("s3cret"), 0) << "the password is never logged";
	CLogCapture::Remove();
}

TEST(MetaserverConfiguration, ValueOutOfItsRangeIsReportedAndKeepsTheDefault)
{
	const struct
	{
		// One spoilt key each, several of them just past an end of the range: loginfailures = 101
		// and logintimeout = 3601 at the top, 0 at the bottom.
		const char* text;
		// What the problem names.
		const char* named;
	} cases[] = {
		{"listenport = 70000", "Malformed \"70000\""}, {"listenport = -1", "Malformed \"-1\""},
		{"database = mysql", "Malformed \"mysql\""}, {"hashcost = high", "Malformed \"high\""}, {"peers = 5000", "Malformed \"5000\""},
		{"peers = 0", "Malformed \"0\""}, {"loginfailures = 0", "Malformed \"0\""}, {"loginfailures = 101", "Malformed \"101\""}, {"idletimeout = 0", "Malformed \"0\""}, {"port = x", "Malformed \"x\""},
		{"loginpeers = 0", "Malformed \"0\""}, {"logintimeout = 0", "Malformed \"0\""}, {"logintimeout = 3601", "Malformed \"3601\""},
		{"maxopengames = 0", "Malformed \"0\""}, {"maxstoredmegabytes = 0", "Malformed \"0\""},
		{"listnport = 1700", "Unexpected \"listnport\""},
	};
	for (const auto& c : cases)
	{
		// A fresh configuration for each case, so that no earlier value can hide a changed
		// default.
		CMetaserverConfiguration configuration;
		// The whole problem is compared: a bad value has to be called malformed, and a misspelt
		// key unexpected.
		EXPECT_EQ(ReadConfigurationText(c.text, configuration), std::string(":1: ") + c.named);
		// These getters are checked for each case, so a refused value can change neither its own
		// key nor a neighbour. The login peers also prove that the peer count they derive from was
		// left alone.
		EXPECT_EQ(configuration.GetListenPort(), 1642) << c.text;
		EXPECT_EQ(configuration.GetDatabase(), "sqlite") << c.text;
		EXPECT_EQ(configuration.GetHashCost(), "interactive") << c.text;
		EXPECT_EQ(configuration.GetPeerCount(), 2048) << c.text;
		EXPECT_EQ(configuration.GetIdleTimeout(), 300) << c.text;
		EXPECT_EQ(configuration.GetPort(), 1635) << c.text;
		EXPECT_EQ(configuration.GetLoginPeerCount(), 1024) << c.text;
		EXPECT_EQ(configuration.GetLoginTimeout(), 15) << c.text;
		EXPECT_EQ(configuration.GetMaxOpenGames(), 10) << c.text;
		EXPECT_EQ(configuration.GetMaxStoredMegabytes(), 64) << c.text;
	}
}

TEST(MetaserverConfiguration, WritesItsPublicKeysButNeverTheDatabaseLogin)
{
	CMetaserverConfiguration configuration;
	// The user and password are set here so that their absence from the written text means
	// something.
	ReadConfigurationText("user = lobby password = s3cret channellist = { channel = { name = GENERAL } }", configuration);
	const std::string written = WrittenObject(configuration, false);
	// A channel given only a name is written with type 1 and an empty password, so its defaults
	// become explicit.
	EXPECT_EQ(written,
		"channellist=\n{\n\tchannel=\n\t{\n\t\tname=\"GENERAL\"\n\t\ttype=1\n\t\tpassword=\"\"\n\t}\n}\nname=\"metaserver\"\n"
		"address=\"localhost\"\ngame=\"velmar\"\nport=1635\nversion=\n{\n\texecutable=0\n\tdata=0\n\tname=\"\"\n}\n}\n");
	CMetaserverConfiguration read;
	// The empty problem shows that each key the writer produces is one the reader knows.
	EXPECT_EQ(ReadConfigurationText(written, read), "") << "what is written reads back";
	EXPECT_EQ(read.GetChannels().size(), 1u);
}
