/*
 * Checks the Python script that generates the country data. One test runs it without options into
 * a temporary folder and compares what it wrote with the committed files. The other has it write a
 * 150-country world into the fixture's program folder, mounts that, and loads it through the
 * game's own readers. The databases are singletons shared by the load steps, so the steps keep an
 * order: governments before countries, and colours, ideas and revolt triggers after them. What
 * loaded and what was logged is checked last.
 */
#include "../rules/MountedFolder.h"
#include "CountryTestSupport.h"

#include "core/LogChannels.h"
#include "country/Government.h"
#include "rules/DirectorySettings.h"
#include "script/LocalisationFiles.h"
#include "script/TextLexer.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
const char* const kWrittenFiles[] = {"common/countries.txt", "common/country_colors.txt", "common/revolt_triggers.txt",
	"common/governments.txt", "common/ideas.txt", "localisation/countries.csv"};

// Runs the generator with the options and the folder to write into.
int RunGenerator(const std::string& options, const std::string& folder)
{
	// The options stay unquoted so that the shell splits them into separate arguments, while the
	// quotes keep a folder with blanks in its path as one. The output is thrown away, which leaves
	// the exit status as the sign of a failure.
	const std::string command = std::string("python3 '") + TALVORA_SOURCE_DIR + "/tools/make_countries.py' " + options +
		" '" + folder + "' > /dev/null 2>&1";
	return std::system(command.c_str());
}

std::string ReadNative(const std::filesystem::path& path)
{
	// Binary mode keeps line endings as they are on disk, which a comparison byte for byte needs.
	// A file that can't be opened gives an empty string.
	std::ifstream in(path, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

class CountryGeneratorTest : public CMountedFolderTest
{
protected:
	void TearDown() override
	{
		DestroyCountryWorld();
		CMountedFolderTest::TearDown();
	}

	static void ReadCommon(const char* name, const std::function<void(CScriptReader&)>& read)
	{
		CScriptReader reader(new CTextLexer(std::string("common/") + name), "UNNAMED_SESSION", true);
		read(reader);
	}
};
}

// The committed sample countries are exactly what the generator writes.
TEST(CountryGenerator, RegeneratesTheSampleCountriesByteForByte)
{
	const CTempDir folder;
	ASSERT_EQ(RunGenerator("", folder.Str()), 0);
	const std::filesystem::path data(TALVORA_DATA_DIR);
	std::vector<std::string> files(std::begin(kWrittenFiles), std::end(kWrittenFiles));
	for (const auto& entry : std::filesystem::directory_iterator(data / "common/countries"))
		files.push_back("common/countries/" + entry.path().filename().string());
	// Six fixed files and thirteen country files make 19.
	EXPECT_EQ(files.size(), 19u);
	for (const std::string& file : files)
		EXPECT_EQ(folder.ReadFile(file), ReadNative(data / file)) << file;
}

// The stress world's 150 countries and the rebels load like the sample's, without an error.
TEST_F(CountryGeneratorTest, TheStressWorldsCountriesLoad)
{
	// An assertion, since every step below reads what the script wrote here.
	ASSERT_EQ(RunGenerator("--stress 150 --seed 7", m_Program.Str()), 0);
	Mount();
	CSettings::GetInstance()->GetGui().SetLanguage(1);
	ASSERT_TRUE(LoadTextDatabase("localisation", "", 0, 1));
	BuildModifierKeys();
	ReadCommon("governments.txt", [](CScriptReader& reader) { GovernmentDatabase::GetInstance()->Load(reader); });
	CountryDatabase* countries = CountryDatabase::GetInstance();
	ReadCommon("countries.txt", [countries](CScriptReader& reader) { countries->Load(reader); });
	ReadCommon("country_colors.txt", [countries](CScriptReader& reader) { countries->ReadCountryColors(reader); });
	ReadCommon("ideas.txt", [](CScriptReader& reader) { IdeaDatabase::GetInstance()->Load(reader); });
	// Runs once both the countries and the ideas are loaded.
	countries->ResolveHistoricalIdeas();
	ReadCommon("revolt_triggers.txt", [countries](CScriptReader& reader) { countries->ReadRevoltTriggers(reader); });

	ASSERT_EQ(countries->GetCount(), 152);
	EXPECT_TRUE(countries->FindTag("REB").IsValid());
	// Leaves out the first and the last entry: with 152 entries it visits 1 to 150. Writing index
	// + 1 on the left avoids subtracting from an unsigned size.
	for (std::size_t index = 1; index + 1 < countries->GetCountries().size(); ++index)
	{
		const CCountry& country = *countries->GetCountries()[index];
		EXPECT_TRUE(country.GetGovernment()->IsReal()) << index;
		EXPECT_EQ(country.GetHistoricalIdeas().size(), 2u) << index;
		EXPECT_GT(country.GetRevoltTrigger().GetNumChildren(), 0) << index;
		EXPECT_NE(country.GetTag().GetName(), country.GetTag().GetText()) << index;
	}
	EXPECT_TRUE(Logged("Unknown").empty());
	EXPECT_TRUE(Logged("Could not").empty());
	EXPECT_TRUE(Logged("Error").empty());
	// Every generated country has brigade templates of its own to raise armies and fleets from; the rebels have none.
	for (const char* tag : {"QAA", "QFT"})
	{
		std::ifstream file(m_Program.Path() / "common" / "brigades" / (std::string(tag) + ".txt"));
		std::ostringstream text;
		text << file.rdbuf();
		EXPECT_NE(text.str().find(std::string(tag) + " = {"), std::string::npos) << tag;
		// The closing quote belongs to the search, so a name has to end there, as in
		// QAA_Infantry_Brigade".
		for (const char* name : {"_Infantry_Brigade\"", "_Artillery_Brigade\"", "_Transport_Squadron\""})
			EXPECT_NE(text.str().find(tag + std::string(name)), std::string::npos) << tag << name;
	}
	EXPECT_FALSE(std::filesystem::exists(m_Program.Path() / "common" / "brigades" / "REB.txt"));
}
