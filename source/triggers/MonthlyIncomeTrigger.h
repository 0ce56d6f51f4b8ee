// "monthly_income": holds when the scope's country expects at least the value a month.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CMonthlyIncomeTrigger : public CTrigger
{
public:
	CMonthlyIncomeTrigger() = default;

	// False for a scope whose country the database lacks.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	CFixedPoint m_Value;
};
