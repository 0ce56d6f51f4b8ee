// The base of the effects whose value is a culture: a culture's name, "this" (THIS's primary culture) or
// "capital" (the culture of THIS's capital), where the keyword honours them. A name that is no culture, and a
// word the keyword does not honour, is logged when read and leaves the effect without a culture.
#pragma once

#include "effects/Effect.h"

class CCulture;

class CCultureValueEffect : public CEffect
{
public:
	void ReadValue(const CToken& value) override;

	bool IsCapital() const { return m_Capital; }
	const CCulture* GetCulture() const { return m_Culture; }

protected:
	// Which of "this" and "capital" the keyword honours.
	CCultureValueEffect(bool thisAllowed, bool capitalAllowed) : m_ThisAllowed(thisAllowed), m_CapitalAllowed(capitalAllowed) {}
	// The culture to act with: THIS's primary culture, the culture of THIS's capital or the one read; null when
	// none results.
	const CCulture* Resolve(const CScriptScope& scope) const;
	// "§Y" + the culture's localised name + "§W".
	static std::string GetCultureText(const CCulture& culture);

private:
	const CCulture* m_Culture = nullptr;
	bool m_Capital = false;
	bool m_ThisAllowed;
	bool m_CapitalAllowed;
};
