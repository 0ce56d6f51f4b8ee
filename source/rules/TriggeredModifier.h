// A named modifier a country holds while a condition holds: "potential" says whether it concerns the country at
// all, "trigger" whether it is in force.
#pragma once

#include "rules/NamedModifier.h"
#include "triggers/AndTrigger.h"

#include <string>

class CCountryTag;

class CTriggeredModifier : public CNamedModifier
{
public:
	// Renders the localised name now; both conditions start empty.
	explicit CTriggeredModifier(const std::string& name);

	// "potential" and "trigger" read their conditions; every other key is the modifier's.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// The potential conditions hold for the country.
	bool IsPotential(const CCountryTag& country) const;
	// The potential and then the trigger conditions hold for the country.
	bool IsActive(const CCountryTag& country) const;
	// The text the player is told when the country gains the modifier.
	std::string GetExplanation() const { return GetDescriptionText(); }

	// Either condition reads a computer player's memory.
	bool ReadsComputerMemory() const { return m_Potential.ReadsComputerMemory() || m_Trigger.ReadsComputerMemory(); }

	const CAndTrigger& GetPotential() const { return m_Potential; }
	const CAndTrigger& GetTrigger() const { return m_Trigger; }

private:
	CAndTrigger m_Potential;
	CAndTrigger m_Trigger;
};
