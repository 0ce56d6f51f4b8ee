// The result of one finished ladder game on its way to the ladder's scores: its winner, drawers and
// losers. The lobby server queues one for each finished game and scores it after the round of
// commands that finished it: every pair of its players is one Elo game.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class CMetaserverDatabase;

class CLadderCalculator
{
public:
	// The Elo factor of one game between two players, times the calculator's first factor; a game of
	// more players shares it out among each player's games with the others.
	static constexpr double ELO_FACTOR = 32.0;
	static constexpr double FIRST_FACTOR = 1.0;

	// Where a player finished; a lower place beats a higher one, equal places draw.
	enum EPlace : int
	{
		PLACE_WINNER = 0,
		PLACE_DRAWER = 1,
		PLACE_LOSER = 2,
	};

	// The winner is -1 when the game had none. Logs the winner on the lobby server's channel.
	CLadderCalculator(int32_t winner, std::vector<int32_t> losers, std::vector<int32_t> drawers);

	int32_t GetWinner() const { return m_Winner; }
	const std::vector<int32_t>& GetLosers() const { return m_Losers; }
	const std::vector<int32_t>& GetDrawers() const { return m_Drawers; }

	// The players with their places, the winner first, then the drawers, then the losers; a player
	// named twice counts once, at his better place.
	std::vector<std::pair<int32_t, EPlace>> GetPlacings() const;
	// The scores after the game of the players that have one: each plays every other once and scores
	// 1, 0.5 or 0 against the expectation 1 / (1 + 10^((other - own) / 400)), weighted by the factor
	// over the number of his opponents. Scores are rounded to whole numbers and never fall below 0.
	std::map<int32_t, double> NewScores(const std::map<int32_t, double>& scores) const;
	// Reads the players' scores from the ladder and writes their new ones; a player without a ladder
	// row takes no part. Throws CDatabaseException.
	void Apply(CMetaserverDatabase& database) const;

private:
	int32_t m_Winner;
	std::vector<int32_t> m_Losers;
	std::vector<int32_t> m_Drawers;
};
