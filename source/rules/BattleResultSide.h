// One side of a fought battle as the war and the battle reports keep it: its main country, its losses by
// sub-unit type (the first row what it lost, the second its strength at the start), its commander and leader.
#pragma once

#include "country/CountryTag.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/Persistent.h"

#include <string>

class CLeader;

class CBattleResultSide : public CPersistent
{
public:
	CBattleResultSide() = default;

	// "losses", "country", "commander", and "leader" (an id block) only when the side has one.
	void WriteMembers(CScriptWriter& writer) const override;
	// "country" by letters ("---" when unknown), "leader" by number, id block or name; other keys are logged.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const CCountryTag& GetCountry() const { return m_Country; }
	void SetCountry(const CCountryTag& tag) { m_Country = tag; }
	CSubUnitTypeCounts& GetLosses() { return m_Losses; }
	const CSubUnitTypeCounts& GetLosses() const { return m_Losses; }
	const std::string& GetCommander() const { return m_Commander; }
	void SetCommander(const std::string& name) { m_Commander = name; }
	CLeader* GetLeader() const { return m_Leader; }
	void SetLeader(CLeader* leader) { m_Leader = leader; }

private:
	CCountryTag m_Country;
	CSubUnitTypeCounts m_Losses;
	std::string m_Commander;
	CLeader* m_Leader = nullptr;
};

// Logs a key a battle result does not know and passes over its value, a block whole.
void SkipUnknownBattleResultKey(CScriptReader& reader);
