#include "country/CountryDatabase.h"

#include "country/Country.h"

#include <strings.h>

namespace
{
CountryDatabase* s_Instance = nullptr;
}

CountryDatabase* CountryDatabase::GetInstance()
{
	if (!s_Instance)
		s_Instance = new CountryDatabase();
	return s_Instance;
}

void CountryDatabase::DestroyInstance()
{
	delete s_Instance;
	s_Instance = nullptr;
}

CCountryTag CountryDatabase::FindTag(const std::string& text) const
{
	if (text.size() >= 3)
	{
		for (const CCountry* country : m_Countries)
		{
			if (country && strncasecmp(country->GetTag().GetLetters(), text.c_str(), 3) == 0)
				return country->GetTag();
		}
	}
	return CCountryTag();
}

CCountry* CountryDatabase::FindCountry(const CCountryTag& tag) const
{
	const int index = tag.GetIndex();
	if (index < 0 || index >= GetCount())
		return nullptr;
	return m_Countries[index];
}

CCountry* CountryDatabase::AddCountry(const char* letters)
{
	if (m_Countries.empty())
		m_Countries.push_back(new CCountry(CCountryTag()));
	CCountry* country = new CCountry(CCountryTag(letters, GetCount()));
	m_Countries.push_back(country);
	return country;
}
