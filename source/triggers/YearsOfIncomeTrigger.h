// "years_of_income": holds when the scope's country has at least the value times a year's estimated
// income in its treasury.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CYearsOfIncomeTrigger : public CTrigger
{
public:
	CYearsOfIncomeTrigger() = default;

	// False for a scope whose country the database lacks.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The sum the scope's country needs, with one decimal cut off and the money sign.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// A country's own computer player that lacks the money keeps the sum (rounded) in reserve.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;

private:
	// Twelve months of the country's estimated income times the value; 0 without a country.
	CFixedPoint GetThreshold(const CScriptScope& scope) const;

	CFixedPoint m_Value;
};
