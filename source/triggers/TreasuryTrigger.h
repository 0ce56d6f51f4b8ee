// "treasury": holds when the scope's country has at least the value in its treasury.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CTreasuryTrigger : public CTrigger
{
public:
	CTreasuryTrigger() = default;

	// False for a scope whose country the database lacks.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The value with one decimal cut off and the money sign.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// A country's own computer player that lacks the money keeps the value (rounded) in reserve.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;

private:
	CFixedPoint m_Value;
};
