// "any_core": in a province scope, holds when some country with a core on the province fulfils the block;
// in a country scope, when some province the country has a core on does.
#pragma once

#include "triggers/IteratingScopeTrigger.h"

class CAnyCoreTrigger : public CIteratingScopeTrigger
{
public:
	CAnyCoreTrigger() = default;

	// Only the core countries of the scope's province (province 0 without one) get the wishes.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;

protected:
	bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	std::string GetLabel(CScriptScope& scope) const override;

private:
	static bool VisitCoreCountries(const CScriptScope& scope, CScriptScope& copy, const Visit& visit);
};
