// One choice of an event (or the event's immediate block): its name, when it is offered, how much the computer
// likes it and what it does.
#pragma once

#include "core/FixedPoint.h"
#include "effects/AIChance.h"
#include "effects/Effect.h"
#include "script/Persistent.h"
#include "triggers/AndTrigger.h"

#include <string>

class CScriptScope;

class CEventOption : public CPersistent
{
public:
	CEventOption() = default;
	CEventOption(const CEventOption&) = delete;
	CEventOption& operator=(const CEventOption&) = delete;

	// "name", "trigger" and "ai_chance"; every other statement is an effect.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Options are data of the event files; nothing of them is saved.
	void WriteMembers(CScriptWriter&) const override {}

	bool EvaluateTrigger(CScriptScope& scope) const { return m_Trigger.Evaluate(scope); }
	CFixedPoint GetAIChance(CScriptScope& scope) const { return m_AIChance.GetValue(scope); }
	// The effects' description at depth 0.
	std::string DescribeEffects(CScriptScope& scope, int flag);
	void Execute(CScriptScope& scope, int flag) { m_Effects.Execute(scope, flag); }
	const std::string& GetName() const { return m_Name; }
	const CEffect& GetEffects() const { return m_Effects; }

private:
	CAIChance m_AIChance;
	CEffect m_Effects;
	CAndTrigger m_Trigger;
	std::string m_Name;
};
