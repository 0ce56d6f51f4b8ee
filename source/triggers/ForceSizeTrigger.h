// The base of "army" and "navy": holds when the scope's country's forces are at least the value, or as large as
// THIS's or the scope's FROM country's.
#pragma once

#include "triggers/Trigger.h"

class CCountry;

class CForceSizeTrigger : public CTrigger
{
public:
	bool Evaluate(CScriptScope& scope) const override;
	// An integer, "this" or "from".
	void ReadValue(const CToken& value) override;
	// The number abbreviated, or the name of THIS or FROM.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;
	// The computer player of the country asked about wishes for forces of the scope's country's present size
	// while they fall short.
	void AddAIWishes(CCountryAI& ai, CScriptScope& scope, bool negated, int weight) const override;

protected:
	CForceSizeTrigger(const char* key, const char* negatedKey) : m_Key(key), m_NegatedKey(negatedKey) {}

	// The size of the country's forces, in whole regiments or ships.
	virtual int GetSize(const CCountry& country) const = 0;
	virtual void AddWish(CCountryAI& ai, int size) const = 0;

private:
	// THIS or the scope's FROM country; the scope's own without either.
	CCountryTag GetCompared(const CScriptScope& scope) const;

	const char* m_Key;
	const char* m_NegatedKey;
	int m_Value = 0;
};
