// A province passes whole to a new owner. Nothing in the game posts it; it runs when it arrives in a stored command
// list, and no client may send it.
#pragma once

#include "country/CountryTag.h"
#include "network/Command.h"

class CConquerCommand : public CCommand
{
public:
	CConquerCommand();
	CConquerCommand(const CConquerCommand& other) = default;

	// After the base keys: "province" and "owner".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	// A real owner and a province of the game.
	bool IsValid() const override;
	bool IsAllowedFrom(int32_t) const override { return false; }

private:
	int m_Province = 0;
	CCountryTag m_Owner;
};
