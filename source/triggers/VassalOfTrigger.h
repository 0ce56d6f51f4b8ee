// "vassal_of": holds when the scope's country is the vassal of the country named.
#pragma once

#include "triggers/TagTrigger.h"

class CVassalOfTrigger : public CTagTrigger
{
public:
	CVassalOfTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// The computer player named as overlord wants the scope's country as its vassal while it is not.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;

	// The computer player wants the country as its vassal, antagonising it (befriending it, with the diplomacy
	// personality) to get there.
	static void WantVassal(CCountryAI& ai, const CCountryTag& country, int weight);
};
