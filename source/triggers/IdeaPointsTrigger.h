// "idea_points": holds when the scope's country has at least the value of whole idea points.
#pragma once

#include "triggers/Trigger.h"

class CIdeaPointsTrigger : public CTrigger
{
public:
	CIdeaPointsTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	int m_Value = 0;
};
