#include "ai/CountryAI.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/BuildingDatabase.h"

#include <algorithm>
#include <limits>

namespace
{
using Wishes = std::vector<CCountryAI::SCountryWish>;

int ValueOf(const Wishes& list, const CCountryTag& country)
{
	for (const CCountryAI::SCountryWish& wish : list)
	{
		if (wish.country == country)
			return wish.value;
	}
	return 0;
}

// Adds the value to the entry the match finds: a new entry only for a positive value, removed at 0 or below,
// kept after the entries of equal value, the smallest dropped beyond the limit.
template <class Wish, class Match>
void AddSorted(std::vector<Wish>& list, Wish wish, Match match, size_t limit)
{
	auto found = std::find_if(list.begin(), list.end(), match);
	if (found != list.end())
	{
		wish.value += found->value;
		list.erase(found);
	}
	else if (wish.value < 0)
	{
		return;
	}
	if (wish.value <= 0)
		return;
	auto place = std::find_if(list.begin(), list.end(), [&](const Wish& other) { return other.value < wish.value; });
	list.insert(place, wish);
	if (list.size() > limit)
		list.resize(limit);
}
}

void CCountryAI::AddWish(std::vector<SCountryWish>& list, const CCountryTag& country, int value, size_t limit) const
{
	if (value == 0 || country == m_Country)
		return;
	AddSorted(list, SCountryWish{country, value}, [&](const SCountryWish& wish) { return wish.country == country; },
		limit);
}

void CCountryAI::AddRival(const CCountryTag& country, int value)
{
	AddWish(m_Rivals, country, value, MAX_RIVALS);
}

void CCountryAI::AddThreat(const CCountryTag& country, int value)
{
	AddWish(m_Threats, country, value, std::numeric_limits<size_t>::max());
}

void CCountryAI::AddAntagonize(const CCountryTag& country, int value)
{
	AddWish(m_Antagonize, country, value, MAX_ANTAGONIZE);
}

void CCountryAI::AddBefriend(const CCountryTag& country, int value)
{
	AddWish(m_Befriend, country, value, IsDiplomatic() ? MAX_BEFRIEND_DIPLOMATIC : MAX_BEFRIEND);
}

int CCountryAI::GetRival(const CCountryTag& country) const
{
	return ValueOf(m_Rivals, country);
}

int CCountryAI::GetThreat(const CCountryTag& country) const
{
	return ValueOf(m_Threats, country);
}

int CCountryAI::GetAntagonize(const CCountryTag& country) const
{
	return ValueOf(m_Antagonize, country);
}

int CCountryAI::GetBefriend(const CCountryTag& country) const
{
	return ValueOf(m_Befriend, country);
}

void CCountryAI::AddVassalWish(const CCountryTag& country, int value)
{
	if (value == 0 || country == m_Country)
		return;
	for (SCountryWish& wish : m_Vassals)
	{
		if (wish.country == country)
		{
			wish.value += value;
			return;
		}
	}
	m_Vassals.push_back({country, value});
}

int CCountryAI::GetVassalWish(const CCountryTag& country) const
{
	return ValueOf(m_Vassals, country);
}

void CCountryAI::AddConquerWish(int province, int value)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	const CProvince* found = state ? state->FindProvince(province) : nullptr;
	if (value == 0 || (found != nullptr && found->GetOwner() == m_Country && m_Country.IsValid()))
		return;
	const size_t limit = m_Personality == PERSONALITY_MILITARY ? MAX_CONQUER_MILITARY : MAX_CONQUER;
	AddSorted(m_Conquer, SProvinceWish{province, value}, [&](const SProvinceWish& wish) { return wish.province == province; },
		limit);
}

int CCountryAI::GetConquerWish(int province) const
{
	for (const SProvinceWish& wish : m_Conquer)
	{
		if (wish.province == province)
			return wish.value;
	}
	return 0;
}

void CCountryAI::AddBuildingWish(const std::string& building, int province, int value)
{
	if (value == 0)
		return;
	AddSorted(m_Buildings, SBuildingWish{building, province, value},
		[&](const SBuildingWish& wish) { return wish.province == province && wish.building == building; },
		std::numeric_limits<size_t>::max());
	const CCountry* country = CountryDatabase::GetInstance()->GetCountry(m_Country);
	if (country != nullptr)
		m_Treasury += country->GetBuildingCost(*BuildingDatabase::GetInstance()->GetBuilding(building)).ToInt();
}

int CCountryAI::GetBuildingWish(const std::string& building, int province) const
{
	for (const SBuildingWish& wish : m_Buildings)
	{
		if (wish.province == province && wish.building == building)
			return wish.value;
	}
	return 0;
}
