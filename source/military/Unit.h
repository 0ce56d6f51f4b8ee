// An army or a navy on the map: a group of one country's regiments or ships standing in one province, found by
// its id, with the battle and the siege it takes part in.
#pragma once

#include "core/FixedPoint.h"
#include "country/CountryTag.h"
#include "script/Id.h"

#include <cstdint>
#include <vector>

class CArmy;
class CCombat;
class CNavy;
class CProvince;
class CSubUnit;

class CUnit : public CId
{
public:
	// Units and sub-units share the id type and the game state's unit id counter.
	static constexpr std::uint32_t ID_TYPE = 41;

	// Leaves its province and deletes its sub-units.
	~CUnit() override;
	CUnit(const CUnit&) = delete;
	CUnit& operator=(const CUnit&) = delete;

	// 0 army, 1 navy.
	virtual int GetKind() const = 0;
	virtual const CArmy* AsArmy() const { return nullptr; }
	virtual CArmy* AsArmy() { return nullptr; }
	virtual const CNavy* AsNavy() const { return nullptr; }
	virtual CNavy* AsNavy() { return nullptr; }
	virtual bool IsArmy() const { return false; }
	virtual bool IsNavy() const { return false; }
	virtual bool IsGarrison() const { return false; }

	// The day's march and upkeep, on the main thread; the country adds up what its units lost.
	virtual void DailyUpdate() {}
	// The second step of the day, on a worker thread: supply needs and the recovery of morale.
	virtual void DailyRecovery() {}
	// The day's attrition and, where allowed, reinforcement: the men lost (in whole men), 0 while the country is
	// at peace and the unit stands in its own land.
	virtual CFixedPoint DailyAttritionAndReinforcement(bool reinforcementAllowed);
	// Whether the unit takes reinforcements today.
	bool IsReinforcementAllowed() const { return m_ReinforcementAllowed; }
	void SetReinforcementAllowed(bool allowed) { m_ReinforcementAllowed = allowed; }

	const CCountryTag& GetCountry() const { return m_Country; }
	void SetCountry(const CCountryTag& country) { m_Country = country; }

	CProvince* GetLocation() const { return m_Location; }
	// Leaves the old province's units and joins the new one's.
	virtual void SetLocation(CProvince* province, bool unload);

	// Sub-units in their order; the unit owns them.
	const std::vector<CSubUnit*>& GetSubUnits() const { return m_SubUnits; }
	int GetNumSubUnits() const { return static_cast<int>(m_SubUnits.size()); }
	// Places new sub-units, which the unit then owns.
	virtual void AddSubUnits(const std::vector<CSubUnit*>& subUnits);
	// Takes the sub-unit out; the unit no longer owns it.
	void RemoveSubUnit(CSubUnit* subUnit);

	// The battle the unit takes part in, or null.
	CCombat* GetCombat() const { return m_Combat; }
	void SetCombat(CCombat* combat) { m_Combat = combat; }
	void ClearCombat() { m_Combat = nullptr; }
	bool IsInCombat() const { return m_Combat != nullptr; }
	// The siege the unit takes part in, or null.
	CCombat* GetSiege() const { return m_Siege; }
	void SetSiege(CCombat* siege) { m_Siege = siege; }
	void ClearSiege() { m_Siege = nullptr; }
	bool IsInSiege() const { return m_Siege != nullptr; }

protected:
	CUnit() = default;

	std::vector<CSubUnit*> m_SubUnits;

private:
	CCombat* m_Combat = nullptr;
	CCombat* m_Siege = nullptr;
	CCountryTag m_Country;
	CProvince* m_Location = nullptr;
	bool m_ReinforcementAllowed = true;
};
