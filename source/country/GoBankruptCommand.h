// A country fails its creditors: its loans are gone and the bankruptcy's penalties apply.
#pragma once

#include "country/CountryCommand.h"

class CGoBankruptCommand : public CCountryCommand
{
public:
	CGoBankruptCommand();
	explicit CGoBankruptCommand(const CCountryTag& country);
	CGoBankruptCommand(const CGoBankruptCommand& other) = default;

	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// A real country.
	bool IsValid() const override;
};
