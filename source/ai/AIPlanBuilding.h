// The computer's intent to construct one building in one province: it waits until the King's money covers the
// cost, pays and posts the construction. Entering a war cancels it.
#pragma once

#include "ai/AIPlan.h"

class CBuilding;

class CAIPlanBuilding : public CAIPlan
{
public:
	static constexpr float PRIORITY = 100.0f;

	explicit CAIPlanBuilding(CAIAgent* owner) : CAIPlan(owner) {}

	int GetType() const override { return PLAN_BUILD_MANUFACTORY; }
	// Attaches the plan under the parent, with a new number, for the building in the province.
	void SetTarget(CAIAgent* parent, CProvince* province, const CBuilding* building);
	void Activate() override;
	void Stop() override;
	// Posts the construction, then ends the plan.
	void Succeed() override;
	void OnWarJoined(const CCountryTag& country, const CCountryTag& opponent) override;
	// Pays for the building and succeeds when the money is there; fails when the building is no longer allowed.
	bool TryToBuild();
	const CBuilding* GetBuilding() const { return m_Building; }
	CProvince* GetProvince() const { return m_Province; }

private:
	const CBuilding* m_Building = nullptr;
	CProvince* m_Province = nullptr;
};
