#include "CombatWorld.h"

#include "core/SynchedRandom.h"
#include "military/SubUnit.h"
#include "script/Keywords.h"

#include <fstream>

namespace
{
class CombatTraceTest : public CCombatWorld
{
protected:
	// Two armies of the same make-up each time, with a general at the head of each.
	std::unique_ptr<CLandCombat> SetUpBattle(int province)
	{
		CArmy* attacker = ArmyWith(FRA, province,
			{{"fusiliers", 0}, {"fusiliers", 0}, {"guns", 0}, {"fusiliers", 1}, {"dragoons", 1}, {"fusiliers", 2},
				{"dragoons", 2}, {"fusiliers", 3}, {"wagons", 3}});
		CArmy* defender = ArmyWith(VAL, province,
			{{"fusiliers", 0}, {"fusiliers", 0}, {"guns", 0}, {"fusiliers", 1}, {"dragoons", 1}, {"fusiliers", 2},
				{"fusiliers", 3}, {"wagons", 3}});
		CLeader* general = NewGeneral("maneuver = 3 offensive = 2 defensive = 1");
		CLeader* marshal = NewGeneral("maneuver = 1 offensive = 1 defensive = 3");
		marshal->SetCountry(Tag(VAL));
		attacker->SetFlankLeader(CUnit::SLOT_COMMANDER, general);
		defender->SetFlankLeader(CUnit::SLOT_COMMANDER, marshal);
		for (CArmy* army : {attacker, defender})
			for (CSubUnit* subUnit : army->GetSubUnits())
				subUnit->SetMorale(CFixedPoint(3));
		SetSynchedRandomSeed(39);
		SetSynchedRandomDrawCount(0);
		RestoreSynchedRandom();
		return StartBattle(Province(province), attacker, defender);
	}

	// The men the side's flanks lost so far.
	static int Losses(const CCombatSide& side)
	{
		int total = 0;
		for (int index = 0; index < CCombatSide::NUM_FLANKS; ++index)
			total += side.GetFlank(index).GetLosses().GetTotal();
		return total;
	}

	static std::string SideLine(const CCombatSide& side, int before)
	{
		std::string line = "loss " + std::to_string(Losses(side) - before) + " men " + std::to_string(side.GetWholeStrength()) + " morale " +
			std::to_string(side.GetMorale().GetRaw()) + " dice " + std::to_string(side.GetDice());
		for (int index = 0; index < CCombatSide::NUM_FLANKS; ++index)
		{
			const CCombatFlank& flank = side.GetFlank(index);
			line += " | " + std::to_string(index) + ":" + std::to_string(flank.GetPhase()) + ">" +
				std::to_string(flank.GetTarget()) + " n" + std::to_string(flank.GetNumEntries()) + " " +
				flank.GetCommand()->GetName() + " " + flank.GetEvent()->GetName() + (flank.IsRetreating() ? " R" : "") +
				(flank.IsPursueSet() ? " P" : "");
		}
		return line;
	}

	// Plays rounds, the last of each hour's three committing reserves, until the battle ends or the round
	// reaches stopAfter; one line per round.
	static bool Play(CLandCombat& battle, std::string& trace, int stopAfter)
	{
		for (int guard = 0; guard < 400; ++guard)
		{
			const int round = battle.GetRound();
			const int attackers = Losses(*battle.GetAttacker());
			const int defenders = Losses(*battle.GetDefender());
			const bool over = battle.DoRound(round % 3 == 2, 0);
			trace += "round " + std::to_string(round) + "\n  A " + SideLine(*battle.GetAttacker(), attackers) + "\n  D " +
				SideLine(*battle.GetDefender(), defenders) + "\n";
			if (over)
			{
				trace += "ended\n";
				return true;
			}
			if (battle.GetRound() > stopAfter)
				return false;
		}
		trace += "unfinished\n";
		return true;
	}

	static std::string Golden()
	{
		std::ifstream file(std::string(TEST_DATA_DIR) + "/land_battle_trace.txt", std::ios::binary);
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}
};
}

TEST_F(CombatTraceTest, ASeededBattlePlaysToItsGoldenEndAndASaveMidFightChangesNothing)
{
	std::string played;
	std::unique_ptr<CLandCombat> battle = SetUpBattle(4);
	Play(*battle, played, 1000);
	battle->Close();
	const std::string golden = Golden();
	if (played != golden)
		std::ofstream(std::string(TALVORA_BINARY_DIR) + "/land_battle_trace.txt", std::ios::binary) << played;
	EXPECT_EQ(played, golden) << "the trace played is in " << TALVORA_BINARY_DIR << "/land_battle_trace.txt";
	EXPECT_NE(played.find("ended"), std::string::npos);

	// The same battle saved after round 5 and read into a new combat plays on the same way.
	std::string resumed;
	std::unique_ptr<CLandCombat> first = SetUpBattle(2);
	ASSERT_FALSE(Play(*first, resumed, 5));
	CMemoryWriter out;
	first->Write(out.Writer());
	first->GetAttacker()->ReleaseUnits();
	first->GetDefender()->ReleaseUnits();
	first.reset();
	std::unique_ptr<CCombat> loaded = CCombat::CreateForLoading(KEYWORD_LAND_COMBAT);
	auto reader = ReaderOver(out.Bytes(), "save.txt");
	reader->ReadStatement();
	const std::uint32_t drawn = GetSynchedRandomDrawCount();
	loaded->Read(*reader);
	EXPECT_EQ(GetSynchedRandomDrawCount(), drawn) << "loading draws nothing";
	auto* land = dynamic_cast<CLandCombat*>(loaded.get());
	ASSERT_NE(land, nullptr);
	Play(*land, resumed, 1000);
	land->Close();
	EXPECT_EQ(resumed, played);
}
