// "exists": holds when the named country owns a province; with "yes" or "no", when the scope's country does
// or does not.
#pragma once

#include "country/CountryTag.h"
#include "triggers/Trigger.h"

class CExistsTrigger : public CTrigger
{
public:
	CExistsTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	// "yes", "no" or a country tag; "this" and "from" are no tags.
	void ReadValue(const CToken& value) override;
	// The country's name, then that it exists or not; "no" reads the other way round.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// Under a "not", while the country exists, the computer player antagonises it.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;

private:
	bool m_Value = false;
	CCountryTag m_Tag;
};
