// A block keyed by the name of a region or continent of the map: runs its children for every province of the
// group that passes the limit.
#pragma once

#include "effects/ScopeEffect.h"

class CNamedProvinceGroup;

class CProvinceGroupScopeEffect : public CScopeEffect
{
public:
	// The map owns the group.
	explicit CProvinceGroupScopeEffect(const CNamedProvinceGroup& group) : m_Group(group) {}

	void Execute(CScriptScope& scope, int flag) override;
	// The group's name as header; the children once, for no particular province, when the group has provinces.
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;

	const CNamedProvinceGroup& GetGroup() const { return m_Group; }

private:
	const CNamedProvinceGroup& m_Group;
};
