// "can_spawn_rebels": holds when the rebel type named would rise in the scope's province with a spawn weight above
// 0.010, the weight taken for the province's owner.
#pragma once

#include "triggers/StringTrigger.h"

class CRebelType;

class CCanSpawnRebelsTrigger : public CStringTrigger
{
public:
	CCanSpawnRebelsTrigger() = default;

	// Never for a name that is no rebel type; the type is looked up by its name at each use.
	bool Evaluate(CScriptScope& scope) const override;
	// The type's title; nothing for a name that is no rebel type.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	const CRebelType* FindType() const;
};
