/*
 * Turns the placings of one finished game into new ladder scores. Apply reads the current scores,
 * NewScores compares every pair of placed players, and Apply writes the results back. Each change
 * is worked out from the scores before the game, so the order of the players does not affect it.
 */
#include "metaserver/LadderCalculator.h"

#include "core/Log.h"
#include "metaserver/MetaserverDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
	// What a player of the first place scores against one of the second.
	double LadderGameResult(CLadderCalculator::EPlace own, CLadderCalculator::EPlace other)
	{
		if (own == other)
			return 0.5;
		return own < other ? 1.0 : 0.0;
	}

	double LadderExpectation(double own, double other)
	{
		// A player at 1200 against one at 1000 is expected to score 1 / (1 + 10^-0.5), about 0.76.
		return 1.0 / (1.0 + std::pow(10.0, (other - own) / 400.0));
	}
}

CLadderCalculator::CLadderCalculator(int32_t winner, std::vector<int32_t> losers, std::vector<int32_t> drawers)
	: m_Winner(winner)
	, m_Losers(std::move(losers))
	, m_Drawers(std::move(drawers))
{
	CLog("laddercalculator", __LINE__, LOG_METASERVER) << "Calculator: Creating calculator. Winner is " << m_Winner << std::endl;
}

std::vector<std::pair<int32_t, CLadderCalculator::EPlace>> CLadderCalculator::GetPlacings() const
{
	std::vector<std::pair<int32_t, EPlace>> placings;
	const auto place = [&placings](int32_t player, EPlace at) {
		// The first place given to a player stands, which is why the better places are handed out
		// first.
		if (std::none_of(placings.begin(), placings.end(), [player](const auto& placed) { return placed.first == player; }))
			placings.emplace_back(player, at);
	};
	if (m_Winner >= 0)
		place(m_Winner, PLACE_WINNER);
	for (const int32_t drawer : m_Drawers)
		place(drawer, PLACE_DRAWER);
	for (const int32_t loser : m_Losers)
		place(loser, PLACE_LOSER);
	return placings;
}

std::map<int32_t, double> CLadderCalculator::NewScores(const std::map<int32_t, double>& scores) const
{
	std::vector<std::pair<int32_t, EPlace>> players = GetPlacings();
	// Players without a score go before the count is taken, so they do not thin out the factor.
	std::erase_if(players, [&scores](const auto& placed) { return scores.count(placed.first) == 0; });
	std::map<int32_t, double> updated;
	// This also keeps the division below from dividing by zero.
	if (players.size() < 2)
		return updated;
	// With three players each pairing weighs 32 / 2 = 16. If all stand at 1000, the winner gains
	// 16 * (0.5 + 0.5) and gets 1016, and two losers get 992 each.
	const double factor = ELO_FACTOR * FIRST_FACTOR / static_cast<double>(players.size() - 1);
	for (const auto& [player, place] : players)
	{
		const double own = scores.at(player);
		double change = 0.0;
		for (const auto& [other, otherPlace] : players)
		{
			if (other != player)
				change += LadderGameResult(place, otherPlace) - LadderExpectation(own, scores.at(other));
		}
		updated[player] = std::max(0.0, std::round(own + factor * change));
	}
	return updated;
}

void CLadderCalculator::Apply(CMetaserverDatabase& database) const
{
	std::map<int32_t, double> scores;
	for (const auto& placed : GetPlacings())
	{
		const CQueryResult row = database.Query(STATEMENT_LADDER_ROW, {placed.first});
		if (!row.GetRows().empty())
			scores[placed.first] = std::atof(row.GetCell(0, 6).c_str());
	}
	for (const auto& [player, score] : NewScores(scores))
	{
		database.Query(STATEMENT_SET_LADDER_SCORE, {score, player});
		CLog("laddercalculator", __LINE__, LOG_METASERVER) << "Ladder score of user " << player << ": " << scores[player] << " to "
														   << score << std::endl;
	}
}
