// "num_of_artillery_fraction": holds when artillery makes at least the fraction of the scope's country's
// regiments, counted by strength against their number.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CArtilleryFractionTrigger : public CTrigger
{
public:
	CArtilleryFractionTrigger() = default;

	// A country without regiments counts one.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The fraction with one decimal and a percent sign.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	CFixedPoint m_Value;
};
