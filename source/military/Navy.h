// A naval unit: ships in one line under an admiral, carrying armies from port to port.
#pragma once

#include "core/List.h"
#include "military/Unit.h"

class CArmy;

class CNavy : public CUnit
{
public:
	CNavy() = default;
	// The armies aboard are carried no longer.
	~CNavy() override;

	int GetKind() const override { return SOURCE_NAVY; }
	const CNavy* AsNavy() const override { return this; }
	CNavy* AsNavy() override { return this; }
	bool IsNavy() const override { return true; }
	// The type most of its ships are of (the lowest on a tie); big ships for an empty navy.
	int GetMainType() const override;
	// Ships form one line.
	void AddSubUnits(const std::vector<CSubUnit*>& subUnits) override;
	// Into a land province only into a port of a country it has access to and is at peace with.
	bool CanEnter(const CProvince& province) const override;
	std::string GetSizeText() const override;
	CFixedPoint GetReinforceCost() const override { return CFixedPoint(); }
	CFixedPoint GetMaintenance() const override { return CFixedPoint(); }
	bool IsSupplied() const override { return true; }
	// The location's ship repair rate for the country.
	CFixedPoint GetReinforceRate() const override;
	// Every ship mends by the rate; ships cost no manpower.
	CFixedPoint Reinforce(bool allowed) override;
	CFixedPoint GetReinforceManpowerNeed() const override { return CFixedPoint(); }
	// None for the computer's fleets, in port, next to home waters or within the naval range; otherwise 1 %, more
	// with the days at sea and in open sea, less with a good admiral, with the country's naval attrition.
	CFixedPoint GetAttritionRate() const override;
	std::string GetAttritionTooltip() const override;
	// The unit's day, then the days at sea and the interception of enemy fleets.
	void DailyUpdate() override;
	// The enemies in the sea zone are weak enough to attack, or an enemy is about to cross a strait through it.
	bool CanInterceptAt(const CProvince& province) const;
	// While the carried armies need more places than the transports hold, the first army with regiments loses
	// its first one at sea; an army left with none is deleted at the end of the hour.
	void CheckTransportOverload();
	// The carried armies move along; with unload, a navy that arrived at its goal on land sets them ashore.
	void SetLocation(CProvince* province, bool unload) override;

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	const CList<CArmy*>& GetArmies() const { return m_Armies; }
	// Takes the army aboard (leaving any navy that carried it).
	void AddArmy(CArmy* army);
	void RemoveArmy(CArmy* army);
	// Same country, free to sail, and room for the army besides those aboard.
	bool CanTransport(const CArmy& army) const;
	int GetDaysAtSea() const { return m_DaysAtSea; }
	void SetDaysAtSea(int days) { m_DaysAtSea = days; }
	int GetInterceptStart() const { return m_InterceptStart; }

private:
	// The sea zone the navy lies in: its location, or its port's sea zone; null without one.
	CProvince* GetSeaProvince() const;
	void UpdateDaysAtSea();
	// Chasing: idle it looks for a target nearby, jumping there or sailing; on the chase it stays while it can
	// intercept there, else sails back.
	void Intercept();
	// Sails along the basic route to the province, as a move order would.
	void SailTo(const CProvince& province);
	// The admiral's maneuver, scaled by his naval attrition, that the attrition at sea loses.
	CFixedPoint GetLeaderAttritionRelief() const;
	// The summed strength of the navy's ships, weaker at low morale.
	CFixedPoint GetFightingStrength() const;

	CList<CArmy*> m_Armies;
	int m_DaysAtSea = 0;
	int m_InterceptStart = 0;
};
