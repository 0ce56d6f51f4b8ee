// "war": holds when the scope's country is at war, or at peace for the value "no".
#pragma once

#include "triggers/Trigger.h"

class CWarTrigger : public CTrigger
{
public:
	CWarTrigger() = default;

	// False for a scope whose country the database lacks.
	bool Evaluate(CScriptScope& scope) const override;
	// Only "yes" reads as true.
	void ReadValue(const CToken& value) override;
	// "at peace" when the sense asked equals the value read, else "at war".
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
