/*
 * Packs a reference to a game object into a kind and an id, and resolves it again on demand. The
 * factories store the id, the Find methods check the kind before they search, and IsGone asks the
 * one that fits the row. No pointer is kept, so a row may outlive its object.
 */
#include "dialogs/LedgerRow.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Coalition.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "script/IdRegistry.h"

CLedgerRow CLedgerRow::OfCountry(const CCountryTag& tag)
{
	return CLedgerRow(KIND_COUNTRY, CIdPair(0, static_cast<std::uint32_t>(tag.GetIndex())));
}

CLedgerRow CLedgerRow::Of(const CCountry& country)
{
	return OfCountry(country.GetTag());
}

CLedgerRow CLedgerRow::Of(const CWar& war)
{
	return CLedgerRow(KIND_WAR, CIdPair(0, war.GetSerial()));
}

CLedgerRow CLedgerRow::Of(const CCoalition& coalition)
{
	return CLedgerRow(KIND_COALITION, CIdPair(0, coalition.GetSerial()));
}

CLedgerRow CLedgerRow::Of(const CUnit& unit)
{
	return CLedgerRow(KIND_UNIT, unit.GetPair());
}

CLedgerRow CLedgerRow::OfProvince(int id)
{
	// The id becomes unsigned here and int again in GetNumber, so even -1 comes back unchanged.
	return CLedgerRow(KIND_PROVINCE, CIdPair(0, static_cast<std::uint32_t>(id)));
}

CCountry* CLedgerRow::FindCountry() const
{
	return m_Kind == KIND_COUNTRY ? CountryDatabase::GetInstance()->GetCountryByIndex(GetNumber()) : nullptr;
}

const CWar* CLedgerRow::FindWar() const
{
	return m_Kind == KIND_WAR ? CWar::FindBySerial(m_Id.id) : nullptr;
}

const CCoalition* CLedgerRow::FindCoalition() const
{
	return m_Kind == KIND_COALITION ? CCoalition::FindBySerial(m_Id.id) : nullptr;
}

CUnit* CLedgerRow::FindUnit() const
{
	// The id registry can hold objects of other types, so the cast yields null when the id belongs
	// to something that is not a unit.
	return m_Kind == KIND_UNIT && !m_Id.IsNull() ? dynamic_cast<CUnit*>(FindObjectById(m_Id)) : nullptr;
}

CProvince* CLedgerRow::FindProvince() const
{
	return m_Kind == KIND_PROVINCE ? CGameState::GetInstance()->FindProvince(GetNumber()) : nullptr;
}

// A new kind needs its own case here, or its rows would never count as gone.
bool CLedgerRow::IsGone() const
{
	switch (m_Kind)
	{
	case KIND_COUNTRY:
		return FindCountry() == nullptr;
	case KIND_WAR:
		return FindWar() == nullptr;
	case KIND_COALITION:
		return FindCoalition() == nullptr;
	case KIND_UNIT:
		return FindUnit() == nullptr;
	case KIND_PROVINCE:
		return FindProvince() == nullptr;
	default:
		return false;
	}
}
