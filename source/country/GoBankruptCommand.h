// A country fails its creditors: its loans are gone and the bankruptcy's penalties apply.
#pragma once

#include "country/CountryTag.h"
#include "network/Command.h"

class CGoBankruptCommand : public CCommand
{
public:
	CGoBankruptCommand();
	explicit CGoBankruptCommand(const CCountryTag& country);
	CGoBankruptCommand(const CGoBankruptCommand& other) = default;

	// After the base keys: "country".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	// A real country.
	bool IsValid() const override;
	bool IsAllowedFrom(int32_t machine) const override;

private:
	CCountryTag m_Country;
};
