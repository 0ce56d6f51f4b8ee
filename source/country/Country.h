// A country of the game: its tag and everything it owns, knows and decides.
#pragma once

#include "ai/CountryAI.h"
#include "country/CountryTag.h"
#include "core/List.h"
#include "script/Persistent.h"

#include <string>

class CCoalition;

class CCountry : public CPersistent
{
public:
	explicit CCountry(const CCountryTag& tag) : m_Tag(tag), m_AI(tag) {}

	const CCountryTag& GetTag() const { return m_Tag; }
	// The localised name of the country's tag.
	std::string GetName() const { return m_Tag.GetName(); }

	int GetCapitalId() const { return m_Capital; }
	void SetCapital(int id) { m_Capital = id; }

	// Province ids without duplicates; a country exists on the map while it owns a province.
	CList<int>& GetOwnedProvinces() { return m_OwnedProvinces; }
	const CList<int>& GetOwnedProvinces() const { return m_OwnedProvinces; }
	CList<int>& GetCoreProvinces() { return m_CoreProvinces; }
	const CList<int>& GetCoreProvinces() const { return m_CoreProvinces; }
	// The countries that own a province next to one of this country's.
	CList<CCountryTag>& GetNeighbours() { return m_Neighbours; }
	const CList<CCountryTag>& GetNeighbours() const { return m_Neighbours; }

	// "---" when the country is nobody's vassal.
	const CCountryTag& GetOverlordTag() const { return m_Overlord; }

	// The coalition the country belongs to, or null.
	CCoalition* GetCoalition() const { return m_Coalition; }
	void SetCoalition(CCoalition* coalition) { m_Coalition = coalition; }

	// The computer player's live memory of the country.
	CCountryAI& GetCountryAI() { return m_AI; }
	const CCountryAI& GetCountryAI() const { return m_AI; }

private:
	CCountryTag m_Tag;
	CCountryAI m_AI;
	int m_Capital = 0;
	CList<int> m_OwnedProvinces;
	CList<int> m_CoreProvinces;
	CList<CCountryTag> m_Neighbours;
	CCountryTag m_Overlord;
	CCoalition* m_Coalition = nullptr;
};
