// "remove_leader": the leader of that id leaves its unit and the scope's country, and is disabled.
#pragma once

#include "effects/LeaderEffect.h"

class CRemoveLeaderEffect : public CLeaderEffect
{
public:
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
