// Every country of the game by its tag: the tag of a text, the country of a tag.
#pragma once

#include "country/CountryTag.h"

#include <string>
#include <vector>

class CCountry;

class CountryDatabase
{
public:
	static CountryDatabase* GetInstance();
	static void DestroyInstance();

	CountryDatabase(const CountryDatabase&) = delete;
	CountryDatabase& operator=(const CountryDatabase&) = delete;

	// The tag whose letters begin the text, else "---" with index 0.
	CCountryTag FindTag(const std::string& text) const;
	// The country at the tag's index; the tag is valid or "---".
	CCountry* GetCountry(const CCountryTag& tag) const { return m_Countries[tag.GetIndex()]; }
	// The same for any tag read from a script or a save: null when its index names no country.
	CCountry* FindCountry(const CCountryTag& tag) const;
	// A new country of those letters at the next index; the first call also makes the placeholder "---".
	CCountry* AddCountry(const char* letters);
	// Every country by index; index 0 is the placeholder "---".
	const std::vector<CCountry*>& GetCountries() const { return m_Countries; }
	int GetCount() const { return static_cast<int>(m_Countries.size()); }

private:
	CountryDatabase() = default;
	~CountryDatabase() = default;

	std::vector<CCountry*> m_Countries;
};
