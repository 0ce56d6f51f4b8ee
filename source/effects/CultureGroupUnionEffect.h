// "culture_group_union": the scope's country unites a culture group; the default group's name ends the union.
#pragma once

#include "effects/Effect.h"

class CCultureGroup;

class CCultureGroupUnionEffect : public CEffect
{
public:
	CCultureGroupUnionEffect() = default;

	// A name that is no group, "this" and "capital" are logged and leave the effect without a group.
	void ReadValue(const CToken& value) override;
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	const CCultureGroup* GetGroup() const { return m_Group; }

private:
	const CCultureGroup* m_Group = nullptr;
};
