// "rival_countries": holds when some rival of the scope's country, as its computer player sees them, fulfils
// the block.
#pragma once

#include "triggers/IteratingScopeTrigger.h"

class CRivalCountriesTrigger : public CIteratingScopeTrigger
{
public:
	CRivalCountriesTrigger() = default;

	bool ReadsComputerMemory() const override { return true; }

	// With the random log on, the header lists each rival with whether the block holds for it.
	std::string GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const override;

protected:
	bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	std::string GetLabel(CScriptScope& scope) const override;

private:
	std::string GetRivalListing(CScriptScope& scope, bool negated, int depth) const;
};
