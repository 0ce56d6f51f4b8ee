/*
 * Compares the game's message type data with its generator's output and loads it through the
 * message handler, with and without a custom file of the player. The generator test needs no game
 * folder; the fixture tests mount one, have the handler load its types and then question types,
 * texts and log. Handler, system interface and text database are shared by the whole process, so
 * the fixture takes them down after each test. Files must be in place before LoadMessageTypes,
 * which reads the interface file first and the custom file over it.
 */
#include "../rules/MountedFolder.h"
#include "MessageTestSupport.h"

#include "core/LogChannels.h"
#include "core/NullSystemInterface.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "rules/Localise.h"
#include "script/TextDatabase.h"
#include "script/TextObject.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
// A file that cannot be opened gives an empty string, so an absent data file shows as a difference
// from the generated text.
std::string ReadNative(const std::filesystem::path& path)
{
	// Binary mode keeps line endings as they are on disk, which a comparison byte for byte needs.
	std::ifstream in(path, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

class MessageFilesTest : public CMountedFolderTest
{
protected:
	void SetUp() override
	{
		CMountedFolderTest::SetUp();
		SetSystemInterface(new CNullSystemInterface);
	}
	// What the fixture set up goes before the base's folders. Types left in the handler would
	// otherwise still be in the list of the next test.
	void TearDown() override
	{
		DestroySystemInterface();
		CMessageHandler::DestroyInstance();
		SetTextDatabase(nullptr);
		CMountedFolderTest::TearDown();
	}

	// The player's own folder, where the custom file lives.
	std::filesystem::path UserFolder() const { return m_Home.Path() / "Kestrun" / "Probe"; }
};
}

// The committed message types and their texts, the popups' lines among them, are exactly what the generator writes.
TEST(MessageGenerator, RegeneratesTheMessageTypesByteForByte)
{
	const CTempDir folder;
	// The single quotes keep blanks in either path from splitting the arguments.
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_messages.py' '" +
		folder.Str() + "' > /dev/null 2>&1";
	// A failed run ends the test here, as the comparison would otherwise read files that were not
	// written.
	ASSERT_EQ(std::system(command.c_str()), 0);
	const std::filesystem::path data(TALVORA_DATA_DIR);
	for (const char* file :
		{"interface/messagetypes.txt", "localisation/messages.csv", "localisation/message_popups.csv"})
		EXPECT_EQ(folder.ReadFile(file), ReadNative(data / file)) << file;
}

// Every type of the sample world reads without an error and has each text a player can choose to see.
TEST_F(MessageFilesTest, EverySampleTypeLoadsWithAllItsTexts)
{
	// A fatal failure inside a helper leaves just the helper; this wrapper makes it end the test
	// as well.
	ASSERT_NO_FATAL_FAILURE(MountGameData());
	CMessageHandler* handler = CMessageHandler::GetInstance();
	handler->LoadMessageTypes();

	const std::vector<CMessageType*> types = handler->GetTypes();
	// The count is pinned: adding a type to the data or taking one out means changing it here.
	EXPECT_EQ(types.size(), 150u);
	// An unknown name gives the null type and not a null pointer, so that is what each name is
	// compared with.
	for (const char* name : {"LANDBATTLEOVER", "NAVALBATTLEOVER", "BUILDING_DONE", "DECLWAR", "BANKRUPT", "NEWMON",
			 "INDEPENDANCE", "EVENTHAPPENUS", "CANMILOTHE", "REPAIDLOAN", "NEW_NAVAL_DOMINANCE", "REQUESTLAPSED",
			 "REQUESTVOID", "EVENTLAPSED", "GAMESAVED", "UNITHALTED", "UNITREFUSED"})
		EXPECT_NE(handler->GetMessageType(name), handler->GetNullMessageType()) << name;
	for (const CMessageType* type : types)
	{
		// Each type needs six texts, DECLWAR for one from DECLWAR_SETUP to DECLWAR_BTN1; a type
		// with an option needs eight.
		std::vector<std::string> suffixes = {"_SETUP", "_LOG", "_MAP", "_HEADER", "_1", "_BTN1"};
		if (type->HasOption())
			suffixes.insert(suffixes.end(), {"_BTN2", "_BTN3"});
		for (const std::string& suffix : suffixes)
			EXPECT_NE(GetTextDatabase()->Find(type->GetName() + suffix), nullptr) << type->GetName() + suffix;
	}
	EXPECT_TRUE(Logged("Failed").empty());
	EXPECT_TRUE(Logged("Error").empty());
}

// The loan's interest is a percentage, and its texts say so.
TEST_F(MessageFilesTest, TheLoansInterestReadsAsAPercentage)
{
	ASSERT_NO_FATAL_FAILURE(MountGameData());
	for (const char* key : {"BANKLOAN_LOG", "BANKLOAN_1"})
	{
		const std::string text = Localise1(key, "INTEREST", "4.00");
		// The value passed in has no percent sign, so the sign found here must come from the text
		// itself.
		EXPECT_NE(text.find("4.00% interest"), std::string::npos) << key << ": " << text;
	}
}

// The march news of a unit names it by its name, which already says army or fleet ("Brennish Army"), never with
// the kind before it as well: in the message log and in the popup.
TEST_F(MessageFilesTest, AUnitsMarchNewsNamesTheUnitOnce)
{
	ASSERT_NO_FATAL_FAILURE(MountGameData());
	for (const char* type : {"UNITARRIVED", "UNITHALTED", "UNITREFUSED"})
		for (const char* suffix : {"_LOG", "_1"})
		{
			CTextObject text(std::string(type) + suffix);
			// TYPE is supplied although the texts should leave it out: one that put it before the
			// name would begin with the word for army and fail below.
			text.AddVariable("TYPE", Localise("ARMY"));
			text.AddVariable("NAME", "Brennish Army");
			text.AddVariable("PROV", "Gixdell");
			text.AddVariable("REASON", "it may not enter Gixdell.");
			const std::string shown = LocaliseText(text);
			// Searching backwards from position 0 can match at the start alone, so this asks
			// whether the text begins with the name.
			EXPECT_EQ(shown.rfind("Brennish Army ", 0), 0u) << type << suffix << ": " << shown;
		}
}

// The news of a request to the player that came to nothing comes forward by default: it opens its window.
TEST_F(MessageFilesTest, RequestsToThePlayerThatCameToNothingComeForward)
{
	ASSERT_NO_FATAL_FAILURE(MountGameData());
	CMessageHandler* handler = CMessageHandler::GetInstance();
	handler->LoadMessageTypes();
	const struct
	{
		const char* name;
		CMessageType::EExclusiveDisplay display;
	} cases[] = {{"REQUESTLAPSED", CMessageType::DISPLAY_POPUP}, {"REQUESTVOID", CMessageType::DISPLAY_POPUP}};
	for (const auto& c : cases)
	{
		CMessageType* type = handler->GetMessageType(c.name);
		// The null type is logged too, so without this check a misspelt name could pass the last
		// expectation.
		ASSERT_NE(type, handler->GetNullMessageType()) << c.name;
		EXPECT_EQ(type->SettleExclusiveDisplay(), c.display) << c.name;
		EXPECT_TRUE(type->IsLogged()) << c.name;
	}
}

// B stands in both files and the custom entry replaces it whole, so its icon setting is lost. A
// keeps its base entry and C, new in the custom file, goes to the end.
TEST_F(MessageFilesTest, TheUsersCustomFileIsReadOverTheInterfaceFile)
{
	m_Program.WriteFile("interface/messagetypes.txt", "A = { popup = yes }\nB = { icon = yes }\n");
	Mount();
	// The stream is a temporary that closes at the end of the statement, so the text is on disk
	// before the types are loaded.
	std::ofstream(UserFolder() / CMessageHandler::CUSTOM_FILE) << "B = { onmap = yes }\nC = { log = no }\n";
	CMessageHandler* handler = CMessageHandler::GetInstance();
	handler->LoadMessageTypes();

	EXPECT_EQ(TypeNames(handler->GetTypes()), (std::vector<std::string>{"A", "B", "C"}));
	EXPECT_TRUE(handler->GetMessageType("A")->IsPopup());
	EXPECT_TRUE(handler->GetMessageType("B")->IsOnMap());
	EXPECT_FALSE(handler->GetMessageType("B")->IsIcon());
	EXPECT_FALSE(handler->GetMessageType("C")->IsLogged());
}

TEST_F(MessageFilesTest, WithoutACustomFileTheInterfaceFileAlone)
{
	m_Program.WriteFile("interface/messagetypes.txt", "A = { popup = yes }\n");
	Mount();
	CMessageHandler* handler = CMessageHandler::GetInstance();
	handler->LoadMessageTypes();
	EXPECT_EQ(TypeNames(handler->GetTypes()), (std::vector<std::string>{"A"}));
	// Having no custom file is a normal case and must not be reported.
	EXPECT_TRUE(Logged("Could not").empty());
}

TEST_F(MessageFilesTest, TheCustomFileRoundTripsEveryTypeInTheOrderFirstRead)
{
	m_Program.WriteFile("interface/messagetypes.txt",
		"REVOLT = { popup = yes onmap = yes categories = cat_military }\n"
		"Extra = { idle = yes option = yes icon = yes categories = no_such_category }\n");
	Mount();
	CMessageHandler::GetInstance()->LoadMessageTypes();
	CMessageHandler::GetInstance()->WriteCustomTypes();
	// The base file changes; the player's settings stand.
	m_Program.WriteFile("interface/messagetypes.txt", "REVOLT = { }\nExtra = { }\nNew = { }\n");
	// A new handler has to start from the files; the old one would still hold the types in memory.
	CMessageHandler::DestroyInstance();
	CMessageHandler* handler = CMessageHandler::GetInstance();
	handler->LoadMessageTypes();

	EXPECT_EQ(TypeNames(handler->GetTypes()), (std::vector<std::string>{"REVOLT", "Extra", "New"}));
	const CMessageType* revolt = handler->GetMessageType("REVOLT");
	EXPECT_TRUE(revolt->IsPopup() && revolt->IsOnMap() && revolt->IsLogged());
	EXPECT_EQ(revolt->GetCategory(), 4);
	const CMessageType* extra = handler->GetMessageType("Extra");
	EXPECT_TRUE(extra->IsIdle() && extra->HasOption() && extra->IsIcon());
	// An unknown category becomes cat_other, and that survives the writing and reading back.
	EXPECT_STREQ(extra->GetCategoryInfo().name, "cat_other");
	EXPECT_TRUE(std::filesystem::exists(UserFolder() / CMessageHandler::CUSTOM_FILE));
}
