// A scripted happening of the event files: when it may happen (its trigger and mean time to happen), what it
// does at once, and the options a country chooses from. Events are found by their id {40, n}.
#pragma once

#include "effects/EventOption.h"
#include "effects/MeanTimeToHappen.h"
#include "script/Id.h"
#include "triggers/AndTrigger.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CScriptScope;

class CEvent : public CId
{
public:
	static constexpr std::uint32_t ID_TYPE = 40;
	// The option index that stands for the immediate block.
	static constexpr int IMMEDIATE = -1;

	CEvent() = default;
	~CEvent() override;

	// The event registered under {ID_TYPE, id}; null when there is none.
	static CEvent* Find(int id);

	// The keys of an event block. An unknown key is logged with the file and line, and a block value goes whole.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// An event is saved by its id alone.
	void WriteMembers(CScriptWriter& writer) const override;

	bool EvaluateTrigger(CScriptScope& scope) const { return m_Trigger.Evaluate(scope); }
	// What the trigger asks of the scope, as its tooltip shows it.
	std::string DescribeTrigger(CScriptScope& scope) const { return m_Trigger.GetTooltip(scope, false, 0); }
	// The chance per check in millionths, when checks come every interval days.
	int GetChance(CScriptScope& scope, int interval) const { return m_MeanTimeToHappen.GetChance(scope, interval); }
	void ExecuteImmediate(CScriptScope& scope) { m_Immediate.Execute(scope, 0); }
	// Below 0 the immediate block; an index of an option runs that option with its index as the flag; any
	// other index does nothing.
	void ExecuteOption(CScriptScope& scope, int index);
	// The description of the immediate block (index below 0) or of the option; empty for any other index.
	std::string DescribeOption(CScriptScope& scope, int index);

	// The number the event file gave; 0 without "id".
	int GetEventId() const { return m_EventId; }
	const std::string& GetTitle() const { return m_Title; }
	const std::string& GetDescription() const { return m_Description; }
	const std::vector<std::unique_ptr<CEventOption>>& GetOptions() const { return m_Options; }
	int GetNumOptions() const { return static_cast<int>(m_Options.size()); }
	// The option of that index; null outside the options.
	const CEventOption* GetOption(int index) const;
	const CMeanTimeToHappen& GetMeanTimeToHappen() const { return m_MeanTimeToHappen; }
	bool IsFireOnlyOnce() const { return m_FireOnlyOnce; }
	bool IsTriggeredOnly() const { return m_TriggeredOnly; }
	bool IsMajor() const { return m_Major; }
	bool IsExclusive() const { return m_Exclusive; }

private:
	CAndTrigger m_Trigger;
	CEventOption m_Immediate;
	std::vector<std::unique_ptr<CEventOption>> m_Options;
	CMeanTimeToHappen m_MeanTimeToHappen;
	std::string m_Title;
	std::string m_Description;
	int m_EventId = 0;
	bool m_FireOnlyOnce = false;
	bool m_TriggeredOnly = false;
	bool m_Major = false;
	bool m_Exclusive = false;
};
