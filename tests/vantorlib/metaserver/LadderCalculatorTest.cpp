#include "metaserver/LadderCalculator.h"

#include "CapturedLog.h"
#include "core/LogChannels.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
	using CScores = std::map<int32_t, double>;
}

TEST(LadderCalculator, LogsItsWinner)
{
	CCapturedLog log;
	CLadderCalculator(-1, {}, {});
	CLadderCalculator(7, {3}, {});
	const std::vector<std::string> lines = log.On(LOG_METASERVER);
	ASSERT_EQ(lines.size(), 2u);
	EXPECT_EQ(lines[0].rfind("Calculator: Creating calculator. Winner is -1", 0), 0u) << lines[0];
	EXPECT_EQ(lines[1].rfind("Calculator: Creating calculator. Winner is 7", 0), 0u) << lines[1];
}

TEST(LadderCalculator, PlacesTheWinnerThenTheDrawersThenTheLosersEachOnce)
{
	using CPlacings = std::vector<std::pair<int32_t, CLadderCalculator::EPlace>>;
	const CLadderCalculator game(1, {3, 4}, {2, 1, 2});
	EXPECT_EQ(game.GetPlacings(), (CPlacings{{1, CLadderCalculator::PLACE_WINNER}, {2, CLadderCalculator::PLACE_DRAWER},
									  {3, CLadderCalculator::PLACE_LOSER}, {4, CLadderCalculator::PLACE_LOSER}}));
	EXPECT_EQ(CLadderCalculator(-1, {5}, {6}).GetPlacings(),
		(CPlacings{{6, CLadderCalculator::PLACE_DRAWER}, {5, CLadderCalculator::PLACE_LOSER}}))
		<< "without a winner the drawers come first";
	EXPECT_TRUE(CLadderCalculator(-1, {}, {}).GetPlacings().empty());
}

// Every pair is one Elo game with the factor 32 shared out over each player's opponents:
// own + 32 / (players - 1) * sum over the others of (result - 1 / (1 + 10^((other - own) / 400))).
TEST(LadderCalculator, ScoresEveryPairAsOneEloGame)
{
	const struct
	{
		const char* game;
		CLadderCalculator calculator;
		CScores before;
		CScores after;
	} cases[] = {
		// 1000 + 32 * (1 - 0.5).
		{"A beats B", CLadderCalculator(1, {2}, {}), {{1, 1000}, {2, 1000}}, {{1, 1016}, {2, 984}}},
		// The factor is 32 / 2 = 16; each row is a player's two games, the better placed winning:
		//   A  900 winner:  vs B  1 - 0.360 = +0.640, vs C  1 - 0.240 = +0.760: +1.400 * 16 = +22.4 -> 922
		//   B 1000 drawer:  vs A  0 - 0.640 = -0.640, vs C  1 - 0.360 = +0.640:      0 * 16 =    0 -> 1000
		//   C 1100 loser:   vs A  0 - 0.760 = -0.760, vs B  0 - 0.640 = -0.640: -1.400 * 16 = -22.4 -> 1078
		{"A 900 wins, B 1000 draws, C 1100 loses", CLadderCalculator(1, {3}, {2}), {{1, 900}, {2, 1000}, {3, 1100}},
			{{1, 922}, {2, 1000}, {3, 1078}}},
		{"A 1100 wins, B 1000 draws, C 900 loses", CLadderCalculator(1, {3}, {2}), {{1, 1100}, {2, 1000}, {3, 900}},
			{{1, 1110}, {2, 1000}, {3, 890}}},
		{"two draw, one loses", CLadderCalculator(-1, {3}, {1, 2}), {{1, 1000}, {2, 1000}, {3, 1000}},
			{{1, 1008}, {2, 1008}, {3, 984}}},
		{"a draw moves the lower score up", CLadderCalculator(-1, {}, {1, 2}), {{1, 1000}, {2, 1200}}, {{1, 1008}, {2, 1192}}},
		{"no score falls below 0", CLadderCalculator(1, {2}, {}), {{1, 0}, {2, 5}}, {{1, 16}, {2, 0}}},
		{"a player without a score takes no part", CLadderCalculator(1, {2, 3}, {}), {{1, 1000}, {2, 1000}},
			{{1, 1016}, {2, 984}}},
		{"one player alone plays nobody", CLadderCalculator(1, {2}, {}), {{1, 1000}}, {}},
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.calculator.NewScores(c.before), c.after) << c.game;
}
