/*
 * Gathers what each category should list right now, as keyed objects in a collection indexed by
 * category number. Collect takes the players first, then hands the player's country to one helper
 * per kind of thing, and the helpers read units, provinces, areas and queues without changing
 * them. The objects only point at game data and own nothing. Sieges, combats and cities give a
 * province once per category, while building work gives one object per item.
 */
#include "panels/Outliner.h"

#include "country/Country.h"
#include "country/RallyPoint.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"
#include "map/Area.h"
#include "map/Construction.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Combat.h"
#include "panels/OutlinerSupplyAreaEntry.h"

#include <algorithm>

namespace
{
	// The key is type 0 with the province id, the same form the rows return from GetKey, so the
	// two can be compared.
	COutliner::SObject OutlinerProvinceObject(CProvince* province)
	{
		COutliner::SObject object;
		object.key = CIdPair(0, static_cast<uint32_t>(province->GetId()));
		object.province = province;
		return object;
	}

	void AddOutlinerProvinces(const std::vector<CProvince*>& provinces, std::vector<COutliner::SObject>& out)
	{
		for (CProvince* province : provinces)
			out.push_back(OutlinerProvinceObject(province));
	}

	// Skips null and keeps the order in which provinces were first met; the linear search is
	// repeated for each candidate.
	void AddOutlinerProvinceOnce(CProvince* province, std::vector<CProvince*>& out)
	{
		if (province != nullptr && std::find(out.begin(), out.end(), province) == out.end())
			out.push_back(province);
	}
}

COutliner::CCollection COutliner::Collect() const
{
	CCollection out;
	CGameState& state = *CGameState::GetInstance();
	// Done before the country is looked up, so category 13 is filled even when the player's tag
	// has no country.
	for (const CPlayerInfo& player : state.GetPlayers())
	{
		SObject object;
		object.key = CIdPair(0, static_cast<uint32_t>(player.GetMachineId()));
		object.player = &player;
		out[13].push_back(object);
	}
	CCountry* country = m_Context.GetPlayerTag().GetCountry();
	if (country == nullptr)
		return out;
	CollectCities(*country, out[1]);
	for (CUnit* unit : country->GetUnits())
	{
		if (unit == nullptr)
			continue;
		SObject object;
		object.key = unit->GetPair();
		object.unit = unit;
		// The garrison test must come first: a garrison that also counts as an army would
		// otherwise land in 11. Whatever is neither goes to 12.
		out[unit->IsGarrison() ? 2 : unit->IsArmy() ? 11 : 12].push_back(object);
	}
	AddOutlinerProvinces(CollectSieges(*country), out[3]);
	AddOutlinerProvinces(CollectEnemySieges(*country), out[4]);
	AddOutlinerProvinces(CollectCombats(*country, CCombat::KIND_LAND), out[5]);
	AddOutlinerProvinces(CollectCombats(*country, CCombat::KIND_NAVAL), out[10]);
	CollectSupplyAreas(*country, out[6]);
	CollectConstructions(*country, out);
	for (const CRallyPoint& point : country->GetRallyPoints())
	{
		SObject object;
		// Keyed by province, so land and naval points in one province share a key and are told
		// apart by their category.
		object.key = CIdPair(0, static_cast<uint32_t>(point.GetProvince()));
		object.rallyPoint = &point;
		out[point.IsNaval() ? 15 : 14].push_back(object);
	}
	return out;
}

void COutliner::CollectCities(const CCountry& country, std::vector<SObject>& out) const
{
	CGameState& state = *CGameState::GetInstance();
	// One flag per province id puts the cities in rising id order and drops duplicates: controlled
	// cities 7, 3, 7 come out as 3, 7.
	std::vector<unsigned char> cities(state.GetProvinces().size(), 0);
	for (int id : country.GetControlledProvinces())
	{
		const CProvince* province = state.FindProvince(id);
		// The bound protects the flag array; a negative id turns into a huge unsigned number and
		// fails it too.
		if (province != nullptr && province->IsCity() && static_cast<std::size_t>(id) < cities.size())
			cities[static_cast<std::size_t>(id)] = 1;
	}
	for (std::size_t id = 0; id < cities.size(); ++id)
		if (cities[id] != 0)
			out.push_back(OutlinerProvinceObject(state.GetProvince(static_cast<int>(id))));
}

std::vector<CProvince*> COutliner::CollectSieges(const CCountry& country) const
{
	std::vector<CProvince*> out;
	for (const CUnit* unit : country.GetUnits())
	{
		if (unit == nullptr || !unit->IsInSiege())
			continue;
		// Reached only after IsInSiege, since the siege is dereferenced without a null test.
		CProvince* province = unit->GetSiege()->GetLocation();
		if (province == nullptr || std::find(out.begin(), out.end(), province) != out.end())
			continue;
		// Only a province controlled by someone else counts as our siege; one that the country
		// controls itself is left to CollectEnemySieges.
		if (province->GetController().GetIndex() != country.GetTag().GetIndex())
			out.push_back(province);
	}
	return out;
}

std::vector<CProvince*> COutliner::CollectEnemySieges(const CCountry& country) const
{
	std::vector<CProvince*> out;
	CGameState& state = *CGameState::GetInstance();
	// Goes by controlled provinces, not by units, so a siege is found even where the country has
	// no unit.
	const auto walk = [&out, &state](const CCountry& holder) {
		for (int id : holder.GetControlledProvinces())
		{
			CProvince* province = state.FindProvince(id);
			if (province != nullptr && province->HasSiege())
				AddOutlinerProvinceOnce(province, out);
		}
	};
	// The country's own provinces come first, then those of each vassal in its list; vassals of
	// vassals are not followed.
	walk(country);
	for (const CCountryTag& vassal : country.GetVassals())
		if (const CCountry* holder = vassal.GetCountry())
			walk(*holder);
	return out;
}

std::vector<CProvince*> COutliner::CollectCombats(const CCountry& country, int kind) const
{
	std::vector<CProvince*> out;
	for (const CUnit* unit : country.GetUnits())
	{
		const CCombat* battle = unit != nullptr ? unit->GetCombat() : nullptr;
		// Several units in one battle yield its province once; the kind keeps land and naval
		// battles in separate categories.
		if (battle != nullptr && battle->GetKind() == kind)
			AddOutlinerProvinceOnce(battle->GetLocation(), out);
	}
	return out;
}

void COutliner::CollectSupplyAreas(const CCountry& country, std::vector<SObject>& out) const
{
	const auto add = [&out](const CArea& area) {
		SObject object;
		object.key = CIdPair(0, static_cast<uint32_t>(COutlinerSupplyAreaEntry::GetMainProvinceId(area)));
		object.area = &area;
		out.push_back(object);
	};
	// The country's own areas come first, each keyed by its main province.
	for (const CArea* area : country.GetAreas())
		if (area != nullptr)
			add(*area);
	std::vector<const CArea*> fromArmies;
	for (const CUnit* unit : country.GetUnits())
	{
		const CArmy* army = unit != nullptr ? unit->AsArmy() : nullptr;
		const CArea* area = army != nullptr && army->GetLocation() != nullptr ? army->GetLocation()->GetArea() : nullptr;
		// Areas the country controls are passed over here, which leaves foreign areas its armies
		// stand in.
		if (area == nullptr || area->GetController().GetIndex() == country.GetTag().GetIndex())
			continue;
		// A hidden army taking part in a siege adds no area. Three other armies in the same
		// foreign area add it once.
		if ((army->IsHidden() && army->IsInSiege()) || std::find(fromArmies.begin(), fromArmies.end(), area) != fromArmies.end())
			continue;
		fromArmies.push_back(area);
		add(*area);
	}
}

void COutliner::CollectConstructions(const CCountry& country, CCollection& out) const
{
	CGameState& state = *CGameState::GetInstance();
	for (int id : country.GetOwnedProvinces())
	{
		CProvince* province = state.FindProvince(id);
		if (province == nullptr)
			continue;
		// One military object per province, but one for each building: a queue of a ship, a
		// regiment and two buildings gives one object in 8, none in 7 and two in 9.
		bool militarySeen = false;
		for (const auto& item : province->GetConstructions())
		{
			if (item->IsMilitary() && !militarySeen)
			{
				militarySeen = true;
				out[item->IsNaval() ? 8 : 7].push_back(OutlinerProvinceObject(province));
			}
			else if (item->IsBuilding())
				out[9].push_back(OutlinerProvinceObject(province));
		}
	}
}
