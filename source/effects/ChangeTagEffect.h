// "change_tag": the scope's country goes on under another tag; later effects of the block act on the new tag.
#pragma once

#include "country/CountryTag.h"
#include "effects/Effect.h"

class CChangeTagEffect : public CEffect
{
public:
	CChangeTagEffect() = default;

	// A tag that names no country is logged.
	void ReadValue(const CToken& value) override;
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	const CCountryTag& GetTag() const { return m_Tag; }

private:
	CCountryTag m_Tag;
};
