/*
 * Checks how units behave on the small test map: naming, hostility, flanks and leaders, transport,
 * entering provinces, blockade, supply and the figures a battle takes from a flank. Tests raise
 * armies and navies through the shared world, change them and look at both ends of each link, such
 * as unit and leader, navy and army, or province and unit. Province templates, relations, the date
 * and the leader database belong to the shared world, so within a test the order of steps matters:
 * a war, a truce or a path set early holds for the lines after it.
 */
#include "MilitaryTestWorld.h"

#include "diplomacy/Relation.h"
#include "map/Port.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "rules/RebelFaction.h"

#include <functional>
#include <memory>

namespace
{
class UnitTest : public CMilitaryTestWorld
{
protected:
	// Takes a place in the unit's regiment list, which shifts when regiments join or leave, so an
	// index holds only until the next change.
	static int FlankOf(const CUnit& unit, int index) { return unit.GetFlankOfSubUnit(unit.GetSubUnits()[index]); }
};
}

TEST_F(UnitTest, ShortNamesAreCutWithDots)
{
	CArmy* army = RaiseArmy(FRA, 1);
	army->SetName("Grande Armee Nord");
	// The limit counts the three dots: 10 leaves 7 characters, "Grande " with its space. A limit
	// of 3 leaves the dots alone, and below 3 there is no room for them, so the name comes back
	// whole. At 17, the full length, nothing is cut.
	EXPECT_EQ(army->GetShortName(10), "Grande ...");
	EXPECT_EQ(army->GetShortName(2), "Grande Armee Nord");
	EXPECT_EQ(army->GetShortName(17), "Grande Armee Nord");
	EXPECT_EQ(army->GetShortName(3), "...");
}

TEST_F(UnitTest, ANavyIsOfTheTypeOfMostOfItsShips)
{
	// Ties go to the heavier kind: big ships before light ones, light ones before transports. A
	// navy without ships counts as one of big ships.
	struct
	{
		std::vector<const char*> ships;
		int type;
	} cases[] = {{{}, SUBUNIT_BIG_SHIP}, {{"frigates", "frigates", "liners"}, SUBUNIT_LIGHT_SHIP},
		{{"frigates", "liners"}, SUBUNIT_BIG_SHIP}, {{"transports", "frigates"}, SUBUNIT_LIGHT_SHIP},
		{{"transports"}, SUBUNIT_TRANSPORT}};
	for (const auto& c : cases)
		EXPECT_EQ(RaiseNavy(FRA, c.ships)->GetMainType(), c.type) << c.ships.size();
	// An army has no ship type and gives 0.
	EXPECT_EQ(RaiseArmy(FRA, 1)->GetMainType(), 0);
}

TEST_F(UnitTest, HostilityNeedsWarAPlaceToFightAndNoExcuse)
{
	StartWar(FRA, GBR);
	CArmy* french = RaiseArmy(FRA, 2);
	CArmy* british = RaiseArmy(GBR, 2);
	CNavy* frenchFleet = RaiseNavy(FRA);
	CNavy* britishFleet = RaiseNavy(GBR);
	// Stands in the same province as the French but is at peace with them, so sharing a place is
	// not enough.
	CArmy* valdorian = RaiseArmy(VAL, 2);
	EXPECT_TRUE(french->IsHostileTo(*british));
	EXPECT_TRUE(british->IsHostileTo(*french));
	EXPECT_TRUE(frenchFleet->IsHostileTo(*britishFleet));
	// Land and sea units do not fight each other, even at war, whichever side asks.
	EXPECT_FALSE(french->IsHostileTo(*britishFleet));
	EXPECT_FALSE(britishFleet->IsHostileTo(*french));
	EXPECT_FALSE(french->IsHostileTo(*valdorian));
	EXPECT_FALSE(french->IsHostileTo(*french));

	struct
	{
		// Each row changes one thing about a pair that would otherwise be hostile.
		const char* change;
		std::function<void(CArmy& french, CArmy& british)> apply;
	} excuses[] = {
		{"retreating", [](CArmy&, CArmy& british) { british.SetRetreating(true); }},
		{"leaving", [](CArmy& french, CArmy&) { french.SetLeaving(true); }},
		{"friend of the other", [](CArmy& french, CArmy& british) { french.SetFriend(british.GetCountry()); }},
		{"the other's friend", [](CArmy& french, CArmy& british) { british.SetFriend(french.GetCountry()); }},
		{"at sea", [this](CArmy& french, CArmy&) { french.SetLocation(Province(SEA), false); }},
		{"in two battles", [](CArmy& french, CArmy& british) {
			 // The armies' own addresses serve as two different battles. They are no battle
			 // objects, so they can only be compared; code that followed them would read the wrong
			 // thing.
			 french.SetCombat(reinterpret_cast<CCombat*>(&french));
			 british.SetCombat(reinterpret_cast<CCombat*>(&british));
		 }},
	};
	for (const auto& excuse : excuses)
	{
		// A new pair for every row, so that one excuse cannot hide the failure of the next.
		CArmy* first = RaiseArmy(FRA, 2);
		CArmy* second = RaiseArmy(GBR, 2);
		excuse.apply(*first, *second);
		EXPECT_FALSE(first->IsHostileTo(*second)) << excuse.change;
	}
	// One battle for both is no excuse.
	french->SetCombat(reinterpret_cast<CCombat*>(french));
	british->SetCombat(reinterpret_cast<CCombat*>(french));
	EXPECT_TRUE(french->IsHostileTo(*british));
}

TEST_F(UnitTest, RebelsFightOnlyOtherRisingsAndEveryCountry)
{
	CArmy* first = RaiseArmy(REB, 6);
	CArmy* second = RaiseArmy(REB, 6);
	CArmy* third = RaiseArmy(REB, 6);
	// A rising knows its armies by their id pairs, so the armies have to exist first. The game
	// state takes over both risings, and the hostility check finds them there.
	auto rising = std::make_unique<CRebelFaction>();
	rising->AddArmy(first->GetPair());
	rising->AddArmy(second->GetPair());
	auto other = std::make_unique<CRebelFaction>();
	other->AddArmy(third->GetPair());
	CGameState::GetInstance()->AddRebelFaction(std::move(rising));
	CGameState::GetInstance()->AddRebelFaction(std::move(other));
	// All three armies are of the same country, REB; only the rising they belong to tells friend
	// from foe.
	EXPECT_FALSE(first->IsHostileTo(*second));
	EXPECT_TRUE(first->IsHostileTo(*third));
	EXPECT_TRUE(third->IsHostileTo(*second));
	CArmy* french = RaiseArmy(FRA, 6);
	// No war was declared here: rebels and a country are hostile without one, in both directions.
	EXPECT_TRUE(first->IsHostileTo(*french));
	EXPECT_TRUE(french->IsHostileTo(*first));
	// A rebel army never has to leave.
	first->SetLeaving(true);
	EXPECT_FALSE(first->IsLeaving());
}

TEST_F(UnitTest, RegimentsJoinTheSmallestFlankAndServiceTheReserves)
{
	CArmy* army = RaiseArmy(FRA, 1, {});
	// Added to an empty army, the line regiment lands in the reserves together with the train, not
	// in the centre.
	army->AddSubUnits({NewSubUnit("line"), NewSubUnit("train")});
	EXPECT_EQ(army->GetFlankSize(CUnit::FLANK_RESERVES), 2);
	EXPECT_EQ(FlankOf(*army, 0), CUnit::FLANK_RESERVES);
	army->AddSubUnits({NewSubUnit("line"), NewSubUnit("horse"), NewSubUnit("train")});
	army->AddSubUnits({NewSubUnit("horse")});
	army->AddSubUnits({NewSubUnit("militia")});
	// Seven regiments in all, in the order centre, left, right, reserves.
	const int sizes[] = {3, 1, 1, 2};
	for (int flank = 0; flank < CUnit::NUM_FLANKS; ++flank)
		EXPECT_EQ(army->GetFlankSize(flank), sizes[flank]) << flank;
	// The regiment list runs in flank order, so after the three of the centre, index 3 is the
	// first of the left.
	EXPECT_EQ(army->GetSubUnits()[3]->GetType(), SUBUNIT_CAVALRY);
	EXPECT_EQ(FlankOf(*army, 3), CUnit::FLANK_LEFT);

	// Taking one out closes the gap; one the army does not hold changes nothing.
	CSubUnit* first = army->GetSubUnits()[0];
	// The centre shrinks from 3 to 2 and everything behind moves up one place, so the regiment of
	// the left is now at index 2. If the flank borders did not move along, it would be counted in
	// the wrong flank.
	army->RemoveSubUnit(first);
	EXPECT_EQ(first->GetUnit(), nullptr);
	EXPECT_EQ(army->GetFlankSize(CUnit::FLANK_CENTRE), 2);
	EXPECT_EQ(FlankOf(*army, 2), CUnit::FLANK_LEFT);
	// The regiment is already out, so the count stays at 7 - 1 = 6.
	army->RemoveSubUnit(first);
	EXPECT_EQ(army->GetNumSubUnits(), 6);
	// A regiment moved over leaves its old army.
	CArmy* other = RaiseArmy(FRA, 1);
	// With 2 in the centre and 1 on each side, index 4 is the first of the reserves.
	other->AddSubUnit(army->GetSubUnits()[4], CUnit::FLANK_RIGHT);
	EXPECT_EQ(army->GetFlankSize(CUnit::FLANK_RESERVES), 1);
	EXPECT_EQ(other->GetFlankSize(CUnit::FLANK_RIGHT), 1);
	// Flanks outside 0 to 3 are refused.
	other->AddSubUnit(first, 4);
	other->AddSubUnit(first, -1);
	// The one it was raised with and the one moved over.
	EXPECT_EQ(other->GetNumSubUnits(), 2);
	// A regiment taken out belongs to no unit, so no army will delete it.
	delete first;
}

TEST_F(UnitTest, AGarrisonRegimentMakesAGarrisonWhileItStays)
{
	CArmy* army = RaiseArmy(FRA, 1);
	EXPECT_FALSE(army->IsGarrison());
	army->AddSubUnits({NewSubUnit("Garrison")});
	EXPECT_TRUE(army->IsGarrison());
	// The new regiment stands last in the list here; the army is a garrison only through it.
	CSubUnit* garrison = army->GetSubUnits().back();
	army->RemoveSubUnit(garrison);
	EXPECT_FALSE(army->IsGarrison());
	delete garrison;
}

TEST_F(UnitTest, LeadersStandInOneSlotOfOneUnit)
{
	CArmy* army = RaiseArmy(FRA, 1);
	CArmy* other = RaiseArmy(FRA, 1);
	CLeader* left = NewGeneral();
	CLeader* right = NewGeneral();
	EXPECT_EQ(army->GetLeader(), CLeader::GetNoLeader());
	EXPECT_TRUE(army->SetFlankLeader(CUnit::FLANK_LEFT, left));
	EXPECT_TRUE(army->SetFlankLeader(CUnit::FLANK_RIGHT, right));
	// The commander is taken from the commander's slot, then centre, right, left.
	EXPECT_EQ(army->GetLeader(), right);
	// He holds a flank but is not the one GetLeader picks, so he commands nothing.
	EXPECT_EQ(left->GetCommandSize(), 0);
	EXPECT_EQ(army->GetLeaderSlot(left), CUnit::FLANK_LEFT);
	EXPECT_EQ(army->GetLeaderSlot(NewGeneral()), CUnit::NO_SLOT);

	// Slot 4 is ignored, other numbers are refused, and so is the database's stand-in leader.
	CLeader* standIn = CLeaderDatabase::GetInstance()->GetLeader(99);
	EXPECT_TRUE(standIn->IsReal());
	EXPECT_TRUE(standIn->IsEnabled());
	for (int slot : {4, 5, -1, 1000})
		EXPECT_FALSE(army->SetFlankLeader(slot, NewGeneral())) << slot;
	EXPECT_FALSE(army->SetFlankLeader(CUnit::FLANK_CENTRE, standIn));
	EXPECT_EQ(standIn->GetUnit(), nullptr);
	EXPECT_EQ(army->GetFlankLeader(CUnit::FLANK_CENTRE), CLeader::GetNoLeader());
	// Asking for a slot that does not exist gives the placeholder and not null, so callers can use
	// the answer without a null check.
	EXPECT_EQ(army->GetFlankLeader(7), CLeader::GetNoLeader());

	// A leader given to another unit leaves this one; the placeholder empties a slot.
	EXPECT_FALSE(left->CanCommand(*other));
	EXPECT_TRUE(other->SetFlankLeader(CUnit::SLOT_COMMANDER, left));
	EXPECT_EQ(army->GetFlankLeader(CUnit::FLANK_LEFT), CLeader::GetNoLeader());
	EXPECT_EQ(left->GetUnit(), other);
	// Null counts as the placeholder: the slot is emptied and the call succeeds.
	EXPECT_TRUE(army->SetFlankLeader(CUnit::FLANK_RIGHT, nullptr));
	EXPECT_EQ(right->GetUnit(), nullptr);
	EXPECT_FALSE(army->HasLeader());
	// The placeholder is shared by every empty slot, so detaching it must leave it in place; it is
	// still found under id 0.
	CLeader::GetNoLeader()->Detach();
	EXPECT_EQ(CLeader::Find(0), CLeader::GetNoLeader());
}

TEST_F(UnitTest, DeletingAUnitFreesItsLeaders)
{
	CArmy* army = RaiseArmy(FRA, 1);
	CArmy* other = RaiseArmy(FRA, 1);
	CLeader* commander = NewGeneral();
	CLeader* centre = NewGeneral();
	army->SetFlankLeader(CUnit::SLOT_COMMANDER, commander);
	army->SetFlankLeader(CUnit::FLANK_CENTRE, centre);
	EXPECT_EQ(Province(1)->GetUnits().GetCount(), 2);
	Delete(army);
	EXPECT_EQ(Province(1)->GetUnits().GetCount(), 1);
	for (CLeader* leader : {commander, centre})
	{
		// Leaders outlive their unit. If they kept a pointer to it, they would point at deleted
		// memory and could not be given a new command.
		EXPECT_EQ(leader->GetUnit(), nullptr);
		EXPECT_TRUE(leader->CanCommand(*other));
	}
	// A leader that goes leaves its unit's slot to the placeholder.
	other->SetFlankLeader(CUnit::FLANK_RIGHT, centre);
	// Destroying the database takes the leaders with it, so the slot must be cleared from the
	// leader's side this time.
	CLeaderDatabase::DestroyInstance();
	EXPECT_EQ(other->GetFlankLeader(CUnit::FLANK_RIGHT), CLeader::GetNoLeader());
}

TEST_F(UnitTest, NaviesCarryArmiesTheyHaveRoomFor)
{
	CNavy* navy = RaiseNavy(FRA, {"transports"});
	CArmy* small = RaiseArmy(FRA, 1, {"line", "line"});
	CArmy* large = RaiseArmy(FRA, 1, {"line", "line", "line"});
	// One squadron of transports has room for 2 regiments: the army of two fits, the army of three
	// does not.
	EXPECT_EQ(navy->GetTransportCapacity(), 2);
	EXPECT_TRUE(navy->CanTransport(*small));
	EXPECT_FALSE(navy->CanTransport(*large));
	EXPECT_FALSE(navy->CanTransport(*RaiseArmy(GBR, 3)));
	// An army goes to sea only where a navy can take it aboard.
	EXPECT_TRUE(small->CanEnter(*Province(SEA)));
	EXPECT_FALSE(large->CanEnter(*Province(SEA)));
	// Both places are now taken, so not even a single regiment fits.
	navy->AddArmy(small);
	EXPECT_FALSE(navy->CanTransport(*RaiseArmy(FRA, 1)));
	navy->SetPath(Path({1}), true);
	// An army without regiments needs no room, so the refusal can only come from the navy being
	// under way.
	EXPECT_FALSE(navy->CanTransport(*RaiseArmy(FRA, 1, {})));
	EXPECT_FALSE(RaiseArmy(FRA, 1)->CanEnter(*Province(SEA)));
}

TEST_F(UnitTest, CarriedArmiesMoveWithTheirNavyAndLandAtItsGoal)
{
	CNavy* navy = RaiseNavy(FRA, {"transports", "transports"});
	CArmy* first = RaiseArmy(FRA, SEA);
	CArmy* second = RaiseArmy(FRA, SEA);
	navy->AddArmy(first);
	navy->AddArmy(second);
	// Adding an army that is already aboard changes nothing, hence the count of 2 after three
	// calls.
	navy->AddArmy(second);
	EXPECT_EQ(navy->GetArmies().GetCount(), 2);
	EXPECT_EQ(second->GetTransport(), navy);

	// With false as the second argument the armies go along but stay aboard, although the navy has
	// no path left.
	navy->SetLocation(Province(1), false);
	EXPECT_EQ(first->GetLocation(), Province(1));
	EXPECT_TRUE(first->IsTransported());
	// Still on its way, the navy keeps them aboard; at its goal it sets them ashore.
	navy->SetPath(Path({2}), true);
	// Landing takes both the true argument and an empty path. Here the path still leads to 2; once
	// it is empty, the same call sets them ashore.
	navy->SetLocation(Province(1), true);
	EXPECT_TRUE(second->IsTransported());
	navy->SetPath(Path({}), true);
	navy->SetLocation(Province(1), true);
	EXPECT_FALSE(first->IsTransported());
	EXPECT_FALSE(second->IsTransported());
	EXPECT_EQ(navy->GetArmies().GetCount(), 0);
	// The navy and both armies. The armies must have left the sea's list as well, or they would
	// stand in two provinces.
	EXPECT_EQ(Province(1)->GetUnits().GetCount(), 3);
	EXPECT_EQ(Province(SEA)->GetUnits().GetCount(), 0);

	// Either side can go first.
	navy->AddArmy(first);
	Delete(first);
	EXPECT_EQ(navy->GetArmies().GetCount(), 0);
	navy->AddArmy(second);
	Delete(navy);
	EXPECT_EQ(second->GetTransport(), nullptr);
}

TEST_F(UnitTest, UnitsEnterWhereTheirCountryMay)
{
	CArmy* army = RaiseArmy(FRA, 1);
	CNavy* navy = RaiseNavy(FRA);
	// Own land and the land of a coalition partner; not VAL's at peace, and never an impassable province.
	EXPECT_TRUE(army->CanEnter(*Province(2)));
	EXPECT_TRUE(army->CanEnter(*Province(3)));
	EXPECT_FALSE(army->CanEnter(*Province(4)));
	EXPECT_TRUE(army->CanEnter(*Province(8)));
	StartWar(FRA, VAL);
	EXPECT_TRUE(army->CanEnter(*Province(4)));
	// Where the army stands on the land of a country it has a truce with, it may walk on into that country.
	Own(OST, 8);
	CArmy* valdorian = RaiseArmy(VAL, 5);
	EXPECT_FALSE(valdorian->CanEnter(*Province(8)));
	// The date lies before the end of the truce, so it still holds. The later date of 1702 is past
	// the end in 1701, and the same province is closed again.
	CGameState::GetInstance()->SetDate(CDate::FromString("1700.1.1"));
	Country(VAL)->GetRelation(OST)->SetTruceEnd(CDate::FromString("1701.1.1"));
	EXPECT_TRUE(valdorian->CanEnter(*Province(8)));
	CGameState::GetInstance()->SetDate(CDate::FromString("1702.1.1"));
	EXPECT_FALSE(valdorian->CanEnter(*Province(8)));
	// Own land that could be entered above is closed by this flag alone. It sits on the province's
	// template, so it must come after the checks that need province 2 open.
	Province(2)->GetTemplate()->SetImpassable(true);
	EXPECT_FALSE(army->CanEnter(*Province(2)));
	// A navy puts in only at a port of a country it may treat as a friend.
	EXPECT_TRUE(navy->CanEnter(*Province(1)));
	EXPECT_FALSE(navy->CanEnter(*Province(4)));
	EXPECT_TRUE(navy->CanEnter(*Province(SEA)));
}

// A unit that moves leaves its province and takes its place in the next: the local player's armies are shown first,
// a navy in a land province lies in its port, and hostile ships off a port blockade it while they are there. A unit
// that is deleted leaves as well, so no port keeps it and its blockade ends.
TEST_F(UnitTest, UnitsTakeTheirPlaceInTheProvincesTheyEnterAndLeave)
{
	// Set before the armies are raised, since the order of display depends on whose armies are the
	// player's.
	CGameState::GetInstance()->SetPlayerTag(Tag(FRA));
	// Without this border the ships at sea would not lie off the port of province 1 and could not
	// blockade it.
	Province(SEA)->GetTemplate()->AddAdjacency(Border(CAdjacency::KIND_ORDINARY, 1));
	CArmy* british = RaiseArmy(GBR, 2);
	CArmy* french = RaiseArmy(FRA, 2);
	// The British army was raised first, so only the rule for the player's armies can put the
	// French one at the head.
	EXPECT_EQ(Province(2)->GetDisplayUnits().GetHead()->m_Value, french);
	french->SetLocation(Province(1), false);
	EXPECT_EQ(Province(2)->GetDisplayUnits().GetCount(), 1);
	EXPECT_EQ(Province(2)->GetDisplayUnits().GetHead()->m_Value, british);

	StartWar(FRA, GBR);
	const CPort& port = *Province(1)->GetPort();
	// Raised directly in the land province, so the ships start inside the port; hostile ships
	// lying in it do not count as a blockade.
	CNavy* raiders = Raise<CNavy>(GBR, 1, {"frigates"}, "Raiders");
	EXPECT_EQ(port.GetShips().GetHead()->m_Value, raiders);
	EXPECT_FALSE(Province(1)->IsBlockaded());
	raiders->SetLocation(Province(SEA), false);
	EXPECT_TRUE(port.GetShips().IsEmpty());
	EXPECT_TRUE(Province(1)->IsBlockaded());
	// A share, not a number: 1 means that all the country's ports are blockaded.
	EXPECT_EQ(Country(FRA)->GetBlockadedPortShare(), CFixedPoint(1));
	raiders->SetLocation(Province(1), false);
	EXPECT_FALSE(Province(1)->IsBlockaded());
	EXPECT_EQ(Country(FRA)->GetBlockadedPortShare(), CFixedPoint());
	raiders->SetLocation(Province(SEA), false);
	EXPECT_TRUE(Province(1)->IsBlockaded());
	// Deleted while the blockade stands, so this covers leaving by deletion and not by a move.
	Delete(raiders);
	EXPECT_FALSE(Province(1)->IsBlockaded());
	EXPECT_TRUE(Province(SEA)->GetUnits().IsEmpty());

	Delete(Raise<CNavy>(FRA, 1, {"liners"}, "Home Fleet"));
	EXPECT_TRUE(port.GetShips().IsEmpty());
	// The French army that marched here earlier is the one left; neither fleet is shown any more.
	EXPECT_EQ(Province(1)->GetDisplayUnits().GetCount(), 1);
}

TEST_F(UnitTest, SupplyStaysWithinTheStoreAndUseIsCountedInWholeUnits)
{
	CArmy* army = RaiseArmy(FRA, 1, {"line", "line"});
	EXPECT_EQ(army->GetSupplyUse(), 2);
	EXPECT_EQ(army->GetSupplyCapacity(), 180);
	EXPECT_EQ(army->GetSupplyRoom(), 4);
	army->AddSupply(500);
	EXPECT_EQ(army->GetSupplyValue(), 180);
	EXPECT_EQ(army->GetSupplyRoom(), 0);
	// Leaves 180 - 179 = 1 in the store, less than the use of 2, so the day's use must stop at 0
	// and not go below.
	army->AddSupply(-179);
	EXPECT_EQ(army->ConsumeSupply(), 1);
	EXPECT_EQ(army->GetSupplyValue(), 0);
	EXPECT_FALSE(army->IsSupplied());
	// An army without regiments and a navy count as supplied.
	EXPECT_TRUE(RaiseArmy(FRA, 1, {})->IsSupplied());
	EXPECT_TRUE(RaiseNavy(FRA)->IsSupplied());
	// Without regiments the store holds at least 1.
	EXPECT_EQ(RaiseArmy(FRA, 1, {})->GetSupplyCapacity(), 1);
}

TEST_F(UnitTest, MoraleAndFlankValuesWeighTheRegiments)
{
	CArmy* army = RaiseArmy(FRA, 1, {"line", "line"});
	// No regiments means a morale of 0, not a division by none.
	EXPECT_EQ(RaiseArmy(FRA, 1, {})->GetMorale(), CFixedPoint());
	army->GetSubUnits()[0]->SetMorale(CFixedPoint(1));
	army->GetSubUnits()[1]->SetMorale(CFixedPoint(2));
	// (1 + 2) / 2 = 1.5. Raw values are thousandths, so that is 1500.
	EXPECT_EQ(army->GetMorale(), CFixedPoint::FromRaw(1500));
	army->AddSubUnits({NewSubUnit("train")});
	EXPECT_EQ(army->GetFlankMorale(CUnit::FLANK_RESERVES), CFixedPoint(1));
	army->GetSubUnits()[1]->SetStrength(CFixedPoint(500));
	army->GetSubUnits()[1]->SetExperience(CFixedPoint(50));
	// Regiments of the centre and the left: attack 1 x 1000 men / 1000 and 1 x 500 / 1000.
	const int centre = army->GetFlankOfSubUnit(army->GetSubUnits()[0]);
	EXPECT_EQ(army->GetFlankAttack(centre, PHASE_COMBAT), CFixedPoint(1));
	EXPECT_EQ(army->GetFlankDefense(centre, PHASE_COMBAT), CFixedPoint(2));
	EXPECT_EQ(army->GetFlankInitiative(centre, PHASE_COMBAT), CFixedPoint(2));
	const int left = army->GetFlankOfSubUnit(army->GetSubUnits()[1]);
	// Defence 2 x 1.5 for an experience of 50, then halved because only 500 of 1000 men are left:
	// 1.5.
	EXPECT_EQ(army->GetFlankDefense(left, PHASE_COMBAT), CFixedPoint(2) * CFixedPoint::FromRaw(1500) / CFixedPoint(2));
	// An empty flank, an unknown phase and an unknown flank all give 0, so callers need not test
	// for them first.
	EXPECT_EQ(army->GetFlankAttack(CUnit::FLANK_RIGHT, PHASE_COMBAT), CFixedPoint());
	EXPECT_EQ(army->GetFlankAttack(centre, 3), CFixedPoint());
	EXPECT_EQ(army->GetFlankAttack(9, PHASE_COMBAT), CFixedPoint());
	// A leader's frontage bonus widens the flank and is listed.
	army->SetFlankLeader(CUnit::FLANK_CENTRE, NewLeader("name = LEADER_FRA_MORVAUX type = land add_trait = gunner_1"));
	std::string lines;
	// One regiment wide, 1.000, plus the leader's 0.250. The bonus also goes into the string,
	// under the leader's displayed name and not his key.
	EXPECT_EQ(army->GetFlankFrontage(centre, &lines), CFixedPoint::FromRaw(1250));
	EXPECT_EQ(lines, "Lucien Morvaux: \xA7G" "0.25\xA7!\n");
}

TEST_F(UnitTest, TheShipCountNamesEveryKindAboard)
{
	CNavy* navy = RaiseNavy(FRA, {"liners", "transports", "liners"});
	// Squadrons of one kind are added up even when another stands between them: 3 + 3 liners, then
	// 4 transports, 10 ships in all.
	EXPECT_EQ(navy->GetShipCountText(), "6 liners, 4 transports");
	EXPECT_EQ(navy->GetSizeText(), "10");
	// Armies are measured in men, with a comma for the thousands, where navies count ships.
	EXPECT_EQ(RaiseArmy(FRA, 1, {"line", "line"})->GetSizeText(), "2,000");
	EXPECT_TRUE(RaiseArmy(FRA, 1)->CanSiege());
	EXPECT_FALSE(RaiseArmy(FRA, 1, {"militia"})->CanSiege());
}
