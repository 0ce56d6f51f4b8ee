// "idea": holds when the scope's country, or in a scope without one the owner of the scope's province, has
// adopted the idea.
#pragma once

#include "triggers/Trigger.h"

class CIdea;

class CIdeaTrigger : public CTrigger
{
public:
	CIdeaTrigger() = default;

	// False for a name no idea has, and in a scope with neither a real country nor a province.
	bool Evaluate(CScriptScope& scope) const override;
	void ReadValue(const CToken& value) override;
	// An idea the database does not know shows no name.
	std::string GetTooltip(CScriptScope& scope, bool negated, int depth) const override;

private:
	const CIdea* m_Idea = nullptr;
};
