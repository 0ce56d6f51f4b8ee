// "ai": holds when the computer leads the scope's country, or a player does for the value "no".
#pragma once

#include "triggers/Trigger.h"

class CAITrigger : public CTrigger
{
public:
	CAITrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
