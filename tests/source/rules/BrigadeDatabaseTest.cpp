/*
 * Feeds brigade and squadron templates to the brigade database as text and checks what comes out:
 * defaults, logged errors, the owning country, the order of reading and the way back to text.
 * Units and countries have to be loaded before any template is read, since a template's type and
 * tag are looked up in those databases. All of them are singletons, so both fixtures fill them
 * through LoadUnits and empty them through Unload around each test. Most tests pass a string
 * straight to ReadFile; the last one writes real files and goes through the mod folders and Load.
 */
#include "MountedFolder.h"
#include "RulesTestSupport.h"

#include "core/LogChannels.h"
#include "country/CountryDatabase.h"
#include "rules/BrigadeDatabase.h"
#include "rules/DirectorySettings.h"
#include "rules/Settings.h"
#include "rules/SubUnitDatabase.h"
#include "rules/SubUnitType.h"

namespace
{
// "infantry_brigade" is the definition a template gets when it names no type, and
// "frigate_squadron" is the one naval unit, used wherever a test needs ships. A type missing from
// this list, such as "dragoons", counts as unknown.
const char* const kUnits = "infantry_brigade = { type = infantry }\n"
						   "rifle_battalion = { type = light_infantry }\n"
						   "frigate_squadron = { type = light_ship }\n";

// The countries the templates name; brigade files are read after the countries.
const char* const kCountries = "FRA = { graphical_culture = latingfx }\n"
							   "GBR = { graphical_culture = latingfx }\n"
							   "SWE = { graphical_culture = latingfx }\n"
							   "REB = { graphical_culture = latingfx }\n";

// The type tables are set up before the units are read, because each unit names its type by a
// word. No brigades are loaded here; each test reads its own.
void LoadUnits()
{
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	CTextDatabase::Create("FRA_Line_Infantry_Brigade_1805;Line infantry;\n", 1);
	InitSubUnitTypeTables();
	auto reader = ReaderOver(kUnits, "units.txt");
	CSubUnitDatabase::GetInstance()->ReadFile(*reader);
	auto countries = ReaderOver(kCountries, "countries.txt");
	CountryDatabase::GetInstance()->Load(*countries);
}

void Unload()
{
	// Brigades go first, as they refer to definitions that the unit database holds.
	CBrigadeDatabase::DestroyInstance();
	CSubUnitDatabase::DestroyInstance();
	CountryDatabase::DestroyInstance();
	SetTextDatabase(nullptr);
}

class BrigadeDatabaseTest : public ::testing::Test
{
protected:
	void SetUp() override { LoadUnits(); }
	void TearDown() override { Unload(); }

	// Reads into the shared database and returns it. The file name serves the error messages; the
	// country comes from the tags in the text, so a GBR template can be read under the default FRA
	// name.
	CBrigadeDatabase& Read(const std::string& text, const std::string& fileName = "brigades/FRA.txt")
	{
		CBrigadeDatabase* database = CBrigadeDatabase::GetInstance();
		auto reader = ReaderOver(text, fileName);
		database->ReadFile(*reader);
		return *database;
	}
};
}

TEST_F(BrigadeDatabaseTest, ATemplateWithOnlyANameHasTheDefaults)
{
	CBrigadeDatabase& database = Read("FRA = { brigade = { name = \"FRA_Line_Infantry_Brigade_1805\" } }");
	const CBrigade* brigade = database.GetBrigade("FRA_Line_Infantry_Brigade_1805");
	EXPECT_TRUE(brigade->IsValid());
	EXPECT_EQ(brigade->GetCount(), 2400);
	EXPECT_EQ(brigade->GetDefinition().GetName(), "infantry_brigade");
	EXPECT_EQ(brigade->GetCountry(), "FRA");
	EXPECT_TRUE(brigade->IsLand());
	EXPECT_EQ(brigade->GetType(), SUBUNIT_INFANTRY);
	// The template's name doubles as the key of its display text, which LoadUnits puts into the
	// text database.
	EXPECT_EQ(brigade->GetLocalisedName(), "Line infantry");
	EXPECT_FALSE(brigade->IsBroken());
}

TEST_F(BrigadeDatabaseTest, UnknownNamesFindTheDefaultTemplate)
{
	CBrigadeDatabase& database = Read("GBR = { brigade = { name = Garrison_guard } }");
	// A failed lookup gives the default template and not null, so callers tell a miss by IsValid.
	const CBrigade* missing = database.GetBrigade("no_such_brigade");
	EXPECT_EQ(missing, database.GetDefaultBrigade());
	EXPECT_FALSE(missing->IsValid());
	EXPECT_EQ(missing->GetCountry(), "---");
	EXPECT_EQ(missing->GetDefinition().GetName(), "infantry_brigade");
	// The garrison template is found by its whole name: "Garrison_guard" does not count, so the
	// default stands in.
	EXPECT_EQ(database.GetGarrisonBrigade(), database.GetDefaultBrigade());
}

TEST_F(BrigadeDatabaseTest, CountIsCheckedAgainstTheDefinitionKnownSoFar)
{
	CCapturedLog log;
	// Keys are handled in the order they are written. "early" gives its count while its definition
	// is still the default infantry, so 4 is held against the minimum of 1000 men. "late" and
	// "fine" are known as ships by then, and the limit is 5: 6 is reported and 5 passes.
	Read("GBR = {\n"
		 "\tsquadron = { name = early count = 4 type = frigate_squadron }\n"
		 "\tsquadron = { name = late type = frigate_squadron count = 6 }\n"
		 "\tsquadron = { name = fine type = frigate_squadron count = 5 }\n"
		 "}\n",
		"brigades/GBR.txt");
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[0], "Brigade with less than 1000 men: early in file: brigades/GBR.txt near line: 2\n");
	EXPECT_EQ(errors[1], "Squadron with more than 5 shipslate in file: brigades/GBR.txt near line: 3\n");
	// A count that is reported is still stored, and the type read after it still makes the
	// template naval.
	EXPECT_EQ(CBrigadeDatabase::GetInstance()->GetBrigade("early")->GetCount(), 4);
	EXPECT_TRUE(CBrigadeDatabase::GetInstance()->GetBrigade("early")->IsNaval());
}

TEST_F(BrigadeDatabaseTest, BrokenTemplatesAreReportedAndKept)
{
	CCapturedLog log;
	CBrigadeDatabase& database = Read("FRA = {\n"
									  "\tbrigade = { name = odd type = dragoons }\n"
									  "\tbrigade = { name = wanderer locations = { a b } count = 3000 }\n"
									  "\tbrigade = { name = boxed count = { 2 } }\n"
									  "}\n");
	// A block where a number belongs marks the template as broken and leaves the count at its
	// default of 2400.
	EXPECT_TRUE(database.GetBrigade("boxed")->IsBroken());
	EXPECT_EQ(database.GetBrigade("boxed")->GetCount(), 2400);
	// An unknown type spoils the definition but not the template, which is still found under its
	// name.
	EXPECT_FALSE(database.GetBrigade("odd")->GetDefinition().IsValid());
	EXPECT_TRUE(database.GetBrigade("odd")->IsValid());
	const CBrigade* wanderer = database.GetBrigade("wanderer");
	EXPECT_TRUE(wanderer->IsBroken());
	// The count stands after the block that broke the template, so reading goes on past the
	// trouble.
	EXPECT_EQ(wanderer->GetCount(), 3000);
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 3u);
	EXPECT_EQ(errors[0], "Broken type for brigade: odd in file: brigades/FRA.txt near line: 2\n");
	EXPECT_EQ(errors[1], "Broken brigade: wanderer in file: brigades/FRA.txt near line: 3\n");
}

TEST_F(BrigadeDatabaseTest, FilesNamingTwoTagsGiveEachTemplateItsOwnCountry)
{
	// Four places for a template: before any tag, under a tag, under a key nested inside a tag,
	// and under a key that is no tag. Only those directly under a tag are kept, and "gbr" in lower
	// case counts as GBR.
	CBrigadeDatabase& database = Read("brigade = { name = orphan }\n"
									  "FRA = { brigade = { name = french } other = { brigade = { name = hidden } } }\n"
									  "gbr = { brigade = { name = british } squadron = { name = british_ships type = frigate_squadron count = 3 } }\n"
									  "long_key = { brigade = { name = stray } }\n");
	EXPECT_EQ(database.GetBrigade("french")->GetCountry(), "FRA");
	EXPECT_EQ(database.GetBrigade("british")->GetCountry(), "GBR");
	EXPECT_EQ(database.GetBrigade("british_ships")->GetCountry(), "GBR");
	// other keys are skipped with their blocks
	for (const char* name : {"orphan", "hidden", "stray"})
		EXPECT_EQ(database.GetBrigade(name), database.GetDefaultBrigade()) << name;
	// a bare tag gives the templates that follow it
	Read("SWE = yes\nbrigade = { name = swedish }\n", "brigades/SWE.txt");
	EXPECT_EQ(database.GetBrigade("swedish")->GetCountry(), "SWE");
}

// A country finds its own templates in the order they were read, and a country without any finds none.
TEST_F(BrigadeDatabaseTest, ACountryFindsItsOwnTemplatesInReadingOrder)
{
	CBrigadeDatabase& database = Read("FRA = { brigade = { name = line } }\n"
									  "GBR = { brigade = { name = rifles } }\n"
									  "FRA = { squadron = { name = fleet type = frigate_squadron count = 3 } brigade = { name = guard } }\n");
	std::vector<std::string> french;
	for (const CBrigade* brigade : database.GetCountryBrigades("FRA"))
		french.push_back(brigade->GetName());
	// FRA is opened twice, and both blocks go into one list. Squadrons and brigades share it in
	// the order they were read, which puts "fleet" between the other two.
	EXPECT_EQ(french, (std::vector<std::string>{"line", "fleet", "guard"}));
	ASSERT_EQ(database.GetCountryBrigades("GBR").size(), 1u);
	EXPECT_EQ(database.GetCountryBrigades("GBR")[0], database.GetBrigade("rifles"));
	// SWE is a known country without templates here, which gives an empty list and not the default
	// template.
	EXPECT_TRUE(database.GetCountryBrigades("SWE").empty());
}

// A template's country is a tag of the country database: one it does not hold, or "XXX", is no country.
TEST_F(BrigadeDatabaseTest, TagsTheCountryDatabaseDoesNotHoldGiveNoCountry)
{
	CBrigadeDatabase& database = Read("ABC = { brigade = { name = unknown } }\n"
									  "XXX = { brigade = { name = invalid } }\n"
									  "swe = { brigade = { name = lower } }\n");
	EXPECT_EQ(database.GetBrigade("unknown")->GetCountry(), "---");
	EXPECT_EQ(database.GetBrigade("invalid")->GetCountry(), "---");
	EXPECT_EQ(database.GetBrigade("lower")->GetCountry(), "SWE");
}

TEST_F(BrigadeDatabaseTest, TemplatesRoundTripThroughTheirText)
{
	CBrigadeDatabase& database =
		Read("GBR = { brigade = { name = \"GBR_Rifles_Brigade_1805\" type = rifle_battalion count = 1800 picture = rifles } }");
	const CBrigade* rifles = database.GetBrigade("GBR_Rifles_Brigade_1805");
	CMemoryWriter memory;
	// Writes the inside of the block without its braces, which is why a closing brace is added
	// before the text is read back.
	rifles->WriteMembers(memory.Writer());
	const std::string text = memory.Bytes();
	EXPECT_LT(text.find("name"), text.find("type"));
	EXPECT_LT(text.find("count"), text.find("picture"));

	// The country is passed to the constructor because in a file it stands outside the template's
	// own block.
	CBrigade copy("GBR");
	auto reader = ReaderOver(text + "}");
	copy.Read(*reader);
	EXPECT_EQ(copy.GetName(), "GBR_Rifles_Brigade_1805");
	// Compares addresses: both templates have to refer to the same definition object, not to two
	// equal ones.
	EXPECT_EQ(&copy.GetDefinition(), &rifles->GetDefinition());
	EXPECT_EQ(copy.GetCount(), 1800);
	EXPECT_EQ(copy.GetPicture(), "rifles");
	EXPECT_FALSE(copy.IsBroken());
}

namespace
{
class BrigadeFolderTest : public CMountedFolderTest
{
protected:
	void SetUp() override
	{
		// The base fixture is set up first and taken down last. The directory settings are
		// destroyed in between, so the mod chosen by one test does not reach the next.
		CMountedFolderTest::SetUp();
		LoadUnits();
	}
	void TearDown() override
	{
		Unload();
		CDirectorySettings::DestroyInstance();
		CMountedFolderTest::TearDown();
	}
};
}

TEST_F(BrigadeFolderTest, AModFileReplacesTheBaseFileOfItsNameAndItsTemplatesWin)
{
	m_Program.WriteFile("mod/m.mod", "extend = common\n");
	m_Program.WriteFile("common/brigades/FRA.txt", "FRA = { brigade = { name = line count = 2000 } }\n");
	m_Program.WriteFile("common/brigades/GBR.txt",
		"GBR = { brigade = { name = rifles count = 1500 } brigade = { name = Garrison count = 1000 } }\n");
	// Has the name of a base file and so replaces it whole: "line" is gone, not merged with
	// "guard".
	m_Program.WriteFile("mod/m/common/brigades/FRA.txt", "FRA = { brigade = { name = guard count = 3000 } }\n");
	// A file name the base lacks, so it is read in addition. Its "rifles" repeats a name from
	// GBR.txt.
	m_Program.WriteFile("mod/m/common/brigades/extra.txt", "SWE = { brigade = { name = rifles count = 1200 } }\n");
	Mount();
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod("m"));

	CBrigadeDatabase* database = CBrigadeDatabase::GetInstance();
	database->Load();
	EXPECT_EQ(database->GetBrigade("line"), database->GetDefaultBrigade());
	EXPECT_EQ(database->GetBrigade("guard")->GetCount(), 3000);
	// Of two templates with one name, the mod's is found, with SWE as its country instead of GBR.
	EXPECT_EQ(database->GetBrigade("rifles")->GetCountry(), "SWE");
	// The four are "guard", "Garrison" and both "rifles": the one that lost its name stays in the
	// list, and the default template is not counted.
	EXPECT_EQ(database->GetBrigades().size(), 4u);
	EXPECT_EQ(database->GetGarrisonBrigade()->GetName(), "Garrison");
}
