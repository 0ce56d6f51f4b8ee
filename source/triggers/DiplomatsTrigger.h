// "diplomats": holds when the scope's country has at least the value of whole diplomats.
#pragma once

#include "triggers/Trigger.h"

class CDiplomatsTrigger : public CTrigger
{
public:
	CDiplomatsTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
