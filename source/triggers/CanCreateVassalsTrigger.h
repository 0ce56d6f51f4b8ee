// "can_create_vassals": holds when the scope's country could release some country as its vassal; "yes" and
// "no" alike.
#pragma once

#include "triggers/Trigger.h"

class CCanCreateVassalsTrigger : public CTrigger
{
public:
	CCanCreateVassalsTrigger() = default;

	// The value, "yes" or "no", asks nothing.
	bool Evaluate(CScriptScope& scope) const override;
	// The sense alone chooses the key.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
