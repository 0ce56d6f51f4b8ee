// The base of "ADM", "DIP" and "MIL": holds when the ruler of the scope's country has at least the value
// of one skill.
#pragma once

#include "triggers/Trigger.h"

class CMonarch;

class CMonarchSkillTrigger : public CTrigger
{
public:
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

protected:
	using Skill = int (CMonarch::*)() const;
	CMonarchSkillTrigger(Skill skill, const char* key, const char* negatedKey)
		: m_Skill(skill), m_Key(key), m_NegatedKey(negatedKey)
	{
	}

private:
	Skill m_Skill;
	const char* m_Key;
	const char* m_NegatedKey;
	int m_Value = 0;
};
