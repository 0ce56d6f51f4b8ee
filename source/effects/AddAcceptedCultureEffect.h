// "add_accepted_culture": the scope's country accepts the named culture.
#pragma once

#include "effects/CultureValueEffect.h"

class CAddAcceptedCultureEffect : public CCultureValueEffect
{
public:
	CAddAcceptedCultureEffect() : CCultureValueEffect(false, false) {}

	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
