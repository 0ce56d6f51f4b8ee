// "any_core": in a province scope, holds when some country with a core on the province fulfils the block;
// in a country scope, when some province the country has a core on does.
#pragma once

#include "triggers/IteratingScopeTrigger.h"

class CAnyCoreTrigger : public CIteratingScopeTrigger
{
public:
	CAnyCoreTrigger() = default;

protected:
	bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	// Only the core countries of the scope's province (province 0 without one), never a country's core provinces.
	bool VisitWishCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	std::string GetLabel(CScriptScope& scope) const override;

private:
	static bool VisitCoreCountries(const CScriptScope& scope, CScriptScope& copy, const Visit& visit);
};
