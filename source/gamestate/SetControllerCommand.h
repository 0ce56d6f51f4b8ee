// The command by which a player takes a country: the machine's player leads it, and the country the player
// led before goes back to the computer.
#pragma once

#include "country/CountryTag.h"
#include "network/Command.h"

class CPlayerInfo;

class CSetControllerCommand : public CCommand
{
public:
	CSetControllerCommand();
	// The player on the machine takes the country and gives up the other (none: "---").
	CSetControllerCommand(const CCountryTag& country, const CCountryTag& other, int32_t machineId);
	CSetControllerCommand(const CSetControllerCommand& other) = default;

	// After the base keys: "machineid", "country", and "other" when it names a country.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	void Execute() override;
	bool ShouldStoreForSynch() const override { return true; }
	CCommand* Clone(std::string sourceName) const override;
	// The country must be a real one.
	bool IsValid() const override { return m_Country.IsValid(); }
	// The host; or the machine of the player it names, taking a country that a player may pick or join: no
	// player of another machine holds it, and it is not the rebels.
	bool IsAllowedFrom(int32_t machine) const override;

	const CCountryTag& GetCountry() const { return m_Country; }
	const CCountryTag& GetOther() const { return m_Other; }
	int32_t GetMachineId() const { return m_MachineId; }

private:
	// The country given up goes to the computer unless a player on another machine leads it.
	void ReleaseOther() const;
	// In a running game every unit of the country joins the game state's changed units.
	void CollectChangedUnits() const;
	// The player leads the country, as the local or a remote player.
	void Assign(CPlayerInfo& player) const;

	CCountryTag m_Country;
	CCountryTag m_Other;
	int32_t m_MachineId = -1;
};
