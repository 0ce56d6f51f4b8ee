/*
 * Checks the figures a country derives from the world around it: its ratings, the monthly drift of
 * its relations, its prestige, borders and claims, the provinces rebels hold and its outcome at
 * the end date. The fixture builds a small world with known taxes and owners; the tests change
 * provinces, relations or prestige and compare exact results. Stored figures follow such changes
 * through an update call, so the tests make that call before reading them. The relation limits and
 * the end date are global values, put back afterwards so that one test does not disturb the next.
 */
#include "ScriptTestWorld.h"

#include "diplomacy/Relation.h"
#include "map/Adjacency.h"
#include "rules/Culture.h"
#include "rules/CultureGroup.h"
#include "rules/Defines.h"
#include "rules/RebelFaction.h"
#include "rules/RebelType.h"

#include <string>
#include <vector>

namespace
{
// The script test world with the game state's country list, base taxes 60 + 60, 60, 36 and 12 for Frankmark,
// Brennish Crown, Valdoria and Ostmark, and the texts of the relation drift.
class CountryStanding : public CScriptTestWorld
{
protected:
	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		CTextDatabase::Create(Texts() +
				"DIPRELCH_DEPENDENCY;Dependency;\nDIPRELCH_DIP_SKILL;Diplomatic skill;\nDIPRELCH_NBOR_PEACE;Peaceful "
				"neighbours;\nDIPRELCH_PRESTIGE;Prestige;\nDIPRELCH_WAR;War;\nRELATION_CAPPED;Relations are at their "
				"height;\n",
			1);
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		const int taxes[] = {0, 60, 60, 60, 36, 12};
		for (int id = 1; id <= 5; ++id)
			Province(id)->SetBaseTax(CFixedPoint(taxes[id]), false);
		// With owner and controller the same, all the tax set above counts for its owner until a
		// test moves a controller.
		for (int id = 1; id <= 5; ++id)
			Province(id)->SetController(Province(id)->GetOwner(), CDate::InitNull(), false);
		NDiplomacy::RELATION_MIN = CFixedPoint(-200);
		NDiplomacy::RELATION_MAX = CFixedPoint(200);
	}

	void TearDown() override
	{
		NDiplomacy::RELATION_MIN = m_RelationMin;
		NDiplomacy::RELATION_MAX = m_RelationMax;
		CScriptTestWorld::TearDown();
	}

	CFixedPoint Drift(int from, int to) const { return Country(from)->GetMonthlyRelationChange(Tag(to)); }

	// A member rather than a local of the test, because the game state takes over the faction
	// built from it: the type still exists while TearDown runs.
	CRebelType m_Pretenders{"pretenders"};

private:
	// Initialised when the fixture is constructed, before SetUp overwrites the limits, so these
	// hold the values TearDown has to restore.
	CFixedPoint m_RelationMin = NDiplomacy::RELATION_MIN;
	CFixedPoint m_RelationMax = NDiplomacy::RELATION_MAX;
};

TEST_F(CountryStanding, EconomyRatingPlacesTheCountryAmongThoseThatOwnLand)
{
	// Five countries own land (the rebels too): none above gives 6, one above (20%) 3, three above (60%) 2.
	EXPECT_EQ(Country(FRA)->GetEconomyRating(), 6);
	EXPECT_EQ(Country(GBR)->GetEconomyRating(), 3);
	EXPECT_EQ(Country(OST)->GetEconomyRating(), 2);
	EXPECT_EQ(Country(REB)->GetEconomyRating(), 1);
	// Land held by another counts for nobody, and a tie ranks neither above the other.
	Province(2)->SetController(Tag(GBR), CDate::InitNull(), false);
	EXPECT_EQ(Country(FRA)->GetEconomyRating(), 6);
	// Without province 2 Frankmark counts 60, the same as the Brennish Crown from province 3, so
	// nobody stands above either of them.
	EXPECT_EQ(Country(GBR)->GetEconomyRating(), 6);
}

TEST_F(CountryStanding, DifficultyWeighsEconomyThriceAndTheStoredMilitaryRatingTwice)
{
	// The difficulty uses the stored military rating, so it is brought up to date for the
	// landowners first.
	for (int country : {FRA, GBR, VAL, OST, REB})
		Country(country)->UpdateMilitaryRating();
	// Nobody has manpower: every military rating is 6. The coalition lifts Frankmark and the Brennish Crown.
	EXPECT_EQ(Country(VAL)->GetMilitaryRating(), 6);
	EXPECT_EQ(Country(FRA)->GetDiplomacyRating(), 6);
	EXPECT_EQ(Country(VAL)->GetDiplomacyRating(), 3);
	EXPECT_EQ(Country(FRA)->GetDifficulty(), 1);
	EXPECT_EQ(Country(OST)->GetDifficulty(), 5);
}

TEST_F(CountryStanding, DriftOfUnlinkedCountriesIsTheRulersSkillAlone)
{
	// Without a ruler the skill is 6: 0.06 a month, 0.72 a year.
	EXPECT_EQ(Drift(OST, VAL), CFixedPoint::FromRaw(60));
	// The tooltip shows twelve months of drift: 0.06 * 12 = 0.72.
	EXPECT_EQ(Country(OST)->GetRelationChangeTooltip(VAL), "\xA7G+0.72\xA7W: Diplomatic skill\n");
	// Neighbours at peace come closer, until either goes to war with anybody.
	EXPECT_EQ(Drift(FRA, VAL), CFixedPoint::FromRaw(80));
	// The 0.02 for peaceful neighbours (80 - 60 in thousandths) goes as soon as one side is at
	// war, although the war is not with Frankmark.
	Country(VAL)->SetAtWar(true);
	EXPECT_EQ(Drift(FRA, VAL), CFixedPoint::FromRaw(60));
}

TEST_F(CountryStanding, DriftStopsAboveOneHundredExceptForTheComputersVassals)
{
	// 150 is inside the limit of 200 but above the 100 at which ordinary drift ends, so the change
	// is zero and the tooltip gives the reason instead of lines.
	Country(FRA)->SetRelation(Tag(VAL), CFixedPoint(150));
	EXPECT_EQ(Drift(FRA, VAL), CFixedPoint());
	EXPECT_EQ(Country(FRA)->GetRelationChangeTooltip(VAL), "Relations are at their height");
	Country(VAL)->SetOverlordTag(Tag(FRA));
	// The relation is still at 150, yet the bond between overlord and vassal brings 2 a month,
	// seen from either side.
	EXPECT_EQ(Drift(FRA, VAL), CFixedPoint(2));
	EXPECT_EQ(Drift(VAL, FRA), CFixedPoint(2));
}

TEST_F(CountryStanding, DriftLinesShowTheYearlyFigure)
{
	// The line takes a monthly value and prints the yearly one: 0.250 * 12 = 3.00 and -0.100 * 12
	// = -1.20. The letter after \xA7 is G for a gain, R for a loss and Y for zero, which carries
	// no sign.
	EXPECT_EQ(CCountry::FormatRelationChangeLine(CFixedPoint::FromRaw(250), "DIPRELCH_DEPENDENCY"),
		"\xA7G+3.00\xA7W: Dependency\n");
	EXPECT_EQ(CCountry::FormatRelationChangeLine(CFixedPoint::FromRaw(-100), "DIPRELCH_WAR"), "\xA7R-1.20\xA7W: War\n");
	EXPECT_EQ(CCountry::FormatRelationChangeLine(CFixedPoint(), "DIPRELCH_DIP_SKILL"), "\xA7Y" "0.00\xA7W: Diplomatic skill\n");
}

TEST_F(CountryStanding, PrestigeShareIsAPercentageOfTheHighestAndDrawsRelations)
{
	Country(FRA)->SetPrecisePrestige(CFixedPoint(200));
	Country(GBR)->SetPrecisePrestige(CFixedPoint(75));
	Country(VAL)->SetPrecisePrestige(CFixedPoint(-400));
	EXPECT_EQ(Country(FRA)->GetPrestigeShare(), CFixedPoint(100));
	// 37.5 rounds to the even 38.
	EXPECT_EQ(Country(GBR)->GetPrestigeShare(), CFixedPoint(38));
	// -400 against the highest prestige of 200 would be -200 percent; the share stops at -100.
	EXPECT_EQ(Country(VAL)->GetPrestigeShare(), CFixedPoint(-100));
	EXPECT_EQ(Country(NAR)->GetPrestigeShare(), CFixedPoint());
	// The share of the country the relation points at is added in thousandths: 38 percent gives
	// 0.038 a month on top of the ruler's 0.060.
	EXPECT_EQ(Drift(OST, GBR), CFixedPoint::FromRaw(60 + 38));
}

TEST_F(CountryStanding, CachedDataCountsBordersNeighboursAndClaims)
{
	Province(2)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 4));
	Province(2)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 3));
	Province(2)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 8));
	Country(OST)->AddTempClaim(4);
	Country(FRA)->SetCachedDataDirty();
	Country(FRA)->UpdateCachedData();
	EXPECT_FALSE(Country(FRA)->IsCachedDataDirty());
	// Across the impassable border and from Lowfield to the Brennish Crown, once to Valdoria; sea and unowned
	// land count nothing.
	EXPECT_EQ(Country(FRA)->GetNeighbours(), (std::vector<CCountryTag>{Tag(GBR), Tag(VAL)}));
	// Two of the three counted borders lead to the Brennish Crown and one to Valdoria. The shares
	// are cut to thousandths, not rounded, so 2/3 is 0.666 and the two add up to 0.999.
	EXPECT_EQ(Country(FRA)->GetBorderShare(GBR), CFixedPoint::FromRaw(666));
	EXPECT_EQ(Country(FRA)->GetBorderShare(VAL), CFixedPoint::FromRaw(333));
	EXPECT_TRUE(Country(FRA)->IsNeighbourIndex(VAL));
	EXPECT_FALSE(Country(FRA)->IsNeighbourIndex(OST));
	EXPECT_EQ(Country(FRA)->GetNumPortsInCapitalArea(), 0);
	EXPECT_EQ(Country(FRA)->GetNumCorePorts(), 1);

	Country(VAL)->UpdateCachedData();
	EXPECT_TRUE(Country(VAL)->GetRelation(FRA)->HasCoreOn());
	EXPECT_FALSE(Country(VAL)->GetRelation(GBR)->HasCoreOn());
	Country(OST)->UpdateCachedData();
	// The claim on province 4 shows in the relation to its owner, Valdoria, and in no relation to
	// Frankmark.
	EXPECT_TRUE(Country(OST)->GetRelation(VAL)->HasTempClaim());
	EXPECT_FALSE(Country(OST)->GetRelation(FRA)->HasTempClaim());
	// A country without land borders nobody.
	Country(NAR)->UpdateCachedData();
	EXPECT_TRUE(Country(NAR)->GetNeighbours().empty());
}

// Every country's relation claims and summed modifier, in country order.
std::vector<std::vector<int>> StandingFigures()
{
	std::vector<std::vector<int>> figures;
	const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
	for (const CCountry* country : countries)
	{
		std::vector<int> row;
		for (std::size_t other = 0; other < countries.size(); ++other)
		{
			// The three claims are packed as bits, so one number tells which of them differ: a
			// core with a temporary claim is 1 + 4 = 5. A missing relation is -1, which no set of
			// claims can give.
			const CRelation* relation = country->GetRelation(static_cast<int>(other));
			row.push_back(relation == nullptr ? -1 :
				(relation->HasCoreOn() ? 1 : 0) + (relation->HasCultureGroupClaim() ? 2 : 0) + (relation->HasTempClaim() ? 4 : 0));
		}
		// Raw values are compared, so a difference of a single thousandth between two rebuilds
		// shows.
		for (int key = 0; key < NUM_MODIFIER_KEYS; ++key)
			row.push_back(country->GetModifier().GetValue(key).GetRaw());
		row.push_back(country->GetModifier().GetContributors().GetCount());
		figures.push_back(row);
	}
	return figures;
}

TEST_F(CountryStanding, RebuildsFromTheProvinceSnapshotMatchTheWalks)
{
	// Coastal and upland share a group while valley stands apart. Frankmark and Valdoria therefore
	// get culture group claims on each other through provinces 2 and 4, without having the same
	// primary culture.
	CCultureGroup northern("h66c_northern", 1);
	CCultureGroup southern("h66c_southern", 2);
	CCulture coastal("h66c_coastal", &northern);
	CCulture upland("h66c_upland", &northern);
	CCulture valley("h66c_valley", &southern);
	Country(FRA)->SetPrimaryCulture(&coastal);
	Country(VAL)->SetPrimaryCulture(&upland);
	Country(GBR)->SetPrimaryCulture(&valley);
	Province(2)->SetCulture(&upland, false);
	Province(3)->SetCulture(&valley, false);
	Province(4)->SetCulture(&coastal, false);
	Core(GBR, 4);
	Core(OST, 3);
	Country(OST)->AddTempClaim(4);
	Country(GBR)->AddTempClaim(1);
	// Valdoria holds a province of the Brennish Crown: it counts among Valdoria's controlled provinces.
	Province(3)->SetController(Tag(VAL), CDate::InitNull(), false);
	// Refreshes every country in one of the two ways and returns the resulting figures. Each
	// country is marked stale first; otherwise the second run could pass by keeping the figures of
	// the first.
	const auto rebuild = [](bool fromSnapshot) {
		// The snapshot is shared by all countries, so it is taken once, after the provinces are
		// set up and before the first country reads it.
		if (fromSnapshot)
			CCountry::TakeProvinceSnapshot();
		for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
		{
			country->SetCachedDataDirty();
			EXPECT_TRUE(country->RefreshStaleFigures(fromSnapshot));
		}
		return StandingFigures();
	};
	const std::vector<std::vector<int>> walked = rebuild(false);
	EXPECT_EQ(rebuild(true), walked);
	EXPECT_TRUE(Country(VAL)->GetRelation(FRA)->HasCoreOn());
	EXPECT_TRUE(Country(VAL)->GetRelation(FRA)->HasCultureGroupClaim());
	EXPECT_TRUE(Country(FRA)->GetRelation(VAL)->HasCultureGroupClaim());
	EXPECT_TRUE(Country(GBR)->GetRelation(FRA)->HasTempClaim());
	EXPECT_TRUE(Country(OST)->GetRelation(GBR)->HasCoreOn());

	// Without the caller's word the snapshot is not read: a move after it shows at once.
	Own(GBR, 2);
	// Ownership and control are separate, so both move. The last snapshot still has province 2
	// with Frankmark; reading it here would leave Valdoria's core on the old owner.
	Province(2)->SetController(Tag(GBR), CDate::InitNull(), false);
	for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
	{
		country->SetCachedDataDirty();
		country->RefreshStaleFigures();
	}
	EXPECT_TRUE(Country(VAL)->GetRelation(GBR)->HasCoreOn());
	EXPECT_FALSE(Country(VAL)->GetRelation(FRA)->HasCoreOn());
	// The order in which the two arguments are evaluated is not fixed. It does not matter, since
	// each call marks all countries stale and the snapshot run takes a new snapshot.
	EXPECT_EQ(rebuild(true), rebuild(false));
}

TEST_F(CountryStanding, ProvincesHeldByRisingsAreThreatened)
{
	auto faction = std::make_unique<CRebelFaction>(*Province(2), m_Pretenders);
	faction->OnSiegeWon(2);
	faction->OnSiegeWon(4);
	// Won a second time, province 2 must still appear once in the list below.
	faction->OnSiegeWon(2);
	CGameState::GetInstance()->AddRebelFaction(std::move(faction));
	Country(FRA)->UpdateThreatenedProvinces();
	// Province 4 is held by the same faction but belongs to Valdoria, so it is missing here and
	// appears in Valdoria's list.
	EXPECT_EQ(Country(FRA)->GetThreatenedProvinces(), std::vector<int>{2});
	EXPECT_FALSE(Country(FRA)->IsRebelThreatDirty());
	Country(VAL)->UpdateThreatenedProvinces();
	EXPECT_EQ(Country(VAL)->GetThreatenedProvinces(), std::vector<int>{4});
}

TEST_F(CountryStanding, AtTheEndDateOnlyTheFirstInPrestigeDecidesTheGame)
{
	const CDate endDate = NBase::END_DATE;
	// Moving the end date to today makes the victory check due without advancing the game.
	NBase::END_DATE = CGameState::GetInstance()->GetDate();
	for (int country : {FRA, GBR})
	{
		auto reader = ReaderOver("land_dominance = " + std::to_string(country == FRA ? 1 : 3) + "\n", "dominance.txt");
		Country(country)->Read(*reader);
	}
	Country(FRA)->SetPrecisePrestige(CFixedPoint(5000));
	Country(GBR)->SetPrecisePrestige(CFixedPoint(2000));
	// The rank of a country outside the ranking, twice the number of countries plus 5, lies beyond
	// any place a listed country can take.
	EXPECT_EQ(Country(GBR)->GetPrestigeRank(), 2);
	// Without land objectives a country is out of the ranking.
	EXPECT_EQ(Country(VAL)->GetPrestigeRank(), 2 * CGameState::GetInstance()->GetNumCountries() + 5);
	// Second in prestige, the Brennish Crown settles nothing by its own check, not even for
	// itself.
	Country(GBR)->CheckVictory();
	EXPECT_EQ(Country(GBR)->GetOutcome(), CCountry::OUTCOME_NONE);
	// Refreshing the leader's cached data is enough to run the check. It sets the outcome of the
	// others too: its coalition partner shares the victory, Valdoria loses and the landless
	// country gets none.
	Country(FRA)->UpdateCachedData();
	EXPECT_EQ(Country(FRA)->GetOutcome(), CCountry::OUTCOME_PRESTIGE_VICTORY);
	EXPECT_EQ(Country(GBR)->GetOutcome(), CCountry::OUTCOME_PRESTIGE_ALLY);
	EXPECT_EQ(Country(VAL)->GetOutcome(), CCountry::OUTCOME_PRESTIGE_DEFEAT);
	EXPECT_EQ(Country(NAR)->GetOutcome(), CCountry::OUTCOME_NONE);
	// The outcome is final.
	Country(GBR)->CheckVictory();
	EXPECT_EQ(Country(GBR)->GetOutcome(), CCountry::OUTCOME_PRESTIGE_ALLY);
	// Failed EXPECT checks do not leave the test, so this line is reached after them and later
	// tests find the old end date.
	NBase::END_DATE = endDate;
}
}
