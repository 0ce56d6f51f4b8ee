#include "RulesTestSupport.h"

#include "core/LogChannels.h"
#include "rules/GraphicalCultureTypeDatabase.h"

#include <string>
#include <vector>

namespace
{
class GraphicalCultureTypeTest : public ::testing::Test
{
protected:
	void SetUp() override { CGraphicalCultureTypeDatabase::Destroy(); }
	void TearDown() override { CGraphicalCultureTypeDatabase::Destroy(); }

	static CGraphicalCultureTypeDatabase& Load(const std::string& text)
	{
		auto reader = ReaderOver(text, "graphicalculturetype.txt");
		CGraphicalCultureTypeDatabase::GetInstance().Load(*reader);
		return CGraphicalCultureTypeDatabase::GetInstance();
	}

	static std::vector<std::string> Names(const CGraphicalCultureTypeDatabase& database)
	{
		std::vector<std::string> names;
		for (const auto& type : database.GetTypes())
			names.push_back(type->GetName() + ":" + std::to_string(type->GetId()));
		return names;
	}

	CCapturedLog m_Log;
};
}

// The default type comes first with id 0, then the file's names in order; names are found exactly.
TEST_F(GraphicalCultureTypeTest, NumbersTheTypesAfterTheDefaultInFileOrder)
{
	EXPECT_EQ(CGraphicalCultureTypeDatabase::GetInstance().GetDefault(), nullptr);
	const CGraphicalCultureTypeDatabase& database = Load("# two families\nA\nB\n");
	EXPECT_EQ(Names(database), (std::vector<std::string>{"noCultureType:0", "A:1", "B:2"}));
	EXPECT_EQ(database.GetDefault()->GetName(), "noCultureType");
	EXPECT_EQ(database.GetByName("B")->GetId(), 2);
	EXPECT_EQ(database.GetByName("b"), nullptr);
	EXPECT_EQ(database.GetByName("C"), nullptr);
	EXPECT_GT(database.GetByName("A")->GetToken(), 0);
}

// A name given twice makes two types, and the later one is found by name; loading again replaces the list.
TEST_F(GraphicalCultureTypeTest, ARepeatedNameIsFoundAsItsLaterType)
{
	Load("A B A\n");
	EXPECT_EQ(CGraphicalCultureTypeDatabase::GetInstance().GetByName("A")->GetId(), 3);
	const CGraphicalCultureTypeDatabase& database = Load("B\n");
	EXPECT_EQ(Names(database), (std::vector<std::string>{"noCultureType:0", "B:1"}));
	EXPECT_EQ(database.GetByName("A"), nullptr);
}

// The map builds model names of a type's name and its suffixes in 260 bytes: a name that does not fit with its
// longest suffix is refused with a line naming the file and line, and the types after it keep their order.
TEST_F(GraphicalCultureTypeTest, RefusesANameTooLongForItsModelNames)
{
	const std::size_t longest = CGraphicalCultureTypeDatabase::MODEL_NAME_BUFFER - 1 - CGraphicalCultureTypeDatabase::GetLongestModelSuffix();
	const std::string fits(longest, 'f');
	const std::string tooLong(longest + 1, 'g');
	const CGraphicalCultureTypeDatabase& database = Load(fits + "\n" + tooLong + "\nB\n");
	EXPECT_EQ(Names(database), (std::vector<std::string>{"noCultureType:0", fits + ":1", "B:2"}));
	EXPECT_EQ(m_Log.On(LOG_ERROR), (std::vector<std::string>{"Graphical culture type name too long (" + std::to_string(tooLong.size())
																   + " characters) in graphicalculturetype.txt line 2\n"}));
	EXPECT_EQ(CGraphicalCultureTypeDatabase::GetLongestModelSuffix(), std::string("_light_infantry_shield").size());
}
