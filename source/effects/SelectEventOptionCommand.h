// The choice of an event's option, made by a player in the event window or by the computer: every machine
// reports it and runs the option in the scope the event fired in, drawing alike from the scope's seed.
#pragma once

#include "effects/ScriptScope.h"
#include "network/Command.h"
#include "script/ObjectRef.h"

class CEvent;

class CSelectEventOptionCommand : public CCommand
{
public:
	// The prototype: no event, option 0, a scope of seed 0.
	CSelectEventOptionCommand();
	CSelectEventOptionCommand(const CEvent& event, const CScriptScope& scope, int option);
	CSelectEventOptionCommand(const CSelectEventOptionCommand& other);

	// After the base keys: "event" (an id block), "option", "scope".
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;
	bool ShouldStoreForSynch() const override { return false; }
	CCommand* Clone(std::string sourceName) const override;
	// The event exists, the option is one of its options, a province of the scope is on the map, and a firing of
	// the event in that scope awaits the choice (which this command makes: a second one is not valid).
	bool IsValid() const override;
	// The machine leads the country the event fired for (the scope's country, else its province's owner);
	// the host answers for the countries of the computer.
	bool IsAllowedFrom(int32_t machine) const override;
	// The firing's choice is made; the news of it, then the option's effects.
	void Execute() override;

	const CObjectRef& GetEventRef() const { return m_Event; }
	int GetOption() const { return m_Option; }
	const CScriptScope& GetScope() const { return m_Scope; }

private:
	CEvent* FindEvent() const;
	void Report(const CEvent& event);

	CObjectRef m_Event;
	int m_Option = 0;
	CScriptScope m_Scope;
};
