// "white_peace": "us" and "them" end their war with a peace that takes and gives nothing.
#pragma once

#include "effects/CountryPairEffect.h"

class CWhitePeaceEffect : public CCountryPairEffect
{
public:
	CWhitePeaceEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
