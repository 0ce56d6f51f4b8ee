/*
 * Decides which provinces the player's country sees and writes the result to the map. Update gets
 * one flag per province, 1 for hidden, from ComputeFog, then compares the flags with each
 * province's present state. ComputeFog starts with everything hidden and clears flags in two
 * passes, first by owner and controller, then by unit location. The flags are indexed by province
 * id, so every id has to be below the size of the province list.
 */
#include "application/FogOfWar.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Unit.h"

#include <vector>

namespace
{
bool g_FogOfWarEnabled = true;

// How a country shares its sight with the player: 2 everything it holds or controls, 1 what it owns, 0 nothing.
enum ESightShare
{
	SIGHT_NONE = 0,
	SIGHT_OWNED = 1,
	SIGHT_ALL = 2,
};

int SightShareOf(const CCountry& country, const CCountry& player)
{
	const int index = player.GetTag().GetIndex();
	const CRelation* relation = country.GetRelation(index);
	// Tested first because it gives the wider share: a coalition partner that is also
	// co-belligerent shares everything.
	if (relation != nullptr && relation->IsCoBelligerent())
		return SIGHT_ALL;
	if (country.IsInCoalitionWith(player.GetTag()) || (relation != nullptr && relation->HasVassalAgreement()) ||
		country.IsFogRemoved(index))
		return SIGHT_OWNED;
	return SIGHT_NONE;
}

void RevealWithNeighbours(std::vector<char>& fog, const CProvince& province)
{
	fog[static_cast<std::size_t>(province.GetId())] = 0;
	if (const CProvinceTemplate* shape = province.GetTemplate())
	{
		for (const CAdjacency& adjacency : shape->GetAdjacencies())
		{
			// Neighbour ids of 0 or below, or past the end of the list, are skipped before they
			// serve as an index.
			if (adjacency.neighbour > 0 && static_cast<std::size_t>(adjacency.neighbour) < fog.size())
				fog[static_cast<std::size_t>(adjacency.neighbour)] = 0;
		}
	}
}

std::vector<char> ComputeFog(const CCountry& player, const std::vector<CProvince*>& provinces)
{
	std::vector<char> fog(provinces.size(), 1);
	std::vector<int> shares(CGameState::GetInstance()->GetCountries().size() + 1, SIGHT_NONE);
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		if (country != nullptr && static_cast<std::size_t>(country->GetTag().GetIndex()) < shares.size())
			shares[static_cast<std::size_t>(country->GetTag().GetIndex())] = SightShareOf(*country, player);
	}
	// A tag index outside the table, negative ones included, counts as no share.
	const auto shareOf = [&shares](const CCountryTag& tag) {
		const auto index = static_cast<std::size_t>(tag.GetIndex());
		return index < shares.size() ? shares[index] : SIGHT_NONE;
	};
	for (const CProvince* province : provinces)
	{
		if (province == nullptr)
			continue;
		// Sight through the player's own provinces reaches the neighbours; shared sight uncovers
		// the province alone. A country sharing only what it owns does not uncover land it merely
		// controls.
		if (province->GetOwner() == player.GetTag() || province->GetController() == player.GetTag())
			RevealWithNeighbours(fog, *province);
		else if (shareOf(province->GetOwner()) != SIGHT_NONE || shareOf(province->GetController()) == SIGHT_ALL)
			fog[static_cast<std::size_t>(province->GetId())] = 0;
	}
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
	{
		if (country == nullptr || (country != &player && !country->IsInCoalitionWith(player.GetTag())))
			continue;
		for (const CUnit* unit : country->GetUnits())
		{
			if (unit->GetLocation() != nullptr)
				RevealWithNeighbours(fog, *unit->GetLocation());
		}
	}
	return fog;
}
}

bool CFogOfWar::IsEnabled()
{
	return g_FogOfWarEnabled;
}

void CFogOfWar::SetEnabled(bool enabled)
{
	g_FogOfWarEnabled = enabled;
}

bool CFogOfWar::Update(const CCountryTag& player)
{
	const CMap* map = CMap::GetInstance();
	if (map == nullptr)
		return false;
	const std::vector<CProvince*>& provinces = map->GetProvinces();
	const CCountry* country = NCommandFields::FindCountry(player);
	// All zeros means nothing is hidden, which is what stands when the fog is off or the player
	// has no country.
	std::vector<char> fog(provinces.size(), 0);
	if (g_FogOfWarEnabled && country != nullptr)
		fog = ComputeFog(*country, provinces);
	bool changed = false;
	for (CProvince* province : provinces)
	{
		if (province == nullptr)
			continue;
		const bool hidden = fog[static_cast<std::size_t>(province->GetId())] != 0;
		if (hidden != province->IsUnderFogOfWar())
		{
			province->SetFogOfWar(hidden);
			changed = true;
		}
	}
	return changed;
}
