// "relation": holds when the scope's country's relation towards the country "who" names is at least "value".
#pragma once

#include "country/CountryTag.h"
#include "triggers/Trigger.h"

class CRelationTrigger : public CTrigger
{
public:
	CRelationTrigger() = default;

	// "who" names the country, a tag, "this" or "from"; "value" the whole relation points. Any other key is
	// passed over, a block value whole.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// THIS and FROM are the root's, or where those are no real countries the controllers of the root's
	// province and FROM province.
	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// When the scope's country or the other is the computer player's own, it befriends the one that is not,
	// or antagonises it under a "not".
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;

private:
	CCountryTag GetOther(const CScriptScope& scope) const;

	CCountryTag m_Other;
	int m_Value = 0;
};
