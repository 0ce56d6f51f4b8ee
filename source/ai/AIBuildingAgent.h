// The computer's choice of what to build next and where: it scores every building the country may construct in every
// province it owns and holds, and runs one building plan at a time for the best pair.
#pragma once

#include "ai/AISubAgent.h"

class CBuilding;
class CCountry;

class CAIBuildingAgent : public CAISubAgent
{
public:
	explicit CAIBuildingAgent(CAIAgent* king) : CAISubAgent(king) {}

	std::string GetName() const override { return "BuildingAgent"; }
	void Activate() override;
	// Lets its plan pay when it can and starts a new project when none runs; thinks daily while the country has
	// building work, else every 2 to 4 ticks.
	void Think() override;
	bool HasPlanForProvince(const CProvince& province) const;
	// Starts a plan for the best building and province, unless a running plan scores nearly as well.
	void ConsiderBuilding();
	// How much the country wants the building in the province: the scripted weight and wishes, forts at exposed
	// borders, depots where supply runs short, culture, cores and the capital's area, per ducat and per day.
	static float ScoreBuilding(const CBuilding& building, const CProvince& province, const CCountry& country);
};
