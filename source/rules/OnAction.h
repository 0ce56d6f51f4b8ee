// One moment of the game that fires scripted events: the events it always offers, and the events of which it
// draws one by weight (or none, for the id 0).
#pragma once

#include "script/Persistent.h"

#include <string>
#include <vector>

class CEvent;
class CScriptScope;

class COnAction : public CPersistent
{
public:
	struct SRandomEvent
	{
		int event = 0;
		int weight = 0;
	};

	explicit COnAction(std::string name);

	// "random_events" (weight = event id statements) and "events" (a list of event ids); any other key is
	// logged with the file and line, and a block value goes whole.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// On-actions are data; nothing of them is saved.
	void WriteMembers(CScriptWriter&) const override {}

	// The event drawn by weight from the synchronised stream, each weight scaled by the event's mean time to
	// happen in the scope; null for "no event", for no possible event, or a total of 0.
	CEvent* PickRandomEvent(CScriptScope& scope) const;

	const std::string& GetName() const { return m_Name; }
	const std::vector<SRandomEvent>& GetRandomEvents() const { return m_RandomEvents; }
	const std::vector<int>& GetEvents() const { return m_Events; }
	int GetWeightSum() const { return m_WeightSum; }

private:
	void ReadRandomEvents(CScriptReader& reader);

	std::string m_Name;
	std::vector<SRandomEvent> m_RandomEvents;
	int m_WeightSum = 0;
	std::vector<int> m_Events;
};
