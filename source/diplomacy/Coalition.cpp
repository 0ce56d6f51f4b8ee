#include "diplomacy/Coalition.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"

#include <algorithm>

void CCoalition::AddMember(const CCountryTag& tag)
{
	if (IsMember(tag))
		return;
	m_Members.push_back(tag);
	if (m_Registered)
		PointCountryHere(tag);
}

void CCoalition::RemoveMember(const CCountryTag& tag)
{
	if (!IsMember(tag))
		return;
	std::erase(m_Members, tag);
	DetachCountry(tag);
}

void CCoalition::Register()
{
	for (const CCountryTag& tag : m_Members)
		PointCountryHere(tag);
	m_Registered = true;
}

void CCoalition::Unregister()
{
	for (const CCountryTag& tag : m_Members)
		DetachCountry(tag);
	m_Registered = false;
}

bool CCoalition::IsMember(const CCountryTag& tag) const
{
	return std::find(m_Members.begin(), m_Members.end(), tag) != m_Members.end();
}

void CCoalition::PointCountryHere(const CCountryTag& tag)
{
	if (CCountry* country = CountryDatabase::GetInstance()->GetCountry(tag))
		country->SetCoalition(this);
}

void CCoalition::DetachCountry(const CCountryTag& tag)
{
	CCountry* country = CountryDatabase::GetInstance()->GetCountry(tag);
	if (country != nullptr && country->GetCoalition() == this)
		country->SetCoalition(nullptr);
}
