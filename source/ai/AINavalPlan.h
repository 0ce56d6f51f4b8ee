// A plan of the Admiral that holds navies and aims them at one province.
#pragma once

#include "ai/AIPlan.h"

class CAIAdmiral;

class CAINavalPlan : public CAIPlan
{
public:
	explicit CAINavalPlan(CAIAgent* king) : CAIPlan(king) {}

	bool UsesUnits() const override { return true; }
	CProvince* GetNavalTarget() const override { return m_Target; }
	// The id of the target province; 0 without one.
	int GetTarget() const;
	// A new target starts with the lowest priority.
	void SetTarget(CProvince* province);

protected:
	// The Admiral the plan works for; null when its parent is another agent.
	CAIAdmiral* GetAdmiral() const;

private:
	CProvince* m_Target = nullptr;
};
