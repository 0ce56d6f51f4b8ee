// A country of the game: its tag and everything it owns, knows and decides.
#pragma once

#include "country/CountryTag.h"
#include "script/Persistent.h"

class CCountry : public CPersistent
{
public:
	explicit CCountry(const CCountryTag& tag) : m_Tag(tag) {}

	const CCountryTag& GetTag() const { return m_Tag; }

private:
	CCountryTag m_Tag;
};
