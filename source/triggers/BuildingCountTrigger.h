// A building's name as a condition: holds when at least the value of the scope's country's provinces have
// the building or a higher one of its chain.
#pragma once

#include "triggers/Trigger.h"

class CBuilding;

class CBuildingCountTrigger : public CTrigger
{
public:
	explicit CBuildingCountTrigger(const CBuilding& building) : m_Building(building) {}

	bool Evaluate(CScriptScope& scope) const override;
	// An integer; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override;
	// The number of provinces; the building is not named.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// The country's own computer player that lacks the provinces wants the building somewhere.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;

private:
	const CBuilding& m_Building;
	int m_Count = 0;
};
