/*
 * Answers what the player may choose in a peace and words the situation and the summary, without
 * changing the offer, the war or the game. The functions keep no state: each works from its
 * arguments and, where provinces are needed, from the global game state, so their answers can
 * change as the war goes on. The view asks them again whenever it refreshes its buttons, locks or
 * texts.
 */
#include "warviews/PeaceViewRules.h"

#include <algorithm>

#include "core/StringUtils.h"
#include "country/Country.h"
#include "diplomacy/PeaceOffer.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Localise.h"

namespace
{
	// The situation key by the (possibly halved) war score: the first row whose floor the score reaches.
	const char* PeaceSituationKey(int score)
	{
		struct SRow
		{
			int floor;
			const char* key;
		};
		// The rows must stay in falling order, because the first floor reached wins. A score of -3
		// misses 10 and reaches -5, giving \"PO_PD_NEG_5\"; -100 reaches none and falls through to
		// the last key.
		static constexpr SRow rows[] = {{70, "PO_PD_70"}, {40, "PO_PD_40"}, {10, "PO_PD_10"}, {-5, "PO_PD_NEG_5"}, {-25, "PO_PD_NEG_25"},
			{-60, "PO_PD_NEG_60"}, {-99, "PO_PD_NEG_99"}};
		for (const SRow& row : rows)
			if (score >= row.floor)
				return row.key;
		return "PO_PD_NEG_100";
	}

	// For each demanded city, the provinces of its group that go with it; a province demanded in its own right, or
	// named with another city, is not named again.
	std::string PeaceGroupNotes(const CPeaceOffer& offer)
	{
		std::string notes;
		// Starts with the demanded provinces and grows with each city handled. With 5 and 8
		// demanded and 6 and 8 in the group of 5, only 6 is noted for it.
		std::vector<int> named = offer.GetProvinces();
		for (int id : offer.GetProvinces())
		{
			std::vector<int> going;
			for (int member : offer.GetProvincesGoingWith(id))
				if (std::find(named.begin(), named.end(), member) == named.end())
					going.push_back(member);
			const CProvince* city = CGameState::GetInstance()->FindProvince(id);
			if (going.empty() || city == nullptr)
				continue;
			named.insert(named.end(), going.begin(), going.end());
			notes += Localise2("PEACE_GROUP_GOES_WITH", "CITY", city->GetName(), "WHAT", FormatProvinceList(going)) + " ";
		}
		return notes;
	}

	// The exact cost of each term when the whole percents the list shows do not add up to the total.
	std::string PeaceCostNote(const CPeaceOffer& offer)
	{
		const std::vector<CFixedPoint> costs = offer.GetTermCosts(false);
		const int total = offer.GetTotalCost(false);
		int shown = 0;
		std::string sum;
		for (const CFixedPoint& cost : costs)
		{
			// Each cost is cut to whole percents before adding, as in the list. Costs of 2.600 and
			// 3.600 count as 2 and 3, so a total of 6 does not match their 5 and the note appears.
			shown += cost.GetRaw() / 1000;
			sum += (sum.empty() ? "" : " + ") + FixedPointToDisplayString(cost, 1);
		}
		// A single term has nothing to add up, so it gets no note even when its fraction is cut.
		if (costs.size() < 2 || shown == total)
			return std::string();
		return Localise2("PEACE_COST_ADDS_UP", "COSTS", sum, "TOTAL", IntToString(total)) + " ";
	}
}

std::string PeaceSummaryNotes(const CPeaceOffer& offer)
{
	return PeaceGroupNotes(offer) + PeaceCostNote(offer);
}

// The controller counts and not the owner, so a foreign city that the country occupies is enough.
// The scan covers the provinces of the whole map until the first hit.
bool PeaceViewControlsCity(const CCountryTag& country)
{
	for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
		if (province != nullptr && province->IsCity() && province->GetController().GetIndex() == country.GetIndex())
			return true;
	return false;
}

bool PeaceViewCanAnnex(const CCountryTag& player, const CCountryTag& opponent)
{
	const CCountry* own = player.IsValid() ? player.GetCountry() : nullptr;
	const CCountry* target = opponent.IsValid() ? opponent.GetCountry() : nullptr;
	// The cheap tests on the two countries come before the scan of the map.
	if (own == nullptr || target == nullptr || !own->IsAtWarWith(opponent) || PeaceViewControlsCity(opponent))
		return false;
	for (int id : target->GetOwnedProvinces())
	{
		const CProvince* province = CGameState::GetInstance()->FindProvince(id);
		// Provinces without a city need not be held, and a target owning no city passes this loop.
		if (province != nullptr && province->IsCity() && province->GetController().GetIndex() != player.GetIndex())
			return false;
	}
	return target->CanBeAnnexed(player);
}

bool PeaceViewLeadsSide(const CWar& war, const CCountryTag& country)
{
	return CWar::LeadsSide(war.GetAttackers(), country) || CWar::LeadsSide(war.GetDefenders(), country);
}

// Take an owner with capital 10 and provinces 11 and 12. With 10 in the offer, 11 and 12 are
// locked; with 11 in it, 10 is locked and 12 stays free; with none of them, nothing is locked.
bool IsPeaceProvinceLocked(const CPeaceOffer& offer, const CProvince& province)
{
	const CCountry* owner = province.GetOwner().IsValid() ? province.GetOwner().GetCountry() : nullptr;
	if (owner == nullptr)
		return false;
	const int capital = owner->GetCapital();
	if (offer.HasProvince(capital))
		return province.GetId() != capital;
	if (province.GetId() != capital)
		return false;
	const std::vector<int>& provinces = offer.GetProvinces();
	return std::any_of(provinces.begin(), provinces.end(), [&province](int id) {
		const CProvince* other = CGameState::GetInstance()->FindProvince(id);
		return other != nullptr && other->GetOwner().GetIndex() == province.GetOwner().GetIndex();
	});
}

// A province without cores passes.
bool IsPeaceProvinceOffered(const CPeaceOffer& offer, const CProvince& province)
{
	for (const CCountryTag& core : province.GetCores())
		if (offer.IsReleasedCountry(core))
			return false;
	return true;
}

std::string PeaceSituationText(int score, bool canAnnex, int opponentWarCapacity, const std::string& opponentName)
{
	// Tested on the full score, before the halving below could bring 100 down to 50.
	if (score >= 100 && canAnnex)
		return Localise2("PO_PD_100", "NATION", opponentName, "ENEMY", opponentName);
	std::string unbroken;
	// Only a lead is halved, in whole numbers: 85 becomes 42 and drops from the row at 70 to the
	// one at 40. Zero and negative scores are used as they are.
	if (score > 0 && opponentWarCapacity > 99)
	{
		unbroken = Localise("NOT_BROKEN");
		score /= 2;
	}
	return Localise(PeaceSituationKey(score)) + unbroken;
}
