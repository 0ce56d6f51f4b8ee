/*
 * Exercises combat objects directly, without the manager that normally owns them. A combat made by
 * hand gets its location, then its sides, then its units; the tests then check who may join, when
 * it ends, whether its reason still holds, how strong a side is and what script conditions see.
 * Saved combats go through a round trip in which a keyword picks the kind, Read restores the sides
 * and PostRead ties the armies back to the combat. The tests close their combats, which lets go of
 * the units before the object is destroyed.
 */
#include "CombatWorld.h"

#include "military/NavalCombat.h"
#include "military/Siege.h"
#include "military/SubUnit.h"
#include "script/Keywords.h"
#include "triggers/AndTrigger.h"

namespace
{
// A land battle that records how it ended instead of making the battle report.
class CRecordedBattle : public CLandCombat
{
public:
	void EndBattle(bool attackerWon) override
	{
		// Noted before the base class acts, so the result is on record whatever ending the battle
		// sets off.
		results.push_back(attackerWon);
		CLandCombat::EndBattle(attackerWon);
	}
	// One entry for each call, so a battle that ended twice would show as two results.
	std::vector<bool> results;
};

// Adds the save and load helpers to the shared combat world.
class CombatModelTest : public CCombatWorld
{
protected:
	// The combat written and read back into a new one of its kind.
	static std::string Save(const CCombat& combat)
	{
		CMemoryWriter out;
		combat.Write(out.Writer());
		return out.Bytes();
	}
	// Leaves PostRead to the caller, so a test that needs the armies linked to the loaded combat
	// has to call it.
	static std::unique_ptr<CCombat> Load(int keyword, const std::string& text)
	{
		std::unique_ptr<CCombat> combat = CCombat::CreateForLoading(keyword);
		auto reader = ReaderOver(text, "save.txt");
		// The text starts with the block's own name, as in `land_combat = {`. That statement is
		// consumed here so that Read begins with the members.
		reader->ReadStatement();
		combat->Read(*reader);
		return combat;
	}
};
}

TEST_F(CombatModelTest, OnlyAUnitHostileToExactlyOneSideJoins)
{
	DeclareWar(GBR, VAL);
	CArmy* french = RaiseArmy(FRA, 4);
	CArmy* valdorian = RaiseArmy(VAL, 4);
	// The first army given is the attacker, so FRA attacks and VAL defends; the counts below rely
	// on that order.
	auto battle = StartBattle(Province(4), french, valdorian);
	// OST is at war with nobody: it stays out; so does a unit hostile to both sides.
	EXPECT_FALSE(battle->TryJoin(RaiseArmy(OST, 4)));
	DeclareWar(OST, FRA);
	DeclareWar(OST, VAL);
	EXPECT_FALSE(battle->TryJoin(RaiseArmy(OST, 4)));
	// GBR is at war with VAL only: it joins the attackers.
	CArmy* brennish = RaiseArmy(GBR, 4);
	EXPECT_TRUE(battle->TryJoin(brennish));
	EXPECT_EQ(brennish->GetCombat(), battle.get());
	// GetAttackers lists countries and GetAttackerUnits lists units. They agree here only because
	// each attacking country has one army.
	EXPECT_EQ(battle->GetAttackers().size(), 2u);
	EXPECT_EQ(battle->GetAttackerUnits().GetCount(), 2);
	EXPECT_EQ(battle->GetDefenderUnits().GetCount(), 1);
	battle->Close();
}

TEST_F(CombatModelTest, ALateOverlordGoesBeforeItsVassalAndAUnitAddedTwiceIsNotDuplicated)
{
	Country(GBR)->SetOverlordTag(Tag(OST));
	CArmy* vassal = RaiseArmy(GBR, 4, {"line", "line"});
	auto battle = StartBattle(Province(4), RaiseArmy(FRA, 4), RaiseArmy(VAL, 4));
	battle->AddAttackingUnit(vassal);
	// The overlord arrives after its vassal, yet is placed directly before it and not at the end.
	// FRA keeps the first place and with it the role of main attacker.
	battle->AddAttackingUnit(RaiseArmy(OST, 4));
	ASSERT_EQ(battle->GetAttackers().size(), 3u);
	EXPECT_EQ(battle->GetAttackers()[0], Tag(FRA));
	EXPECT_EQ(battle->GetAttackers()[1], Tag(OST));
	EXPECT_EQ(battle->GetAttackers()[2], Tag(GBR));
	EXPECT_EQ(battle->GetMainAttacker(), Tag(FRA));
	// Adds up the entries of all four flanks, so a subunit entered twice would show wherever it
	// was placed.
	int entries = 0;
	for (int flank = 0; flank < 4; ++flank)
		entries += battle->GetAttacker()->GetFlank(flank).GetNumEntries();
	battle->AddAttackingUnit(vassal);
	int again = 0;
	for (int flank = 0; flank < 4; ++flank)
		again += battle->GetAttacker()->GetFlank(flank).GetNumEntries();
	EXPECT_EQ(again, entries);
	EXPECT_EQ(battle->GetAttackerUnits().GetCount(), 3);
	battle->Close();
	CLandCombat empty;
	// A combat without sides or units answers with the empty tag `---` instead of reading the head
	// of an empty list.
	EXPECT_EQ(empty.GetMainAttacker().GetText(), "---");
}

TEST_F(CombatModelTest, TheLastUnitLeavingEndsTheBattleWithItsSideTheLoser)
{
	CArmy* french = RaiseArmy(FRA, 4);
	CArmy* valdorian = RaiseArmy(VAL, 4);
	// Put together by hand because it has to be the recording subclass. CreateSides comes before
	// the first unit, since units are added to a side.
	CRecordedBattle battle;
	battle.SetLocation(Province(4));
	battle.CreateSides();
	battle.AddAttackingUnit(french);
	battle.AddDefendingUnit(valdorian);
	battle.AddDefendingUnit(RaiseArmy(VAL, 4));
	// One of two defenders leaves. The side still has an army, so no result may be recorded yet.
	battle.RemoveUnit(valdorian);
	EXPECT_TRUE(battle.results.empty());
	battle.RemoveUnit(french);
	// The attacker's only army has left, so the single result is false: the attacker did not win.
	EXPECT_EQ(battle.results, std::vector<bool>{false});
	EXPECT_EQ(french->GetCombat(), nullptr);
	EXPECT_EQ(valdorian->GetCombat(), nullptr);
	// The second Valdorian army is still in the battle and is let go here.
	battle.Close();
}

TEST_F(CombatModelTest, ABattleEndsItsReasonWithPeaceButNotAgainstRebels)
{
	CArmy* french = RaiseArmy(FRA, 4);
	CArmy* valdorian = RaiseArmy(VAL, 4);
	auto battle = StartBattle(Province(4), french, valdorian);
	EXPECT_TRUE(battle->IsValid());
	// Peace has to be made in both directions; with neither country at war with the other, the
	// battle loses its reason.
	Country(FRA)->GetRelation(VAL)->SetWar(nullptr);
	Country(VAL)->GetRelation(FRA)->SetWar(nullptr);
	EXPECT_FALSE(battle->IsValid());
	battle->Close();

	// No war between REB and OST is declared in this test, yet the battle is valid: rebels need no
	// declaration.
	auto rising = StartBattle(Province(6), RaiseArmy(REB, 6), RaiseArmy(OST, 6));
	EXPECT_TRUE(rising->IsValid());
	rising->Close();

	CSiege siege;
	siege.SetLocation(Province(5));
	siege.CreateSides();
	siege.AddAttackingUnit(RaiseArmy(OST, 5));
	EXPECT_FALSE(siege.IsValid()) << "the controller's own army";
	// One hostile besieger is enough. The controller's own army is still among the attackers when
	// the siege becomes valid.
	siege.AddAttackingUnit(RaiseArmy(REB, 5));
	EXPECT_TRUE(siege.IsValid());
	siege.Close();
}

TEST_F(CombatModelTest, TheThreeKindsSaveAndLoad)
{
	// The flanks are filled unevenly, so a subunit restored to the wrong place changes the entry
	// counts checked after loading.
	CArmy* french = ArmyWith(FRA, 4, {{"line", 0}, {"line", 1}, {"horse", 2}});
	CArmy* valdorian = ArmyWith(VAL, 4, {{"line", 0}, {"train", 3}});
	CLandCombat assault;
	assault.SetAssault(true, true);
	assault.SetLocation(Province(4));
	assault.CreateSides();
	assault.AddAttackingUnit(french);
	assault.AddDefendingUnit(valdorian);
	assault.SetCrossing(CCombat::CROSSING_RIVER);
	assault.SetRound(4);
	assault.GetAttacker()->GetFlank(1).SetPhase(CCombatFlank::PHASE_COMBAT);
	const std::string saved = Save(assault);
	// the defender's empty flanks are written too: their state goes on deciding the fight
	const size_t defender = saved.find("defender=");
	ASSERT_NE(defender, std::string::npos) << saved;
	// The search starts at the defender's block, so the attacker's `left` cannot answer for it.
	// The defender has subunits only in flanks 0 and 3, which makes its left an empty flank.
	EXPECT_NE(saved.find("left", defender), std::string::npos) << saved;
	EXPECT_NE(saved.find("reserves", defender), std::string::npos) << saved;
	// Closing lets the armies go but keeps the sides, whose dice are compared with the loaded ones
	// further down.
	assault.Close();

	std::unique_ptr<CCombat> loaded = Load(KEYWORD_LAND_COMBAT, saved);
	EXPECT_TRUE(loaded->IsAssault());
	EXPECT_TRUE(loaded->IsBreach());
	EXPECT_EQ(loaded->GetRound(), 4);
	EXPECT_EQ(loaded->GetCrossing(), CCombat::CROSSING_RIVER);
	EXPECT_EQ(loaded->GetLocation(), Province(4));
	EXPECT_EQ(loaded->GetAttacker()->GetFlank(1).GetPhase(), CCombatFlank::PHASE_COMBAT);
	EXPECT_EQ(loaded->GetAttacker()->GetFlank(1).GetNumEntries(), 1);
	EXPECT_EQ(loaded->GetDefender()->GetFlank(3).GetNumEntries(), 1);
	EXPECT_EQ(loaded->GetDefender()->GetFlank(1).GetNumEntries(), 0);
	// An empty flank still has a target: flank 1 faces flank 1, the one straight across.
	EXPECT_EQ(loaded->GetDefender()->GetFlank(1).GetTarget(), 1);
	EXPECT_EQ(loaded->GetDefender()->GetDice(), assault.GetDefender()->GetDice());
	// Ties the armies to the loaded combat, which the next line checks from the army's side.
	loaded->PostRead();
	EXPECT_EQ(french->GetCombat(), loaded.get());
	loaded->Close();

	CNavalCombat sea;
	sea.SetLocation(Province(SEA));
	sea.CreateSides();
	sea.AddAttackingUnit(RaiseNavy(FRA, {"liners", "frigates"}));
	EXPECT_EQ(sea.GetAttacker()->GetFlank(0).GetNumEntries(), 2);
	std::unique_ptr<CCombat> naval = Load(KEYWORD_NAVAL_COMBAT, Save(sea));
	EXPECT_EQ(naval->GetKind(), CCombat::KIND_NAVAL);
	EXPECT_EQ(naval->GetAttacker()->GetFlank(0).GetNumEntries(), 2);
	sea.Close();
	naval->Close();

	CSiege siege;
	// Assault and breach are both set, as for the land battle above, but for a siege the breach is
	// not restored.
	siege.SetAssault(true, true);
	siege.SetLocation(Province(5));
	siege.CreateSides();
	siege.AddAttackingUnit(RaiseArmy(REB, 5));
	std::unique_ptr<CCombat> besieged = Load(KEYWORD_SIEGE_COMBAT, Save(siege));
	EXPECT_FALSE(besieged->IsBreach()) << "a loaded siege has its walls whole";
	EXPECT_EQ(besieged->GetDefenders(), siege.GetDefenders());
	EXPECT_EQ(besieged->GetAttackerUnits().GetCount(), 1);
	siege.Close();
	besieged->Close();
}

TEST_F(CombatModelTest, LoadingDrawsNothingAndBadNumbersAreRefused)
{
	// Loading must take nothing from the synchronised random sequence, or later results would
	// depend on whether the game had been loaded.
	const std::uint32_t drawn = GetSynchedRandomDrawCount();
	std::unique_ptr<CCombat> loaded = Load(KEYWORD_LAND_COMBAT,
		"land_combat = { location = 4 round = 3 attacker = { dice = 99 center = { phase = 7 target = 12 command = 55 event = -2 } } "
		"defender = { dice = 2 } }");
	EXPECT_EQ(GetSynchedRandomDrawCount(), drawn);
	EXPECT_EQ(loaded->GetDefender()->GetDice(), 2);
	// The dice of 99 is cut down to the highest side. The other values out of range are not cut to
	// a limit but replaced: phase 7 becomes the bombardment, and target 12, command 55 and event
	// -2 all become 0.
	EXPECT_EQ(loaded->GetAttacker()->GetDice(), NMilitary::COMBAT_DICE_SIDES);
	const CCombatFlank& centre = loaded->GetAttacker()->GetFlank(0);
	EXPECT_EQ(centre.GetPhase(), CCombatFlank::PHASE_BOMBARD);
	EXPECT_EQ(centre.GetTarget(), 0);
	EXPECT_EQ(centre.GetCommand()->GetIndex(), 0);
	EXPECT_EQ(centre.GetEvent()->GetIndex(), 0);
	// A keyword that names no kind of combat gives a null pointer, which callers have to expect.
	EXPECT_EQ(CCombat::CreateForLoading(KEYWORD_LAND), nullptr);
	loaded->Close();
}

TEST_F(CombatModelTest, MoraleAndStrengthMeasures)
{
	CArmy* french = ArmyWith(FRA, 4, {{"line", 0}, {"line", 1}});
	CArmy* valdorian = RaiseArmy(VAL, 4);
	auto battle = StartBattle(Province(4), french, valdorian);
	CCombatSide& side = *battle->GetAttacker();
	french->GetSubUnits()[0]->SetMorale(CFixedPoint(2));
	french->GetSubUnits()[1]->SetMorale(CFixedPoint(4));
	// Halving this subunit separates the weighted mean from the plain one: 4000 / 1500 is 2.666,
	// cut after three decimals, while the plain mean of 2 and 4 would be 3.
	french->GetSubUnits()[1]->SetStrength(CFixedPoint(500));
	// 2 x 1000 + 4 x 500 over 1500 men
	EXPECT_EQ(side.GetMorale(), CFixedPoint::FromRaw(2666));
	EXPECT_FALSE(side.IsBroken());
	EXPECT_FALSE(side.HasNoFrontStrength());
	for (CSubUnit* subUnit : french->GetSubUnits())
		subUnit->SetStrength(CFixedPoint());
	// With no men left the total weight is zero; the morale is then 0 and nothing is divided by
	// it.
	EXPECT_EQ(side.GetMorale(), CFixedPoint());
	EXPECT_TRUE(side.IsBroken());
	EXPECT_TRUE(side.HasNoFrontStrength());
	EXPECT_FALSE(battle->HasLastedMinDays());
	// One round beyond the minimum is used because the minimum itself is not yet enough.
	battle->SetRound(NMilitary::MIN_COMBAT_DAYS + 1);
	EXPECT_TRUE(battle->HasLastedMinDays());
	battle->Close();
}

TEST_F(CombatModelTest, ConditionsOfCommandsAndEventsReadTheFlankInBattle)
{
	CArmy* french = ArmyWith(FRA, 4, {{"fusiliers", 1}, {"dragoons", 1}});
	auto battle = StartBattle(Province(4), french, RaiseArmy(VAL, 4));
	CCombatFlank& left = battle->GetAttacker()->GetFlank(1);
	left.SetPhase(CCombatFlank::PHASE_COMBAT);
	// This is the flank's own round, not the battle's, and it is the number that `days` compares
	// with.
	left.SetRound(3);
	struct
	{
		const char* condition;
		bool holds;
	} cases[] = {{"phase = combat", true}, {"phase = bombard", false}, {"flank = left", true}, {"flank = center", false},
		{"days = 3", true}, {"days = 4", false}, {"is_retreating = no", true}, {"is_flanking = no", true}};
	CScriptScope scope(0);
	scope.BindToFlank(&left);
	for (const auto& c : cases)
	{
		CAndTrigger trigger;
		// The trigger reads up to the end of its block, so the condition is given the closing
		// brace it would have in a file.
		auto reader = ReaderOver(std::string(c.condition) + "\n}\n", "combat_commands.txt");
		trigger.Read(*reader);
		EXPECT_EQ(trigger.Evaluate(scope), c.holds) << c.condition;
	}
	// The left flank is number 1 and has faced its own number so far; aimed at 0 it attacks the
	// centre from the side, which is what `is_flanking` means.
	left.SetTarget(0);
	CAndTrigger flanking;
	flanking.Read(*ReaderOver("is_flanking = yes\n}\n", "combat_commands.txt"));
	EXPECT_TRUE(flanking.Evaluate(scope));
	battle->Close();
}
