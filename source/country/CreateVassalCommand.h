// An overlord releases a country that holds no land as its vassal, handing over the released country's cores it
// owns and controls, its capital excepted. Nothing in the game posts it; it runs when it arrives in a stored command
// list, and no client may send it.
#pragma once

#include "country/CountryTag.h"
#include "network/Command.h"

class CCreateVassalCommand : public CCommand
{
public:
	CCreateVassalCommand();
	// The country released ("from") and its overlord ("to").
	CCreateVassalCommand(const CCountryTag& released, const CCountryTag& overlord);
	CCreateVassalCommand(const CCreateVassalCommand& other) = default;

	// After the base keys: "from" and "to".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	// Two real countries, not the same and not the rebels, and the released one owns no province.
	bool IsValid() const override;
	bool IsAllowedFrom(int32_t) const override { return false; }

private:
	CCountryTag m_Released;
	CCountryTag m_Overlord;
};
