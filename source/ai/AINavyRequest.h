// A plan's request for navies of a strength and with room for troops, near its target province.
#pragma once

#include "ai/AIRequest.h"

class CAINavyRequest : public CAIRequest
{
public:
	explicit CAINavyRequest(CAIPlan* plan) : CAIRequest(KIND_NAVIES, plan) {}

	bool IsSatisfied() const override { return CAIRequest::IsSatisfied() && m_TransportCapacity <= 0; }
	void Clear() override
	{
		CAIRequest::Clear();
		m_TransportCapacity = 0;
	}
	int GetTransportCapacity() const { return m_TransportCapacity; }
	void AddTransportCapacity(int capacity) { m_TransportCapacity += capacity; }
	// The King's free navies and those of lower plans, nearest to the target first.
	void FillFromUnits(CAIKing& king) override;

private:
	int m_TransportCapacity = 0;
};
