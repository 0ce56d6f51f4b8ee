// "government": holds when the country is a republic, a monarchy or has the government named. In a scope
// with a province the province's owner is asked.
#pragma once

#include "triggers/Trigger.h"

class CGovernment;

class CGovernmentTrigger : public CTrigger
{
public:
	CGovernmentTrigger() = default;

	// False where the province or the country is missing from the game.
	bool Evaluate(CScriptScope& scope) const override;
	// "republic", "monarchy" or a government's name.
	void ReadValue(const CToken& value) override;
	// Names the government, or the kind of government asked for.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	bool m_Republic = false;
	bool m_Monarchy = false;
	// Null for a name no government has.
	const CGovernment* m_Government = nullptr;
};
