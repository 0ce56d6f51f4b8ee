// The key of a block that names where its statements run: a province number, a country tag or a scope
// word such as "owner" or "from". Triggers and effects resolve it alike against the scope they run in.
#pragma once

#include "country/CountryTag.h"
#include "effects/ScriptScope.h"
#include "script/Token.h"

class CScopeSelector
{
public:
	// A key that reads as a non-zero integer names a province; any other plain word is looked up as a
	// country tag ("---" when no country has it).
	explicit CScopeSelector(const CToken& key);

	const CToken& GetKey() const { return m_Key; }
	int GetProvinceId() const { return m_Province; }
	const CCountryTag& GetCountry() const { return m_Country; }

	// A copy of the scope moved to what the key names. "ally" and "local_enemy" draw from the given
	// scope's generator and leave the result invalid when they find nothing; a key that names no scope
	// leaves the copy as it was and marks it as an unknown key.
	CScriptScope Resolve(CScriptScope& scope) const;

private:
	CToken m_Key;
	int m_Province = 0;
	CCountryTag m_Country;
};
