// One fight in one province: a land battle, a naval battle or a siege, with the countries fighting on each
// side, the first of a side being its main country.
#pragma once

#include "country/CountryTag.h"

#include <vector>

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

private:
	int m_Kind;
	std::vector<CCountryTag> m_Attackers;
	std::vector<CCountryTag> m_Defenders;
};
