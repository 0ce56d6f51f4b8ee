/*
 * Checks how a country's shares of its land, naval and overall dominance objectives are counted,
 * and when that count is refreshed. The fixture gives FRA ten land entries and one naval entry and
 * lowers the victory count to seven, so each share is the number of entries held divided by seven.
 * The first three tests change control, overlord or status and call UpdateDominance themselves
 * before reading the shares. The last one starts the game and expects the same changes to refresh
 * the shares on their own.
 */
#include "ProvinceWorld.h"

#include "country/CountryDatabase.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/VassalAgreement.h"
#include "map/Area.h"
#include "rules/Defines.h"

#include <string>

namespace
{
class Dominance : public CProvinceWorld
{
protected:
	void SetUp() override
	{
		CProvinceWorld::SetUp();
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		// The count is a global that outlives the fixture, so the old value is kept here for
		// TearDown to put back; otherwise later tests would run with seven.
		m_Count = NMilitary::DOMINANCE_VICTORY_COUNT;
		NMilitary::DOMINANCE_VICTORY_COUNT = 7;
		// Seven entries of Westreach and three of Lowfield: ten objectives.
		std::string land;
		for (int id : {1, 1, 1, 1, 1, 1, 1, 2, 2, 2})
			land += "land_dominance = " + std::to_string(id) + "\n";
		// The naval entry names Westreach too, so that province stands eight times in FRA's lists.
		ReadInto(*Country(FRA), land + "naval_dominance = 1\n", "FRA.txt");
	}

	void TearDown() override
	{
		NMilitary::DOMINANCE_VICTORY_COUNT = m_Count;
		CProvinceWorld::TearDown();
	}

	int m_Count = 0;
};

TEST_F(Dominance, SharesOfTheObjectivesHeld)
{
	CCountry& france = *Country(FRA);
	EXPECT_EQ(france.GetStatus(), CCountry::STATUS_MAJOR_POWER);
	EXPECT_TRUE(france.HasDominanceObjectives());
	france.UpdateDominance();
	EXPECT_TRUE(france.HasLandDominance());
	// Raw values are thousandths, cut off rather than rounded: 10 / 7 = 1.428, so a share may
	// exceed 1.
	EXPECT_EQ(france.GetLandDominance(), CFixedPoint::FromRaw(1428));
	EXPECT_FALSE(france.HasNavalDominance());
	EXPECT_EQ(france.GetNavalDominance(), CFixedPoint::FromRaw(142));
	// The land share enters the overall figure as no more than 1: (1.000 + 0.142) / 2 = 0.571,
	// where the uncapped 1.428 would give 0.785.
	EXPECT_EQ(france.GetOverallDominance(), CFixedPoint::FromRaw(571));
	// Seven of ten still reach dominance, at a share of exactly 1.
	Province(2)->SetController(Tag(VAL), CDate::InitNull(), false);
	france.UpdateDominance();
	EXPECT_TRUE(france.HasLandDominance());
	EXPECT_EQ(france.GetLandDominance(), CFixedPoint(1));
	// Objectives held by a vassal count for the overlord.
	Country(VAL)->SetOverlordTag(Tag(FRA));
	france.UpdateDominance();
	EXPECT_EQ(france.GetLandDominance(), CFixedPoint::FromRaw(1428));
	const CCountry::SObjectiveHolders holdings = Country(VAL)->CountDominanceHoldings(france);
	EXPECT_EQ(holdings.ofTheirs, 0);
	EXPECT_EQ(france.CountDominanceHoldings(*Country(VAL)).ofTheirs, 0);
}

// A country that becomes a satellite, or is reset, keeps no overall share from its last count.
TEST_F(Dominance, NoOverallShareOutlivesTheCountThatGaveIt)
{
	CCountry& france = *Country(FRA);
	france.UpdateDominance();
	ASSERT_EQ(france.GetOverallDominance(), CFixedPoint::FromRaw(571));
	france.SetOverlordTag(Tag(VAL));
	france.UpdateDominance();
	EXPECT_EQ(france.GetOverallDominance(), CFixedPoint());
	france.SetOverlordTag(CCountryTag());
	france.UpdateDominance();
	ASSERT_EQ(france.GetOverallDominance(), CFixedPoint::FromRaw(571));
	// No UpdateDominance follows, so the zero must come from Reset itself.
	france.Reset();
	EXPECT_EQ(france.GetOverallDominance(), CFixedPoint());
}

TEST_F(Dominance, SatellitesAndMinorPowersHoldNoShares)
{
	ReadInto(*Country(VAL), "land_dominance = 4\nland_dominance = 4\n", "VAL.txt");
	Country(VAL)->SetOverlordTag(Tag(FRA));
	EXPECT_EQ(Country(VAL)->GetStatus(), CCountry::STATUS_SATELLITE);
	Country(VAL)->UpdateDominance();
	EXPECT_EQ(Country(VAL)->GetLandDominance(), CFixedPoint());
	ReadInto(*Country(GBR), "naval_dominance = 3\n", "GBR.txt");
	EXPECT_EQ(Country(GBR)->GetStatus(), CCountry::STATUS_MINOR_POWER);
	EXPECT_FALSE(Country(GBR)->HasDominanceObjectives());
	// With a victory count of one a single objective would be enough, so the zero below comes from
	// the country's status and not from holding too few.
	NMilitary::DOMINANCE_VICTORY_COUNT = 1;
	Country(GBR)->UpdateDominance();
	EXPECT_FALSE(Country(GBR)->HasNavalDominance());
	EXPECT_EQ(Country(GBR)->GetNavalDominance(), CFixedPoint());
	// Holdings count provinces owned by the other side, twice when listed twice.
	EXPECT_EQ(Country(FRA)->CountDominanceHoldings(*Country(VAL)).ofOurs, 0);
	Country(VAL)->SetOverlordTag(CCountryTag());
	EXPECT_EQ(Country(GBR)->CountDominanceHoldings(*Country(VAL)).ofTheirs, 0);
	EXPECT_EQ(Country(VAL)->CountDominanceHoldings(*Country(GBR)).ofOurs, 0);
	EXPECT_EQ(Country(FRA)->CountDominanceHoldings(*Country(VAL)).ofOurs, 0);
	EXPECT_EQ(Country(VAL)->CountDominanceHoldings(*Country(FRA)).ofTheirs, 0);
	EXPECT_EQ(Country(GBR)->CountDominanceHoldings(*Country(FRA)).ofOurs, 0);
	Own(VAL, 1);
	// Westreach is listed seven times for land and once for naval dominance: 7 + 1 = 8.
	EXPECT_EQ(Country(VAL)->CountDominanceHoldings(*Country(FRA)).ofTheirs, 8);
}

TEST_F(Dominance, TheStandingFollowsControlOverlordsAndTheStartOfTheGame)
{
	CGameState* state = CGameState::GetInstance();
	CCountry& france = *Country(FRA);
	state->PrepareGameStart();
	EXPECT_EQ(france.GetLandDominance(), CFixedPoint::FromRaw(1428)) << "counted when the game starts";
	// From here on the test never calls UpdateDominance: with the game running, a change of
	// controller must refresh the shares itself.
	state->SetGameRunning(true);
	Province(2)->SetController(Tag(VAL), state->GetDate(), false);
	EXPECT_EQ(france.GetLandDominance(), CFixedPoint(1)) << "Lowfield lost: seven of ten";
	// Westreach, seven times listed, changes hands: the share falls at once.
	Province(1)->SetController(Tag(GBR), state->GetDate(), false);
	EXPECT_FALSE(france.HasLandDominance());
	EXPECT_EQ(france.GetLandDominance(), CFixedPoint());
	// VAL becomes FRA's vassal: Lowfield, which VAL holds, counts for FRA again.
	auto* vassal = new CVassalAgreement();
	vassal->Init(Tag(FRA), Tag(VAL), state->GetDate());
	state->GetDiplomacy().AddAgreement(vassal, true);
	vassal->Apply();
	// Only Lowfield's three entries count: 3 / 7 = 0.428. A share below the victory count is kept
	// as a fraction, not dropped to zero.
	EXPECT_EQ(france.GetLandDominance(), CFixedPoint::FromRaw(428));
	state->SetGameRunning(false);
	// This fixture's TearDown does not destroy areas, so they go here while their provinces still
	// exist.
	DestroyAllAreas();
}
}
