// "manpower_percentage": holds when the scope's country's manpower makes at least the fraction of its
// maximum.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CManpowerPercentageTrigger : public CTrigger
{
public:
	CManpowerPercentageTrigger() = default;

	// Never for a maximum of 0 or less.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The fraction in percent with one decimal cut off.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	CFixedPoint m_Value;
};
