// A province's capital takes a new name. Nothing in the game posts it; it runs when it arrives in a stored command
// list, and no client may send it.
#pragma once

#include "country/ChangeProvinceNameCommand.h"

class CChangeProvinceCapitalNameCommand : public CChangeProvinceNameCommand
{
public:
	CChangeProvinceCapitalNameCommand();
	CChangeProvinceCapitalNameCommand(const CChangeProvinceCapitalNameCommand& other) = default;

	void Execute() override;
	CCommand* Clone(std::string sourceName) const override;
	// Any name of sensible length for a province of the game other than 0.
	bool IsValid() const override { return FindNamedProvince() != nullptr; }
	bool IsAllowedFrom(int32_t) const override { return false; }
};
