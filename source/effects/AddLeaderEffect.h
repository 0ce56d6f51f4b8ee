// "add_leader": the leader of that id is enabled and joins the scope's country, which announces the arrival.
#pragma once

#include "effects/LeaderEffect.h"

class CAddLeaderEffect : public CLeaderEffect
{
public:
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
