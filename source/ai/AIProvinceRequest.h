// A plan's request for a province near its target, for a plan that holds land.
#pragma once

#include "ai/AIRequest.h"

class CAIProvinceRequest : public CAIRequest
{
public:
	explicit CAIProvinceRequest(CAIPlan* plan) : CAIRequest(KIND_PROVINCES, plan) {}

	void FillFrom(CAIAgent& giver) override { FillPlaceFrom(giver, false); }
};
