// An army or a navy on the map: a group of one country's regiments or ships standing in one province.
#pragma once

#include "country/CountryTag.h"

class CCombat;

class CUnit
{
public:
	virtual ~CUnit() = default;
	CUnit(const CUnit&) = delete;
	CUnit& operator=(const CUnit&) = delete;

	// 0 army, 1 navy.
	virtual int GetKind() const = 0;

	const CCountryTag& GetCountry() const { return m_Country; }
	void SetCountry(const CCountryTag& country) { m_Country = country; }

	// The battle the unit takes part in, or null.
	CCombat* GetCombat() const { return m_Combat; }
	void SetCombat(CCombat* combat) { m_Combat = combat; }
	void ClearCombat() { m_Combat = nullptr; }
	bool IsInCombat() const { return m_Combat != nullptr; }

protected:
	CUnit() = default;

private:
	CCombat* m_Combat = nullptr;
	CCountryTag m_Country;
};
