// "military_access": the scope's country may enter the land of the target country.
#pragma once

#include "effects/CountryTargetEffect.h"

class CMilitaryAccessEffect : public CCountryTargetEffect
{
public:
	CMilitaryAccessEffect() = default;

	// The scope country's relation towards the target as read gets military access; nothing for "---".
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
