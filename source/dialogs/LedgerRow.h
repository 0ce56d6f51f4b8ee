// A row of a ledger box: the kind of thing it lists and that thing's id. The ledger keeps rows while a page stays open,
// so a row is looked up in the game state each time it is used: a row whose country, war, coalition, unit or province
// is gone finds nothing, and shows and selects nothing.
#pragma once

#include "core/IdPair.h"

class CCoalition;
class CCountry;
class CCountryTag;
class CProvince;
class CUnit;
class CWar;

class CLedgerRow
{
public:
	enum EKind : std::uint8_t
	{
		KIND_NONE,
		KIND_COUNTRY,
		KIND_WAR,
		KIND_COALITION,
		KIND_UNIT,
		KIND_PROVINCE,
	};

	// The row that lists nothing.
	CLedgerRow() = default;
	// A country by its index, a war or a coalition by its serial, a unit by its id pair, a province by its id.
	static CLedgerRow OfCountry(const CCountryTag& tag);
	static CLedgerRow Of(const CCountry& country);
	static CLedgerRow Of(const CWar& war);
	static CLedgerRow Of(const CCoalition& coalition);
	static CLedgerRow Of(const CUnit& unit);
	static CLedgerRow OfProvince(int id);

	EKind GetKind() const { return m_Kind; }
	// The number the row names its thing by: the country index, serial, unit id or province id.
	int GetNumber() const { return static_cast<int>(m_Id.id); }

	// The thing of the row as the game state holds it now; null for a row of another kind or a thing that is gone.
	CCountry* FindCountry() const;
	const CWar* FindWar() const;
	const CCoalition* FindCoalition() const;
	CUnit* FindUnit() const;
	CProvince* FindProvince() const;
	// The row names a thing the game state no longer holds; the row of nothing names none.
	bool IsGone() const;

	friend bool operator==(const CLedgerRow&, const CLedgerRow&) = default;

private:
	CLedgerRow(EKind kind, CIdPair id) : m_Kind(kind), m_Id(id) {}

	EKind m_Kind = KIND_NONE;
	CIdPair m_Id;
};
