// The computer player's memory of one country: whom it rivals and fears, and how strongly.
#pragma once

#include "country/CountryTag.h"

#include <vector>

class CCountryAI
{
public:
	// One wish about another country; the lists keep them largest value first.
	struct SCountryWish
	{
		CCountryTag country;
		int value = 0;
	};

	// At most this many rivals are kept.
	static constexpr int MAX_RIVALS = 4;

	explicit CCountryAI(const CCountryTag& country = CCountryTag()) : m_Country(country) {}

	const CCountryTag& GetCountry() const { return m_Country; }

	// Adds the value to the country's entry: a new entry only for a positive value, the entry moved to its
	// sorted place or removed at 0 or below. The memory's own country and a value of 0 change nothing.
	void AddRival(const CCountryTag& country, int value);
	void AddThreat(const CCountryTag& country, int value);
	// The entry's value, 0 when the country has none.
	int GetRival(const CCountryTag& country) const;
	int GetThreat(const CCountryTag& country) const;

	const std::vector<SCountryWish>& GetRivals() const { return m_Rivals; }
	const std::vector<SCountryWish>& GetThreatCountries() const { return m_Threats; }

private:
	void AddWish(std::vector<SCountryWish>& list, const CCountryTag& country, int value, size_t limit) const;

	CCountryTag m_Country;
	std::vector<SCountryWish> m_Threats;
	std::vector<SCountryWish> m_Rivals;
};
