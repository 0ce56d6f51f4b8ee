// The base of "general" and "admiral": holds when the scope's country has at least the value of leaders of one
// kind.
#pragma once

#include "triggers/Trigger.h"

class CLeaderCountTrigger : public CTrigger
{
public:
	bool Evaluate(CScriptScope& scope) const override;
	// An integer; "this" and "from" read as 0.
	void ReadValue(const CToken& value) override;
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

protected:
	CLeaderCountTrigger(int type, const char* key, const char* negatedKey) : m_Type(type), m_Key(key), m_NegatedKey(negatedKey)
	{
	}

private:
	int m_Type;
	const char* m_Key;
	const char* m_NegatedKey;
	int m_Value = 0;
};
