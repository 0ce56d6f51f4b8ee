// "has_trait": holds when the leader of the scope's combat has the trait.
#pragma once

#include "triggers/Trigger.h"

class CTrait;

class CHasTraitTrigger : public CTrigger
{
public:
	CHasTraitTrigger() = default;

	// Outside a combat the placeholder leader is asked, which has no traits.
	bool Evaluate(CScriptScope& scope) const override;
	// A trait's name; any other name reads as the null trait, which no leader has.
	void ReadValue(const CToken& value) override;
	// The trait's name in quotes; nothing for the null trait.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	const CTrait* m_Trait = nullptr;
};
