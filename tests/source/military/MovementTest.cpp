#include "MovementWorld.h"

#include "core/NullSoundSystem.h"
#include "military/LandCombat.h"
#include "military/Siege.h"
#include "military/MoveOrderCommand.h"

#include <functional>
#include <map>

namespace
{
class MovementTest : public CMovementWorld
{
protected:
	// Days from today, in hours, as the estimates give them.
	static CDate DaysFromNow(int days)
	{
		CDate date = CGameState::GetInstance()->GetDate();
		date.AddHours(days * CDate::HOURS_PER_DAY);
		return date;
	}

	// The crossing from 2 to 8 passes the sea zone 7, and the land way round is closed: an enemy fleet in the
	// sea zone leaves FRA's armies at 2 no way to 8.
	CNavy* CloseTheLandWayAndHoldTheStrait()
	{
		Link(2, 8, FIXED_0_1, CAdjacency::KIND_SEA_CROSSING, SEA);
		Country(FRA)->GetRelation(VAL)->SetMilitaryAccess(false);
		DeclareWar(FRA, OST);
		return RaiseNavy(OST, {"liners"});
	}
};

// Counts the sounds played, by name, while it is the installed sound system.
class CSoundNameRecorder : public CNullSoundSystem
{
public:
	static constexpr std::int32_t VALID = 901;
	static constexpr std::int32_t INVALID = 902;

	void Play(std::int32_t index) override { ++m_Played[index == VALID ? "valid" : index == INVALID ? "invalid" : "other"]; }
	std::map<std::string, int> m_Played;
};

// Installs a recorder for the scope; the installed system owns it.
class CInstalledSoundRecorder
{
public:
	CInstalledSoundRecorder()
	{
		CSoundSystem::RegisterSoundName("valid", CSoundNameRecorder::VALID);
		CSoundSystem::RegisterSoundName("invalid", CSoundNameRecorder::INVALID);
		SetSoundSystem(m_Recorder);
	}
	~CInstalledSoundRecorder() { SetSoundSystem(nullptr); }
	const std::map<std::string, int>& Played() const { return m_Recorder->m_Played; }

private:
	CSoundNameRecorder* m_Recorder = new CSoundNameRecorder;
};
}

// The world's borders, the script world's among them, cost what the world declares: 1, both ways.
TEST_F(MovementTest, EveryBorderOfTheWorldCostsWhatItDeclares)
{
	const std::pair<int, int> declared[] = {{2, 1}, {2, 4}, {4, 5}, {5, 8}, {4, 6}, {SEA, 1}, {SEA, 4}, {SEA, OPEN_SEA}};
	for (const auto& [a, b] : declared)
	{
		for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}})
		{
			const CProvinceTemplate& provinceTemplate = *At(from)->GetTemplate();
			const int index = provinceTemplate.FindAdjacency(to);
			ASSERT_GE(index, 0) << from << " - " << to;
			EXPECT_EQ(provinceTemplate.GetAdjacency(index).cost, CFixedPoint(1)) << from << " - " << to;
		}
	}
	for (int id = 0; id <= OPEN_SEA; ++id)
	{
		for (const CAdjacency& border : At(id)->GetTemplate()->GetAdjacencies())
			EXPECT_EQ(border.cost, CFixedPoint(1)) << id << " - " << border.neighbour;
	}
	// So a march from 1 to 2 at a speed of 1 takes a day.
	NMilitary::MOVEMENT_SPEED_SCALE = FIXED_0_25;
	CArmy* army = RaiseArmy(FRA, 1);
	army->SetPath(Path({2}), true);
	EXPECT_EQ(army->EstimateNextArrival(nullptr), DaysFromNow(1));
}

TEST_F(MovementTest, ProgressGrowsByTheSpeedUntilTheStepIsPaidAndTheRestIsLost)
{
	// The regiment marches at 4 a day; a quarter of that is 1.
	NMilitary::MOVEMENT_SPEED_SCALE = FIXED_0_25;
	Link(2, 8, CFixedPoint::FromRaw(2500));
	CArmy* army = RaiseArmy(FRA, 2);
	army->SetPath(Path({8}), true);
	EXPECT_EQ(army->GetCurrentSpeed(nullptr), CFixedPoint(1));
	EXPECT_EQ(army->EstimateNextArrival(nullptr), DaysFromNow(3));
	for (int day = 1; day <= 2; ++day)
	{
		PassDay(*army);
		EXPECT_EQ(army->GetLocation(), Province(2)) << day;
		EXPECT_EQ(army->GetMovementProgress(), CFixedPoint(day)) << day;
	}
	// Day three brings the progress to 3.000: the unit arrives and the excess 0.500 is lost.
	PassDay(*army);
	EXPECT_EQ(army->GetLocation(), Province(8));
	EXPECT_EQ(army->GetPreviousProvince(), Province(2));
	EXPECT_EQ(army->GetMovementProgress(), CFixedPoint());
	EXPECT_FALSE(army->IsMoving());
}

TEST_F(MovementTest, ADelayFreezesTheUnitForWholeDays)
{
	NMilitary::MOVEMENT_SPEED_SCALE = FIXED_0_25;
	Link(2, 8, CFixedPoint(3));
	CArmy* army = RaiseArmy(FRA, 2);
	army->SetPath(Path({8}), true);
	army->SetMovementDelay(2);
	const int expected[] = {0, 0, 1, 2};
	for (int day = 0; day < 4; ++day)
	{
		PassDay(*army);
		EXPECT_EQ(army->GetMovementProgress(), CFixedPoint(expected[day])) << day;
	}
	EXPECT_EQ(army->GetMovementDelay(), 0);
}

TEST_F(MovementTest, ANewOrderKeepsTheProgressTowardsTheSameNextProvince)
{
	NMilitary::MOVEMENT_SPEED_SCALE = FIXED_0_25;
	Link(2, 8, CFixedPoint(3));
	CArmy* army = RaiseArmy(FRA, 2);
	army->SetPath(Path({8}), true);
	PassDay(*army);
	army->SetPath(Path({8, 5}), true);
	EXPECT_EQ(army->GetMovementProgress(), CFixedPoint(1));
	// Appending keeps it too; another first province starts the step again.
	army->SetPath(Path({4}), false);
	EXPECT_EQ(army->GetMovementProgress(), CFixedPoint(1));
	EXPECT_EQ(army->GetPath().GetCount(), 3);
	army->SetPath(Path({1}), true);
	EXPECT_EQ(army->GetMovementProgress(), CFixedPoint());
	army->StopMovement();
	EXPECT_FALSE(army->IsMoving());
}

TEST_F(MovementTest, ASpeedFactorAtOrBelowZeroStillMovesATenth)
{
	NMilitary::MOVEMENT_RETREAT_BONUS = CFixedPoint(-3);
	CArmy* army = RaiseArmy(FRA, 2);
	army->SetPath(Path({4}), true);
	army->SetRetreating(true);
	EXPECT_EQ(army->GetCurrentSpeed(nullptr), FIXED_0_1);
	PassDay(*army);
	EXPECT_EQ(army->GetMovementProgress(), FIXED_0_1);
	// Without sub-units the speed is the least as well.
	EXPECT_EQ(RaiseArmy(FRA, 2, {})->GetCurrentSpeed(nullptr), FIXED_0_1);
}

TEST_F(MovementTest, AnArmyOrderedToSeaWithoutAShipStopsAtTheCoast)
{
	CArmy* army = RaiseArmy(FRA, 1);
	army->SetPath(Path({SEA, 4}), true);
	PassDay(*army);
	EXPECT_EQ(army->GetLocation(), Province(1));
	EXPECT_FALSE(army->IsMoving());
	EXPECT_FALSE(CGameState::GetInstance()->IsQueuedForDeletion(*army));
}

TEST_F(MovementTest, AnArmyBoardsItsNavyAndLandsAcrossTheSea)
{
	CNavy* navy = RaiseNavy(FRA);
	CArmy* army = RaiseArmy(FRA, 1);
	army->SetPath(Path({SEA, 4}), true);
	// Boarding costs the unloading cost of 3, landing from the ship too: one day each at a speed of 4.
	PassDay(*army);
	EXPECT_EQ(army->GetLocation(), Province(SEA));
	EXPECT_EQ(army->GetTransport(), navy);
	EXPECT_EQ(army->GetPreviousProvince(), Province(1));
	PassDay(*army);
	EXPECT_EQ(army->GetLocation(), Province(4));
	EXPECT_FALSE(army->IsTransported());
	EXPECT_TRUE(navy->GetArmies().IsEmpty());
	// A navy that sails carries its armies along.
	army->SetPath(Path({SEA}), true);
	PassDay(*army);
	navy->SetPath(Path({OPEN_SEA}), true);
	PassDay(*navy);
	EXPECT_EQ(army->GetLocation(), At(OPEN_SEA));
}

TEST_F(MovementTest, TheArrivalEstimateChargesTheUnloadingOnlyForTheStepOntoTheOtherKind)
{
	NMilitary::UNLOAD_COST_FRIENDLY = CFixedPoint(12);
	CArmy* army = RaiseArmy(FRA, 1);
	EXPECT_EQ(army->EstimateFinalArrival(), DaysFromNow(0));
	// Boarding: 12 at 4 a day is 3 days; landing again ends on land like the army stands now: the border's 1.
	army->SetPath(Path({SEA, 4}), true);
	EXPECT_EQ(army->EstimateNextArrival(nullptr), DaysFromNow(3));
	EXPECT_EQ(army->EstimateFinalArrival(), DaysFromNow(4));
	EXPECT_EQ(army->GetStepCost(*Province(SEA), *Province(4)), CFixedPoint(1));
	EXPECT_EQ(army->GetStepCost(*Province(1), *Province(SEA)), CFixedPoint(12));
	// Into the land of an enemy the unloading costs what the define for enemies says.
	DeclareWar(FRA, VAL);
	EXPECT_EQ(army->GetStepCost(*Province(1), *Province(SEA)), CFixedPoint(12));
	army->SetLocation(Province(SEA), false);
	EXPECT_EQ(army->GetStepCost(*Province(SEA), *Province(4)), CFixedPoint(6));
}

TEST_F(MovementTest, ArrivalIsNewsOnlyForThePlayersUnitsOutOfCombat)
{
	LoadMessageTypes();
	PlayAs(FRA);
	CArmy* mine = RaiseArmy(FRA, 2);
	CArmy* theirs = RaiseArmy(GBR, 2);
	for (CArmy* army : {mine, theirs})
	{
		army->SetPath(Path({1}), true);
		PassDay(*army);
		EXPECT_EQ(army->GetLocation(), Province(1));
	}
	ASSERT_EQ(LoggedTypes(), std::vector<std::string>{"UNITARRIVED"});
	const CMessageValue& news = *m_Idler.logEntries[0];
	EXPECT_EQ(news.GetUnit(), mine->GetPair());
	EXPECT_EQ(news.GetProvince(), Province(1));
	// A unit whose entry is refused stops, says why and reports where it stands.
	Country(FRA)->GetRelation(VAL)->SetMilitaryAccess(false);
	mine->SetLocation(Province(2), false);
	mine->SetPath(Path({4}), true);
	PassDay(*mine);
	EXPECT_EQ(mine->GetLocation(), Province(2));
	EXPECT_FALSE(mine->IsMoving());
	ASSERT_EQ(LoggedTypes(), (std::vector<std::string>{"UNITARRIVED", "UNITHALTED", "UNITARRIVED"}));
	EXPECT_EQ(m_Idler.logEntries[1]->GetParameters().GetValue("REASON"), "no entry to " + Province(4)->GetName());
	EXPECT_EQ(m_Idler.logEntries[2]->GetProvince(), Province(2));
	// A unit in a battle does not march and tells nothing.
	CLandCombat battle;
	battle.CreateSides();
	battle.AddAttackingUnit(mine);
	mine->SetPath(Path({1}), true);
	battle.AddAttackingUnit(mine);
	PassDay(*mine);
	EXPECT_EQ(mine->GetLocation(), Province(2));
	EXPECT_EQ(m_Idler.logEntries.size(), 3U);
	battle.RemoveUnit(mine);
}

TEST_F(MovementTest, AUnitHeldInItsBattleRetreatsWhenItMoves)
{
	DeclareWar(FRA, VAL);
	CArmy* french = RaiseArmy(FRA, 2);
	CArmy* enemy = RaiseArmy(VAL, 2);
	CLandCombat battle;
	battle.CreateSides();
	battle.AddAttackingUnit(french);
	battle.AddDefendingUnit(enemy);
	EXPECT_TRUE(french->IsHeldInBattle());
	const CFixedPoint calm = french->GetCurrentSpeed(nullptr);
	french->SetPath(Path({1}), true);
	EXPECT_TRUE(french->IsRetreating());
	EXPECT_EQ(french->GetCombat(), nullptr);
	EXPECT_EQ(french->GetCurrentSpeed(nullptr), calm + calm * NMilitary::MOVEMENT_RETREAT_BONUS);
	// Once the enemy has no men left the unit leaves without retreating.
	french->SetRetreating(false);
	battle.AddAttackingUnit(french);
	enemy->GetSubUnits()[0]->SetStrength(CFixedPoint());
	EXPECT_FALSE(french->IsHeldInBattle());
	french->SetPath(Path({1}), true);
	EXPECT_FALSE(french->IsRetreating());
	battle.RemoveUnit(enemy);
}

TEST_F(MovementTest, AnArmyMarchingOutOfItsBesiegedFortressShowsItself)
{
	DeclareWar(FRA, VAL);
	CArmy* defender = RaiseArmy(FRA, 2);
	CArmy* besieger = RaiseArmy(VAL, 2);
	CSiege siege;
	siege.CreateSides();
	siege.AddAttackingUnit(besieger);
	siege.AddDefendingUnit(defender);
	defender->SetHidden(true);
	defender->SetPath(Path({1}), true);
	EXPECT_FALSE(defender->IsHidden());
	EXPECT_FALSE(defender->IsInSiege());
	EXPECT_TRUE(siege.GetDefenderUnits().IsEmpty());
	siege.RemoveUnit(besieger);
}

TEST_F(MovementTest, MoveTargetsFollowEntryAndTheRoutesOfNavies)
{
	CArmy* army = RaiseArmy(FRA, 2);
	EXPECT_TRUE(army->IsValidMoveTarget(*Province(2), false, false));
	EXPECT_TRUE(army->IsValidMoveTarget(*Province(4), false, false));
	// Ostmark's land is closed once its access ends.
	Country(FRA)->GetRelation(OST)->SetMilitaryAccess(false);
	EXPECT_FALSE(army->IsValidMoveTarget(*Province(5), false, false));
	// With the third flag, no army goes to the land of an enemy.
	DeclareWar(FRA, VAL);
	EXPECT_FALSE(army->IsValidMoveTarget(*Province(4), false, true));
	// A unit without regiments goes nowhere but where it stands.
	EXPECT_FALSE(RaiseArmy(FRA, 2, {})->IsValidMoveTarget(*Province(1), false, false));
	// An army at sea lands only next to its sea zone.
	CNavy* navy = RaiseNavy(FRA);
	CArmy* aboard = RaiseArmy(FRA, SEA);
	navy->AddArmy(aboard);
	EXPECT_TRUE(aboard->CanMoveTo(*Province(1)));
	EXPECT_FALSE(aboard->CanMoveTo(*Province(2)));
	// A navy needs a route by sea: into its port, not inland; one whose armies are on their way stays.
	EXPECT_TRUE(navy->IsValidMoveTarget(*Province(1), false, false));
	EXPECT_FALSE(navy->IsValidMoveTarget(*Province(2), false, false));
	EXPECT_TRUE(navy->IsValidMoveTarget(*At(OPEN_SEA), false, false));
	aboard->SetPath(Path({1}), true);
	EXPECT_FALSE(navy->CanMoveTo(*At(OPEN_SEA)));
}

TEST_F(MovementTest, ThePlayersOrdersBecomeCommands)
{
	PlayAs(FRA);
	CArmy* army = RaiseArmy(FRA, 2);
	army->MoveTo(Province(8), false);
	RunCommands();
	EXPECT_EQ(army->GetDestination(), Province(8));
	EXPECT_EQ(army->GetPath().GetCount(), 3);
	// Ordered onto its own province the unit stops.
	army->MoveTo(Province(2), false);
	RunCommands();
	EXPECT_FALSE(army->IsMoving());
	// Where it may not go no order leaves.
	army->MoveTo(Province(3), false);
	RunCommands();
	EXPECT_FALSE(army->IsMoving());
	// An army aboard a navy in port is set ashore.
	CNavy* navy = RaiseNavy(FRA);
	navy->SetLocation(Province(1), false);
	CArmy* aboard = RaiseArmy(FRA, 1);
	navy->AddArmy(aboard);
	aboard->MoveTo(Province(1), false);
	RunCommands();
	EXPECT_FALSE(aboard->IsTransported());
}

TEST_F(MovementTest, HostilityOfProvincesAndArmies)
{
	CArmy* army = RaiseArmy(FRA, 2);
	EXPECT_FALSE(army->IsEnemyProvince(*Province(4)));
	DeclareWar(FRA, VAL);
	EXPECT_TRUE(army->IsEnemyProvince(*Province(4)));
	EXPECT_TRUE(army->ThreatensProvince(*Province(4)));
	EXPECT_TRUE(army->IsEnemyProvince(*Province(6)));
	army->SetFriend(Tag(VAL));
	EXPECT_FALSE(army->IsEnemyProvince(*Province(4)));
	CArmy* enemy = RaiseArmy(VAL, 4);
	EXPECT_TRUE(army->HasHostileArmy(*Province(4)));
	enemy->SetRetreating(true);
	EXPECT_FALSE(army->HasHostileArmy(*Province(4)));
	// Five times the army's men keep it out of a retreat.
	enemy->SetRetreating(false);
	enemy->AddSubUnits({NewSubUnit("line", VAL), NewSubUnit("line", VAL), NewSubUnit("line", VAL), NewSubUnit("line", VAL)});
	EXPECT_TRUE(army->CanRetreatInto(*Province(4)));
	enemy->AddSubUnits({NewSubUnit("line", VAL), NewSubUnit("line", VAL)});
	EXPECT_FALSE(army->CanRetreatInto(*Province(4)));
}

TEST_F(MovementTest, AnArmyRetreatsToItsBestNeighbour)
{
	DeclareWar(FRA, VAL);
	// The army marched in from 2, so the search starts from there.
	CArmy* army = RaiseArmy(FRA, 2, {"line", "line", "line", "line"});
	army->SetPath(Path({4}), true);
	PassDay(*army);
	ASSERT_EQ(army->GetLocation(), Province(4));
	ASSERT_EQ(army->GetPreviousProvince(), Province(2));
	// Its own held province is best; the map gives nothing nearer that it may reach.
	EXPECT_EQ(army->FindRetreatProvince(false), Province(2));
	// Rebels keep to their neighbours; without a rising they do not retreat at all.
	CArmy* rebels = RaiseArmy(REB, 4);
	EXPECT_EQ(rebels->FindRetreatProvince(false), nullptr);
}

TEST_F(MovementTest, TheMapTooltipListsTheUnitsThePointedUnitCanSee)
{
	const auto count = [](const std::string& text, const std::string& part) {
		int found = 0;
		for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
			++found;
		return found;
	};
	CArmy* army = RaiseArmy(FRA, 1, {"line", "horse"});
	RaiseArmy(FRA, 1, {});
	CNavy* navy = RaiseNavy(FRA);
	navy->SetLocation(Province(1), false);
	// On land an army sees the armies with regiments, never the navy in port.
	const CTooltipInfo onLand = army->GetTooltip(0);
	EXPECT_EQ(count(onLand.text, "@FRA(Frankmark) - "), 1) << onLand.text;
	EXPECT_NE(onLand.text.find(" (1000/1000/0)\n"), std::string::npos) << onLand.text;
	EXPECT_EQ(onLand.description, "All 1000/1000/0");
	// The navy in port shows its port's list, armies included, and the fleet's totals, the land totals on a
	// line of their own.
	const CTooltipInfo inPort = navy->GetTooltip(0);
	EXPECT_EQ(count(inPort.text, "@FRA(Frankmark) - "), 2) << inPort.text;
	EXPECT_EQ(inPort.description, "Fleet:\n4 transports\nAll 1000/1000/0");
	// At sea a navy sees no armies, and no land totals follow; a moving unit tells where it goes.
	navy->SetLocation(Province(SEA), false);
	navy->SetPath(Path({At(OPEN_SEA)->GetId()}), true);
	const CTooltipInfo atSea = navy->GetTooltip(0);
	EXPECT_EQ(count(atSea.text, "@FRA"), 1) << atSea.text;
	EXPECT_NE(atSea.text.find("to "), std::string::npos) << atSea.text;
	EXPECT_EQ(atSea.description, "Fleet:\n4 transports");
}

TEST_F(MovementTest, ANavyInGoodOrderInterceptsAWeakerEnemyNearbyAndGivesUpWhenItIsGone)
{
	DeclareWar(FRA, VAL);
	CNavy* hunter = Raise<CNavy>(FRA, SEA, {"liners"}, "Hunters");
	CNavy* prey = Raise<CNavy>(VAL, SEA, {"frigates"}, "Prey");
	prey->SetLocation(At(OPEN_SEA), false);
	ASSERT_TRUE(hunter->SetFlankLeader(CUnit::SLOT_COMMANDER, NewAdmiral("maneuver = 25")));
	hunter->SetIntercepting(true);
	const CFixedPoint full = Country(FRA)->GetNavalMorale();
	for (CNavy* navy : {hunter, prey})
		for (CSubUnit* ship : navy->GetSubUnits())
			ship->SetMorale(full);
	ASSERT_TRUE(hunter->CanInterceptAt(*At(OPEN_SEA)));
	EXPECT_FALSE(prey->CanInterceptAt(*Province(SEA)));
	// A morale ratio of exactly one half keeps the navy where it is.
	for (CSubUnit* ship : hunter->GetSubUnits())
		ship->SetMorale(full * FIXED_0_5);
	ASSERT_EQ(hunter->GetNavyMoraleRatio(), FIXED_0_5);
	PassDay(*hunter);
	EXPECT_EQ(hunter->GetLocation(), Province(SEA));
	EXPECT_EQ(hunter->GetInterceptStart(), 0);
	// In good order it jumps at once (a maneuver of 25 makes it sure), shown over the waters it leaves.
	for (CSubUnit* ship : hunter->GetSubUnits())
		ship->SetMorale(full);
	PassDay(*hunter);
	EXPECT_EQ(hunter->GetLocation(), At(OPEN_SEA));
	EXPECT_EQ(hunter->GetInterceptStart(), SEA);
	ASSERT_EQ(m_Idler.mapTexts.size(), 1U);
	EXPECT_EQ(m_Idler.mapTexts[0], (std::pair<int, std::string>{SEA, "Intercepted!"}));
	// It stays while the enemy is there, and sails back once it is gone.
	PassDay(*hunter);
	EXPECT_FALSE(hunter->IsMoving());
	Delete(prey);
	PassDay(*hunter);
	EXPECT_EQ(hunter->GetInterceptStart(), 0);
	EXPECT_EQ(hunter->GetDestination(), Province(SEA));
}

TEST_F(MovementTest, AShiplessNavyAtSeaIsDisbandedByTheMachineThatMayDoIt)
{
	LoadMessageTypes();
	// The computer's navy: this machine hosts the game.
	CNavy* empty = RaiseNavy(FRA, {});
	PassDay(*empty);
	RunCommands();
	EXPECT_TRUE(Country(FRA)->GetUnits().IsEmpty());
	// The player's own navy, on this machine that leads it.
	PlayAs(FRA);
	RaiseNavy(FRA, {});
	PassDay(*Country(FRA)->GetUnits().GetHead()->m_Value);
	RunCommands();
	EXPECT_TRUE(Country(FRA)->GetUnits().IsEmpty());
	EXPECT_EQ(LoggedTypes(), std::vector<std::string>{"DISBAND"});
	// A navy with ships stays.
	CNavy* fleet = RaiseNavy(FRA);
	PassDay(*fleet);
	RunCommands();
	EXPECT_FALSE(Country(FRA)->GetUnits().IsEmpty());
}

TEST_F(MovementTest, AMoveOrderNamesOnlyProvincesOfTheGameAndNoLongerRouteThanTheMapHolds)
{
	CArmy* army = RaiseArmy(FRA, 2);
	EXPECT_TRUE(CMoveOrderCommand(*army, std::vector<int>{4, 5}).IsValid());
	EXPECT_FALSE(CMoveOrderCommand(*army, std::vector<int>{4, 0}).IsValid());
	EXPECT_FALSE(CMoveOrderCommand(*army, std::vector<int>{4, 99}).IsValid());
	EXPECT_FALSE(CMoveOrderCommand(*army, std::vector<int>(1000, 4)).IsValid());
	EXPECT_FALSE(CMoveOrderCommand(*army, std::vector<int>{}).IsValid());
}

// The game's hours march the armies: each new day's pass moves an ordered army one province on, and it stands at
// its destination on the day its estimate named.
TEST_F(MovementTest, TheDayPassMarchesAnOrderedArmyToItsDestinationOnTheEstimatedDay)
{
	PlayAs(FRA);
	CArmy* army = RaiseArmy(FRA, 2);
	army->MoveTo(Province(8), false);
	RunCommands();
	ASSERT_EQ(army->GetPath().GetCount(), 3);
	const CDate arrival = army->EstimateFinalArrival();
	CGameState* state = CGameState::GetInstance();
	for (int province : {4, 5, 8})
	{
		EXPECT_TRUE(army->IsMoving()) << province;
		state->HourlyTick(state->GetChecksumList(), true);
		EXPECT_EQ(army->GetLocation(), Province(province));
	}
	EXPECT_FALSE(army->IsMoving());
	EXPECT_EQ(state->GetDate().GetYear(), arrival.GetYear());
	EXPECT_EQ(state->GetDate().GetDayOfYear(), arrival.GetDayOfYear());
}

// A right-click to where the unit has no way, across a strait an enemy fleet holds, is refused as a forbidden
// target is: no order leaves and the sound "invalid" plays; with the strait open the order goes with "valid".
TEST_F(MovementTest, AnOrderWithNoWayThereIsRefusedAloud)
{
	PlayAs(FRA);
	const CInstalledSoundRecorder sounds;
	CArmy* army = RaiseArmy(FRA, 2);
	CNavy* fleet = CloseTheLandWayAndHoldTheStrait();
	army->MoveTo(Province(8), false);
	RunCommands();
	EXPECT_FALSE(army->IsMoving());
	EXPECT_EQ(sounds.Played(), (std::map<std::string, int>{{"invalid", 1}}));
	fleet->SetRetreating(true);
	army->MoveTo(Province(8), false);
	RunCommands();
	EXPECT_EQ(army->GetDestination(), Province(8));
	EXPECT_EQ(sounds.Played(), (std::map<std::string, int>{{"invalid", 1}, {"valid", 1}}));
}

// A refused order says why in the message log as well, so that it is seen with the sound off: no way there, a
// coast without a port a fleet may put into (a loaded squadron sent at an enemy's coastal fort), a province the unit
// may not enter.
TEST_F(MovementTest, ARefusedOrderSaysWhyInTheMessageLog)
{
	LoadMessageTypes();
	PlayAs(FRA);
	CArmy* army = RaiseArmy(FRA, 2);
	CNavy* squadron = RaiseNavy(FRA);
	squadron->AddArmy(RaiseArmy(FRA, SEA));
	CloseTheLandWayAndHoldTheStrait();
	// The coastal fort of 1 falls to the enemy: its port takes no fleet of ours.
	Province(1)->SetController(Tag(OST), CDate::InitNull(), false);
	const struct
	{
		CUnit* unit;
		int target;
		std::string reason;
	} cases[] = {
		{army, 8, "no way to " + Province(8)->GetName()},
		{squadron, 1, "no port at " + Province(1)->GetName()},
		{army, OPEN_SEA, "may not enter " + At(OPEN_SEA)->GetName()},
	};
	for (std::size_t i = 0; i < std::size(cases); ++i)
	{
		cases[i].unit->MoveTo(At(cases[i].target), false);
		RunCommands();
		EXPECT_FALSE(cases[i].unit->IsMoving()) << cases[i].reason;
		ASSERT_EQ(LoggedTypes().size(), i + 1) << cases[i].reason;
		const CMessageValue& news = *m_Idler.logEntries[i];
		EXPECT_EQ(news.GetType()->GetName(), "UNITREFUSED");
		EXPECT_EQ(news.GetParameters().GetValue("REASON"), cases[i].reason);
		EXPECT_EQ(news.GetUnit(), cases[i].unit->GetPair());
	}
	// The squadron's own way to sea stays open.
	squadron->MoveTo(At(OPEN_SEA), false);
	RunCommands();
	EXPECT_EQ(squadron->GetDestination(), At(OPEN_SEA));
	EXPECT_EQ(LoggedTypes().size(), std::size(cases));
}

// A march that stops short of its next province tells the player why in the message log, where it stands (a refused
// entry: ArrivalIsNewsOnlyForThePlayersUnitsOutOfCombat).
TEST_F(MovementTest, AMarchThatStopsShortSaysWhy)
{
	LoadMessageTypes();
	PlayAs(FRA);
	CArmy* army = RaiseArmy(FRA, 2);
	army->SetPath(Path({8}), true);
	CloseTheLandWayAndHoldTheStrait();
	PassDay(*army);
	EXPECT_FALSE(army->IsMoving());
	const struct
	{
		const char* name;
		std::function<void()> march;
		std::string reason;
	} cases[] = {
		{"a strait held by an enemy fleet", [] {}, "strait to " + Province(8)->GetName() + " held"},
		{"the sea without a ship", [&] { army->SetLocation(Province(1), false); army->SetPath(Path({SEA}), true); },
			"no ship to " + Province(SEA)->GetName()},
	};
	for (std::size_t i = 0; i < std::size(cases); ++i)
	{
		cases[i].march();
		if (i > 0)
			PassDay(*army);
		EXPECT_FALSE(army->IsMoving()) << cases[i].name;
		ASSERT_EQ(LoggedTypes().size(), i + 1) << cases[i].name;
		const CMessageValue& news = *m_Idler.logEntries[i];
		EXPECT_EQ(news.GetType()->GetName(), "UNITHALTED") << cases[i].name;
		EXPECT_EQ(news.GetParameters().GetValue("REASON"), cases[i].reason) << cases[i].name;
		EXPECT_EQ(news.GetProvince(), army->GetLocation()) << cases[i].name;
	}
}
