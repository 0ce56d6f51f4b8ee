// "is_core": with a province id, holds when the scope's country has a core on that province; otherwise when the
// scope's province is a core of the country named (the scope's country without a real tag).
#pragma once

#include "country/CountryTag.h"
#include "triggers/Trigger.h"

class CIsCoreTrigger : public CTrigger
{
public:
	CIsCoreTrigger() = default;

	// THIS and the scope's own FROM. For "REB" the country is the friend of the scope's rebel faction's type;
	// without a faction it never holds.
	bool Evaluate(CScriptScope& scope) const override;
	// A province id (not 0), a tag, "this", "from" or "REB".
	void ReadValue(const CToken& value) override;
	// The province of the id, or the adjective of the country asked about; nothing for no real country.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	// The country asked about; for "REB" the friend of the scope's faction's type, else the fallback.
	CCountryTag GetCountry(const CScriptScope& scope, const CCountryTag& withoutFaction) const;

	int m_Province = 0;
	bool m_Rebels = false;
	CCountryTag m_Tag;
};
