// "war_score": holds when a war of the scope's country against the leader of a side stands at least at the value,
// in whole percent.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CWarScoreTrigger : public CTrigger
{
public:
	CWarScoreTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// Whole percent; the fraction is cut off when compared.
	void ReadValue(const CToken& value) override;
	// The value with one decimal cut off, and a percent sign.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

	// Whether a war score in whole percent reaches the value, whose fraction does not count: 25.9 asks for 25.
	bool IsReachedBy(int score) const;

private:
	CFixedPoint m_Value;
};
