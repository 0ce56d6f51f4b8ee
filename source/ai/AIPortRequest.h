// A plan's request for a port near its target, for a plan that needs a harbour.
#pragma once

#include "ai/AIRequest.h"

class CAIPortRequest : public CAIRequest
{
public:
	explicit CAIPortRequest(CAIPlan* plan) : CAIRequest(KIND_PORTS, plan) {}

	void FillFrom(CAIAgent& giver) override { FillPlaceFrom(giver, true); }
};
