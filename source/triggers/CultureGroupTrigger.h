// "culture_group": holds when a culture of the scope belongs to the group named, or to the group of THIS's
// or FROM's culture.
#pragma once

#include "triggers/Trigger.h"

class CCultureGroup;

class CCultureGroupTrigger : public CTrigger
{
public:
	CCultureGroupTrigger() = default;

	// With THIS or FROM the scope's country's primary culture is asked, or the province's without a real
	// country; with a group named, the province's culture, or the country's primary one without a province.
	bool Evaluate(CScriptScope& scope) const override;
	// "this", "from" or a group's name; a name no group has reads as the default group.
	void ReadValue(const CToken& value) override;
	// THIS and FROM show the group of their countries' primary cultures; nothing for no group.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	const CCultureGroup* m_Group = nullptr;
};
