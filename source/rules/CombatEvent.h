// A scripted combat event: what may strike a flank fighting under a combat command, with its conditions,
// weight, modifier, follow-up event and the battle-report texts "<name>_MSG0", "<name>_MSG1", ...
#pragma once

#include "effects/MeanTimeToHappen.h"
#include "rules/Modifier.h"
#include "script/Persistent.h"
#include "triggers/AndTrigger.h"

#include <string>

class CDate;
class CLeader;

class CCombatEvent : public CPersistent
{
public:
	// Counts the message texts of the name; index 0 is only for the default event "no_event".
	CCombatEvent(std::string name, int index);
	CCombatEvent(const CCombatEvent&) = delete;
	CCombatEvent& operator=(const CCombatEvent&) = delete;

	// "sprite", "modifier", "chance", "allow" and "next"; other keys are reported and skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const std::string& GetName() const { return m_Name; }
	const std::string& GetLocalisedName() const { return m_LocalisedName; }
	int GetIndex() const { return m_Index; }
	bool IsValid() const { return m_Index > 0; }
	int GetSprite() const { return m_Sprite; }
	const CAndTrigger& GetAllow() const { return m_Allow; }
	const CMeanTimeToHappen& GetChance() const { return m_Chance; }
	const CModifier& GetModifier() const { return m_Modifier; }
	const std::string& GetNextName() const { return m_NextName; }
	const CCombatEvent* GetNextEvent() const { return m_NextEvent; }
	void SetNextEvent(const CCombatEvent* next) { m_NextEvent = next; }
	int GetMessageCount() const { return m_MessageCount; }

	// One of the message texts, picked by a draw of the game state's unsynced stream, with the leader, the flank, the
	// date, the hour and the leader's nationality bound; empty without texts or without a real leader.
	std::string GetMessage(const CLeader* leader, int flank, const CDate& date) const;

private:
	CAndTrigger m_Allow;
	CMeanTimeToHappen m_Chance;
	CModifier m_Modifier;
	std::string m_Name;
	std::string m_LocalisedName;
	int m_Index;
	int m_Sprite = 1;
	std::string m_NextName;
	const CCombatEvent* m_NextEvent = nullptr;
	int m_MessageCount = 0;
};
