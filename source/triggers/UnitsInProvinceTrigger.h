// "units_in_province": holds when at least the value of armies and navies of any country stand in the scope's
// province, or one of THIS or of the scope's FROM country does.
#pragma once

#include "triggers/Trigger.h"

class CUnit;

class CUnitsInProvinceTrigger : public CTrigger
{
public:
	CUnitsInProvinceTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// An integer, "this" or "from".
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

	// Whether some unit standing in the scope's province passes the test; never where the game has no such
	// province.
	static bool AnyUnitInProvince(const CScriptScope& scope, bool (*test)(const CUnit& unit, const CCountryTag& country),
		const CCountryTag& country);

private:
	// THIS, or the scope's FROM country.
	CCountryTag GetOther(const CScriptScope& scope) const;

	int m_Value = 0;
};
