// "is_core": with a province id, holds when the scope's country has a core on that province; otherwise when the
// scope's province is a core of the country named (the scope's country without a real tag).
#pragma once

#include "country/CountryTag.h"
#include "triggers/Trigger.h"

class CIsCoreTrigger : public CTrigger
{
public:
	CIsCoreTrigger() = default;

	// THIS and the scope's own FROM. The rebels' country is their faction's rebel type's friend, and factions
	// keep no type yet, so "REB" never holds.
	bool Evaluate(CScriptScope& scope) const override;
	// A province id (not 0), a tag, "this", "from" or "REB".
	void ReadValue(const CToken& value) override;
	// The province of the id, or the adjective of the country asked about; nothing for no real country.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	// The country asked about; the scope's country in place of a missing faction.
	CCountryTag GetCountry(const CScriptScope& scope) const;

	int m_Province = 0;
	bool m_Rebels = false;
	CCountryTag m_Tag;
};
