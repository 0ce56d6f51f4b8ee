#include "ai/CountryAI.h"

#include <algorithm>
#include <limits>

namespace
{
using Wishes = std::vector<CCountryAI::SCountryWish>;

Wishes::iterator FindWish(Wishes& list, const CCountryTag& country)
{
	return std::find_if(list.begin(), list.end(), [&](const CCountryAI::SCountryWish& wish) { return wish.country == country; });
}

int ValueOf(const Wishes& list, const CCountryTag& country)
{
	for (const CCountryAI::SCountryWish& wish : list)
	{
		if (wish.country == country)
			return wish.value;
	}
	return 0;
}
}

void CCountryAI::AddWish(std::vector<SCountryWish>& list, const CCountryTag& country, int value, size_t limit) const
{
	if (value == 0 || country == m_Country)
		return;
	SCountryWish wish{country, value};
	auto found = FindWish(list, country);
	if (found != list.end())
	{
		wish.value += found->value;
		list.erase(found);
	}
	else if (value < 0)
	{
		return;
	}
	if (wish.value <= 0)
		return;
	// After the entries of equal value.
	auto place = std::find_if(list.begin(), list.end(), [&](const SCountryWish& other) { return other.value < wish.value; });
	list.insert(place, wish);
	if (list.size() > limit)
		list.resize(limit);
}

void CCountryAI::AddRival(const CCountryTag& country, int value)
{
	AddWish(m_Rivals, country, value, MAX_RIVALS);
}

void CCountryAI::AddThreat(const CCountryTag& country, int value)
{
	AddWish(m_Threats, country, value, std::numeric_limits<size_t>::max());
}

int CCountryAI::GetRival(const CCountryTag& country) const
{
	return ValueOf(m_Rivals, country);
}

int CCountryAI::GetThreat(const CCountryTag& country) const
{
	return ValueOf(m_Threats, country);
}
