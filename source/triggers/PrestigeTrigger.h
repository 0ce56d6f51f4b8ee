// "prestige": holds when the scope's country has at least the prestige of the value, of THIS or of FROM.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CCountryTag;

class CPrestigeTrigger : public CTrigger
{
public:
	CPrestigeTrigger() = default;

	// False when the scope's country, or the country compared with, is not in the database.
	bool Evaluate(CScriptScope& scope) const override;
	// A number, "this" or "from".
	void ReadValue(const CToken& value) override;
	// A number shows as a hundred times its value; THIS and FROM show their country's name.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	// THIS's country, or the scope's own FROM country.
	CCountryTag GetOther(const CScriptScope& scope) const;

	CFixedPoint m_Value;
};
