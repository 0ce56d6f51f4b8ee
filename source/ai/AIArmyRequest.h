// A plan's request for armies of a strength (thousands of men) near its target province.
#pragma once

#include "ai/AIRequest.h"

#include <vector>

class CUnit;

class CAIArmyRequest : public CAIRequest
{
public:
	explicit CAIArmyRequest(CAIPlan* plan) : CAIRequest(KIND_ARMIES, plan) {}

	// The King's free armies and those of lower plans, nearest to the target first.
	void FillFromUnits(CAIKing& king) override;

	// A unit of the country the plan may take, with what taking it costs; exposed for the navy request.
	struct SCandidate
	{
		CUnit* unit;
		float cost;
	};
	// Sorts by cost: for each position in turn, any later candidate strictly cheaper is swapped into it.
	static void SortByCost(std::vector<SCandidate>& candidates);
	// The plan may take the unit from the agent that holds it: the King, a sub-agent, or a plan that uses units
	// and stands at least one below the plan; never a transport plan.
	static bool MayTakeFrom(const CAIAgent& holder, const CAIPlan& plan);
	static constexpr int MAX_CANDIDATES = 100;
};
