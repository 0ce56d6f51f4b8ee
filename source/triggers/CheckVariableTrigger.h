// "check_variable": holds when a script variable of the scope's province, or of its country in a scope
// without a province, is at least the value.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

#include <string>

class CCheckVariableTrigger : public CTrigger
{
public:
	CCheckVariableTrigger() = default;

	// "which" names the variable, "value" the threshold; any other key is passed over, a block value whole.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// A variable never set is 0; asking adds nothing. In a scope with neither a province nor a real country
	// the error is logged and the condition fails.
	bool Evaluate(CScriptScope& scope) const override;
	// The variable's shown name and the threshold with two decimals.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	// The text of the key named as the variable; a variable without one shows its name with blanks for the
	// underscores, never the script's raw name.
	std::string GetShownName() const;

	std::string m_Name;
	CFixedPoint m_Threshold;
};
