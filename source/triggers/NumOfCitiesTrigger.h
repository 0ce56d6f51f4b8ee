// "num_of_cities": holds when the scope's country owns at least the value of cities, or as many as THIS or
// its FROM country.
#pragma once

#include "triggers/Trigger.h"

class CNumOfCitiesTrigger : public CTrigger
{
public:
	CNumOfCitiesTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// An integer, "this" or "from".
	void ReadValue(const CToken& value) override;
	// The number, or the name of THIS or FROM.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	// THIS, or the scope's own FROM country.
	CCountryTag GetOther(const CScriptScope& scope) const;

	int m_Value = 0;
};
