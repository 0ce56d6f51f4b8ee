// A combat command: the tactic a flank fights under, with one modifier per combat phase, the combat events
// that may strike a flank using it, and the conditions and weight that decide when it is chosen.
#pragma once

#include "effects/MeanTimeToHappen.h"
#include "rules/Modifier.h"
#include "script/Persistent.h"
#include "triggers/AndTrigger.h"

#include <string>
#include <vector>

class CCombatEvent;

class CCombatCommand : public CPersistent
{
public:
	static constexpr int NUM_PHASES = 3;

	// Index 0 is only for the default command "no_command".
	CCombatCommand(std::string name, int index);
	CCombatCommand(const CCombatCommand&) = delete;
	CCombatCommand& operator=(const CCombatCommand&) = delete;

	// "potential", "allow", "chance", "sprite", "land", "naval", "event" (one event per statement) and the phase
	// words "bombard", "combat" and "pursue"; other keys are reported and skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::string& GetName() const { return m_Name; }
	const std::string& GetLocalisedName() const { return m_LocalisedName; }
	int GetIndex() const { return m_Index; }
	int GetSprite() const { return m_Sprite; }
	bool IsLand() const { return m_Land; }
	bool IsNaval() const { return m_Naval; }
	const CAndTrigger& GetPotential() const { return m_Potential; }
	const CAndTrigger& GetAllow() const { return m_Allow; }
	const CMeanTimeToHappen& GetChance() const { return m_Chance; }
	// The modifier of a phase 0 to 2; the combat phase's for any other number.
	const CModifier& GetModifier(int phase) const;
	const std::vector<const CCombatEvent*>& GetEvents() const { return m_Events; }

private:
	CAndTrigger m_Potential;
	CAndTrigger m_Allow;
	CMeanTimeToHappen m_Chance;
	CModifier m_Modifiers[NUM_PHASES];
	std::vector<const CCombatEvent*> m_Events;
	std::string m_Name;
	std::string m_LocalisedName;
	int m_Index;
	int m_Sprite = 1;
	bool m_Land = true;
	bool m_Naval = false;
};
