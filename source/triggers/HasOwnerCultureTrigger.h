// "has_owner_culture": holds when the people of the scope's province share the primary culture of its
// owner, or do not for the value "no".
#pragma once

#include "triggers/Trigger.h"

class CHasOwnerCultureTrigger : public CTrigger
{
public:
	CHasOwnerCultureTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
