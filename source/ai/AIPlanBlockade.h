// Keeps a squadron in a sea province in front of enemy ports while the country is at war.
#pragma once

#include "ai/AINavalPlan.h"
#include "military/UnitList.h"

class CAIPlanBlockade : public CAINavalPlan
{
public:
	explicit CAIPlanBlockade(CAIAgent* king) : CAINavalPlan(king) {}

	int GetType() const override { return PLAN_BLOCKADE; }
	void Activate() override;
	void Stop() override;
	void Think() override;
	CUnitList* GetNavies() override { return &m_Navies; }
	bool AddNavy(CUnit* navy) override;
	void RemoveNavy(CUnit* navy) override { m_Navies.RemoveValue(navy); }

	// Whether a squadron of the ships, morale weighed by ships, and summed strength may hold its station.
	static bool IsFit(int ships, float averageMorale, float totalStrength);

private:
	CUnitList m_Navies;
};
