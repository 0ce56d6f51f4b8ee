#include "../map/ProvinceWorld.h"

#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "map/Port.h"
#include "rules/Defines.h"

#include <memory>
#include <utility>
#include <vector>

namespace
{
class CountryQueries : public CProvinceWorld
{
protected:
	void TearDown() override
	{
		CProvinceWorld::TearDown();
		IdeaDatabase::DestroyInstance();
	}
};
}

// Access by the first rule that holds: itself, its vassal, a fellow vassal while the two are at peace, a coalition
// partner, a co-belligerent while at war, and with access links military access.
TEST_F(CountryQueries, AccessFollowsTheFirstRuleThatHolds)
{
	Country(VAL)->SetOverlordTag(Tag(GBR));
	Country(OST)->SetOverlordTag(Tag(GBR));
	Country(REB)->GetRelation(NAR)->SetMilitaryAccess(true);
	struct
	{
		int from;
		int to;
		bool links;
		bool access;
	} peace[] = {{NAR, NAR, false, true}, {GBR, VAL, false, true}, {VAL, GBR, true, false}, {VAL, OST, false, true},
		{FRA, GBR, false, true}, {REB, NAR, true, true}, {REB, NAR, false, false}, {NAR, REB, true, false}};
	for (const auto& c : peace)
		EXPECT_EQ(Country(c.from)->HasAccessTo(Tag(c.to), c.links), c.access) << c.from << " to " << c.to;

	CWar& war = War({VAL, NAR}, {OST});
	EXPECT_FALSE(Country(VAL)->HasAccessTo(Tag(OST), true)) << "fellow vassals at war";
	EXPECT_TRUE(Country(NAR)->HasAccessTo(Tag(VAL), false)) << "fighting on one side";
	war.RemoveAttacker(Tag(NAR));
	EXPECT_FALSE(Country(NAR)->HasAccessTo(Tag(VAL), false));
	EXPECT_FALSE(Country(NAR)->IsAtWar());
	EXPECT_TRUE(Country(VAL)->IsAtWar());
}

// Never an impassable province; always the sea and the land of an enemy or an enemy's vassal; unowned land; land of
// a friend; the rebels anywhere else; nobody else.
TEST_F(CountryQueries, UnitsEnterWhereWarsAndFriendsAllow)
{
	Country(OST)->SetOverlordTag(Tag(VAL));
	Province(3)->GetTemplate()->SetImpassable(true);
	War({NAR}, {VAL});
	struct
	{
		int country;
		int province;
		bool enter;
	} cases[] = {{FRA, 3, false}, {NAR, 4, true}, {NAR, 5, true}, {NAR, SEA, true}, {NAR, 8, true}, {GBR, 1, true},
		{REB, 1, true}, {OST, 1, false}, {FRA, 6, true}};
	for (const auto& c : cases)
		EXPECT_EQ(Country(c.country)->CanEnterProvince(*Province(c.province)), c.enter) << c.country << " into " << c.province;
}

// A diplomat sent is on its way for seven days and still on the day it arrives.
TEST_F(CountryQueries, ADiplomatIsAwayUntilTheDayItArrives)
{
	SetDate("1700.3.1");
	Country(FRA)->SetDiplomatReturn(GBR, Today());
	EXPECT_EQ(*Country(FRA)->GetDiplomatReturn(GBR), CDate::FromString("1700.3.8"));
	for (const auto& [date, away] : {std::pair{"1700.3.7", true}, std::pair{"1700.3.8.18", true}, std::pair{"1700.3.9", false}})
	{
		SetDate(date);
		EXPECT_EQ(Country(FRA)->IsDiplomatEnRoute(GBR), away) << date;
	}
	EXPECT_FALSE(Country(FRA)->IsDiplomatEnRoute(VAL));
	EXPECT_EQ(Country(FRA)->GetDiplomatReturn(99), nullptr);
}

// The share of owned ports that are blockaded or held by another; 0 without ports.
TEST_F(CountryQueries, TheBlockadedPortShareCountsPortsHeldByOthers)
{
	Province(1)->CreatePort(1);
	Province(2)->CreatePort(2);
	Province(2)->SetController(Tag(GBR), Today(), false);
	Country(FRA)->UpdateBlockadedPortShare();
	EXPECT_EQ(Country(FRA)->GetBlockadedPortShare(), CFixedPoint::FromRaw(500));
	Country(VAL)->UpdateBlockadedPortShare();
	EXPECT_EQ(Country(VAL)->GetBlockadedPortShare(), CFixedPoint());
}

// Only the latest adopted idea of a group can be undone; the adopted ones are the country's ideas.
TEST_F(CountryQueries, OnlyTheLatestAdoptedIdeaIsLowered)
{
	auto ideas = ReaderOver(kIdeas, "ideas.txt");
	IdeaDatabase::GetInstance()->Load(*ideas);
	ReadInto(*Country(FRA), "land_ideas = 2\n", "FRA.txt");
	// The adopted ideas grant their abilities once the country sums its modifiers.
	Country(FRA)->UpdateModifiers();
	const IdeaDatabase& database = *IdeaDatabase::GetInstance();
	const CIdea& first = *database.GetIdea("grand_battery");
	const CIdea& second = *database.GetIdea("forced_marches");
	EXPECT_TRUE(Country(FRA)->HasIdea(second));
	EXPECT_TRUE(Country(FRA)->HasIdeaAbility(IDEA_FORCE_MARCH));
	Country(FRA)->LowerIdea(first);
	Country(FRA)->LowerIdea(*database.GetIdea("line_of_battle"));
	EXPECT_EQ(Country(FRA)->GetIdeaCount(), 2);
	Country(FRA)->LowerIdea(second);
	Country(FRA)->UpdateModifiers();
	EXPECT_FALSE(Country(FRA)->HasIdea(second));
	EXPECT_TRUE(Country(FRA)->HasIdea(first));
	EXPECT_FALSE(Country(FRA)->HasIdeaAbility(IDEA_FORCE_MARCH));
}

// A new capital: (whole base tax + 1), a hundredfold on a core, the first on a tie; none for a country without land.
// Releasable are the countries without land whose core lies in an owned province other than the capital and whose
// people are that province's.
TEST_F(CountryQueries, CapitalsAndReleasableCountriesComeFromTheOwnedProvinces)
{
	Province(5)->ChangeOwner(Tag(FRA), Today(), false);
	for (const auto& [tax, capital] : {std::pair{98, 1}, std::pair{99, 1}, std::pair{100, 5}})
	{
		Province(5)->SetBaseTax(CFixedPoint(tax), false);
		EXPECT_EQ(Country(FRA)->PickNewCapital(), capital) << tax;
	}
	EXPECT_EQ(Country(NAR)->PickNewCapital(), 0);

	ReadInto(*Country(NAR), "primary_culture = valdorian\n", "NAR.txt");
	ReadInto(*Province(1), "culture = valdorian\n");
	ReadInto(*Province(2), "culture = valdorian\n");
	for (int id : {1, 2})
		Province(id)->AddCore(Tag(NAR), false);
	const std::vector<std::pair<CCountry*, int>> releasable = Country(FRA)->GetReleasableCountries();
	EXPECT_EQ(releasable, (std::vector<std::pair<CCountry*, int>>{{Country(NAR), NAR}})) << "VAL owns its own land";
}

// Peace gives back every province the country holds of the other's; nothing else.
TEST_F(CountryQueries, OccupiedProvincesGoBackInAPeace)
{
	for (int id : {1, 2, 4})
		Province(id)->SetController(Tag(GBR), Today(), true);
	Country(GBR)->ReturnOccupiedProvinces(Tag(FRA));
	EXPECT_EQ(Province(1)->GetController(), Tag(FRA));
	EXPECT_EQ(Province(2)->GetController(), Tag(FRA));
	EXPECT_EQ(Country(GBR)->GetControlledProvinces(), (std::vector<int>{3, 4}));
	EXPECT_EQ(Country(FRA)->GetControlledProvinces(), (std::vector<int>{1, 2}));
}

// A relation changes alike in both directions and stays within the defines' limits.
TEST_F(CountryQueries, RelationsChangeBothWays)
{
	const CDefineOverride most(NDiplomacy::RELATION_MAX, CFixedPoint(200));
	const CDefineOverride least(NDiplomacy::RELATION_MIN, CFixedPoint(-200));
	EXPECT_EQ(Country(FRA)->GetRelation(GBR)->GetValue(), CFixedPoint(-1000)) << "never set";
	Country(FRA)->SetRelation(Tag(GBR), CFixedPoint(150));
	Country(GBR)->ChangeRelation(Tag(FRA), CFixedPoint(100));
	EXPECT_EQ(Country(FRA)->GetRelation(GBR)->GetValue(), CFixedPoint(200));
	EXPECT_EQ(Country(GBR)->GetRelation(FRA)->GetValue(), CFixedPoint(200));
	Country(FRA)->ChangeRelation(Tag(GBR), CFixedPoint(-500));
	EXPECT_EQ(Country(GBR)->GetRelation(FRA)->GetValue(), CFixedPoint(-200));
}

// Coalition answers by index; a country outside one has none of it.
TEST_F(CountryQueries, CoalitionsAnswerForTheirMembers)
{
	EXPECT_TRUE(Country(FRA)->IsInCoalitionWith(Tag(GBR)));
	EXPECT_TRUE(Country(FRA)->IsInSameCoalition(*Country(GBR)));
	EXPECT_TRUE(Country(FRA)->IsCoalitionLeader());
	EXPECT_FALSE(Country(GBR)->IsCoalitionLeader());
	EXPECT_EQ(Country(GBR)->GetCoalitionSize(), 1);
	EXPECT_FALSE(Country(VAL)->IsInCoalitionWith(Tag(VAL)));
	EXPECT_FALSE(Country(VAL)->IsInSameCoalition(*Country(OST))) << "neither has one";
	EXPECT_EQ(Country(VAL)->GetCoalitionSize(), 0);
	Country(GBR)->ClearCoalition();
	EXPECT_FALSE(Country(GBR)->IsInSameCoalition(*Country(FRA)));
}

// Counts over the owned provinces, envoys by pool, and grants that lift the fog until their day.
TEST_F(CountryQueries, CountsEnvoysAndFogGrants)
{
	Province(1)->SetCity(true, false);
	Province(2)->SetController(Tag(REB), Today(), false);
	EXPECT_EQ(Country(FRA)->GetNumCities(), 1);
	EXPECT_EQ(Country(FRA)->GetNumRebelProvinces(), 1);
	EXPECT_EQ(Country(FRA)->GetSizeFactor(), CFixedPoint(4));

	Country(FRA)->AddEnvoys(0, CFixedPoint(3));
	Country(FRA)->UseEnvoy(0);
	Country(FRA)->AddEnvoys(5, CFixedPoint(3));
	EXPECT_EQ(Country(FRA)->GetEnvoys(0), CFixedPoint(2));
	EXPECT_EQ(Country(FRA)->GetEnvoys(5), CFixedPoint());

	ReadInto(*Country(FRA), "remove_fow = { id = \"GBR\" date = \"1700.6.1\" }\n", "FRA.txt");
	EXPECT_TRUE(Country(FRA)->IsFogRemoved(GBR));
	EXPECT_FALSE(Country(FRA)->IsFogRemoved(VAL));
	SetDate("1700.6.1");
	EXPECT_FALSE(Country(FRA)->IsFogRemoved(GBR));
}
