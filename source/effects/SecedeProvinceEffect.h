// "secede_province": the scope's province goes to another country: a tag, "this", "from", "controller", the
// previous owner of its history ("previous_owner") or, with "REB", the country of the scope's rising.
#pragma once

#include "effects/CountryTargetEffect.h"

class CProvince;

class CSecedeProvinceEffect : public CCountryTargetEffect
{
public:
	CSecedeProvinceEffect() = default;

	void ReadValue(const CToken& value) override;
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	bool IsPreviousOwner() const { return m_PreviousOwner; }

private:
	// The new owner; "---" when nobody takes the province.
	CCountryTag Resolve(const CScriptScope& scope, const CProvince& province) const;

	bool m_PreviousOwner = false;
};
