// "core_percentage": holds when the scope's country owns at least the fraction of the provinces it has cores
// on; never for a country without cores.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CCorePercentageTrigger : public CTrigger
{
public:
	CCorePercentageTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The fraction in percent with one decimal cut off, the percent sign after the colour switch.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	CFixedPoint m_Value;
};
