/*
 * Fills the tag's four-byte letter buffer and hands lookups to the country database, which gets
 * the whole tag for the country but only the letters for names.
 */
#include "country/CountryTag.h"

#include "country/CountryDatabase.h"

#include <cstring>

CCountryTag::CCountryTag(const char* letters, int index) : m_Index(index)
{
	// Shorter text is padded with zeros, which keeps the bytes defined for the memcmp in
	// LettersAre.
	std::strncpy(m_Letters, letters, 3);
	m_Letters[3] = '\0';
}

void CCountryTag::SetNone()
{
	std::memcpy(m_Letters, "---", 4);
	m_Index = 0;
}

CCountry* CCountryTag::GetCountry() const
{
	return CountryDatabase::GetInstance()->GetCountry(*this);
}

const std::string& CCountryTag::GetName() const
{
	return CountryDatabase::GetInstance()->GetTagName(m_Letters);
}

const std::string& CCountryTag::GetAdjective() const
{
	return CountryDatabase::GetInstance()->GetTagAdjective(m_Letters);
}
