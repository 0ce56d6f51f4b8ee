// "controlled_by": holds when the country named, the province's owner or the scope's rebels control the
// scope's province.
#pragma once

#include "country/CountryTag.h"
#include "triggers/Trigger.h"

class CControlledByTrigger : public CTrigger
{
public:
	CControlledByTrigger() = default;

	// THIS and the scope's own FROM; never outside a province. "REB" holds when the scope's rebel faction
	// exists and holds the province.
	bool Evaluate(CScriptScope& scope) const override;
	// A tag, "this", "from", "owner" or "REB".
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	CCountryTag m_Tag;
	bool m_Owner = false;
	bool m_Rebels = false;
};
