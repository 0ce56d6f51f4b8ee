// A block keyed by the name of a region or continent: holds when some province of the group fulfils it.
#pragma once

#include "triggers/IteratingScopeTrigger.h"

class CNamedProvinceGroup;

class CProvinceGroupTrigger : public CIteratingScopeTrigger
{
public:
	// The group belongs to the map, which outlives every trigger read while it exists.
	explicit CProvinceGroupTrigger(const CNamedProvinceGroup& group) : m_Group(group) {}

	// The children are described for no province in particular when the group has provinces.
	std::string GetBlockTooltip(CScriptScope& scope, bool negated, int depth) const override;

protected:
	bool VisitCandidates(CScriptScope& scope, CScriptScope& copy, const Visit& visit) const override;
	// The group's localised name.
	std::string GetLabel(CScriptScope& scope) const override;

private:
	const CNamedProvinceGroup& m_Group;
};
