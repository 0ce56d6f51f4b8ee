// The command that hands a country to the computer on every machine.
#pragma once

#include "country/CountryTag.h"
#include "network/Command.h"

class CAITakeControlCommand : public CCommand
{
public:
	CAITakeControlCommand();
	explicit CAITakeControlCommand(const CCountryTag& country);
	CAITakeControlCommand(const CAITakeControlCommand& other) = default;

	// After the base keys: "country".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	bool IsValid() const override { return true; }
	// The host, or the machine whose player leads the country.
	bool IsAllowedFrom(int32_t machine) const override;

	const CCountryTag& GetCountry() const { return m_Country; }

private:
	CCountryTag m_Country;
};
