// One regiment of an army or one squadron of a navy: its template, country, unit and strength, and, once it is
// gone, when and why.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "script/Id.h"

class CBrigade;
class CUnit;

class CSubUnit : public CId
{
public:
	// Why a sub-unit was destroyed.
	static constexpr int DEATH_ALIVE = 0;
	static constexpr int DEATH_ATTRITION = 2;
	static constexpr int DEATH_DISBANDED = 3;
	static constexpr int DEATH_COMBAT = 4;
	static constexpr int DEATH_LOST_AT_SEA = 5;

	// No strength, of no country, of the brigade database's default template.
	CSubUnit();
	~CSubUnit() override = default;
	CSubUnit(const CSubUnit&) = delete;
	CSubUnit& operator=(const CSubUnit&) = delete;

	const CCountryTag& GetCountry() const { return m_Country; }
	void SetCountry(const CCountryTag& country) { m_Country = country; }
	CUnit* GetUnit() const { return m_Unit; }
	void SetUnit(CUnit* unit) { m_Unit = unit; }

	const CBrigade* GetTemplate() const { return m_Template; }
	void SetTemplate(const CBrigade* brigade) { m_Template = brigade; }
	bool IsLand() const;

	CFixedPoint GetStrength() const { return m_Strength; }
	void SetStrength(CFixedPoint strength) { m_Strength = strength; }
	// Whole men or ships, rounded up: any strength above 0 counts as at least 1.
	int GetStrengthInt() const;

	const CDate& GetDeathDate() const { return m_DeathDate; }
	void SetDeathDate(const CDate& date) { m_DeathDate = date; }
	int GetDeathReason() const { return m_DeathReason; }
	void SetDeathReason(int reason) { m_DeathReason = reason; }

private:
	CCountryTag m_Country;
	CUnit* m_Unit = nullptr;
	const CBrigade* m_Template;
	CFixedPoint m_Strength;
	CDate m_DeathDate = CDate::InitNull();
	int m_DeathReason = DEATH_ALIVE;
};
