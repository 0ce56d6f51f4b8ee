// "tag": holds when the scope's country is the country named, THIS or FROM; the base of the triggers
// whose value is a country.
#pragma once

#include "country/CountryTag.h"
#include "triggers/Trigger.h"

class CTagTrigger : public CTrigger
{
public:
	CTagTrigger() = default;

	// Compares country indices: with "this" the root scope's country, with "from" its FROM country, as stored.
	bool Evaluate(CScriptScope& scope) const override;
	// A country tag, "this" or "from".
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

protected:
	const CCountryTag& GetTag() const { return m_Tag; }
	// The country the value names in the scope: THIS and FROM of the root as they stand, or by the rule.
	CCountryTag GetOther(const CScriptScope& scope) const;
	CCountryTag GetOther(const CScriptScope& scope, EOtherCountryRule rule) const;

private:
	CCountryTag m_Tag;
};
