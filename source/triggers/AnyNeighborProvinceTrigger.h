// "any_neighbor_province": holds when some owned province next to the scope's province fulfils the block.
#pragma once

#include "triggers/IteratingScopeTrigger.h"

class CAnyNeighborProvinceTrigger : public CIteratingScopeTrigger
{
public:
	CAnyNeighborProvinceTrigger() = default;

protected:
	bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	std::string GetLabel(CScriptScope& scope) const override;
};
