// "is_monarch_leader": holds when the ruler of the scope's country also leads its troops, or does not for the
// value "no". Rulers lead no troops yet, so none does.
#pragma once

#include "triggers/Trigger.h"

class CIsMonarchLeaderTrigger : public CTrigger
{
public:
	CIsMonarchLeaderTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
