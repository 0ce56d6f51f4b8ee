/*
 * Checks how modifier definitions from several files end up in one database, reachable by script
 * name, by static role and by transport or development level. ReadFiles passes the files to the
 * shared instance in the order given, and that order decides which of two definitions is found.
 * The last test covers timed modifiers, which are saved by name and need the database to find
 * their modifier again. TearDown destroys the database so that no definition reaches the next
 * test.
 */
#include "RulesTestSupport.h"

#include "core/LogChannels.h"
#include "core/StringUtils.h"
#include "rules/ModifierDatabase.h"
#include "rules/TimedModifier.h"

#include <fstream>
#include <set>
#include <sstream>

namespace
{
// Opened as binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
// string and no error here; the test then fails on the definitions it misses.
std::string ReadWholeFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

class CModifierDatabaseTest : public CModifierTest
{
protected:
	void TearDown() override
	{
		CModifierDatabase::DestroyInstance();
		CModifierTest::TearDown();
	}

	// Later calls add to the same database, so a test can look at the state between two files. The
	// path also serves as the file name in logged errors.
	CModifierDatabase& ReadFiles(std::initializer_list<const char*> paths)
	{
		CModifierDatabase& database = *CModifierDatabase::GetInstance();
		for (const char* path : paths)
		{
			auto reader = ReaderOver(ReadWholeFile(path), path);
			database.ReadFile(*reader);
		}
		return database;
	}
};
}

TEST_F(CModifierDatabaseTest, AModifierDefinedInTwoFilesFollowsTheLaterOne)
{
	CModifierDatabase& database = ReadFiles({TEST_DATA_DIR "/first_modifiers.txt"});
	// Kept to compare with the pointer found after the second file: the later definition is a new
	// object, not a change to this one.
	const CNamedModifier* firstWar = database.GetModifier("war");
	ASSERT_NE(firstWar, nullptr);
	EXPECT_EQ(database.GetStaticModifier(STATIC_WAR), firstWar);

	ReadFiles({TEST_DATA_DIR "/second_modifiers.txt"});
	const CNamedModifier* war = database.GetModifier("war");
	ASSERT_NE(war, nullptr);
	EXPECT_NE(war, firstWar);
	// Raw values count thousandths, so 3000 stands for 3.
	EXPECT_EQ(war->GetValue(MODIFIER_TAX_INCOME).GetRaw(), 3000);
	// The static role moves to the later definition too, so a role pointer taken before a further
	// file is read may no longer be the current one.
	EXPECT_EQ(database.GetStaticModifier(STATIC_WAR), war);
	// The display name and the script name differ, and GetModifier takes the script name.
	EXPECT_EQ(war->GetName(), "War");
	EXPECT_EQ(war->GetScriptName(), "war");
	EXPECT_EQ(database.GetModifiers().size(), 7u) << "both definitions stay in the list";
	EXPECT_EQ(database.GetModifier("city")->GetValue(MODIFIER_SUPPLY_LIMIT).GetRaw(), 2000);
	EXPECT_EQ(database.GetModifier("War"), nullptr) << "names compare exactly";
	EXPECT_EQ(database.GetModifier("nothing"), nullptr);
}

TEST_F(CModifierDatabaseTest, TransportAndDevelopmentLevelsAreKeptWithinRange)
{
	CModifierDatabase& database = ReadFiles({TEST_DATA_DIR "/first_modifiers.txt", TEST_DATA_DIR "/second_modifiers.txt"});
	// A level above the range takes the highest entry and one below it the lowest.
	EXPECT_EQ(database.GetTransportModifier(7), database.GetModifier("transport_major_road"));
	EXPECT_EQ(database.GetTransportModifier(-2), database.GetModifier("transport_none"));
	// A level inside the range whose modifier is not defined gives null and does not borrow a
	// neighbour's, so callers must check for it.
	EXPECT_EQ(database.GetTransportModifier(1), nullptr) << "transport_track is not defined";
	EXPECT_EQ(database.GetDevelopmentModifier(3), database.GetModifier("dev_civ"));
	EXPECT_EQ(database.GetDevelopmentModifier(-1), database.GetModifier("dev_wild"));
}

TEST_F(CModifierDatabaseTest, AFileWithoutStaticNamesLeavesEveryPointerNull)
{
	CModifierDatabase& database = *CModifierDatabase::GetInstance();
	// The name belongs to no static role, so it can be found by name while every role stays null.
	auto reader = ReaderOver("harbour_fire = { local_tax_modifier = -0.25 }\n");
	database.ReadFile(*reader);
	for (int role = 0; role < NUM_STATIC_MODIFIERS; ++role)
		EXPECT_EQ(database.GetStaticModifier(static_cast<EStaticModifier>(role)), nullptr) << role;
	EXPECT_NE(database.GetModifier("harbour_fire"), nullptr);
}

TEST_F(CModifierDatabaseTest, ANameWithoutABlockIsLoggedAndSkipped)
{
	CCapturedLog log;
	CModifierDatabase& database = *CModifierDatabase::GetInstance();
	// The faulty line comes first, to show that the definition after it is still read.
	auto reader = ReaderOver("war = 3\npeace = { tax_income = 1 }\n", "common/broken.txt");
	database.ReadFile(*reader);
	EXPECT_EQ(database.GetModifier("war"), nullptr);
	ASSERT_NE(database.GetModifier("peace"), nullptr);
	EXPECT_EQ(database.GetModifier("peace")->GetValue(MODIFIER_TAX_INCOME).GetRaw(), 1000);
	ASSERT_EQ(log.On(LOG_ERROR).size(), 1u);
	EXPECT_EQ(log.On(LOG_ERROR)[0], "modifier 'war' without a block in file common/broken.txt : 1\n");
}

TEST_F(CModifierDatabaseTest, TheSampleDataDefinesEveryStaticModifierWithItsTexts)
{
	CCapturedLog log;
	CModifierDatabase& database = ReadFiles(
		{TALVORA_DATA_DIR "/common/static_modifiers.txt", TALVORA_DATA_DIR "/common/event_modifiers.txt"});
	// The message is built only when the check fails, and then there is at least one logged line
	// to index.
	EXPECT_TRUE(log.On(LOG_ERROR).empty()) << log.On(LOG_ERROR)[0];
	EXPECT_TRUE(log.On(LOG_VANTOR_ERROR).empty());
	for (int role = 0; role < NUM_STATIC_MODIFIERS; ++role)
		EXPECT_NE(database.GetStaticModifier(static_cast<EStaticModifier>(role)), nullptr)
			<< CModifierDatabase::GetStaticModifierName(static_cast<EStaticModifier>(role));
	for (const char* name : {"monarch_adm", "monarch_dip", "monarch_mil", "river_crossing", "river_crossing_pontoneers", "strait_crossing"})
		EXPECT_NE(database.GetModifier(name), nullptr) << name;

	// Every name, description and key name the modifiers show has a row in the localisation.
	std::set<std::string> keys;
	std::istringstream rows(ReadWholeFile(TALVORA_DATA_DIR "/localisation/modifiers.csv"));
	// The key is the text before the first semicolon. A row without one is taken whole, since
	// substr then gets npos as its length.
	for (std::string row; std::getline(rows, row);)
		keys.insert(row.substr(0, row.find(';')));
	for (const auto& modifier : database.GetModifiers())
	{
		EXPECT_TRUE(keys.count(modifier->GetScriptName())) << modifier->GetScriptName();
		// A modifier such as "city" therefore needs two rows, "city" and "desc_city".
		EXPECT_TRUE(keys.count("desc_" + modifier->GetScriptName())) << modifier->GetScriptName();
	}
	for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
		EXPECT_TRUE(keys.count(GetModifierNameKey(key))) << GetModifierNameKey(key);
	for (const char* key : {"YEARLY", "ATTACK_MODIFIER", "DEFENSE_MODIFIER", "TYPE_UNKNOWN", "TYPE_GUARD", "TYPE_TRANSPORT"})
		EXPECT_TRUE(keys.count(key)) << key;
}

TEST_F(CModifierDatabaseTest, TimedModifiersSaveTheirNameAndExpiry)
{
	CModifierDatabase& database = ReadFiles({TEST_DATA_DIR "/first_modifiers.txt"});
	// Points to the modifier in the database and does not hold its values, which is why the saved
	// block contains a name and a date but no numbers.
	const CTimedModifier timed(database.GetModifier("city"), CDate::FromString("1805.3.4"));
	CMemoryWriter out;
	out.Writer().WriteNamedObject("timed", timed);
	const std::string text = out.Bytes();
	EXPECT_NE(text.find("modifier=\"city\""), std::string::npos) << text;
	EXPECT_NE(text.find("date=\"" + CDate::FromString("1805.3.4").ToString() + "\""), std::string::npos) << text;

	auto reader = ReaderOver(text + "\n");
	// Takes in the "timed = {" part, since Read expects to start inside the block.
	ASSERT_TRUE(reader->ReadStatement());
	CTimedModifier back;
	// A default timed modifier has no modifier and no end, so the checks after Read show that both
	// were filled.
	EXPECT_EQ(back.GetModifier(), nullptr);
	EXPECT_TRUE(back.IsPermanent());
	back.Read(*reader);
	EXPECT_EQ(back.GetModifier(), database.GetModifier("city"));
	EXPECT_EQ(back.GetExpiry(), timed.GetExpiry());
	EXPECT_FALSE(back.IsPermanent());
	// The expiry is 1805.3.4: a day later it has expired, a day earlier it has not.
	EXPECT_TRUE(back.HasExpired(CDate::FromString("1805.3.5")));
	EXPECT_FALSE(back.HasExpired(CDate::FromString("1805.3.3")));

	// A name the database does not know leaves the modifier null, and the unknown block is
	// skipped. The date 1.1.1 is the null date, which means permanent, so even a day in 1805 does
	// not end it.
	auto unknown = ReaderOver("modifier = \"gone\" extra = { a = b } date = \"1.1.1\" }");
	CTimedModifier orphan;
	orphan.Read(*unknown);
	EXPECT_EQ(orphan.GetModifier(), nullptr);
	EXPECT_TRUE(orphan.IsPermanent());
	EXPECT_FALSE(orphan.HasExpired(CDate::FromString("1805.3.5")));
}
