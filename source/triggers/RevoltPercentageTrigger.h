// "revolt_percentage": holds when the provinces rebels control, counted against the scope's country's cities,
// make at least the fraction; never for a country without cities.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CRevoltPercentageTrigger : public CTrigger
{
public:
	CRevoltPercentageTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The fraction in percent with one decimal cut off.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	CFixedPoint m_Value;
};
