// The battle view's tooltips: phases, leaders, terrain, troops, morale, tactics, events, the reserve's order and
// the combat modifiers of either side.
#include "warviews/CombatView.h"

#include "core/StringUtils.h"
#include "gui/FixedWindow.h"
#include "gui/Icon.h"
#include "map/TerrainCategory.h"
#include "military/Combat.h"
#include "military/CombatSide.h"
#include "military/Leader.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "rules/NamedModifier.h"
#include "script/ValueText.h"
#include "warviews/BattleViewElements.h"
#include "warviews/CombatModifierIcons.h"

namespace
{
	// Splits an element's name into a flank and the rest. For "left_morale", GetTooltip takes
	// flank 1 and keeps "_morale", so one suffix test serves several flanks.
	struct SFlankPrefix
	{
		const char* prefix;
		int flank;
	};
	// Tested in this order; "reserve" also takes "reserves" and "reserve_".
	constexpr SFlankPrefix FLANK_PREFIXES[] = {{"left", 1}, {"right", 2}, {"center", 0}, {"reserve", 3}};

	// The reserve order's key; null for an order past the known ones.
	const char* ReserveKey(int order)
	{
		// The position in the list is the order's number, so entries can't be moved or dropped
		// without changing what an order says. Several orders share a text: 1 and 2 both give
		// RESERVE_COMMIT_GUARD.
		static const char* const KEYS[] = {"RESERVE_WAIT", "RESERVE_COMMIT_GUARD", "RESERVE_COMMIT_GUARD",
			"RESERVE_COMMIT_DEFENSIVE", "RESERVE_COMMIT_OFFENSIVE", "RESERVE_COMMIT_DEFENSIVE",
			"RESERVE_COMMIT_OFFENSIVE", "RESERVE_RETREAT", "RESERVE_RETREAT_FRONTAGE", "RESERVE_COMMIT_DEFENSIVE"};
		return order >= 0 && order < 10 ? KEYS[order] : nullptr;
	}

	// Takes the change, not the factor, so callers subtract FIXED_1 first: a factor of 1.25 is
	// passed as 0.25.
	std::string SignedPercent(CFixedPoint value, int decimals)
	{
		return FormatSignedPercentColoured(value, decimals, true);
	}

	// Accepts null, so the result of a lookup can be tested directly. A leader object that is not
	// real counts as no leader too.
	bool IsRealLeader(const CLeader* leader)
	{
		return leader != nullptr && leader->IsReal();
	}

	CTooltipInfo TextOnly(const std::string& text, const std::string& description = std::string())
	{
		CTooltipInfo info;
		info.text = text;
		info.description = description;
		return info;
	}
}

// Finds the text by the element's type name, from the most specific test to the most general. The
// phase lights go first because they are matched by identity rather than by name. After that the
// name is split into flank and suffix, and the tests use the suffix for what a flank has and the
// full name for what the battle or a side has. An element that no test takes gets an empty
// tooltip.
CTooltipInfo CCombatView::GetTooltip(const CGuiObject& element) const
{
	const CCombat* combat = GetCombat();
	if (combat == nullptr || m_Window == nullptr)
		return {};
	CTooltipInfo info;
	if (PhaseLightTooltip(*combat, element, info))
		return info;
	// Dereferenced without a test, so the battle must have both of its sides here.
	const CCombatSide& side = *SideOfElement(*combat, element);
	const std::string name = element.GetTypeName();
	if (name == "army_leader_portrait")
	{
		const CLeader* commander = side.GetCommander();
		return IsRealLeader(commander) ? commander->GetTooltip() : CTooltipInfo();
	}
	// A name without a flank prefix keeps flank 0 and its whole text as suffix. The flank data
	// read below is then the centre's, which does no harm because such a name is matched in full,
	// as "units_total" is.
	int flank = 0;
	std::string suffix = name;
	for (const SFlankPrefix& prefix : FLANK_PREFIXES)
	{
		// Searching backwards from position 0 can match at the start of the name and nowhere else,
		// so this is a "starts with" test.
		if (name.rfind(prefix.prefix, 0) == 0)
		{
			flank = prefix.flank;
			suffix = name.substr(std::string(prefix.prefix).size());
			break;
		}
	}
	const CCombatFlank& data = side.GetFlank(flank);
	if (suffix == "_portrait")
	{
		const CLeader* leader = data.ResolveLeader();
		return IsRealLeader(leader) ? leader->GetTooltip() : CTooltipInfo();
	}
	if (name == "combat_may_retreat")
		return TextOnly(Localise("MAY_NOT_RETREAT"));
	if (name == "combat_terrain" || name == "combat_terrain_frame")
	{
		const CTerrainCategory* terrain = combat->GetTerrain();
		if (terrain == nullptr)
			return {};
		return TextOnly(Localise1("COMBATVIEW_TERRAIN", "TERRAIN", terrain->GetName()), terrain->GetCombatTooltip());
	}
	if (name == "units_total")
		return TextOnly(Localise("COMBATVIEW_TOTALTROOPS"));
	if (suffix == "_strength" || suffix == "_morale")
		return TextOnly(data.GetMoraleText(false) + "\n" + Localise1Text("COMBAT_FLANK_BRIGADES", "COUNT", data.GetNumEntries()),
			data.GetTroopsTooltip());
	if (suffix == "_tactic")
		return TextOnly(data.GetTacticTooltip());
	if (suffix == "_event")
		return TextOnly(data.GetEventTooltip());
	CFixedPoint bonus;
	CFixedPoint morale;
	// Fills both values by reference. They are factors around 1, hence the subtraction of FIXED_1
	// in the two texts below.
	data.GetLeaderBonuses(bonus, morale);
	if (suffix == "_leader_attackbonus")
		return TextOnly(Localise1("LEADER_ATTACK_BONUS_TIP", "VALUE", SignedPercent(bonus - FIXED_1, 1)), LeaderLines(side, flank, false));
	if (suffix == "_leader_defensebonus")
		return TextOnly(Localise2("LEADER_DEFENSE_BONUS_TIP", "VALUE", SignedPercent(bonus - FIXED_1, 1), "MORALE",
							SignedPercent(morale - FIXED_1, 1)),
			LeaderLines(side, flank, true));
	// These names also begin with "reserve", so their suffix was cut to "_indicator_right" and the
	// like; the full name is compared instead. The text depends on the side alone, so the three
	// indicators share it.
	if (name == "reserve_indicator_right" || name == "reserve_indicator_center" || name == "reserve_indicator_left")
		return TextOnly(ReserveText(side));
	if (name == "modifier_icon")
		return TextOnly(ModifierText(*combat, element));
	return {};
}

// Whatever lies outside the defender's panel counts as the attacker's, including elements that
// belong to neither side, such as the terrain picture. Modifier icons don't rely on this answer:
// ModifierText asks the icon holders for their side.
const CCombatSide* CCombatView::SideOfElement(const CCombat& combat, const CGuiObject& element) const
{
	const CFixedWindow* defender = m_Window->GetSubWindow("defender");
	return defender != nullptr && defender->Contains(&element) ? combat.GetDefender() : combat.GetAttacker();
}

// Builds the name of each flank and phase light, looks it up in both panels and compares the
// icon's address with the element. The address is needed because the attacker's and defender's
// lights carry the same names. Info is written only on a match, so after false the caller can go
// on with it untouched.
bool CCombatView::PhaseLightTooltip(const CCombat& combat, const CGuiObject& element, CTooltipInfo& info) const
{
	for (int flank = 0; flank < CCombatSide::NUM_FLANKS; ++flank)
	{
		for (int phase = 0; phase < 3; ++phase)
		{
			const std::string name = std::string(GetFlankName(flank)) + "_" + GetCombatPhaseName(phase);
			for (const char* panelName : {"attacker", "defender"})
			{
				const CFixedWindow* panel = m_Window->GetSubWindow(panelName);
				if (panel == nullptr || FindBattleIcon(*panel, name) != &element)
					continue;
				// The first letter is enough to tell the two panel names apart.
				const CCombatSide* side = panelName[0] == 'a' ? combat.GetAttacker() : combat.GetDefender();
				info = TextOnly(side->GetFlank(flank).GetPhaseTooltip(), side->GetFlank(flank).GetPhaseDescription());
				return true;
			}
		}
	}
	return false;
}

// Joins the last reserve order with the commander's name, or a general title when there is no real
// commander. An order without a key gives an empty text.
std::string CCombatView::ReserveText(const CCombatSide& side) const
{
	const char* key = ReserveKey(side.GetLastReserveChoice());
	if (key == nullptr)
		return std::string();
	const CLeader* commander = side.GetCommander();
	const std::string leader = IsRealLeader(commander) ? commander->GetName() : Localise("GENERIC_COMMANDER");
	// Order 0, the waiting one, has no flank to name; the others also pass the reserve's flank to
	// their text.
	if (side.GetLastReserveChoice() == 0)
		return Localise1(key, "LEADER", leader);
	return Localise2(key, "LEADER", leader, "FLANK", LocaliseKey(GetFlankName(side.GetReserveFlank())));
}

// One line for the side's commander and one for the flank's own leader, in that order, leaving out
// whoever is missing or not real. With neither, the text is empty.
std::string CCombatView::LeaderLines(const CCombatSide& side, int flank, bool withMorale)
{
	std::string text;
	for (const CLeader* leader : {static_cast<const CLeader*>(side.GetCommander()), static_cast<const CLeader*>(side.GetFlank(flank).ResolveLeader())})
	{
		if (!IsRealLeader(leader))
			continue;
		// The prowess is asked for by the side's role, so the same leader may show another value
		// when attacking than when defending. The codes around the name switch the text colour on
		// and back.
		text += "\xA7Y" + leader->GetName() + "\xA7!: " + SignedPercent(leader->GetProwess(side.IsAttacker()), 2) + "\n";
		if (withMorale)
			text += leader->GetModifier().GetKeyBreakdownText(MODIFIER_LAND_MORALE, FIXED_1, 2, -1, false) + "\n";
	}
	return text;
}

// The icon's frame decides the text, so the cases here must keep to the frames the icons are
// given. The side comes from the holder that has the icon; an icon in neither gives an empty text.
std::string CCombatView::ModifierText(const CCombat& combat, const CGuiObject& element) const
{
	const bool attacker = m_AttackerIcons->Holds(element);
	if (!attacker && !m_DefenderIcons->Holds(element))
		return std::string();
	const CCombatSide& side = attacker ? *combat.GetAttacker() : *combat.GetDefender();
	const auto* icon = dynamic_cast<const CIcon*>(&element);
	// An element that is no icon gets 0, which matches no case and falls outside the dice range
	// below.
	const int index = icon != nullptr ? icon->GetFrame() : 0;
	switch (index)
	{
	case 1:
		return Localise("LOGISTICS_MODIFIER") + ":\n" +
			Localise1("LOGISTICS_MODIFIER_DELAY", "VALUE", SignedPercent(side.GetSupportFactor() - FIXED_1, 2));
	case 2:
		return Localise("SUPPLY_MODIFIER") + ":\n" +
			Localise1("SUPPLY_MODIFIER_DELAY", "VALUE", SignedPercent(side.GetSupplyFactor() - FIXED_1, 2));
	case 3:
		return FrontageModifierText(combat, side);
	case 4:
	{
		const CNamedModifier* crossing = combat.GetCrossingModifier();
		return crossing != nullptr ? crossing->GetName() + ":\n" + crossing->GetDescription(2) : std::string();
	}
	default:
		break;
	}
	if (index < 7 || index > 12)
		return std::string();
	// Frames 7 to 12 stand for rolls 1 to 6. Frame 9 gives roll 3, and its effect is three times
	// COMBAT_DICE_FACTOR.
	const int roll = index - 6;
	return Localise2Mixed("COMBAT_ROLL", "ROLL", roll, "EFFECT", SignedPercent(CFixedPoint(roll) * NMilitary::COMBAT_DICE_FACTOR, 2));
}

// Starts with the terrain's part, if there is a terrain, then adds a block for each of the three
// fighting flanks; the reserve is left out.
std::string CCombatView::FrontageModifierText(const CCombat& combat, const CCombatSide& side)
{
	const CTerrainCategory* terrain = combat.GetTerrain();
	std::string text = Localise("FRONTAGE_MODIFIER") + ":\n";
	if (terrain != nullptr)
		text += Localise2("FRONTAGE_MODIFIER_DELAY", "NAME", terrain->GetName(), "WIDTH",
			FixedPointToDisplayString(terrain->GetBattleFrontageModifier(), 0));
	const CLeader* commander = side.GetCommander();
	for (int flank = 0; flank < 3; ++flank)
	{
		const CCombatFlank& data = side.GetFlank(flank);
		text += "\n\xA7Y" + LocaliseKey(GetFlankGuiName(flank)) + "\xA7!\n";
		const CFixedPoint needed = data.GetFrontage(true);
		text += Localise2("FRONTAGE_MODIFIER_FLANK", "ATTACK", SignedPercent(data.GetWidthFactor() - FIXED_1, 2), "NEEDED",
			FixedPointToDisplayString(needed, 0));
		// The base frontage is added only when it differs from the needed one, so the line appears
		// just where something changed it.
		const CFixedPoint base = data.GetFrontage(false);
		if (base != needed)
			text += Localise1("FRONTAGE_MODIFIER_BASE", "BASE", FixedPointToDisplayString(base, 0));
		for (const CLeader* leader : {commander, static_cast<const CLeader*>(data.ResolveLeader())})
		{
			// Leaders without an effect on frontage are skipped. The commander is tested again for
			// each flank, so his line repeats in the three blocks.
			if (IsRealLeader(leader) && leader->GetModifier().GetValue(MODIFIER_LAND_FRONTAGE) != CFixedPoint())
				text += leader->GetName() + ":\n" +
					leader->GetModifier().GetKeyValueText(MODIFIER_LAND_FRONTAGE, FIXED_1, 2, nullptr, true) + "\n";
		}
	}
	return text;
}
