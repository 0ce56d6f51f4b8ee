// "total_ideas": holds when the scope's country has adopted at least the value of ideas in all its groups.
#pragma once

#include "triggers/Trigger.h"

class CTotalIdeasTrigger : public CTrigger
{
public:
	CTotalIdeasTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
