#include "../rules/MountedFolder.h"

#include "rules/Localise.h"
#include "script/TextDatabase.h"

#include <string>

namespace
{
class CountryTextData : public CMountedFolderTest
{
protected:
	void SetUp() override
	{
		CMountedFolderTest::SetUp();
		ASSERT_NO_FATAL_FAILURE(MountGameData());
	}

	void TearDown() override
	{
		SetTextDatabase(nullptr);
		CMountedFolderTest::TearDown();
	}
};
}

// The game's localisation gives every key of the country and province explanations a text; each diplomatic status
// line has its list, and "AND" keeps the blank after it.
TEST_F(CountryTextData, EveryExplanationKeyHasItsText)
{
	const char* const keys[] = {"BASE", "WC_CAPITAL_LOST", "WC_MILITARY_RATIO", "WC_REBEL_OCCUPATION",
		"WC_WAR_EXHAUSTION", "BUILD_BUILDING_TIP_NOT_PROVINCE_OWNER", "BUILD_BUILDING_TIP_ALREADY_BUILDING",
		"BUILD_BUILDING_TIP_ALREADY_BUILT", "BUILD_BUILDING_TIP_PREREQUISITES", "FACTION_CANNOT_BUILD_BUILDINGS",
		"CV_BLOCKADED_PORTS", "TOTAL_SUPPLY", "SUPPLY_OWNER", "SUPPLY_ALLIED", "SUPPLY_ACCESS", "SUPPLY_CORE",
		"SUPPLY_CONTROLLER", "SUPPLY_CONTROLLER_ALLIANCE", "SUPPLY_ENEMY", "SUPPLY_FINAL", "CANT_SEE_UNDER_FOW",
		"LIKELY_REBELS", "NO_REBEL_MOVEMENT", "NATIONALISM_LASTS", "TAX_TOTAL"};
	for (const char* key : keys)
		EXPECT_NE(GetTextDatabase()->Find(key), nullptr) << key;
	const char* const lists[] = {"ATWARWITH", "TRUCEWITH", "ALLIEDWITH", "LEADVASSAL", "AMVASSAL", "GUARANTEED",
		"GUARANTING", "PAYSUB", "GETSUB", "CD_GIVESACCESS", "CD_HASACCESS", "RIVALSWITH", "THREATENEDBY"};
	for (const char* key : lists)
		EXPECT_NE(Localise1(key, "LIST", "@@").find("@@"), std::string::npos) << key;
	// The coalition line lists every member, the country itself among them: it names the coalition, not partners.
	EXPECT_EQ(Localise1("ALLIEDWITH", "LIST", "Brennish Crown and Frankmark"), "Coalition of Brennish Crown and Frankmark");
	EXPECT_EQ(Localise("AND"), "and ");
	EXPECT_EQ(Localise2("PORTS_BLOCKADED", "VALUE", "2", "MAX", "3"), "2 of 3 ports blockaded");
	EXPECT_EQ(Localise1("EXPIRES_ON", "DATE", " 1 May, 1702"), "expires on 1 May, 1702");
}
