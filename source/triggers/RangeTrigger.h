// "range": holds when the scope's province lies within the naval range of the scope's country, or outside it for
// the value "no". Countries measure no naval range yet, so every province counts as out of range.
#pragma once

#include "triggers/Trigger.h"

class CRangeTrigger : public CTrigger
{
public:
	CRangeTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// Reads "out of range" where the value and the sense differ, "in range" where they agree.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
