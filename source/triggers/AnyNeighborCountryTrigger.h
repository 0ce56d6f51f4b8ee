// "any_neighbor_country": holds when some neighbour of the scope's country fulfils the block.
#pragma once

#include "triggers/IteratingScopeTrigger.h"

class CAnyNeighborCountryTrigger : public CIteratingScopeTrigger
{
public:
	CAnyNeighborCountryTrigger() = default;

protected:
	bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	std::string GetLabel(CScriptScope& scope) const override;
};
