// A unit a tutorial page raises for the player, named, placed and led; the army and navy spawns add what it is made
// of. Where, who leads it and its country are checked as the file is read: unknown names are logged with the file
// and line.
#pragma once

#include "country/CountryTag.h"
#include "frontend/TutorialRegiment.h"
#include "script/Persistent.h"

#include <memory>
#include <string>
#include <vector>

class CUnit;

class CTutorialUnitSpawn : public CPersistent
{
public:
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The new unit at its place with the spawn's country and the fog lifted there, not yet in any country's list;
	// null without a known place.
	std::unique_ptr<CUnit> Create() const;

protected:
	// An army or a navy, empty.
	virtual std::unique_ptr<CUnit> MakeUnit() const = 0;
	// A regiment of the block read into the unit's list.
	void ReadRegiment(CScriptReader& reader);

private:
	void ReadLocation(CScriptReader& reader);
	void ReadCountry(CScriptReader& reader);
	void ReadLeader(CScriptReader& reader);

	std::string m_Name;
	int m_Location = 0;
	CCountryTag m_Country;
	int m_Leader = 0;
	std::vector<CTutorialRegiment> m_Regiments;
};
