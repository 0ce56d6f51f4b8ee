// "has_building": holds when the scope's province has the building or a higher one of its chain.
#pragma once

#include "triggers/Trigger.h"

class CBuilding;

class CHasBuildingTrigger : public CTrigger
{
public:
	CHasBuildingTrigger() = default;

	// Never for a name no building has.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The building's name and the province's.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// While the building is missing the computer player wants it in the province.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;

private:
	// "nobuilding" for a name no building has.
	const CBuilding* m_Building = nullptr;
};
