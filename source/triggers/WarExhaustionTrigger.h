// "war_exhaustion": holds when the scope's country is at least as war-weary as the value.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CWarExhaustionTrigger : public CTrigger
{
public:
	CWarExhaustionTrigger() = default;

	// False for a scope whose country the database lacks.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The value with one decimal, cut off.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	CFixedPoint m_Value;
};
