/*
 * Checks how the leader database reads the leader files of the game and of a mod, numbers the
 * leaders, finds them by id or name and hands them to their countries. Countries are loaded before
 * the leaders, because a file's name gives the tag its leaders belong to. The first two tests use
 * small texts of their own, while the last reads the sample data and holds it to rules such as
 * known traits and named leaders. Log lines are checked too, since bad input is reported there and
 * reading goes on.
 */
#include "../country/CountryTestSupport.h"
#include "../rules/MountedFolder.h"

#include "core/LogChannels.h"
#include "country/Country.h"
#include "military/Leader.h"
#include "rules/DirectorySettings.h"
#include "rules/LeaderDatabase.h"
#include "rules/Settings.h"
#include "rules/TraitDatabase.h"
#include "script/IdRegistry.h"
#include "script/LocalisationFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
class LeaderDatabaseTest : public CMountedFolderTest
{
protected:
	void SetUp() override
	{
		CMountedFolderTest::SetUp();
		InitIds(0, 1);
		CLeader::RegisterNoLeader();
		// The counter starts from 1, so the ids expected below follow from the order of reading
		// alone.
		CLeader::SetNextId(1);
		CSettings::GetInstance()->GetGui().SetLanguage(1);
		BuildModifierKeys();
	}

	// The id registry is shut down after the databases are gone, as the leaders they hold have ids
	// in it.
	void TearDown() override
	{
		CLeaderDatabase::DestroyInstance();
		CountryDatabase::DestroyInstance();
		CTraitDatabase::DestroyInstance();
		CGameState::DestroyInstance();
		CDirectorySettings::DestroyInstance();
		DestroyModifierKeys();
		SetTextDatabase(nullptr);
		ShutdownIds();
		CMountedFolderTest::TearDown();
	}

	// The reader lives just for the call, so the callback must not keep a reference to it.
	static void ReadText(const std::string& text, const std::string& file, const std::function<void(CScriptReader&)>& read)
	{
		auto reader = ReaderOver(text, file);
		read(*reader);
	}

	// The tag has to be loaded already: the country found is dereferenced without a check.
	static CCountry& Country(const char* tag) { return *CountryDatabase::GetInstance()->FindTag(tag).GetCountry(); }

	// Compares pointers, so a different leader of the same name does not count.
	static bool Serves(const char* tag, const CLeader* leader)
	{
		const std::vector<CLeader*>& leaders = Country(tag).GetLeaders();
		return std::find(leaders.begin(), leaders.end(), leader) != leaders.end();
	}
};
}

TEST_F(LeaderDatabaseTest, FilesAreReadByTagWithTheModsLastAndTheirLeadersServe)
{
	CTextDatabase::Create("", 1);
	m_Program.WriteFile("mod/m.mod", "extend = common\n");
	// The mod has a FRA.txt as well, so this one is not read and base_fra takes no id.
	m_Program.WriteFile("common/leaders/FRA.txt", "leader = { name = base_fra type = land }\n");
	m_Program.WriteFile("common/leaders/GBR.txt",
		"leader = { name = gbr_general type = land }\nleader = { name = gbr_retired type = land enable = no }\n");
	// The leader inside the unknown history block must be skipped with it, and reading must pick
	// up again at val_two.
	m_Program.WriteFile("common/leaders/VAL.txt",
		"leader = { name = val_one }\nhistory = {\n\tleader = { name = inner }\n}\nleader = { name = val_two type = sea }\n");
	// XYZ is not among the countries loaded below, so the whole file is passed over with one log
	// line.
	m_Program.WriteFile("common/leaders/XYZ_notes.txt", "leader = { name = nobody }\n");
	m_Program.WriteFile("mod/m/common/leaders/FRA.txt", "leader = { name = mod_fra type = land }\n");
	// The tag is written in small letters here and still has to find OST.
	m_Program.WriteFile("mod/m/common/leaders/ost_navy.txt", "leader = { name = ost_admiral type = sea }\n");
	Mount();
	// The mod must be active before Load, which decides then which files are read.
	ASSERT_TRUE(CDirectorySettings::CreateInstance()->LoadMod("m"));
	LoadCountryDatabase("FRA = { }\nGBR = { }\nVAL = { }\nOST = { }\nREB = { }\n");

	CLeaderDatabase* database = CLeaderDatabase::GetInstance();
	database->Load();
	// The game's files the mod leaves first, in name order, then the mod's; a mod file hides the game's of its name.
	const std::vector<std::string> names = {"gbr_general", "gbr_retired", "val_one", "val_two", "mod_fra", "ost_admiral"};
	ASSERT_EQ(database->GetLeaders().size(), names.size());
	// Ids follow the order of reading from 1: index 0, gbr_general, has id 1 and index 5,
	// ost_admiral, has id 6. The counter then stands at 7.
	for (std::size_t i = 0; i < names.size(); ++i)
	{
		EXPECT_EQ(database->GetLeaders()[i]->GetNameKey(), names[i]);
		EXPECT_EQ(database->GetLeaderId(names[i]), static_cast<int>(i) + 1) << names[i];
	}
	// A name that is not found gives 0, the number kept for the placeholder leader.
	for (const char* missing : {"base_fra", "inner", "nobody", "NOBODY"})
		EXPECT_EQ(database->GetLeaderId(missing), 0) << missing;
	EXPECT_EQ(CLeader::GetNextId(), 7);

	// A disabled leader is kept and found, but serves nobody.
	CLeader* retired = database->FindLeaderByName("gbr_retired");
	// GetLeader takes an id, not an index: gbr_retired was the second leader read.
	EXPECT_EQ(database->GetLeader(2), retired);
	EXPECT_FALSE(Serves("GBR", retired));
	EXPECT_TRUE(Serves("GBR", database->FindLeaderByName("gbr_general")));
	EXPECT_TRUE(Serves("FRA", database->FindLeaderByName("mod_fra")));
	EXPECT_TRUE(Serves("OST", database->FindLeaderByName("ost_admiral")));
	EXPECT_TRUE(database->FindLeaderByName("ost_admiral")->IsAdmiral());
	EXPECT_EQ(Country("FRA").GetLeaders().size(), 1u);

	// An unknown id finds the stand-in: real and enabled, in no unit, without an id.
	CLeader* standIn = database->GetLeader(99);
	EXPECT_TRUE(standIn->IsReal());
	EXPECT_TRUE(standIn->IsEnabled());
	EXPECT_EQ(standIn->GetUnit(), nullptr);
	EXPECT_TRUE(standIn->GetPair().IsNull());

	// The shorter text is searched first to show that no other file was refused.
	EXPECT_EQ(Logged("unknown country tag for leaders").size(), 1u);
	EXPECT_EQ(Logged("unknown country tag for leaders 'XYZ_notes.txt").size(), 1u);
	// The #2 in the message is the line of VAL.txt on which history stands.
	const std::vector<std::string> unknown = Logged("leaderdb: unknown command'");
	ASSERT_EQ(unknown.size(), 1u);
	EXPECT_NE(unknown[0].find("leaderdb: unknown command'history' in file common/leaders/VAL.txt #2"), std::string::npos)
		<< unknown[0];
}

TEST_F(LeaderDatabaseTest, ALeaderNamedTwiceIsFoundAsTheLastAndAClearStartsIdsAgain)
{
	Mount();
	CTextDatabase::Create("", 1);
	LoadCountryDatabase("FRA = { }\nREB = { }\n");
	CLeaderDatabase* database = CLeaderDatabase::GetInstance();
	// Both leaders come from the file of FRA, but the second names REB as his country, which is
	// logged and still obeyed.
	ReadText("leader = { name = twin }\nleader = { name = twin country = REB }\n", "leaders/FRA.txt",
		[database](CScriptReader& reader) { database->LoadFile(CountryDatabase::GetInstance()->FindTag("FRA"), reader); });
	// The twins have the ids 1 and 2, and the name leads to the later one.
	EXPECT_EQ(database->GetLeaderId("twin"), 2);
	EXPECT_EQ(database->FindLeaderByName("twin")->GetCountry().GetText(), "REB");
	EXPECT_EQ(Logged("Country is specified for a leader in 'leaders/FRA.txt'.").size(), 1u);
	// LoadFile is called directly here, so the leaders are handed out by hand; the twin of REB
	// does not go to FRA.
	database->AssignLeaders();
	EXPECT_EQ(Country("FRA").GetLeaders().size(), 1u);
	// The countries hold bare pointers to their leaders, so Clear has to empty those lists along
	// with its own.
	database->Clear();
	EXPECT_TRUE(Country("FRA").GetLeaders().empty());
	EXPECT_EQ(CLeader::GetNextId(), 1);
	EXPECT_EQ(database->FindLeaderByName("twin"), nullptr);
}

TEST_F(LeaderDatabaseTest, TheSampleWorldHasGeneralsAndAdmiralsForItsGreatPowers)
{
	Mount(TALVORA_DATA_DIR);
	ASSERT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
	// Countries and traits are read before the leaders, whose files refer to both by name.
	CScriptReader countryList(new CTextLexer("common/countries.txt"), "UNNAMED_SESSION", true);
	CountryDatabase::GetInstance()->Load(countryList);
	CScriptReader traits(new CTextLexer("common/traits.txt"), "UNNAMED_SESSION", true);
	CTraitDatabase::GetInstance()->ReadFile(traits);

	CLeaderDatabase::GetInstance()->Load();
	int disabled = 0;
	std::size_t traitCount = 0;
	for (const auto& leader : CLeaderDatabase::GetInstance()->GetLeaders())
	{
		// Summed over the leaders, disabled ones included, to be compared with the number of
		// add_trait entries in the files.
		traitCount += leader->GetTraits().size();
		EXPECT_TRUE(GetTextDatabase()->Find(leader->GetNameKey()) != nullptr) << leader->GetNameKey();
		disabled += leader->IsEnabled() ? 0 : 1;
	}
	EXPECT_EQ(disabled, 1);
	// Both kinds are looked for among the leaders who serve, so a power whose sole admiral is
	// disabled would fail.
	for (const char* tag : {"FRA", "GBR", "VAL", "OST"})
	{
		const std::vector<CLeader*>& leaders = Country(tag).GetLeaders();
		EXPECT_TRUE(std::any_of(leaders.begin(), leaders.end(), [](const CLeader* l) { return l->IsGeneral(); })) << tag;
		EXPECT_TRUE(std::any_of(leaders.begin(), leaders.end(), [](const CLeader* l) { return l->IsAdmiral(); })) << tag;
	}
	// Every trait the files name exists (an unknown one would be passed over silently), and every key is known.
	std::size_t named = 0;
	for (const auto& file : std::filesystem::directory_iterator(std::string(TALVORA_DATA_DIR) + "/common/leaders"))
	{
		std::ifstream in(file.path());
		const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
		// This counts the bare word in the text, so an add_trait in a comment of a leader file
		// would count too and upset the comparison.
		for (std::size_t at = text.find("add_trait"); at != std::string::npos; at = text.find("add_trait", at + 1))
			++named;
	}
	EXPECT_EQ(traitCount, named);
	EXPECT_TRUE(Logged("unknown").empty());
	EXPECT_TRUE(Logged("Trait already present").empty());
	// The counter ends one above the highest id read, 903, and not at the number of leaders.
	EXPECT_EQ(CLeader::GetNextId(), 904) << "after the rebels' generals, the highest ids";
}
