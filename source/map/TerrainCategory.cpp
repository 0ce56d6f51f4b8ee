/*
 * Holds what a category of terrain does to movement and battle, and words it for the combat
 * tooltip. The constructor fetches the attacker's and defender's modifiers by name, script reading
 * then fills the remaining values, and keys not known here go to the base modifier.
 */
#include "map/TerrainCategory.h"

#include "core/Log.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierDatabase.h"
#include "rules/NamedModifier.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
// The description of a side's terrain modifier, empty when it has none.
std::string DescriptionOf(const CNamedModifier* modifier)
{
	return modifier != nullptr ? modifier->GetDescription(2) : std::string();
}
}

CTerrainCategory::CTerrainCategory(const std::string& name, int index)
	: m_Index(index)
	, m_Name(name)
	, m_DisplayName(LocaliseKey(name))
	, m_BattleFrontageModifier(NMilitary::BASE_FRONTAGE)
{
	const CModifierDatabase* modifiers = CModifierDatabase::GetInstance();
	// The name is part of the key, so "forest" looks up "AttackerModifiers_forest". The modifier
	// database must exist and be filled before categories are created.
	m_AttackerModifiers = modifiers->GetModifier("AttackerModifiers_" + name);
	m_DefenderModifiers = modifiers->GetModifier("DefenderModifiers_" + name);
}

void CTerrainCategory::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_COLOR:
		reader.ReadObject(m_Colour);
		break;
	case KEYWORD_MOVEMENT_COST:
		reader.ReadFixedPoint(m_MovementCost);
		// The minimum itself also triggers the warning, though the value then stays unchanged.
		if (m_MovementCost <= MINIMUM_MOVEMENT_COST)
		{
			m_MovementCost = MINIMUM_MOVEMENT_COST;
			CLog("terrain", __LINE__, LOG_ERROR) << "WARNING: Terrain with movement_cost < 0.01 " << std::endl;
		}
		break;
	case KEYWORD_IS_WATER:
		reader.ReadBool(m_Water);
		break;
	case KEYWORD_DEFENCE:
	// Both keys write the same field, so the later one wins.
	case KEYWORD_DEFENDER:
		reader.ReadInt(m_Defence);
		break;
	case KEYWORD_INLAND_SEA:
		reader.ReadBool(m_InlandSea);
		break;
	case KEYWORD_BATTLE_FRONTAGE_MOD:
		reader.ReadFixedPoint(m_BattleFrontageModifier);
		break;
	default:
		CModifier::ReadMember(reader, keyword);
		break;
	}
}

// The frontage is always shown; a side without a modifier, or with an empty description, gets no
// heading.
std::string CTerrainCategory::GetCombatTooltip() const
{
	std::string text = Localise1("TERRAIN_FRONTAGE", "FRONTAGE", FixedPointToDisplayString(m_BattleFrontageModifier, 1)) + "\n";
	const std::string attack = DescriptionOf(m_AttackerModifiers);
	if (!attack.empty())
	{
		text += '\n';
		text += Localise("TERRAIN_ATTACK");
		text += attack;
		text += '\n';
	}
	const std::string defence = DescriptionOf(m_DefenderModifiers);
	if (!defence.empty())
	{
		text += '\n';
		text += Localise("TERRAIN_DEFENSE");
		text += defence;
	}
	return text;
}
