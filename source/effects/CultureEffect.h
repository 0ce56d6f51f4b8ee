// "culture": the scope's province takes a culture: a named one or THIS's primary culture ("this").
#pragma once

#include "effects/CultureValueEffect.h"

class CCultureEffect : public CCultureValueEffect
{
public:
	CCultureEffect() : CCultureValueEffect(true, false) {}

	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
