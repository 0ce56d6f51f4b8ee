// "remove_core_from": the named country loses its core on the scope's province.
#pragma once

#include "country/CountryTag.h"
#include "effects/Effect.h"

class CRemoveCoreFromTagEffect : public CEffect
{
public:
	CRemoveCoreFromTagEffect() = default;

	// A tag; one that names no country reads "---".
	void ReadValue(const CToken& value) override { m_Tag = ReadTagValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

private:
	CCountryTag m_Tag;
};
