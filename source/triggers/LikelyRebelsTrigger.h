// "likely_rebels": holds when the rebels the scope's province would raise are of the type named (the type of the
// faction holding the province, else the type of the highest spawn weight there).
#pragma once

#include "triggers/Trigger.h"

class CRebelType;

class CLikelyRebelsTrigger : public CTrigger
{
public:
	CLikelyRebelsTrigger() = default;

	// Never outside a province, nor for a name that is no rebel type.
	bool Evaluate(CScriptScope& scope) const override;
	// The rebel type of the name, looked up once; none when the name is no rebel type.
	void ReadValue(const CToken& value) override;
	// The type's title; nothing for no type.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

	const CRebelType* GetRebelType() const { return m_Type; }

private:
	const CRebelType* m_Type = nullptr;
};
