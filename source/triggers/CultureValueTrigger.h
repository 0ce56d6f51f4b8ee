// The base of "culture", "primary_culture" and "accepted_culture": a culture named, or THIS's, FROM's or the
// culture of the scope's rebel faction.
#pragma once

#include "triggers/Trigger.h"

class CCulture;

class CCultureValueTrigger : public CTrigger
{
public:
	// "this", "from", "REB" or a culture's name; a name no culture has reads as no culture, and so does
	// "capital".
	void ReadValue(const CToken& value) override;

	// The culture of the root's province, or of the root's country without one; none where neither is in the
	// game.
	static const CCulture* GetThisCulture(const CScriptScope& scope);
	// The same for the root's FROM province and FROM country.
	static const CCulture* GetFromCulture(const CScriptScope& scope);
	// The primary culture of the country; none for a country the database lacks.
	static const CCulture* GetPrimaryCultureOf(const CCountryTag& tag);

protected:
	CCultureValueTrigger() = default;

	// The culture the value stands for in the scope: THIS's or FROM's, else the scope's rebel faction's for "REB"
	// (none without a faction), else the one named.
	const CCulture* GetTargetCulture(const CScriptScope& scope) const;
	bool IsRebels() const { return m_Rebels; }
	// The key of the sense and the culture's name; nothing for no culture.
	static std::string GetCultureLine(const char* key, const char* negatedKey, bool negated, const CCulture* culture);

	const CCulture* GetCulture() const { return m_Culture; }

private:
	const CCulture* m_Culture = nullptr;
	bool m_Rebels = false;
};
