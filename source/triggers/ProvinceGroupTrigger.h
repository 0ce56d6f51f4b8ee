// A block keyed by the name of a region or continent: holds when some province of the group fulfils it.
#pragma once

#include "triggers/IteratingScopeTrigger.h"

#include <string>

class CProvinceGroupTrigger : public CIteratingScopeTrigger
{
public:
	// The group's localised name and its province ids, which the map owns.
	CProvinceGroupTrigger(const std::string& name, const CList<int>& provinces);

	// The children are described for no province in particular when the group has provinces.
	std::string GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const override;

protected:
	bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	std::string GetLabel(CScriptScope& scope) const override;

private:
	std::string m_Name;
	const CList<int>* m_Provinces;
};
