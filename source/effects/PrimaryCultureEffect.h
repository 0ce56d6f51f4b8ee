// "primary_culture": the scope's country takes a culture as its own: a named one, THIS's ("this") or that of
// THIS's capital ("capital").
#pragma once

#include "effects/CultureValueEffect.h"

class CPrimaryCultureEffect : public CCultureValueEffect
{
public:
	CPrimaryCultureEffect() : CCultureValueEffect(true, true) {}

	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
