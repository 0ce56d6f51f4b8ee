// "threat_countries": holds when some country the computer player of the scope's country fears fulfils the block.
#pragma once

#include "triggers/IteratingScopeTrigger.h"

class CThreatCountriesTrigger : public CIteratingScopeTrigger
{
public:
	CThreatCountriesTrigger() = default;

	bool ReadsComputerMemory() const override { return true; }

protected:
	bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	std::string GetLabel(CScriptScope& scope) const override;
};
