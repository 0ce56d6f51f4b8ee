// "can_spawn_rebels": holds when the rebel type named would rise in the scope's province with a weight above
// 0.010. The game keeps no rebel types yet, so the name finds none: the condition never holds and shows no line.
#pragma once

#include "triggers/StringTrigger.h"

class CCanSpawnRebelsTrigger : public CStringTrigger
{
public:
	CCanSpawnRebelsTrigger() = default;

	bool Evaluate(CScriptScope& scope) const override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
};
