// A scripted action a country may take when it chooses: whether it is shown ("potential"), whether it can be
// taken now ("allow"), what it does, and how much the computer wants it. Country decisions are taken in a
// country's scope, province decisions in a province's.
#pragma once

#include "effects/Effect.h"
#include "effects/MeanTimeToHappen.h"
#include "script/Persistent.h"
#include "triggers/AndTrigger.h"

#include <string>

class CScriptScope;

class CDecision : public CPersistent
{
public:
	static constexpr int DEFAULT_IMPORTANCE = 30;

	explicit CDecision(std::string name);
	CDecision(const CDecision&) = delete;
	CDecision& operator=(const CDecision&) = delete;

	// "potential", "allow", "effect", "ai_will_do" and "ai_importance". Any other key is logged with the file
	// and line, and a block value goes whole.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Decisions are data of the decision files; nothing of them is saved.
	void WriteMembers(CScriptWriter&) const override {}

	// The triggers only read the game, so the computer asks them on its worker threads.
	bool IsPotential(CScriptScope& scope) const { return m_Potential.Evaluate(scope); }
	bool IsAllowed(CScriptScope& scope) const { return m_Allow.Evaluate(scope); }
	// The weight "ai_will_do" gives in the scope, in units (1.0 without the block).
	float GetAIWeight(CScriptScope& scope) const;
	void Execute(CScriptScope& scope) { m_Effect.Execute(scope, 0); }
	std::string DescribeEffects(CScriptScope& scope) { return m_Effect.Describe(scope, 0, std::string(), 0); }

	const std::string& GetName() const { return m_Name; }
	std::string GetTitleKey() const { return m_Name + "_title"; }
	std::string GetDescriptionKey() const { return m_Name + "_desc"; }
	// The texts of the keys with the event text variables of the scope.
	std::string GetTitle(const CScriptScope& scope) const;
	std::string GetDescription(const CScriptScope& scope) const;
	int GetImportance() const { return m_Importance; }
	const CAndTrigger& GetPotential() const { return m_Potential; }
	const CAndTrigger& GetAllow() const { return m_Allow; }

private:
	std::string m_Name;
	CAndTrigger m_Potential;
	CAndTrigger m_Allow;
	CEffect m_Effect;
	CMeanTimeToHappen m_AIWillDo;
	int m_Importance = DEFAULT_IMPORTANCE;
};
