// Sails a squadron along a route of sea provinces off the country's coast, its ships set to intercept.
#pragma once

#include "ai/AINavalPlan.h"
#include "military/UnitList.h"

#include <vector>

class CAIPlanNavalPatrol : public CAINavalPlan
{
public:
	explicit CAIPlanNavalPatrol(CAIAgent* king) : CAINavalPlan(king) {}

	int GetType() const override { return PLAN_NAVAL_PATROL; }
	void Activate() override;
	void Stop() override;
	void Think() override;
	CUnitList* GetNavies() override { return &m_Navies; }
	bool AddNavy(CUnit* navy) override;
	void RemoveNavy(CUnit* navy) override { m_Navies.RemoveValue(navy); }

	// Orders the provinces into a chain of neighbours, starting at an end of the chain.
	void SetRoute(const std::vector<int>& provinces);
	const std::vector<int>& GetRoute() const { return m_Route; }
	bool HasSameRoute(const std::vector<int>& provinces) const;

private:
	CUnitList m_Navies;
	std::vector<int> m_Route;
};
