// "random_country": runs its children for one existing country other than the scope's own, drawn with the
// scope's generator from those that pass the limit.
// Describing draws exactly as executing, so that a description names the member the execution will choose.
#pragma once

#include "country/CountryTag.h"
#include "effects/ScopeEffect.h"

#include <vector>

class CRandomCountryEffect : public CScopeEffect
{
public:
	CRandomCountryEffect() = default;

	void Execute(CScriptScope& scope, int flag) override;
	std::string Describe(CScriptScope& scope, int depth, const std::string& pending, int flag) override;

private:
	// Gathers the candidates anew and, when there are any, draws one and puts it into chosen, a copy of the
	// scope made after the draw.
	bool Choose(CScriptScope& scope, CScriptScope& chosen);

	std::vector<CCountryTag> m_Candidates;
};
