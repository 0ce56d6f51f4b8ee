// "capital": the scope's country moves its capital to the province.
#pragma once

#include "effects/ProvinceIdEffect.h"

class CCapitalEffect : public CProvinceIdEffect
{
public:
	CCapitalEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
};
