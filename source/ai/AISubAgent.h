// An agent that the King creates and owns (the building and diplomacy agents): it works for the King's country.
#pragma once

#include "ai/AIAgent.h"

class CAISubAgent : public CAIAgent
{
public:
	explicit CAISubAgent(CAIAgent* owner);

	CAIAgent* GetOwner() const override { return m_Owner; }
	CAIAgent* GetKing() const override { return m_Owner; }
	CAISubAgent* AsSubAgent() override { return this; }
	bool IsSubAgent() const override { return true; }

private:
	CAIAgent* m_Owner;
};
