// "has_siege": holds while a siege runs in the scope's province, that is while an army there takes part in
// one, or while none does for the value "no"; never in a scope without a province.
#pragma once

#include "triggers/Trigger.h"

class CHasSiegeTrigger : public CTrigger
{
public:
	CHasSiegeTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The province's name last.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
