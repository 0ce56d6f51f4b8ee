// "neighbour": holds when the country named counts the scope's country among its neighbours.
#pragma once

#include "triggers/TagTrigger.h"

class CNeighbourTrigger : public CTagTrigger
{
public:
	CNeighbourTrigger() = default;

	// THIS and FROM are the root's as they stand.
	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
