#include "MapFixture.h"

#include "../country/CountryTestSupport.h"

#include "country/CountryTag.h"
#include "map/CityConnectionDatabase.h"
#include "map/Province.h"
#include "map/ProvinceGroup.h"
#include "map/ProvinceTemplate.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

namespace
{
	using Groups = std::vector<std::pair<int, std::vector<int>>>;

	Groups GroupsOf(const CCityConnectionDatabase& database)
	{
		Groups groups;
		for (const auto& group : database.GetGroups())
			groups.emplace_back(group->GetCity(), group->GetMembers());
		return groups;
	}

	// The database written as a text file.
	std::string Written(const CCityConnectionDatabase& database)
	{
		CByteBuffer buffer;
		{
			CScriptWriter writer(new CMemoryFile(&buffer, true, FILE_TEXT, false), true);
			writer.WriteTopLevel(database);
		}
		return std::string(buffer.GetData(), buffer.GetData() + buffer.GetSize());
	}

	void ReadText(CCityConnectionDatabase& database, const std::string& text)
	{
		auto file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
		CScriptReader reader(new CTextLexer(file, true), "UNNAMED_SESSION", true);
		database.Read(reader);
	}

	const CCountryTag FRA("FRA", 1);
	const CCountryTag GBR("GBR", 2);
}

class CityConnections : public CMapFixture
{
protected:
	void SetUp() override
	{
		CMapFixture::SetUp();
		LoadCountryDatabase("FRA = { graphical_culture = latingfx }\nGBR = { graphical_culture = latingfx }\n"
							"REB = { graphical_culture = latingfx }\n");
	}

	void TearDown() override
	{
		CCityConnectionDatabase::DestroyInstance();
		CountryDatabase::DestroyInstance();
		CGameState::DestroyInstance();
		CMapFixture::TearDown();
	}

	void Own(int id, const CCountryTag& tag) { Province(id).SetOwner(tag, CDate::InitNull(), false, true, false); }

	CProvince& Province(int id) { return *CMap::GetInstance()->GetProvince(id); }
};

// Land a, b, c, d and h, sea e, lake f, impassable g; province 9 has no pixels. The file's groups and orphans
// read, write and read back equal. A province in two groups ends under the later one; a city without attached
// provinces is written without a province list; sea, lakes, impassable land and ids off the map have no city,
// and land no group covers is logged and becomes its own city.
TEST_F(CityConnections, ReadWriteAndReadBackEqual)
{
	WriteMap({"aabbccddgghh", "aabbccddgghh", "aabbccddgghh", "eeeeeeeeffff"}, "5 6", "lake = { 6 }\n");
	WriteMapFile("climate.txt", "impassable = { 7 }\n");
	Load();
	CCityConnectionDatabase& database = *CCityConnectionDatabase::GetInstance();
	ReadText(database, "province_group = { city_province = 1 province_list = { 2 3 } }\n"
					   "province_group = { city_province = 4 province_list = { 3 } }\n"
					   "province_group = { city_province = 8 }\n"
					   "orphans = { 7 }\n");
	EXPECT_EQ(Logged(LOG_ERROR), std::vector<std::string>{"No city group for province 9\n"});
	const int cities[] = {-1, 1, 1, 4, 4, -1, -1, -1, 8, 9};
	for (int id = 0; id < 10; ++id)
		EXPECT_EQ(database.GetCityOf(id), cities[id]) << id;
	EXPECT_EQ(database.GetCityOf(10), -1);
	EXPECT_EQ(database.GetCityOf(-1), -1);

	const Groups groups = GroupsOf(database);
	const std::vector<int> orphans = database.GetOrphans();
	const std::string text = Written(database);
	EXPECT_NE(text.find("city_province=8\n}"), std::string::npos) << text;
	CCityConnectionDatabase again;
	ReadText(again, text);
	EXPECT_EQ(GroupsOf(again), groups);
	EXPECT_EQ(again.GetOrphans(), std::vector<int>{7});
	EXPECT_EQ(Written(again), text);
	ASSERT_NE(database.FindGroup(4), nullptr);
	EXPECT_EQ(database.FindGroup(4)->GetMembers(), std::vector<int>{3});
	EXPECT_EQ(database.FindGroup(2), nullptr);
}

// Ids the map does not have are logged and left out of the index; a file with read errors builds no index.
TEST_F(CityConnections, KeepsIdsOffTheMapOutOfTheIndex)
{
	WriteMap({"aabb", "aabb"});
	Load();
	CCityConnectionDatabase& database = *CCityConnectionDatabase::GetInstance();
	ReadText(database, "province_group = { city_province = 1 province_list = { 2 70000 -4 } }\n"
					   "province_group = { city_province = 99 province_list = { 3 } }\n");
	EXPECT_EQ(database.GetCityOf(2), 1);
	EXPECT_EQ(database.GetCityOf(3), 3);
	EXPECT_EQ(Logged(LOG_ERROR, "which the map does not have").size(), 2u);
	EXPECT_EQ(Logged(LOG_ERROR, "names a city the map does not have").size(), 1u);

	ReadText(database, "province_group = { city_province = 1 province_list = { 2 } }\nmystery = 5\n");
	EXPECT_EQ(database.GetGroups().size(), 1u);
	EXPECT_EQ(database.GetCityOf(2), -1);
}

// Cities a and c of one owner share the provinces between them, each to the group with the fewest provinces so
// far (the first candidate on a tie). f, of another owner and next to no city of its own, is left without a
// group and is not written among the orphans; g, impassable and next to no city, joins through its neighbour
// e in a later pass; h, a city of the other owner, heads a group of its own; 9 has no pixels and no owner.
TEST_F(CityConnections, GenerateGroupsAroundTheCitiesOfEachOwner)
{
	WriteMap({"......", ".aabcc", ".aabcc", ".aadcc", ".aadcc", ".aaecc", ".aaecc", ".ffghh", ".ffghh"});
	WriteMapFile("climate.txt", "impassable = { 7 }\n");
	Load();
	for (int id = 1; id <= 8; ++id)
		Own(id, id == 6 || id == 8 ? GBR : FRA);
	for (int city : {1, 3, 8})
		Province(city).SetCity(true, false);
	CCityConnectionDatabase& database = *CCityConnectionDatabase::GetInstance();
	database.Generate();
	EXPECT_EQ(GroupsOf(database), (Groups{{1, {2, 5, 7}}, {3, {4}}, {8, {}}}));
	EXPECT_TRUE(database.GetOrphans().empty());
	EXPECT_EQ(database.GetCityOf(6), 6);
	EXPECT_EQ(Logged(LOG_ERROR, "No city group for province 6").size(), 2u);

	const std::string text = Written(database);
	EXPECT_EQ(text.find("orphans"), std::string::npos) << text;
	CCityConnectionDatabase again;
	ReadText(again, text);
	EXPECT_EQ(Logged(LOG_ERROR, "No city group for province 6").size(), 3u);
	EXPECT_EQ(again.GetCityOf(7), 1);
}

// Over the provinces attached to a group's city (the city itself not counted): whether one is an owned port, and
// whether one borders a country.
TEST_F(CityConnections, AnswersForTheProvincesOfAGroup)
{
	WriteMap({"......", ".aabcc", ".aabcc", ".aadcc", ".aadcc", ".aaecc", ".aaecc", ".ffghh", ".ffghh"});
	Load();
	for (int id = 1; id <= 8; ++id)
		Own(id, id == 6 || id == 8 ? GBR : FRA);
	CCityConnectionDatabase& database = *CCityConnectionDatabase::GetInstance();
	ReadText(database, "province_group = { city_province = 1 province_list = { 2 5 7 } }\n"
					   "province_group = { city_province = 3 province_list = { 4 } }\n"
					   "province_group = { city_province = 8 province_list = { 6 } }\n");
	for (int id : {3, 5})
	{
		CMap::GetInstance()->GetTemplate(id)->SetPortSeaZone(9);
		Province(id).CreatePort(id);
	}
	EXPECT_TRUE(database.GroupHasOwnedPort(2));
	EXPECT_TRUE(database.GroupHasOwnedPort(1));
	EXPECT_FALSE(database.GroupHasOwnedPort(4));
	Own(5, CCountryTag());
	EXPECT_FALSE(database.GroupHasOwnedPort(2));

	EXPECT_TRUE(database.GroupBordersCountry(GBR, 5));
	EXPECT_FALSE(database.GroupBordersCountry(GBR, 3));
	EXPECT_TRUE(database.GroupBordersCountry(FRA, 8));
	EXPECT_FALSE(database.GroupBordersCountry(FRA, 0));
}
