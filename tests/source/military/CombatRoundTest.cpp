/*
 * Follows a land battle through its rounds and through the calculations a round is made of. Some
 * tests call DoRound and watch dice, overrun and reported losses; others call one step alone, such
 * as firing, the end check, the support and supply factors or the commitment of reserves. Because
 * a battle moves through rounds and phases, the tests set round, phase and morale by hand to reach
 * the case they need. Random steps draw from the synchronised sequence, which is checked by
 * looking ahead at the draws or by counting them.
 */
#include "CombatWorld.h"

#include "military/SubUnit.h"

#include <set>

namespace
{
class CombatRoundTest : public CCombatWorld
{
protected:
	static int FrontEntries(const CCombatSide& side)
	{
		return side.GetFlank(0).GetNumEntries() + side.GetFlank(1).GetNumEntries() + side.GetFlank(2).GetNumEntries();
	}
};
}

TEST_F(CombatRoundTest, ADefenceOfZeroLosesNoStrength)
{
	// Made outside any army, so the test owns it and deletes it at the end.
	CSubUnit* militia = NewSubUnit("militia");
	const CModifier* sets[1] = {nullptr};
	CFixedPoint strengthLoss;
	CFixedPoint moraleLoss;
	// a defence bonus of 0 leaves a defence of 0
	ResolveDamage(*militia, CFixedPoint(500), CFixedPoint(), 1, sets, 0, CFixedPoint(), strengthLoss, moraleLoss);
	EXPECT_EQ(strengthLoss, CFixedPoint());
	EXPECT_EQ(moraleLoss, CFixedPoint());
	// The same hit with a defence bonus of 1 in place of 0 does cost strength, so it was the zero
	// that prevented the loss above.
	ResolveDamage(*militia, CFixedPoint(500), CFixedPoint(), 1, sets, 0, CFixedPoint(1), strengthLoss, moraleLoss);
	EXPECT_GT(strengthLoss, CFixedPoint());
	delete militia;
}

TEST_F(CombatRoundTest, ASubUnitFiresOnceInItsRateOfFireRounds)
{
	for (int rate : {1, 3})
	{
		CArmy* french = ArmyWith(FRA, 4, {{"line", 0}});
		CArmy* valdorian = ArmyWith(VAL, 4, {{"line", 0}});
		french->GetSubUnits()[0]->SetMorale(CFixedPoint(5));
		valdorian->GetSubUnits()[0]->SetMorale(CFixedPoint(5));
		auto battle = StartBattle(Province(4), french, valdorian);
		battle->SetRound(0);
		CCombatFlank& flank = battle->GetAttacker()->GetFlank(0);
		flank.SetPhase(CCombatFlank::PHASE_COMBAT);
		// Far enough into the combat phase that initiative no longer holds back the first shot.
		flank.SetRound(10);
		int shots = 0;
		for (int round = 0; round < 6; ++round)
		{
			// Starts the target's round afresh. Without it the damage of an earlier shot would
			// still be there and would count as another one.
			battle->GetDefender()->StartRound();
			flank.Fire(CFixedPoint(1));
			// the test regiment fires every round; a rate of 3 leaves a reload of 2 after each shot
			if (battle->GetDefender()->GetFlank(0).GetEntries()[0].damage > CFixedPoint())
			{
				++shots;
				if (rate == 3)
					flank.GetEntries()[0].reload = rate - 1;
			}
		}
		// With a rate of 3 the shots fall in rounds 0 and 3, and the reload of 2 covers rounds 1
		// and 2 and then 4 and 5; with a rate of 1 all six rounds have a shot.
		EXPECT_EQ(shots, rate == 1 ? 6 : 2) << rate;
		battle->Close();
	}
}

TEST_F(CombatRoundTest, DiceAreRolledAgainAtRoundsTwoFiveAndEight)
{
	CArmy* french = ArmyWith(FRA, 4, {{"line", 0}, {"line", 0}, {"line", 0}});
	CArmy* valdorian = ArmyWith(VAL, 4, {{"line", 0}, {"line", 0}, {"line", 0}});
	// High morale on both sides keeps the battle going for all nine rounds.
	for (CSubUnit* subUnit : french->GetSubUnits())
		subUnit->SetMorale(CFixedPoint(50));
	for (CSubUnit* subUnit : valdorian->GetSubUnits())
		subUnit->SetMorale(CFixedPoint(50));
	auto battle = StartBattle(Province(4), french, valdorian);
	std::vector<int> rolled;
	for (int round = 0; round < 9; ++round)
	{
		// Zero works as a marker: a roll is a remainder of 6 plus 1, so it lies from 1 to 6 and
		// anything but zero afterwards means a new roll.
		battle->GetAttacker()->SetDice(0);
		battle->GetDefender()->SetDice(0);
		// Looks ahead at the next two draws without using them up, so the round can still draw
		// them itself.
		const std::vector<int> next = NextDraws(2);
		ASSERT_FALSE(battle->DoRound(false, 0)) << round;
		if (battle->GetAttacker()->GetDice() != 0)
		{
			rolled.push_back(round);
			// The attacker takes the first draw and the defender the second; a draw of 17, for
			// example, gives 17 % 6 + 1 = 6.
			EXPECT_EQ(battle->GetAttacker()->GetDice(), next[0] % 6 + 1);
			EXPECT_EQ(battle->GetDefender()->GetDice(), next[1] % 6 + 1);
		}
	}
	EXPECT_EQ(rolled, (std::vector<int>{2, 5, 8}));
	battle->Close();
}

TEST_F(CombatRoundTest, AThousandAreOverrunByTwelveThousand)
{
	// Twelve regiments of 1,000 men each, against a default army of 1,000.
	std::vector<const char*> twelve(12, "line");
	CArmy* french = RaiseArmy(FRA, 4, twelve);
	CArmy* valdorian = RaiseArmy(VAL, 4);
	auto battle = StartBattle(Province(4), french, valdorian);
	battle->AddDefendingUnit(RaiseArmy(VAL, 4));
	// a second defending army of 1,000 makes 2,000: 12,000 is not more than 20,000
	EXPECT_FALSE(battle->CheckOverrun(10));
	battle->Close();

	auto lone = StartBattle(Province(2), RaiseArmy(FRA, 2, twelve), RaiseArmy(VAL, 2));
	// The round makes the overrun check itself. 12,000 is more than 10 x 1,000, so the very first
	// round returns true, which means the battle is over.
	EXPECT_TRUE(lone->DoRound(false, 0));
	EXPECT_TRUE(lone->GetDefender()->IsOverrun());
	EXPECT_TRUE(lone->IsEnded());
	EXPECT_TRUE(lone->GetDefenderUnits().IsEmpty());
	EXPECT_EQ(m_Idler.combatTexts, std::vector<std::string>{"2/10: OVERRUN"});
	lone->Close();
}

TEST_F(CombatRoundTest, LossesOfRoundZeroShowAtOnceAndTheNextFiveAtRoundSix)
{
	CArmy* french = ArmyWith(FRA, 4, {{"line", 0}, {"line", 0}, {"line", 0}});
	CArmy* valdorian = ArmyWith(VAL, 4, {{"line", 0}, {"line", 0}, {"line", 0}});
	// Morale this high cannot run out in seven rounds, so the battle lasts long enough for the
	// second report.
	for (CArmy* army : {french, valdorian})
		for (CSubUnit* subUnit : army->GetSubUnits())
			subUnit->SetMorale(CFixedPoint(1000));
	auto battle = StartBattle(Province(4), french, valdorian);
	// the sample infantry has no bombardment: the lines fight from the start
	battle->GetAttacker()->GetFlank(0).SetPhase(CCombatFlank::PHASE_COMBAT);
	battle->GetDefender()->GetFlank(0).SetPhase(CCombatFlank::PHASE_COMBAT);
	// and past the rounds their initiative waits
	battle->GetAttacker()->GetFlank(0).SetRound(5);
	battle->GetDefender()->GetFlank(0).SetRound(5);
	for (int round = 0; round <= 6; ++round)
	{
		ASSERT_FALSE(battle->DoRound(false, 0));
		if (round == 0 || round == 6)
		{
			EXPECT_FALSE(m_Idler.combatTexts.empty()) << round;
		}
		if (round == 0)
		{
			// Drops the report of round 0, so that any text seen later must come from a later
			// round.
			m_Idler.combatTexts.clear();
			EXPECT_EQ(battle->GetAttackerLosses(), 0);
		}
		else if (round < 6)
		{
			// Rounds 1 to 5 only gather their losses; they are reported together in round 6.
			EXPECT_TRUE(m_Idler.combatTexts.empty()) << round;
		}
	}
	ASSERT_FALSE(m_Idler.combatTexts.empty());
	EXPECT_EQ(m_Idler.combatTexts[0].substr(0, 5), "4/9: ");
	// The five characters before it are the province and number with the colon and space, so this
	// is the first character of the text itself: the minus of a loss.
	EXPECT_EQ(m_Idler.combatTexts[0][5], '-');
	battle->Close();
}

TEST_F(CombatRoundTest, SupportAndSupplyFactors)
{
	CArmy* french = ArmyWith(FRA, 4, {{"line", 0}, {"train", 3}});
	auto battle = StartBattle(Province(4), french, RaiseArmy(VAL, 4));
	CCombatSide& side = *battle->GetAttacker();
	// 990 men of the line and 10 of the train make 1,000, so the train's share is exactly 10 /
	// 1000.
	french->GetSubUnits()[0]->SetStrength(CFixedPoint(990));
	french->GetSubUnits()[1]->SetStrength(CFixedPoint(10));
	// The factors are stored on the side and change only when updated, so each change to the army
	// needs this call before the value is read.
	side.UpdateSupportFactor(*battle);
	EXPECT_EQ(side.GetSupportFactor(), CFixedPoint::FromRaw(1100)) << "exactly 1 %";
	// 9 of 999 men is about 0.9 %, below the threshold, and the bonus goes back to a plain 1.
	french->GetSubUnits()[1]->SetStrength(CFixedPoint(9));
	side.UpdateSupportFactor(*battle);
	EXPECT_EQ(side.GetSupportFactor(), CFixedPoint(1));

	// Takes away exactly what the army carries and so leaves it without supply.
	french->AddSupply(-french->GetSupplyValue());
	side.UpdateSupplyFactor(*battle);
	// The lowest factor is expected only of an army that has room for supply; one that can carry
	// none is left out of the check.
	if (french->GetSupplyRoom() > 0)
	{
		EXPECT_EQ(side.GetSupplyFactor(), NMilitary::BATTLE_MIN_SUPPLY);
	}
	french->AddSupply(french->GetSupplyCapacity());
	side.UpdateSupplyFactor(*battle);
	EXPECT_EQ(side.GetSupplyFactor(), CFixedPoint(1));
	battle->Close();
}

TEST_F(CombatRoundTest, NoRoutBeforeTheMinimumButAtOnceWithoutMen)
{
	// The second regiment waits in reserve, so the front can be empty while the army still has
	// men. That is a rout, which has to wait for the minimum.
	CArmy* french = ArmyWith(FRA, 4, {{"line", 0}, {"line", 3}});
	CArmy* valdorian = ArmyWith(VAL, 4, {{"line", 0}});
	auto battle = StartBattle(Province(4), french, valdorian);
	french->GetSubUnits()[0]->SetStrength(CFixedPoint());
	battle->SetRound(NMilitary::MIN_COMBAT_DAYS);
	EXPECT_FALSE(battle->CheckEnd()) << "routed, but too early";
	// The minimum has to be exceeded: at exactly MIN_COMBAT_DAYS the battle went on, and one round
	// later it ends.
	battle->SetRound(NMilitary::MIN_COMBAT_DAYS + 1);
	EXPECT_TRUE(battle->CheckEnd());
	EXPECT_TRUE(battle->IsEnded());
	battle->Close();

	// No reserve this time. With its only regiment at zero the side has no men anywhere, and the
	// battle ends even at round 0.
	CArmy* beaten = ArmyWith(FRA, 2, {{"line", 0}});
	auto early = StartBattle(Province(2), beaten, ArmyWith(VAL, 2, {{"line", 0}}));
	beaten->GetSubUnits()[0]->SetStrength(CFixedPoint());
	early->SetRound(0);
	EXPECT_TRUE(early->CheckEnd()) << "no men left at all";
	early->Close();
}

TEST_F(CombatRoundTest, ALosingSideLosesItsServiceTrainInReserve)
{
	// Three service regiments against two of the line, all in reserve.
	CArmy* french = ArmyWith(FRA, 4, {{"train", 3}, {"train", 3}, {"train", 3}, {"line", 3}, {"line", 3}});
	auto battle = StartBattle(Province(4), french, RaiseArmy(VAL, 4));
	battle->GetAttacker()->LoseServiceTrain();
	for (const CSubUnit* subUnit : french->GetSubUnits())
		EXPECT_EQ(subUnit->GetStrength() == CFixedPoint(), subUnit->GetType() == SUBUNIT_SERVICE);
	// Three regiments of 1,000 are entered as losses of the reserve flank, in the service column.
	EXPECT_EQ(battle->GetAttacker()->GetFlank(3).GetLosses().GetCurrent(SUBUNIT_SERVICE), 3000);
	battle->Close();

	// At one to one the train keeps its full 1,000 men, unlike at three to two above.
	CArmy* balanced = ArmyWith(FRA, 2, {{"train", 3}, {"line", 3}});
	auto even = StartBattle(Province(2), balanced, RaiseArmy(VAL, 2));
	even->GetAttacker()->LoseServiceTrain();
	EXPECT_EQ(balanced->GetSubUnits()[0]->GetStrength(), CFixedPoint(1000));
	even->Close();
}

TEST_F(CombatRoundTest, LeaderBonusesFollowTheirSkills)
{
	EXPECT_EQ(GetLeaderCommandBonus(CLeader::GetNoLeader()), 0);
	// A case of its own: the formula below with all skills at zero would give 2 x 5 = 10, but
	// without a leader the chance is 5.
	EXPECT_EQ(GetLeaderEventChance(CLeader::GetNoLeader()), 5);
	CLeader* general = NewGeneral("maneuver = 2 offensive = 3 defensive = 1");
	// The 4 is offensive 3 plus defensive 1. With a maneuver of 2 the bonus is 6 and the event
	// chance 2 x (6 + 5) = 22.
	EXPECT_EQ(GetLeaderCommandBonus(general), general->GetManeuver() + 4);
	EXPECT_EQ(GetLeaderEventChance(general), 2 * (general->GetManeuver() + 4 + 5));
}

TEST_F(CombatRoundTest, TheFlankDesignerScoresAttackByInitiativeAndDefence)
{
	// fusiliers: attack 1, defence 1.5, initiative 1 in combat; 1,000 men
	CSubUnit* fusiliers = NewSubUnit("fusiliers");
	const CSubUnit* subUnits[] = {fusiliers};
	CModifier modifier;
	modifier.SetValue(GetDefenseModifierKey(SUBUNIT_INFANTRY), CFixedPoint(2));
	modifier.SetValue(GetInitiativeModifierKey(SUBUNIT_INFANTRY), CFixedPoint(3));
	// attack: (0 x 1000 x 0 + (3 - 1 + 10) x 1000) x 0.001 = 12; defence: 1.5 x 1000 x 2 x 0.001 = 3
	EXPECT_EQ(EstimateFlankScore(modifier, 1, subUnits, 1, CFixedPoint(1), CFixedPoint(1)), CFixedPoint(15));
	// The last two arguments weigh defence and attack: 3 x 0 + 12 x 2 = 24.
	EXPECT_EQ(EstimateFlankScore(modifier, 1, subUnits, 1, CFixedPoint(), CFixedPoint(2)), CFixedPoint(24));
	// The count decides how many subunits are read, so with 0 the array is ignored and the score
	// is zero.
	EXPECT_EQ(EstimateFlankScore(modifier, 1, subUnits, 0, CFixedPoint(1), CFixedPoint(1)), CFixedPoint());
	delete fusiliers;
}

TEST_F(CombatRoundTest, ReservesUnderThePlaceholderEitherWithdrawOrGoToARandomFlank)
{
	CArmy* french = ArmyWith(FRA, 4, {{"fusiliers", 0}, {"fusiliers", 0}, {"fusiliers", 1}, {"fusiliers", 2},
										 {"fusiliers", 3}, {"dragoons", 3}});
	auto battle = StartBattle(Province(4), french, ArmyWith(VAL, 4, {{"fusiliers", 0}}));
	for (CSubUnit* subUnit : french->GetSubUnits())
		subUnit->SetMorale(CFixedPoint(2));
	CCombatSide& side = *battle->GetAttacker();
	std::set<int> choices;
	// The choice is random, so it is repeated sixty times and the distinct outcomes are collected.
	for (int hour = 0; hour < 60; ++hour)
	{
		side.CommitReserves();
		choices.insert(side.GetLastReserveChoice());
	}
	for (int choice : choices)
		EXPECT_TRUE(choice == 0 || choice == 7 || choice == 8 || choice == 9) << choice;
	// Both kinds of outcome have to turn up: 0 and at least one other. A choice that never varied
	// would fail here.
	EXPECT_TRUE(choices.count(0) == 1 && choices.size() > 1);
	battle->Close();

	// empty reserves make no move at all
	const std::uint32_t drawn = GetSynchedRandomDrawCount();
	auto bare = StartBattle(Province(2), ArmyWith(FRA, 2, {{"fusiliers", 0}}), ArmyWith(VAL, 2, {{"fusiliers", 0}}));
	// Counted again after the start, because starting a battle may draw numbers too; only draws
	// made by CommitReserves matter here.
	const std::uint32_t afterStart = GetSynchedRandomDrawCount();
	bare->GetAttacker()->CommitReserves();
	EXPECT_EQ(GetSynchedRandomDrawCount(), afterStart);
	EXPECT_GE(afterStart, drawn);
	bare->Close();
}
