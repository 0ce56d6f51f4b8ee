// One fight in one province: a land battle, a naval battle or a siege, with the countries fighting on each
// side and the units fighting there, the first country of a side being its main country.
#pragma once

#include "country/CountryTag.h"
#include "military/UnitList.h"

#include <vector>

class CUnit;

class CCombat
{
public:
	enum EKind
	{
		KIND_LAND = 1,
		KIND_NAVAL = 2,
		KIND_SIEGE = 3,
	};

	explicit CCombat(int kind) : m_Kind(kind) {}
	virtual ~CCombat() = default;
	CCombat(const CCombat&) = delete;
	CCombat& operator=(const CCombat&) = delete;

	int GetKind() const { return m_Kind; }
	bool IsSiege() const { return m_Kind == KIND_SIEGE; }

	// Lists each country once, in the order they joined.
	void AddAttacker(const CCountryTag& tag);
	void AddDefender(const CCountryTag& tag);
	const std::vector<CCountryTag>& GetAttackers() const { return m_Attackers; }
	const std::vector<CCountryTag>& GetDefenders() const { return m_Defenders; }
	// The first attacking country; "---" when none.
	CCountryTag GetMainAttacker() const;

	// The unit joins a side and takes the fight as its battle or its siege.
	void AddUnit(CUnit* unit, bool attacker);
	// The unit leaves its side and no longer takes part in this fight.
	void RemoveUnit(CUnit* unit);
	const CUnitList& GetAttackerUnits() const { return m_AttackerUnits; }
	const CUnitList& GetDefenderUnits() const { return m_DefenderUnits; }

private:
	int m_Kind;
	std::vector<CCountryTag> m_Attackers;
	std::vector<CCountryTag> m_Defenders;
	CUnitList m_AttackerUnits;
	CUnitList m_DefenderUnits;
};
