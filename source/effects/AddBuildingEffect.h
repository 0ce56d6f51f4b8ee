// "add_building": the building, with the ones below it in its chain, stands in the scope's province.
#pragma once

#include "effects/Effect.h"

class CBuilding;

class CAddBuildingEffect : public CEffect
{
public:
	CAddBuildingEffect() = default;

	void ReadValue(const CToken& value) override { m_Building = ReadBuildingValue(value); }
	void Execute(CScriptScope& scope, int flag) override;
	std::string GetText(CScriptScope& scope, const std::string& pending, int flag) override;

	// The building of that name; an unknown name is logged and gives null.
	static const CBuilding* ReadBuildingValue(const CToken& value);
	// The line of the key with NAME (the building) and WHERE (the scope's province).
	static std::string GetBuildingText(const CScriptScope& scope, const char* key, const CBuilding& building);

	const CBuilding* GetBuilding() const { return m_Building; }

private:
	const CBuilding* m_Building = nullptr;
};
