// The base of "land_dominance" and "naval_dominance": holds when the country named, THIS or the scope's FROM
// country holds one dominance.
#pragma once

#include "triggers/TagTrigger.h"

class CGameState;

class CDominanceTrigger : public CTagTrigger
{
public:
	// A tag no country has is "---", which holds while no country is dominant.
	bool Evaluate(CScriptScope& scope) const override;
	// The key with the country's name, and no line break: the next line follows on the same line.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

protected:
	using Dominant = const CCountryTag& (CGameState::*)() const;
	CDominanceTrigger(Dominant dominant, const char* key, const char* negatedKey)
		: m_Dominant(dominant), m_Key(key), m_NegatedKey(negatedKey)
	{
	}

private:
	Dominant m_Dominant;
	const char* m_Key;
	const char* m_NegatedKey;
};
