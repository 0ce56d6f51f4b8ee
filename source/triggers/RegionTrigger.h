// "region": holds when the scope's province is one of the region's.
#pragma once

#include "triggers/Trigger.h"

class CRegion;

class CRegionTrigger : public CTrigger
{
public:
	CRegionTrigger() = default;

	// Never for no region.
	bool Evaluate(CScriptScope& scope) const override;
	// A region of the map; nothing without a map or for another name.
	void ReadValue(const CToken& value) override;
	// The province's name and the region's; the two senses differ in their blanks.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	const CRegion* m_Region = nullptr;
};
