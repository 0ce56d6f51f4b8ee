/*
 * These tests put a country's unit logic through a small world: supplying armies and navies, the
 * orders open to a unit, naval superiority, the share of its land held by others, and whether a
 * landing can succeed. The fixture lays supply areas over the military world, and each test raises
 * units, sets controllers or declares a war before it asks the country. Areas depend on the
 * provinces and their ports, so a test that adds a port builds them again before asking.
 */
#include "../military/MilitaryTestWorld.h"

#include "diplomacy/War.h"
#include "map/Area.h"
#include "rules/RebelFaction.h"
#include "rules/RebelTypeDatabase.h"

#include <memory>
#include <vector>

namespace
{
// The military test world with supply areas built over it.
class CountryUnits : public CMilitaryTestWorld
{
protected:
	void SetUp() override
	{
		CMilitaryTestWorld::SetUp();
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		// Each province starts in its owner's hands, so a test that needs an occupation sets it
		// itself.
		for (int id = 1; id <= 5; ++id)
			Province(id)->SetController(Province(id)->GetOwner(), CDate::InitNull(), false);
		BuildAllAreas();
	}

	void TearDown() override
	{
		// Areas and war go before the base world, the reverse of how they were built. The war is a
		// member of the fixture and would otherwise outlive the countries it names, since members
		// are destroyed only after TearDown.
		DestroyAllAreas();
		m_War.reset();
		CMilitaryTestWorld::TearDown();
	}

	// Frankmark's area around Westreach with the pool filled to the amount.
	CArea& FillArea(int province, int amount)
	{
		CArea& area = *Province(province)->GetArea();
		Province(province)->SetSupply(amount);
		// Setting the province's supply is not enough: the area's pool is worked out from it here,
		// and the units draw from the pool.
		area.RecomputePool();
		return area;
	}

	void DeclareWar(int attacker, int defender)
	{
		// The fixture holds a single war, so a second call destroys the first one.
		m_War = std::make_unique<CWar>(Tag(attacker), Tag(defender));
		m_War->AddAttacker(Tag(attacker));
		m_War->AddDefender(Tag(defender));
	}

private:
	std::unique_ptr<CWar> m_War;
};

TEST_F(CountryUnits, ArmiesDrawWhatTheyLackFromTheirArea)
{
	CArmy* army = RaiseArmy(FRA, 1);
	const int use = army->GetSupplyUse();
	// An army asks for two days' use, but no more than it can carry. With a use of 3 and a
	// capacity of 10 it draws 6 and ends the day with 3; with a capacity of 4 it draws 4 and ends
	// with 1.
	const int need = std::min(army->GetSupplyCapacity(), 2 * use);
	ASSERT_GT(use, 0);
	// Taking off a full load empties the army whatever it held; the figures below rest on its
	// supply stopping at zero.
	army->AddSupply(-army->GetSupplyCapacity());
	CArea& area = FillArea(1, 1000);
	Country(FRA)->ResupplyUnits();
	// The day's use went missing and is paid out of what was drawn.
	EXPECT_EQ(army->GetSupplyValue(), need - use);
	EXPECT_EQ(area.GetDrawn(), need);
	EXPECT_EQ(area.GetSupply(), 1000 - need);

	// An empty pool gives nothing, and the shortfall is not carried over.
	army->AddSupply(-army->GetSupplyCapacity());
	FillArea(1, 0);
	Country(FRA)->ResupplyUnits();
	EXPECT_EQ(army->GetSupplyValue(), 0);
	FillArea(1, 1000);
	Country(FRA)->ResupplyUnits();
	EXPECT_EQ(army->GetSupplyValue(), need - use);
}

TEST_F(CountryUnits, NoSupplyInTheAreaOfACountryWithoutAccess)
{
	CArmy* army = RaiseArmy(FRA, 4);
	CArea& valdoria = FillArea(4, 1000);
	// The army starts full, so the day's use is the only change to expect.
	army->AddSupply(army->GetSupplyCapacity());
	const int before = army->GetSupplyValue();
	Country(FRA)->ResupplyUnits();
	EXPECT_EQ(army->GetSupplyValue(), before - army->GetSupplyUse());
	EXPECT_EQ(valdoria.GetDrawn(), 0);
}

TEST_F(CountryUnits, NaviesAreFedInPortButOnlyConsumeAtSeaOutOfRange)
{
	CNavy* atSea = RaiseNavy(FRA, {"liners"});
	// Raised in province 1 itself, not at sea, which is what puts this navy in port.
	CNavy* inPort = Raise<CNavy>(FRA, 1, {"liners"}, "Port");
	for (CNavy* navy : {atSea, inPort})
		navy->AddSupply(navy->GetSupplyCapacity());
	const int full = atSea->GetSupplyValue();
	Country(FRA)->ResupplyUnits();
	EXPECT_EQ(atSea->GetSupplyValue(), std::max(full - atSea->GetSupplyUse(), 0));
	// What the navy in port used that day is made good, so it ends as full as it began.
	EXPECT_EQ(inPort->GetSupplyValue(), full);
}

TEST_F(CountryUnits, OrdersThatDependOnTheUnitsState)
{
	CArmy* first = RaiseArmy(FRA, 1);
	CArmy* second = RaiseArmy(FRA, 1);
	CArmy* away = RaiseArmy(FRA, 2);
	const CCountry& frankmark = *Country(FRA);
	EXPECT_TRUE(frankmark.AreUnitsTogether({first, second}));
	// Being together takes at least two units; one alone does not count.
	EXPECT_FALSE(frankmark.AreUnitsTogether({first}));
	EXPECT_FALSE(frankmark.AreUnitsTogether({first, away}));
	EXPECT_TRUE(frankmark.AreUnitsFree({first, away}));
	// An empty list is refused, not passed as trivially free.
	EXPECT_FALSE(frankmark.AreUnitsFree({}));
	EXPECT_TRUE(frankmark.CanDisbandUnit(*first));
	// A regiment moves only into a unit of its kind, from a unit in the same province.
	CNavy* navy = RaiseNavy(FRA, {"liners"});
	EXPECT_TRUE(frankmark.CanTransferSubUnit(*second->GetSubUnits().front(), *first));
	EXPECT_FALSE(frankmark.CanTransferSubUnit(*away->GetSubUnits().front(), *first));
	EXPECT_FALSE(frankmark.CanTransferSubUnit(*first->GetSubUnits().front(), *navy));
	EXPECT_FALSE(frankmark.CanDetachBlockade(*navy));
	navy->AddSubUnits({NewSubUnit("frigates")});
	EXPECT_TRUE(frankmark.CanDetachBlockade(*navy));
	EXPECT_FALSE(frankmark.CanDetachBlockade(*first));
	// Without the idea nobody scorches the earth.
	EXPECT_EQ(frankmark.CanScorchEarth(*first), CCountry::SCORCH_NO_IDEA);
}

TEST_F(CountryUnits, NavalSuperiorityAgainstTheEnemiesWarships)
{
	EXPECT_TRUE(Country(FRA)->HasNavalSuperiority());
	RaiseNavy(GBR, {"frigates"});
	DeclareWar(GBR, FRA);
	// Two warships never contest the sea; three against none do.
	EXPECT_TRUE(Country(FRA)->HasNavalSuperiority());
	RaiseNavy(GBR, {"frigates"});
	EXPECT_FALSE(Country(FRA)->HasNavalSuperiority());
	// Each unit of liners counts three warships, so Frankmark now has six.
	RaiseNavy(FRA, {"liners", "liners"});
	EXPECT_TRUE(Country(FRA)->HasNavalSuperiority());
}

TEST_F(CountryUnits, ControlShareWeighsTheCapitalAboveAll)
{
	// Westreach is the capital (250), Lowfield a core that is no city (1 x 5).
	EXPECT_EQ(Country(FRA)->GetControlShare(false, false), CFixedPoint());
	Province(1)->SetController(Tag(GBR), CDate::InitNull(), false);
	// The capital's 250 out of 250 + 5, as a percentage: 25000 * 1000 / 255 gives a raw 98039 in
	// whole numbers.
	EXPECT_EQ(Country(FRA)->GetControlShare(false, false), CFixedPoint::FromRaw(25000 * 1000 / 255));
	// A raw -1 is a special answer, distinct from the true zero the rebels get.
	EXPECT_EQ(Country(NAR)->GetControlShare(false, false), CFixedPoint::FromRaw(-1));
	EXPECT_EQ(Country(REB)->GetControlShare(false, false), CFixedPoint());
}

TEST_F(CountryUnits, QualityWithoutUnitsIsZeroAndStaysStale)
{
	// Asking before the army exists matters: if this zero were kept, the last check would fail.
	EXPECT_EQ(Country(VAL)->GetLandQuality(), CFixedPoint());
	EXPECT_EQ(Country(VAL)->GetNavalQuality(), CFixedPoint());
	RaiseArmy(VAL, 4);
	// Now the army counts: its quality is no longer the empty figure.
	EXPECT_NE(Country(VAL)->GetLandQuality(), CFixedPoint());
}

TEST_F(CountryUnits, InvasionNeedsAPortFewDefendersAndTransports)
{
	// With -1 the country's own regiments are the attacking force; a number given instead stands
	// for them. Its own area passes without any army or ships.
	EXPECT_TRUE(Country(FRA)->CanInvadeArea(Province(1)->GetArea(), -1));
	EXPECT_FALSE(Country(FRA)->CanInvadeArea(Province(4)->GetArea(), -1));
	EXPECT_FALSE(Country(FRA)->CanInvadeArea(nullptr, -1));
	Province(3)->GetTemplate()->SetPortSeaZone(SEA);
	Province(3)->CreatePort(3);
	// The areas were built before this port existed. The area is fetched only after the rebuild,
	// so no older pointer is used.
	BuildAllAreas();
	const CArea* brennish = Province(3)->GetArea();
	RaiseArmy(GBR, 3, {"line"});
	Raise<CArmy>(VAL, 4, {"line", "line", "line", "line"}, "Army");
	// One defender against four: the landing needs room for one regiment.
	EXPECT_FALSE(Country(VAL)->CanInvadeArea(brennish, -1));
	RaiseNavy(VAL, {"transports"});
	EXPECT_TRUE(Country(VAL)->CanInvadeArea(brennish, -1));
	// Three against four is three quarters: too many.
	RaiseArmy(GBR, 3, {"line", "line"});
	EXPECT_FALSE(Country(VAL)->CanInvadeArea(brennish, -1));
	EXPECT_FALSE(Country(NAR)->CanInvadeArea(brennish, -1));
}

TEST_F(CountryUnits, RebelsInsideTheAreaFightForTheCountryTheirCauseFavours)
{
	// The friend entry decides whose side the loyalists take; the rabble names none.
	auto types = ReaderOver("loyalists = { area = nation friend = VAL brigades = { line } }\n"
							"rabble = { area = all brigades = { line } }\n",
		"common/rebel_types.txt");
	CRebelTypeDatabase::GetInstance()->ReadFile(*types);
	const auto rise = [this](const char* type, int regiments) {
		CRebelFaction* faction = CGameState::GetInstance()->CreateRebelFaction(
			*Province(3), *CRebelTypeDatabase::GetInstance()->GetRebelType(type), 0);
		faction->SpawnRebels(*Province(3), regiments);
	};
	Province(3)->GetTemplate()->SetPortSeaZone(SEA);
	Province(3)->CreatePort(3);
	BuildAllAreas();
	const CArea* brennish = Province(3)->GetArea();
	RaiseArmy(GBR, 3, {"line"});
	Raise<CArmy>(VAL, 4, {"line", "line", "line", "line"}, "Army");
	RaiseNavy(VAL, {"transports"});
	// Loyalists of VAL stand with VAL: one defender against six.
	rise("loyalists", 2);
	EXPECT_TRUE(Country(VAL)->CanInvadeArea(brennish, -1));
	EXPECT_FALSE(Country(OST)->CanInvadeArea(brennish, 4)) << "for anyone else they defend: three against four";
	// Rabble defends against everyone: five against six.
	rise("rabble", 4);
	EXPECT_FALSE(Country(VAL)->CanInvadeArea(brennish, -1));
	// The types were read for this test alone and would otherwise stay in the shared database for
	// later tests.
	CRebelTypeDatabase::DestroyInstance();
}

TEST_F(CountryUnits, SubUnitsCountWithWhatIsUnderConstruction)
{
	RaiseArmy(FRA, 1, {"line", "horse"});
	RaiseNavy(FRA, {"liners", "transports"});
	// Starting at -1 shows that the call itself writes the 0.
	int slow = -1;
	EXPECT_EQ(Country(FRA)->CountSubUnitsWithConstruction(slow), 4);
	EXPECT_EQ(slow, 0);
	EXPECT_EQ(Country(FRA)->CountWarships(), 3);
	EXPECT_EQ(Country(FRA)->CountTransports(), 4);
	EXPECT_EQ(Country(FRA)->GetNumRegiments(), CFixedPoint(2));
	// The three warships and four transports together make 7; regiments add nothing.
	EXPECT_EQ(Country(FRA)->GetNavalStrength(), CFixedPoint(7));
}
}
