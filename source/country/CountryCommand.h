// What every command that acts for one country shares: the country, written first, whose machine alone may send it.
#pragma once

#include "country/CountryTag.h"
#include "network/Command.h"

class CCountryCommand : public CCommand
{
public:
	// After the base keys: "country"; the commands' own keys follow.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	bool ShouldStoreForSynch() const override { return false; }
	// The machine leads the country.
	bool IsAllowedFrom(int32_t machine) const override;

	const CCountryTag& GetCountry() const { return m_Country; }

protected:
	CCountryCommand(int type, const CCountryTag& country);
	CCountryCommand(const CCountryCommand& other) = default;

private:
	CCountryTag m_Country;
};
