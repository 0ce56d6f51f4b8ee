// A country founds a coalition against the great power it may lead one against. Nothing in the game posts it; it
// runs when it arrives in a stored command list, and no client may send it.
#pragma once

#include "country/CountryTag.h"
#include "network/Command.h"

class CCreateCoalitionCommand : public CCommand
{
public:
	CCreateCoalitionCommand();
	CCreateCoalitionCommand(const CCountryTag& leader, const CCountryTag& target);
	CCreateCoalitionCommand(const CCreateCoalitionCommand& other) = default;

	// After the base keys: "target" and "leader".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Founds the coalition unless one stands against the target or the leader is in one by now.
	void Execute() override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	// The target is the one the leader may lead a coalition against.
	bool IsValid() const override;
	bool IsAllowedFrom(int32_t) const override { return false; }

private:
	CCountryTag m_Target;
	CCountryTag m_Leader;
};
