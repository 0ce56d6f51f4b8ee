// The base of "maneuver", "offensive" and "defensive": holds when the leader of the scope's combat has at least
// the value of one skill.
#pragma once

#include "triggers/Trigger.h"

class CLeader;

class CLeaderSkillTrigger : public CTrigger
{
public:
	// Never outside a combat.
	bool Evaluate(CScriptScope& scope) const override;
	// An integer; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

protected:
	using Skill = int (CLeader::*)() const;
	CLeaderSkillTrigger(Skill skill, const char* key, const char* negatedKey) : m_Skill(skill), m_Key(key), m_NegatedKey(negatedKey)
	{
	}

private:
	Skill m_Skill;
	const char* m_Key;
	const char* m_NegatedKey;
	int m_Value = 0;
};
