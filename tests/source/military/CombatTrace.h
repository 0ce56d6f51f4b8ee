// Golden traces of seeded battles: a battle played round by round, a block of lines per round, compared with the
// trace committed in the test data; and a battle saved mid-fight and read back into a new combat.
#pragma once

#include "../rules/RulesTestSupport.h"

#include "core/SynchedRandom.h"
#include "military/Combat.h"
#include "military/CombatSide.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// The men or ships the side's flanks lost so far.
inline int TraceLosses(const CCombatSide& side)
{
	int total = 0;
	for (int index = 0; index < CCombatSide::NUM_FLANKS; ++index)
		total += side.GetFlank(index).GetLosses().GetTotal();
	return total;
}

// One side's line of a round, given the losses before the round.
using CTraceSideLine = std::string (*)(const CCombatSide& side, int lossesBefore);

// Plays rounds, the last of each hour's three marked, until the battle ends or its round passes stopAfter; true
// when the battle is over.
inline bool PlayTrace(CCombat& battle, std::string& trace, int stopAfter, CTraceSideLine sideLine)
{
	for (int guard = 0; guard < 400; ++guard)
	{
		const int round = battle.GetRound();
		const int attackers = TraceLosses(*battle.GetAttacker());
		const int defenders = TraceLosses(*battle.GetDefender());
		const bool over = battle.DoRound(round % 3 == 2, 0);
		trace += "round " + std::to_string(round) + "\n  A " + sideLine(*battle.GetAttacker(), attackers) + "\n  D " +
			sideLine(*battle.GetDefender(), defenders) + "\n";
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

// The played trace equals the committed one of that name; on a mismatch the played one is written into the build
// folder.
inline void ExpectGoldenTrace(const std::string& played, const std::string& name)
{
	std::ifstream file(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
	std::ostringstream golden;
	golden << file.rdbuf();
	const std::string path = std::string(TALVORA_BINARY_DIR) + "/" + name;
	if (played != golden.str())
		std::ofstream(path, std::ios::binary) << played;
	EXPECT_EQ(played, golden.str()) << "the trace played is in " << path;
	EXPECT_NE(played.find("ended"), std::string::npos);
}

// The combat written as a save writes it, its units let go, and read into a new combat of its kind; reading
// draws nothing.
inline std::unique_ptr<CCombat> SaveAndReadBack(std::unique_ptr<CCombat> combat)
{
	CMemoryWriter out;
	combat->Write(out.Writer());
	const int keyword = combat->GetType();
	combat->GetAttacker()->ReleaseUnits();
	combat->GetDefender()->ReleaseUnits();
	combat.reset();
	std::unique_ptr<CCombat> loaded = CCombat::CreateForLoading(keyword);
	auto reader = ReaderOver(out.Bytes(), "save.txt");
	reader->ReadStatement();
	const std::uint32_t drawn = GetSynchedRandomDrawCount();
	loaded->Read(*reader);
	EXPECT_EQ(GetSynchedRandomDrawCount(), drawn) << "loading draws nothing";
	return loaded;
}
