/*
 * Loads country lists from text and from files on disk and checks the resulting database: tag
 * lookup, names, colours, revolt conditions, historical friends and ideas, and the errors logged
 * on the way. The later reads, such as colours and revolt triggers, attach to countries already
 * loaded, so a load comes first. A captured log is opened just before the step whose errors are to
 * be counted. The first fixture reads strings in memory; CountryFilesTest mounts a folder and goes
 * through the directory settings, where a mod can take part.
 */
#include "CountryTestSupport.h"
#include "../rules/MountedFolder.h"

#include "core/FileException.h"
#include "core/LogChannels.h"
#include "country/Idea.h"
#include "effects/ScriptScope.h"
#include "rules/DirectorySettings.h"

#include <array>
#include <fstream>
#include <iterator>

namespace
{
class CountryDatabaseTest : public CCountryTest
{
};

// "Gbr" is in mixed case on purpose: its letters are kept as written while lookups ignore case.
// REB is not listed, although a load without it fails; the tests find it at index 4, behind these
// three.
const char* const kThree = "FRA = { graphical_culture = latingfx }\n"
						   "Gbr = { graphical_culture = latingfx }\n"
						   "VAL = { graphical_culture = latingfx }\n";
}

TEST_F(CountryDatabaseTest, CountriesTakeIndicesFromOneAndTagsAreFoundInAnyCase)
{
	CountryDatabase& database = LoadCountries(kThree);
	// Five entries: "---" in slot 0, the three of the text in slots 1 to 3, and REB in slot 4.
	ASSERT_EQ(database.GetCount(), 5);
	EXPECT_STREQ(database.GetCountries()[0]->GetTag().GetLetters(), "---");
	// Longer text is judged by its first three letters, so "FRANCE" finds FRA, while "FR" is too
	// short. Unknown tags fall back to slot 0, but "XXX" keeps its own letters and gets index -1,
	// so the two kinds of miss can be told apart.
	struct
	{
		const char* text;
		const char* letters;
		int index;
	} cases[] = {
		{"FRA", "FRA", 1}, {"fra", "FRA", 1}, {"FRANCE", "FRA", 1}, {"GBR", "Gbr", 2}, {"gbr", "Gbr", 2},
		{"VAL", "VAL", 3}, {"REB", "REB", 4}, {"XXX", "XXX", -1}, {"xxx", "XXX", -1}, {"ZZZ", "---", 0},
		{"FR", "---", 0}, {"", "---", 0},
	};
	for (const auto& c : cases)
	{
		const CCountryTag tag = database.FindTag(c.text);
		EXPECT_STREQ(tag.GetLetters(), c.letters) << c.text;
		EXPECT_EQ(tag.GetIndex(), c.index) << c.text;
	}
	EXPECT_EQ(database.FindTag("GBR").GetCountry(), database.GetCountries()[2]);
	EXPECT_EQ(database.FindTag("XXX").GetCountry(), nullptr);
	EXPECT_FALSE(database.FindValidTag("XXX").HasInvalidLetters());
	EXPECT_TRUE(database.FindTag("REB").IsRebel());
}

TEST_F(CountryDatabaseTest, ADuplicateTagIsLoggedAndItsBlockPassedOverWhole)
{
	CCapturedLog log;
	LoadCountries("FRA = { treasury = 1 graphical_culture = latingfx }\n"
				  "FRA = { treasury = 2 GBR = { } }\n"
				  "France = { VAL = { } }\n"
				  "XXX = { graphical_culture = latingfx }\n");
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	// The second FRA block and the six-letter key each give one error; the XXX block gives none.
	// The treasury checked below stays 1, so the 2 of the duplicate was not applied.
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[0], "Duplicate Country Tag - FRA\n");
	EXPECT_EQ(errors[1], "Not a country tag ==>'France'<== in countries.txt # 3\n");
	EXPECT_EQ(Country("FRA").GetTreasury(), CFixedPoint(1));
	// blocks of passed-over keys are skipped whole, so their inner keys make no countries
	EXPECT_FALSE(CountryDatabase::GetInstance()->FindTag("GBR").IsValid());
	EXPECT_FALSE(CountryDatabase::GetInstance()->FindTag("VAL").IsValid());
	// "XXX" makes a country that no lookup reaches
	EXPECT_EQ(CountryDatabase::GetInstance()->GetCount(), 4);
	// The count of 4 above is made up of "---", FRA, XXX and REB.
	EXPECT_EQ(CountryDatabase::GetInstance()->FindTag("XXX").GetIndex(), -1);
}

TEST_F(CountryDatabaseTest, CountriesWithoutRebelsEndTheLoadWithAFileError)
{
	// Load is called directly because the list must reach it without REB. The reader's name
	// matters, since the error message repeats it.
	auto reader = ReaderOver("FRA = { graphical_culture = latingfx }\n", "common/countries.txt");
	try
	{
		CountryDatabase::GetInstance()->Load(*reader);
		FAIL() << "no exception";
	}
	catch (const CFileException& exception)
	{
		EXPECT_EQ(exception.GetDescription(), "common/countries.txt has no country REB");
	}
}

TEST_F(CountryDatabaseTest, NamesAndAdjectivesAreTheLocalisationOfTheTag)
{
	LoadCountries(kThree);
	const CCountryTag france = CountryDatabase::GetInstance()->FindTag("FRA");
	EXPECT_EQ(france.GetName(), "Frankmark");
	EXPECT_EQ(france.GetAdjective(), "Frankish");
	// a missing key renders as itself; letters never read have no name
	EXPECT_EQ(CountryDatabase::GetInstance()->FindTag("VAL").GetName(), "VAL");
	// Index 9 lies beyond the entries of this load, which are 0 to 4, so the name must come out
	// empty instead of being looked up there.
	EXPECT_EQ(CCountryTag("ZZZ", 9).GetName(), "");
	EXPECT_EQ(CCountryTag().GetName(), "");
}

TEST_F(CountryDatabaseTest, ColourSlotsComeFromTheColourFileAndUnknownTagsAreReported)
{
	LoadCountries(kThree);
	CCapturedLog log;
	// Whole numbers are scaled by 255, so 51 becomes 0.2, while fractions are taken as they stand.
	// A missing fourth value means an alpha of 1. VAL has no entry here and stays white.
	auto reader = ReaderOver("FRA = { color1 = { 255 0 51 } color2 = { 0.5 0.25 1 0.5 } color3 = { 0 0 0 } }\n"
							 "XXX = { color1 = { 1 1 1 } }\n"
							 "ZZZ = { color1 = { 1 1 1 } }\n",
		"country_colors.txt");
	CountryDatabase::GetInstance()->ReadCountryColors(*reader);
	const CCountry& france = Country("FRA");
	using RGBA = std::array<float, 4>;
	EXPECT_EQ(france.GetColorSlot(0).GetRGBA(), (RGBA{1.0f, 0.0f, 0.2f, 1.0f}));
	EXPECT_EQ(france.GetColorSlot(1).GetRGBA(), (RGBA{0.5f, 0.25f, 1.0f, 0.5f}));
	EXPECT_EQ(france.GetColorSlot(2).GetRGBA(), (RGBA{0.0f, 0.0f, 0.0f, 1.0f}));
	EXPECT_EQ(Country("VAL").GetColorSlot(0).GetRGBA(), (RGBA{1.0f, 1.0f, 1.0f, 1.0f}));
	const std::vector<std::string> errors = log.On(LOG_ERROR);
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_EQ(errors[0], "Unknown country tag ==>'XXX'<== in country_colors.txt # 2\n");
	EXPECT_EQ(errors[1], "Unknown country tag ==>'ZZZ'<== in country_colors.txt # 3\n");
}

namespace
{
const char* const kRevolts = "# revolts\n"
							 "FRA = {\n"
							 "\twar = yes\n"
							 "\n"
							 "\tNOT = { tag = \"GBR\" }\n"
							 "\twar_exhaustion = 10 }\n"
							 "XXX = { war = yes }\n"
							 "GBR = {\n"
							 "\tis_at_peace = yes\n"
							 "}\n";
}

// The revolt conditions are read as conditions at load; what is wrong in them is reported with the file and the line.
TEST_F(CountryDatabaseTest, RevoltTriggersAreReadAsConditionsWithTheirFileAndLines)
{
	// An exhaustion of 12 already meets the condition of 10, and FRA is not GBR, so war is the one
	// condition left to switch on below.
	LoadCountries("FRA = { graphical_culture = latingfx war_exhaustion = 12 }\n"
				  "GBR = { graphical_culture = latingfx }\n"
				  "VAL = { graphical_culture = latingfx }\n");
	CCapturedLog log;
	auto reader = ReaderOver(kRevolts, "revolt_triggers.txt");
	CountryDatabase::GetInstance()->ReadRevoltTriggers(*reader);
	EXPECT_EQ(log.On(LOG_ERROR), (std::vector<std::string>{"Unknown country tag ==>'XXX'<== in revolt_triggers.txt # 7\n",
									 "Unknown trigger-type is_at_peace in revolt_triggers.txt line : 9\n"}));

	CCountry& france = Country("FRA");
	// The three are war, NOT and war_exhaustion; the tag inside NOT belongs to NOT and is not
	// counted here.
	EXPECT_EQ(france.GetRevoltTrigger().GetNumChildren(), 3);
	EXPECT_EQ(Country("VAL").GetRevoltTrigger().GetNumChildren(), 0);
	CScriptScope scope;
	scope.SetCountry(france.GetTag());
	EXPECT_FALSE(france.GetRevoltTrigger().Evaluate(scope)) << "at peace";
	france.SetAtWar(true);
	EXPECT_TRUE(france.GetRevoltTrigger().Evaluate(scope));
	scope.SetCountry(Country("VAL").GetTag());
	EXPECT_TRUE(Country("VAL").GetRevoltTrigger().Evaluate(scope)) << "no conditions hold always";
}

// In the sample world Torvane's provinces rise only once its prestige has fallen below -50.
TEST_F(CountryDatabaseTest, TheSampleTorvaneRevoltsOnlyBelowMinusFiftyPrestige)
{
	LoadCountries("TOR = { graphical_culture = latingfx }\n");
	CCapturedLog log;
	const std::string path = std::string(TALVORA_SOURCE_DIR) + "/data/common/revolt_triggers.txt";
	std::ifstream file(path, std::ios::binary);
	ASSERT_TRUE(file) << path;
	// The extra parentheses around the first iterator keep this from being parsed as a function
	// declaration.
	const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	auto reader = ReaderOver(text, "revolt_triggers.txt");
	CountryDatabase::GetInstance()->ReadRevoltTriggers(*reader);
	CCountry& torvane = Country("TOR");
	CScriptScope scope;
	scope.SetCountry(torvane.GetTag());
	struct
	{
		const char* prestige;
		bool revolts;
	} cases[] = {{"0", false}, {"-50", false}, {"-50.001", true}, {"-80", true}};
	for (const auto& c : cases)
	{
		// AddPrestige adds to what is there, so each row starts again from 0; otherwise the
		// -50.001 row would end at -100.001. The assertion makes sure the exact value arrived,
		// because the rows differ by as little as 0.001 around the limit.
		torvane.SetPrecisePrestige(CFixedPoint());
		torvane.AddPrestige(CFixedPoint::Parse(c.prestige));
		ASSERT_EQ(torvane.GetPrestige(), CFixedPoint::Parse(c.prestige));
		EXPECT_EQ(torvane.GetRevoltTrigger().Evaluate(scope), c.revolts) << c.prestige;
	}
}

TEST_F(CountryDatabaseTest, HistoricalFriendsAndIdeasNamedBeforeTheyExistResolveLater)
{
	CCapturedLog log;
	// FRA names VAL before VAL's block is read, yet the friend ends up with index 2. ZZZ stays in
	// the list as an invalid tag, so the list still has two entries.
	LoadCountries("FRA = { graphical_culture = latingfx historical_friends = { VAL ZZZ } historical_ideas = { grand_battery no_such_idea } }\n"
				  "VAL = { graphical_culture = latingfx }\n");
	EXPECT_TRUE(log.On(LOG_ERROR).empty());
	const std::vector<CCountryTag>& friends = Country("FRA").GetHistoricalFriends();
	ASSERT_EQ(friends.size(), 2u);
	EXPECT_STREQ(friends[0].GetLetters(), "VAL");
	EXPECT_EQ(friends[0].GetIndex(), 2);
	EXPECT_FALSE(friends[1].IsValid());

	// The ideas must be loaded before the names are resolved. Unlike an unknown friend, an unknown
	// idea is dropped from the list, and it is reported only at this step.
	LoadIdeas();
	CountryDatabase::GetInstance()->ResolveHistoricalIdeas();
	const std::vector<const CIdea*>& ideas = Country("FRA").GetHistoricalIdeas();
	ASSERT_EQ(ideas.size(), 1u);
	EXPECT_EQ(ideas[0]->GetScriptName(), "grand_battery");
	EXPECT_EQ(log.On(LOG_ERROR),
		(std::vector<std::string>{"Unknown idea-type ==>'no_such_idea'<== for historical ideas in country file countries.txt\n"}));
}

TEST_F(CountryDatabaseTest, SwappingCountriesExchangesTheirPlacesButNotTheirTags)
{
	CountryDatabase& database = LoadCountries(kThree);
	CCountry* france = &Country("FRA");
	CCountry* valdoria = &Country("VAL");
	// The pointers were taken beforehand, so the checks follow the objects: FRA moves from slot 1
	// to slot 3, but its tag still says 1.
	database.SwapCountries(france->GetTag(), valdoria->GetTag());
	EXPECT_EQ(database.GetCountries()[1], valdoria);
	EXPECT_EQ(database.GetCountries()[3], france);
	EXPECT_EQ(france->GetTag().GetIndex(), 1);
	// XXX has index -1 and so no slot to exchange; the swap must leave the list as it was.
	database.SwapCountries(database.FindTag("XXX"), france->GetTag());
	EXPECT_EQ(database.GetCountries()[3], france);
}

namespace
{
class CountryFilesTest : public CMountedFolderTest
{
protected:
	void SetUp() override
	{
		CMountedFolderTest::SetUp();
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		CTextDatabase::Create("FRA;Frankmark;\n", 1);
	}
	// The country world and the directory settings are shared instances, so they are destroyed
	// here, or a mod loaded by one test would reach the next.
	void TearDown() override
	{
		DestroyCountryWorld();
		CDirectorySettings::DestroyInstance();
		CMountedFolderTest::TearDown();
	}

	// The path comes from the current directory settings, so the folder must be mounted, and a mod
	// loaded, before this is called.
	void Load()
	{
		LoadGraphicalCultureTypes();
		CScriptReader reader(new CTextLexer(CDirectorySettings::GetCurrent().GetFilePath(CONTENT_COMMON, "/countries.txt")),
			"UNNAMED_SESSION", true);
		CountryDatabase::GetInstance()->Load(reader);
	}
};
}

// Country files are found through the file system in the common folder, the mod's copy first where the mod
// extends it; a file that is missing, or that would leave the folder, is reported and the country keeps its defaults.
TEST_F(CountryFilesTest, CountryFilesResolveInTheCommonFolderOnly)
{
	// GBR exists in both places with treasuries 7 and 9, which tells whose copy was read. The file
	// OST points at does exist and holds 1000, so a treasury of 0 shows that the path was refused,
	// not that nothing was there.
	m_Program.WriteFile("common/countries.txt", "FRA = \"countries/Frankmark.txt\"\n"
												"GBR = \"countries/Brennish.txt\"\n"
												"VAL = \"countries/Missing.txt\"\n"
												"OST = \"../secret.txt\"\n"
												"REB = \"countries/Rebels.txt\"\n");
	m_Program.WriteFile("common/countries/Frankmark.txt", "graphical_culture = westerngfx\ntreasury = 5\n");
	m_Program.WriteFile("common/countries/Brennish.txt", "graphical_culture = northerngfx\ntreasury = 7\n");
	m_Program.WriteFile("common/countries/Rebels.txt", "graphical_culture = latingfx\n");
	m_Program.WriteFile("secret.txt", "treasury = 1000\n");
	m_Program.WriteFile("mod/m.mod", "extend = common\n");
	m_Program.WriteFile("mod/m/common/countries/Brennish.txt", "graphical_culture = northerngfx\ntreasury = 9\n");
	Mount();
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod("m"));
	Load();
	CountryDatabase* database = CountryDatabase::GetInstance();
	EXPECT_EQ(database->FindTag("FRA").GetCountry()->GetTreasury(), CFixedPoint(5));
	EXPECT_EQ(database->FindTag("FRA").GetCountry()->GetGraphicalCulture(), "westerngfx");
	EXPECT_EQ(database->FindTag("GBR").GetCountry()->GetTreasury(), CFixedPoint(9));
	EXPECT_EQ(database->FindTag("VAL").GetCountry()->GetTreasury(), CFixedPoint());
	EXPECT_EQ(database->FindTag("OST").GetCountry()->GetTreasury(), CFixedPoint());
	EXPECT_EQ(Logged("Could not read common/countries/Missing.txt").size(), 1u);
	EXPECT_EQ(Logged("Could not read common/../secret.txt").size(), 1u);
}

TEST_F(CountryFilesTest, AMissingCountryListEndsTheLoadWithAFileError)
{
	Mount();
	EXPECT_THROW(Load(), CFileException);
}
