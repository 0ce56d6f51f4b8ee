// A brigade type's name as a keyword: a new army (or navy, for a naval brigade) of one regiment (or squadron)
// of that type for the owner of a province, standing there and handed to combat at once. The value names the
// province: an id, "this" (THIS's province), "from" (the FROM province) or "current" (the scope's province).
#pragma once

#include "effects/Effect.h"

class CBrigade;
class CCountry;
class CCountryTag;
class CProvince;
class CUnit;

class CAddSubUnitEffect : public CEffect
{
public:
	explicit CAddSubUnitEffect(const CBrigade& brigade) : m_Brigade(&brigade) {}

	void ReadValue(const CToken& value) override;
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;
	// The brigade raised for the country.
	virtual const CBrigade* GetBrigade(const CCountryTag& country) const;

	int GetValue() const { return m_Value; }
	bool IsCurrent() const { return m_Current; }

private:
	// The province the unit stands in; null when the map has none of that id.
	CProvince* ResolveProvince(const CScriptScope& scope) const;
	// The country that receives the unit: the province's owner, or the local player's in a sea province of
	// the tutorial; null when neither exists.
	static CCountry* ResolveCountry(const CProvince& province);
	// The new unit of one sub-unit, registered, named, in the province and with its country.
	CUnit* Raise(CCountry& country, CProvince& province, const CBrigade& brigade) const;

	const CBrigade* m_Brigade;
	int m_Value = 0;
	bool m_Current = false;
};
