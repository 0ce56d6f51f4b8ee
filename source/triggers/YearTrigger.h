// "year": holds from the first hour of the year of the value on.
#pragma once

#include "triggers/Trigger.h"

class CYearTrigger : public CTrigger
{
public:
	CYearTrigger() = default;

	// The game's year, counted in whole years of 365 days, is at least the value; the scope plays no part.
	bool Evaluate(CScriptScope& scope) const override;
	// An integer; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
