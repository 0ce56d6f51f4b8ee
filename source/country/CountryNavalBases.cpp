// The choice of a country's naval bases.
#include "country/Country.h"

#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"

#include <algorithm>

namespace
{
bool HasPort(const CProvince& province)
{
	return province.GetTemplate() != nullptr && province.GetTemplate()->HasPort();
}
}

// Extends the given list by one port a round and keeps the bases already in it. Each round either
// adds a port that is not yet listed or ends the search.
void CCountry::ChooseNavalBases(std::vector<int>& bases, int warships) const
{
	// One base for every 40 warships, rounded down: 39 ships want 1, 100 want 2, and from 400 on
	// it stays at 10.
	const std::size_t wanted = static_cast<std::size_t>(std::clamp(warships / 40, 1, 10));
	const CGameState* state = CGameState::GetInstance();
	const CProvince* capital = state->FindProvince(m_Capital);
	const CArea* capitalArea = capital != nullptr ? capital->GetArea() : nullptr;
	while (bases.size() < wanted)
	{
		int best = 0;
		std::int64_t bestScore = 0;
		for (int id : m_OwnedProvinces)
		{
			const CProvince* candidate = state->FindProvince(id);
			if (candidate == nullptr || !(candidate->GetController() == m_Tag) || !HasPort(*candidate)
				|| std::find(bases.begin(), bases.end(), id) != bases.end())
				continue;
			std::int64_t score = 0;
			// The first base stays near a capital the country controls. Ports neither in it, next
			// to it nor in its area keep score 0 and cannot win.
			if (bases.empty() && capital != nullptr && capital->GetController() == m_Tag)
			{
				if (id == m_Capital)
					score = 250000;
				else if (capital->GetTemplate() != nullptr && capital->GetTemplate()->IsAdjacentTo(id))
					score = 62500;
				else if (capitalArea != nullptr && candidate->GetArea() == capitalArea)
					score = 62500 - capital->GetRoughDistance(*candidate);
			}
			else
			{
				const int sea = candidate->GetTemplate()->GetPortSeaZone();
				const bool tooClose = std::any_of(bases.begin(), bases.end(), [&](int base) {
					const CProvince* other = state->FindProvince(base);
					if (other == nullptr || other->GetTemplate() == nullptr)
						return false;
					const CProvince* otherSea = state->FindProvince(other->GetTemplate()->GetPortSeaZone());
					if (otherSea == nullptr)
						return false;
					// Ports of the same area must lie further apart by sea than ports of different
					// areas.
					const int limit = other->GetArea() == candidate->GetArea() ? 1000 : 400;
					return otherSea->GetNavalDistance(sea) < CFixedPoint(limit);
				});
				if (tooClose)
					continue;
				// Rates how much owned land lies close by: distances of 10, 30 and 120 give 90 +
				// 70 + 0 = 160, which an island fort doubles to 320.
				for (int owned : m_OwnedProvinces)
				{
					const int distance = candidate->GetRoughDistance(owned);
					if (distance <= 99)
						score += 100 - distance;
				}
				if (candidate->GetTemplate()->IsIslandFort())
					score *= 2;
			}
			// On equal scores the province listed first wins.
			if (score > bestScore)
			{
				best = id;
				bestScore = score;
			}
		}
		if (best == 0)
			return;
		bases.push_back(best);
	}
}
