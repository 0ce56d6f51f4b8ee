// "add_core": a country gains a core on a province: the scope's country, THIS ("this"), or with "from" the
// scope's country on the FROM province; a province id names the province, 0 the scope's.
#pragma once

#include "effects/ProvinceIdEffect.h"

class CAddCoreEffect : public CProvinceIdEffect
{
public:
	CAddCoreEffect() = default;

	// "this", "from", "REB" or a province id.
	void ReadValue(const CToken& value) override;
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
	// The province's name when the country has no core there yet.
	std::string GetGroupText(CScriptScope& scope) override;

	bool IsFromRebels() const { return m_FromRebels; }

private:
	CProvince* ResolveProvince(const CScriptScope& scope) const;
	CCountryTag ResolveCountry(const CScriptScope& scope) const;

	bool m_FromRebels = false;
};
