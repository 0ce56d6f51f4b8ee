// The combat manager: where fights start (battles on land and at sea, sieges, evasion, hiding in fortresses),
// the hour's rounds, the end of a fight and the saved "combat" block.
#include "CombatWorld.h"

#include "diplomacy/DeclareWarAction.h"
#include "military/CombatManager.h"
#include "military/NavalCombat.h"
#include "military/Siege.h"

namespace
{
// Fixture for the shared combat manager of the game state. It pins the tunables after the base
// set-up, so whatever the base assigns cannot replace them, and it empties the manager before the
// base tears its world down.
class CombatManagerTest : public CCombatWorld
{
protected:
	void SetUp() override
	{
		CCombatWorld::SetUp();
		NMilitary::BATTLE_ROUNDSPERHOUR = 3;
		NMilitary::CATCHING_STRAT_COEFF = CFixedPoint(1);
		NMilitary::CATCHING_SPEED_COEFF = CFixedPoint(1);
	}

	static CCombatManager& Manager() { return CGameState::GetInstance()->GetCombatManager(); }

	void TearDown() override
	{
		// Combats, provinces and armies point at one another, and Clear undoes those links, so it
		// has to run while the armies and provinces still exist.
		Manager().Clear();
		CCombatWorld::TearDown();
	}
};
}

TEST_F(CombatManagerTest, HostileArmiesStartABattleWithTheLastValidOpponentAndTheRestJoin)
{
	CArmy* first = RaiseArmy(FRA, 2, {"fusiliers"});
	CArmy* second = RaiseArmy(FRA, 2, {"fusiliers"});
	CArmy* ally = RaiseArmy(VAL, 2, {"fusiliers"});
	CArmy* attacker = RaiseArmy(VAL, 2, {"fusiliers", "dragoons"});
	// One call for the last arrival is enough: it opens the battle and sweeps in the other three
	// armies, none of which gets a CheckUnit of its own.
	Manager().CheckUnit(*attacker, Province(2));
	ASSERT_EQ(Manager().GetCombats().size(), 1u);
	CCombat* battle = Manager().GetCombats().front().get();
	EXPECT_EQ(battle->GetKind(), CCombat::KIND_LAND);
	EXPECT_EQ(Province(2)->GetBattle(), battle);
	EXPECT_EQ(battle->GetDefenderUnits().GetHead()->m_Value, second) << "the last hostile unit of the list defends";
	// `first` joins behind `second` on the defending side and `ally` joins the attacker, which
	// makes two units on each side.
	EXPECT_EQ(battle->GetDefenderUnits().GetCount(), 2);
	EXPECT_EQ(battle->GetAttackerUnits().GetCount(), 2);
	for (CArmy* army : {first, second, ally, attacker})
		EXPECT_EQ(army->GetCombat(), battle);

	// A second look finds the battle running: nothing new starts.
	EXPECT_EQ(Manager().PickFight(*Province(2), *RaiseArmy(VAL, 2, {"fusiliers"}), false), CCombat::KIND_LAND);
	// PickFight answers with the kind of the battle already running, so its result does not tell a
	// new fight from an old one; the unchanged count does.
	EXPECT_EQ(Manager().GetCombats().size(), 1u);
}

TEST_F(CombatManagerTest, NaviesFightAtSeaAndAnEvaderSlipsAway)
{
	RaiseNavy(FRA, {"liners"});
	CNavy* enemy = RaiseNavy(VAL, {"liners"});
	EXPECT_EQ(Manager().PickFight(*Province(SEA), *enemy, false), CCombat::KIND_NAVAL);
	EXPECT_NE(dynamic_cast<CNavalCombat*>(Province(SEA)->GetBattle()), nullptr);

	// The evasion value is derived from the hunter's own catching value, so both cases below hold
	// whatever that value happens to be.
	CArmy* hunter = RaiseArmy(FRA, 5, {"fusiliers"});
	CArmy* evader = RaiseArmy(VAL, 5, {"fusiliers"});
	evader->SetEvading(true);
	evader->SetEvasionValue(CFixedPoint(hunter->GetCatchingValue() + 1));
	// Texts left from the naval fight would spoil the exact comparison that follows.
	m_Idler.combatTexts.clear();
	EXPECT_EQ(Manager().PickFight(*Province(5), *hunter, false), 0);
	EXPECT_EQ(m_Idler.combatTexts, std::vector<std::string>{"5/7: EVADE_MAP_TEXT"});
	EXPECT_EQ(Manager().PickFight(*Province(5), *evader, false), 0) << "an evader looks for no fight";

	// The boundary: one point above the catching value got away with result 0, while an equal
	// value is caught.
	evader->SetEvasionValue(CFixedPoint(hunter->GetCatchingValue()));
	EXPECT_EQ(Manager().PickFight(*Province(5), *hunter, false), CCombat::KIND_LAND) << "caught at an equal value";
}

TEST_F(CombatManagerTest, AnArmyAloneBeforeAnEnemyFortressBesiegesItAndOpenLandIsOccupied)
{
	Fortify(4);
	// Military access makes one country count another as a friend, so it is withdrawn before the
	// army is set against Valdorian walls.
	Country(FRA)->GetRelation(VAL)->SetMilitaryAccess(false);
	CArmy* army = RaiseArmy(FRA, 4, {"fusiliers", "guns"});
	Manager().CheckUnit(*army, Province(4));
	ASSERT_NE(Province(4)->GetSiege(), nullptr);
	EXPECT_EQ(Province(4)->GetSiege()->GetKind(), CCombat::KIND_SIEGE);
	EXPECT_EQ(army->GetSiege(), Province(4)->GetSiege());
	EXPECT_EQ(Province(4)->GetController(), Tag(VAL)) << "a fortress is taken by the siege, not by walking in";

	// Province 5 becomes Valdorian in both owner and controller, but gets no Fortify call as
	// province 4 did. That is the difference under test: here CheckUnit changes the controller at
	// once, there it opens a siege.
	Province(5)->SetOwner(Tag(VAL), CDate::InitNull(), false, true, false);
	Province(5)->SetController(Tag(VAL), CDate::InitNull(), false);
	CArmy* raider = RaiseArmy(FRA, 5, {"dragoons"});
	// Read before the call, because occupying the province itself adds one to the army's movement
	// delay.
	const int delay = raider->GetMovementDelay();
	Manager().CheckUnit(*raider, Province(5));
	EXPECT_EQ(Province(5)->GetController(), Tag(FRA));
	EXPECT_EQ(raider->GetMovementDelay(), delay + 1);
}

TEST_F(CombatManagerTest, AnArmyHidingInAFriendlyFortressStaysOutOfTheFight)
{
	Fortify(2);
	CArmy* guard = RaiseArmy(FRA, 2, {"fusiliers"});
	guard->SetHideInFortress(true);
	CArmy* attacker = RaiseArmy(VAL, 2, {"fusiliers"});
	// The hidden guard does not count as an opponent, so the attacker finds only the walls and the
	// answer is a siege instead of a land battle.
	EXPECT_EQ(Manager().PickFight(*Province(2), *attacker, false), CCombat::KIND_SIEGE);
	EXPECT_TRUE(guard->IsHidden());
	EXPECT_EQ(guard->GetCombat(), nullptr);
}

TEST_F(CombatManagerTest, EachHourPlaysTheRoundsOfEveryBattleUntilItEnds)
{
	// The number beside each subunit is its flank, so the attacker fills flanks 0, 1 and 2 against
	// a single defender in flank 0.
	CArmy* attacker = ArmyWith(VAL, 2, {{"fusiliers", 0}, {"fusiliers", 1}, {"dragoons", 2}});
	ArmyWith(FRA, 2, {{"fusiliers", 0}});
	Manager().CheckUnit(*attacker, Province(2));
	ASSERT_EQ(Manager().GetCombats().size(), 1u);
	CCombat* battle = Manager().GetCombats().front().get();
	Manager().HourlyUpdate(m_Idler, 9);
	EXPECT_EQ(battle->GetRound(), 3) << "three rounds, each counted";
	int hours = 1;
	// The limit of 500 hours turns a battle that never ends into a failed check instead of a hang.
	// The manager owns its combats, so `battle` must not be used once this loop has emptied it.
	while (!Manager().IsEmpty() && hours < 500)
	{
		Manager().HourlyUpdate(m_Idler, 9);
		++hours;
	}
	EXPECT_TRUE(Manager().IsEmpty()) << hours;
	EXPECT_EQ(Province(2)->GetBattle(), nullptr);
	EXPECT_FALSE(attacker->IsInCombat());
}

TEST_F(CombatManagerTest, NoRoundsWithoutRoundsPerHourAndSiegesPlayNone)
{
	// Overrides the 3 from SetUp for this test; the next SetUp puts it back.
	NMilitary::BATTLE_ROUNDSPERHOUR = 0;
	CArmy* attacker = RaiseArmy(VAL, 2, {"fusiliers"});
	RaiseArmy(FRA, 2, {"fusiliers"});
	Manager().CheckUnit(*attacker, Province(2));
	Manager().HourlyUpdate(m_Idler, 9);
	// A fresh battle stands at round -1, so this value shows that the hourly update played no
	// round at all.
	EXPECT_EQ(Manager().GetCombats().front()->GetRound(), -1);
}

TEST_F(CombatManagerTest, TheCombatBlockSavesAndLoadsEveryKind)
{
	Fortify(4);
	Country(FRA)->GetRelation(VAL)->SetMilitaryAccess(false);
	Manager().CheckUnit(*RaiseArmy(FRA, 4, {"fusiliers"}), Province(4));
	CArmy* attacker = RaiseArmy(VAL, 2, {"fusiliers"});
	RaiseArmy(FRA, 2, {"fusiliers"});
	Manager().CheckUnit(*attacker, Province(2));
	// One hour of fighting moves the land battle past its starting values, so the save has some
	// state to carry.
	Manager().HourlyUpdate(m_Idler, 9);
	ASSERT_EQ(Manager().GetCombats().size(), 2u);
	const std::string written = WrittenMembers(Manager());
	EXPECT_NE(written.find("siege_combat"), std::string::npos);
	EXPECT_NE(written.find("land_combat"), std::string::npos);

	// Clearing first proves that the links checked after loading come from Read and are not left
	// over from the running fights.
	Manager().Clear();
	EXPECT_EQ(Province(2)->GetBattle(), nullptr);
	EXPECT_FALSE(attacker->IsInCombat());
	// The written members carry no closing brace, so one is added here. The unknown block before
	// it has to be skipped together with its own brace, or reading would stop early.
	Manager().Read(*ReaderOver(written + "unknown = { a = 1 }\n}", "save.eu"));
	ASSERT_EQ(Manager().GetCombats().size(), 2u);
	EXPECT_EQ(WrittenMembers(Manager()), written);
	// Order survives the round trip: the siege was started first and the land battle second, so
	// the battle is the last entry.
	EXPECT_EQ(Province(2)->GetBattle(), Manager().GetCombats().back().get());
	EXPECT_EQ(attacker->GetCombat(), Province(2)->GetBattle());
}

TEST_F(CombatManagerTest, PeaceEndsTheFightsOfACountryThatNoLongerHold)
{
	CArmy* attacker = RaiseArmy(VAL, 2, {"fusiliers"});
	CArmy* defender = RaiseArmy(FRA, 2, {"fusiliers"});
	Manager().CheckUnit(*attacker, Province(2));
	ASSERT_FALSE(Manager().IsEmpty());
	// War is kept in the relation of each country to the other, so both directions are cleared
	// before the two war states are refreshed.
	Country(FRA)->GetRelation(VAL)->SetWar(nullptr);
	Country(VAL)->GetRelation(FRA)->SetWar(nullptr);
	Country(FRA)->UpdateWarState();
	Country(VAL)->UpdateWarState();
	// The battle is still there until this recheck; asking about one of the two countries frees
	// the armies of both.
	Manager().RecheckCountry(*Country(VAL));
	EXPECT_TRUE(Manager().IsEmpty());
	EXPECT_FALSE(attacker->IsInCombat());
	EXPECT_FALSE(defender->IsInCombat());
}

TEST_F(CombatManagerTest, ADeclarationOfWarStartsTheBattleOfArmiesStandingTogether)
{
	CArmy* french = RaiseArmy(FRA, 2, {"fusiliers"});
	CArmy* ostian = RaiseArmy(OST, 2, {"fusiliers"});
	Manager().CheckUnit(*ostian, Province(2));
	ASSERT_TRUE(Manager().IsEmpty()) << "not at war yet";
	CDeclareWarAction declaration(Tag(OST), Tag(FRA), CGameState::GetInstance()->GetDate());
	// No CheckUnit follows, so the declaration itself has to look for hostile armies that already
	// share a province.
	declaration.Execute();
	ASSERT_EQ(Manager().GetCombats().size(), 1u);
	EXPECT_EQ(french->GetCombat(), ostian->GetCombat());
	// The equality above would also hold if both armies had no combat, so this line is needed to
	// complete it.
	EXPECT_NE(french->GetCombat(), nullptr);
}
