// A kind of terrain as the rules see it: movement cost, defence, frontage, water, and the modifier a province takes from it.
#pragma once

#include "core/FixedPoint.h"
#include "graphics/Color.h"
#include "rules/Modifier.h"

#include <string>

class CNamedModifier;

class CTerrainCategory : public CModifier
{
public:
	// The movement cost no category goes below.
	static constexpr CFixedPoint MINIMUM_MOVEMENT_COST = CFixedPoint::FromRaw(10);

	CTerrainCategory(const std::string& name, int index);

	// "color", "movement_cost", "is_water", "defence" (also "defender"), "inland_sea",
	// "battle_frontage_mod"; any other key is a modifier key.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The localised name.
	std::string GetName() const override { return m_DisplayName; }

	// The battle frontage line, then the attacker's and the defender's modifiers where they say anything.
	std::string GetCombatTooltip() const;

	int GetIndex() const { return m_Index; }
	const CColor& GetColour() const { return m_Colour; }
	const std::string& GetScriptName() const { return m_Name; }
	const std::string& GetDisplayName() const { return m_DisplayName; }
	CFixedPoint GetMovementCost() const { return m_MovementCost; }
	bool IsWater() const { return m_Water; }
	int GetDefence() const { return m_Defence; }
	bool IsInlandSea() const { return m_InlandSea; }
	CFixedPoint GetBattleFrontageModifier() const { return m_BattleFrontageModifier; }
	const CNamedModifier* GetAttackerModifiers() const { return m_AttackerModifiers; }
	const CNamedModifier* GetDefenderModifiers() const { return m_DefenderModifiers; }

private:
	int m_Index;
	CColor m_Colour;
	std::string m_Name;
	std::string m_DisplayName;
	CFixedPoint m_MovementCost = CFixedPoint(1);
	bool m_Water = false;
	int m_Defence = 0;
	bool m_InlandSea = false;
	CFixedPoint m_BattleFrontageModifier;
	const CNamedModifier* m_AttackerModifiers = nullptr;
	const CNamedModifier* m_DefenderModifiers = nullptr;
};
