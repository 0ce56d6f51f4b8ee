// "infantry_in_province": holds when the armies in the scope's province hold at least the value of land
// regiments of any type.
#pragma once

#include "triggers/Trigger.h"

class CInfantryInProvinceTrigger : public CTrigger
{
public:
	CInfantryInProvinceTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// An integer; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
