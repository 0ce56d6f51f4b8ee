// "remove_building": the building goes from the scope's province when it is the highest of its slot.
#pragma once

#include "effects/Effect.h"

class CBuilding;

class CRemoveBuildingEffect : public CEffect
{
public:
	CRemoveBuildingEffect() = default;

	void ReadValue(const CToken& value) override;
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

private:
	const CBuilding* m_Building = nullptr;
};
