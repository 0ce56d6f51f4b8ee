#include "RulesTestSupport.h"

#include "core/LogChannels.h"
#include "rules/CultureDatabase.h"

#include <array>
#include <string>
#include <vector>

namespace
{
class CultureDatabaseTest : public ::testing::Test
{
protected:
	void SetUp() override { CTextDatabase::Create("noculture;No culture;\nwestern;Western;\nfrankish;Frankish;\n", 1); }
	void TearDown() override
	{
		CultureDatabase::DestroyInstance();
		SetTextDatabase(nullptr);
	}

	static CultureDatabase& Load(const std::string& text)
	{
		auto reader = ReaderOver(text, "cultures.txt");
		CultureDatabase::GetInstance()->Load(*reader);
		return *CultureDatabase::GetInstance();
	}

	static void ApplyColors(const std::string& text)
	{
		auto reader = ReaderOver(text, "cot_colors.txt");
		CultureDatabase::GetInstance()->ApplyGroupColors(*reader);
	}

	static std::vector<std::string> Names(const CCultureGroup& group)
	{
		std::vector<std::string> names;
		for (const CCulture* culture : group.GetCultures())
			names.push_back(culture->GetName());
		return names;
	}

	CCapturedLog m_Log;
};
}

// Groups follow the default group in file order, each with its cultures in order; one setup line per group,
// the default group's first and a group without cultures ending in " ===>".
TEST_F(CultureDatabaseTest, LoadsGroupsInOrderAndLogsEachGroup)
{
	CultureDatabase& database = Load("western = { frankish valdorian }\nempty = { }\ninsular = { brennish }\n");
	const std::vector<CCultureGroup*>& groups = database.GetGroups();
	ASSERT_EQ(groups.size(), 4u);
	EXPECT_EQ(groups[0], CultureDatabase::GetDefaultGroup());
	EXPECT_FALSE(groups[0]->IsValid());
	EXPECT_EQ(Names(*groups[1]), (std::vector<std::string>{"frankish", "valdorian"}));
	EXPECT_EQ(groups[3]->GetIndex(), 3);
	EXPECT_EQ(database.GetCulture("valdorian")->GetGroup(), groups[1]);
	std::vector<std::string> lines = m_Log.On(LOG_SETUP);
	ASSERT_EQ(lines.size(), 4u);
	EXPECT_EQ(lines[0].rfind("Culture Group #0 tag = noculturegroup name =  ===>", 0), 0u) << lines[0];
	lines.erase(lines.begin());
	EXPECT_EQ(lines, (std::vector<std::string>{"Culture Group #1 tag = western name = Western ===>Frankish valdorian \n",
						 "Culture Group #2 tag = empty name = empty ===>\n",
						 "Culture Group #3 tag = insular name = insular ===>brennish \n"}));
}

// Cultures are found by their exact name, the later of two alike, and unknown ones not at all; groups fall back
// to the default group; an empty file leaves the default group and the placeholder culture.
TEST_F(CultureDatabaseTest, LookupsAreExactAndFallBack)
{
	CultureDatabase& database = Load("western = { frankish }\nnorthern = { frankish }\n");
	EXPECT_EQ(database.GetCulture("frankish")->GetGroup()->GetName(), "northern");
	EXPECT_EQ(database.GetGroups()[1]->GetCultures().GetCount(), 1);
	EXPECT_EQ(database.GetCulture("Frankish"), nullptr);
	EXPECT_EQ(database.GetCultureGroup("northern"), database.GetGroups()[2]);
	EXPECT_EQ(database.GetCultureGroup("noculturegroup"), CultureDatabase::GetDefaultGroup());
	EXPECT_EQ(database.GetCultureGroup("southern"), CultureDatabase::GetDefaultGroup());

	CultureDatabase& empty = Load("");
	EXPECT_EQ(empty.GetGroups().size(), 1u);
	EXPECT_EQ(empty.GetCulture("noculture"), CultureDatabase::GetNoCulture());
	EXPECT_FALSE(CultureDatabase::GetNoCulture()->IsValid());
	EXPECT_EQ(empty.GetCulture("frankish"), nullptr);
}

// Anything in a group block but a bare word is reported and skipped, a nested block whole.
TEST_F(CultureDatabaseTest, OnlyBareWordsAreCultures)
{
	CultureDatabase& database = Load("western = {\n frankish\n border = { marcher }\n valdorian\n}\ninsular = { brennish }\n");
	EXPECT_EQ(Names(*database.GetGroups()[1]), (std::vector<std::string>{"frankish", "valdorian"}));
	EXPECT_EQ(Names(*database.GetGroups()[2]), (std::vector<std::string>{"brennish"}));
	EXPECT_EQ(database.GetCulture("marcher"), nullptr);
	int reports = 0;
	for (const std::string& line : m_Log.On(LOG_VANTOR_ERROR))
		reports += line.find("Unexpected") != std::string::npos && line.find("cultures.txt") != std::string::npos;
	EXPECT_EQ(reports, 1);
}

// Colours go by position, the first to the default group; an entry under another key is passed over without
// taking a group's turn, and groups past the last entry stay white.
TEST_F(CultureDatabaseTest, GroupColoursGoByPosition)
{
	CultureDatabase& database = Load("a = { x }\nb = { y }\nc = { z }\n");
	ApplyColors("culture_colors = {\n color = { 255 0 0 }\n shade = { 0 0 0 }\n color = { 0 255 0 }\n"
				" color = { 0 0 255 }\n}\n");
	const std::array<std::array<float, 4>, 4> expected = {{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}}};
	for (std::size_t index = 0; index < expected.size(); ++index)
		EXPECT_EQ(database.GetGroups()[index]->GetColor().GetRGBA(), expected[index]) << index;
	EXPECT_TRUE(database.GetGroups()[3]->GetColor().IsWhite());
}
