// The base of "land_morale" and "naval_morale": holds when the scope's country's morale of one kind is at least
// the value.
#pragma once

#include "core/FixedPoint.h"
#include "triggers/Trigger.h"

class CCountry;

class CMoraleTrigger : public CTrigger
{
public:
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// The value with one decimal cut off and a percent sign.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

protected:
	using Morale = CFixedPoint (CCountry::*)() const;
	CMoraleTrigger(Morale morale, const char* key, const char* negatedKey) : m_Morale(morale), m_Key(key), m_NegatedKey(negatedKey)
	{
	}

private:
	Morale m_Morale;
	const char* m_Key;
	const char* m_NegatedKey;
	CFixedPoint m_Value;
};
