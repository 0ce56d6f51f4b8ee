// "has_empty_adjacent_province": holds when a land province next to the scope's province, across any border,
// has no owner and is no wasteland; "yes" and "no" alike.
#pragma once

#include "triggers/Trigger.h"

class CHasEmptyAdjacentProvinceTrigger : public CTrigger
{
public:
	CHasEmptyAdjacentProvinceTrigger() = default;

	// The value is read but asks nothing.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The sense alone chooses the key.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Value = false;
};
