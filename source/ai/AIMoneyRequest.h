// A plan's request for money.
#pragma once

#include "ai/AIRequest.h"

class CAIMoneyRequest : public CAIRequest
{
public:
	explicit CAIMoneyRequest(CAIPlan* plan) : CAIRequest(KIND_MONEY, plan) {}

	void FillFrom(CAIAgent& giver) override { FillAmountFrom(giver); }
};
