// "is_subject": holds when the scope's country has an overlord, or has none for the value "no".
#pragma once

#include "triggers/Trigger.h"

class CIsSubjectTrigger : public CTrigger
{
public:
	CIsSubjectTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
