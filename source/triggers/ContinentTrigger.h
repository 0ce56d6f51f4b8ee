// "continent": holds when the scope's province lies on the continent named, or on the continent of the
// capital of THIS or of the scope's FROM country.
#pragma once

#include "triggers/Trigger.h"

class CContinent;

class CContinentTrigger : public CTrigger
{
public:
	CContinentTrigger() = default;

	// Never for no continent.
	bool Evaluate(CScriptScope& scope) const override;
	// "this", "from" or a continent of the map; nothing without a map or for another name.
	void ReadValue(const CToken& value) override;
	// The province's name and the continent Evaluate compares with; nothing for no continent.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	// The continent named, or that of the root's country's capital (THIS) or the scope's FROM country's.
	const CContinent* GetTarget(const CScriptScope& scope) const;

	const CContinent* m_Continent = nullptr;
};
