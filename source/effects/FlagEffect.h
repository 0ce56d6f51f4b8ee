// The base of the effects that set or clear a named flag: the flag's name as written.
#pragma once

#include "effects/Effect.h"

#include <string>

class CFlags;

class CFlagEffect : public CEffect
{
public:
	void ReadValue(const CToken& value) override;
	const std::string& GetName() const { return m_Name; }

protected:
	// Sets the flag with today's date.
	void SetIn(CFlags& flags) const;
	// Clears the flag; a flag never mentioned is created cleared with today's date.
	void ClearIn(CFlags& flags) const;
	// The flag sets of the scope's country (the placeholder's without one) and of its province; null when the
	// game has no such province.
	static CFlags& CountryFlags(CScriptScope& scope);
	static CFlags* ProvinceFlags(CScriptScope& scope);

private:
	std::string m_Name;
};
