/*
 * Plays seeded land battles to their end and compares the traces, first with a committed one and
 * then with the same battle saved after round 5 and read back. SetUpBattle resets the synchronised
 * random numbers just before the battle starts, so two battles set up alike within one test draw
 * the same numbers. SideLine turns the state of a side into text, and equal traces stand for equal
 * play.
 */
#include "CombatTrace.h"
#include "CombatWorld.h"

#include "core/SynchedRandom.h"
#include "military/SubUnit.h"

namespace
{
class CombatTraceTest : public CCombatWorld
{
protected:
	using CBrigades = std::vector<std::pair<const char*, int>>;

	// Two armies of the same make-up each time, with a general at the head of each.
	std::unique_ptr<CLandCombat> SetUpBattle(int province)
	{
		// The second number of each pair is the flank the brigade is put into.
		return SetUpBattle(province,
			{{"fusiliers", 0}, {"fusiliers", 0}, {"guns", 0}, {"fusiliers", 1}, {"dragoons", 1}, {"fusiliers", 2},
				{"dragoons", 2}, {"fusiliers", 3}, {"wagons", 3}},
			{{"fusiliers", 0}, {"fusiliers", 0}, {"guns", 0}, {"fusiliers", 1}, {"dragoons", 1}, {"fusiliers", 2},
				{"fusiliers", 3}, {"wagons", 3}});
	}

	std::unique_ptr<CLandCombat> SetUpBattle(int province, const CBrigades& attackers, const CBrigades& defenders)
	{
		CArmy* attacker = ArmyWith(FRA, province, attackers);
		CArmy* defender = ArmyWith(VAL, province, defenders);
		CLeader* general = NewGeneral("maneuver = 3 offensive = 2 defensive = 1");
		CLeader* marshal = NewGeneral("maneuver = 1 offensive = 1 defensive = 3");
		// The marshal leads the VAL army, so he is given its country before he takes the command.
		marshal->SetCountry(Tag(VAL));
		attacker->SetFlankLeader(CUnit::SLOT_COMMANDER, general);
		defender->SetFlankLeader(CUnit::SLOT_COMMANDER, marshal);
		for (CArmy* army : {attacker, defender})
			for (CSubUnit* subUnit : army->GetSubUnits())
				subUnit->SetMorale(CFixedPoint(3));
		// This has to come after the armies are raised and before StartBattle, which already rolls
		// dice. Setting the count back to 0 also lets a test compare the draws of two battles.
		SetSynchedRandomSeed(39);
		SetSynchedRandomDrawCount(0);
		RestoreSynchedRandom();
		return StartBattle(Province(province), attacker, defender);
	}

	// Losses are running totals, so the round's own are the difference: 120 before and 150 now
	// give "loss 30". Morale is written raw, so that a difference of one thousandth shows.
	static std::string SideLine(const CCombatSide& side, int before)
	{
		std::string line = "loss " + std::to_string(TraceLosses(side) - before) + " men " + std::to_string(side.GetWholeStrength()) + " morale " +
			std::to_string(side.GetMorale().GetRaw()) + " dice " + std::to_string(side.GetDice());
		for (int index = 0; index < CCombatSide::NUM_FLANKS; ++index)
		{
			const CCombatFlank& flank = side.GetFlank(index);
			// A flank reads index:phase>target, its entries, command and event, so "0:1>2 n3" is
			// flank 0 in phase 1 aiming at 2 with three entries.
			line += " | " + std::to_string(index) + ":" + std::to_string(flank.GetPhase()) + ">" +
				std::to_string(flank.GetTarget()) + " n" + std::to_string(flank.GetNumEntries()) + " " +
				flank.GetCommand()->GetName() + " " + flank.GetEvent()->GetName() + (flank.IsRetreating() ? " R" : "") +
				(flank.IsPursueSet() ? " P" : "");
		}
		return line;
	}
};
}

TEST_F(CombatTraceTest, ASeededBattlePlaysToItsGoldenEndAndASaveMidFightChangesNothing)
{
	std::string played;
	std::unique_ptr<CLandCombat> battle = SetUpBattle(4);
	PlayTrace(*battle, played, 1000, SideLine);
	battle->Close();
	ExpectGoldenTrace(played, "land_battle_trace.txt");

	// The same battle saved after round 5 and read into a new combat plays on the same way.
	std::string resumed;
	// The second battle is fought in province 2, since the armies of the first were raised in 4;
	// the trace does not name the province.
	std::unique_ptr<CLandCombat> first = SetUpBattle(2);
	// PlayTrace gives false when it stops with the battle still on. Without this check a battle
	// that ended early would be saved after its end.
	ASSERT_FALSE(PlayTrace(*first, resumed, 5, SideLine));
	std::unique_ptr<CCombat> loaded = SaveAndReadBack(std::move(first));
	ASSERT_NE(dynamic_cast<CLandCombat*>(loaded.get()), nullptr);
	PlayTrace(*loaded, resumed, 1000, SideLine);
	loaded->Close();
	EXPECT_EQ(resumed, played);
}

TEST_F(CombatTraceTest, ABattleWithEmptyFlanksGoesOnAlikeAfterASaveMidFight)
{
	// The attacker holds only a centre: its empty flanks keep their phase, rounds and command through the save.
	const CBrigades attackers = {{"fusiliers", 0}, {"fusiliers", 0}, {"guns", 0}};
	const CBrigades defenders = {{"fusiliers", 0}, {"dragoons", 1}, {"fusiliers", 2}};
	std::string played;
	std::unique_ptr<CLandCombat> battle = SetUpBattle(4, attackers, defenders);
	PlayTrace(*battle, played, 1000, SideLine);
	battle->Close();
	// Read before the second SetUpBattle sets the count back to 0.
	const std::uint32_t drawn = GetSynchedRandomDrawCount();
	ASSERT_NE(played.find("ended"), std::string::npos);

	std::string resumed;
	std::unique_ptr<CLandCombat> first = SetUpBattle(2, attackers, defenders);
	ASSERT_FALSE(PlayTrace(*first, resumed, 5, SideLine));
	std::unique_ptr<CCombat> loaded = SaveAndReadBack(std::move(first));
	PlayTrace(*loaded, resumed, 1000, SideLine);
	loaded->Close();
	EXPECT_EQ(resumed, played);
	// Equal traces could still hide an extra draw after the last difference that shows, so the
	// counts are compared as well.
	EXPECT_EQ(GetSynchedRandomDrawCount(), drawn);
}
