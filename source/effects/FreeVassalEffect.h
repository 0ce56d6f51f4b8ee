// "free_vassal": the vassal bond between "us" and "them" ends when "them" is the vassal of "us".
#pragma once

#include "effects/CountryPairEffect.h"

class CFreeVassalEffect : public CCountryPairEffect
{
public:
	CFreeVassalEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
