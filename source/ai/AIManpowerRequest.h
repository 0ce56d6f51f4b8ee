// A plan's request for manpower.
#pragma once

#include "ai/AIRequest.h"

class CAIManpowerRequest : public CAIRequest
{
public:
	explicit CAIManpowerRequest(CAIPlan* plan) : CAIRequest(KIND_MANPOWER, plan) {}

	void FillFrom(CAIAgent& giver) override { FillAmountFrom(giver); }
};
