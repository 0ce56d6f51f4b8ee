// An army or a navy on the map: a group of one country's regiments or ships standing in one province.
#pragma once

#include "country/CountryTag.h"
#include "map/TooltipSource.h"

#include <string>

class CCombat;

class CUnit : public CTooltipSource
{
public:
	~CUnit() override = default;
	CUnit(const CUnit&) = delete;
	CUnit& operator=(const CUnit&) = delete;

	// 0 army, 1 navy.
	virtual int GetKind() const = 0;
	bool IsArmy() const { return GetKind() == 0; }
	bool IsNavy() const { return GetKind() == 1; }

	// The map object: its kind, the local player's own units only, its name as tooltip, the click sound.
	int GetSourceType() const override { return GetKind(); }
	bool IsSourceValid() const override;
	CTooltipInfo GetTooltip(int value) const override;
	void OnMapClick(CMapSelection& selection) override;
	void OnDeselected() override {}
	// Move orders are carried out by the movement of units, which is not part of the unit itself.
	void MoveTo(CProvince*, bool) override {}
	const std::string& GetName() const override { return m_Name; }
	void SetName(const std::string& name) { m_Name = name; }

	const CCountryTag& GetCountry() const { return m_Country; }
	void SetCountry(const CCountryTag& country) { m_Country = country; }

	// The regiments or ships the unit holds, counted.
	int GetNumSubUnits() const { return m_NumSubUnits; }
	void SetNumSubUnits(int count) { m_NumSubUnits = count; }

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
	std::string m_Name;
	int m_NumSubUnits = 0;
};
