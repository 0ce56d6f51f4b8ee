/*
 * Builds the hover texts of the flank designer. CFlankDesigner::GetTooltip picks a builder by the
 * element's scope name: regiment rows and the detail window answer for themselves, while leader
 * buttons, command buttons and type icons go to the builders below. Type icons end in
 * BuildCombatValueTooltip, which averages attack and defence by regiment strength; command buttons
 * score each combat phase with GetCombatPhaseScore. Where there is nothing to tell, the builders
 * return an empty CTooltipInfo.
 */
#include "warviews/FlankDesigner.h"

#include "core/StringUtils.h"
#include "effects/ScriptScope.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/WindowHandle.h"
#include "military/Army.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/Localise.h"
#include "rules/SubUnitDefinition.h"
#include "rules/SubUnitType.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/ValueText.h"
#include "warviews/FlankDesignerEntry.h"
#include "warviews/SubUnitDetailWindow.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	// One line of combat values: the base value, the value with the country's modifiers and that value as the
	// morale lets it fight, each weighed by the sub-units' strength.
	struct SCombatValueLine
	{
		// All three are running sums of value times strength; they become averages only when
		// CombatValueLine divides them by the total strength.
		CFixedPoint base;
		CFixedPoint modified;
		CFixedPoint fighting;
	};

	// Adds one sub-unit to the sums. With base 2, modifier 0.5, morale 1 of 4 and strength 1000,
	// base grows by 2000, modified by 3000 and fighting by 750.
	void AddCombatValue(SCombatValueLine& line, const CSubUnit& subUnit, CFixedPoint base, CFixedPoint modifier)
	{
		const CFixedPoint weight(subUnit.GetStrengthInt());
		const CFixedPoint modified = base * (CFixedPoint(1) + modifier);
		const CFixedPoint maxMorale = subUnit.GetMaxMorale();
		// Morale above the maximum counts as full, and a maximum of zero gives zero instead of a
		// division by zero.
		const CFixedPoint morale = maxMorale > CFixedPoint() ? std::min(CFixedPoint(1), subUnit.GetMorale() / maxMorale)
															  : CFixedPoint();
		line.base += base * weight;
		line.modified += modified * weight;
		line.fighting += modified * morale * weight;
	}

	// The total must be the summed strength of the same sub-units and not zero;
	// BuildCombatValueTooltip returns before this call when it is.
	std::string CombatValueLine(const char* key, const SCombatValueLine& line, CFixedPoint total)
	{
		return Localise4(key, "PHASE", Localise(GetCombatPhaseKey(CCombatContext::PHASE_COMBAT)), "S_VAL",
			FixedPointToDisplayString(line.base / total, 1), "M_VAL", FixedPointToDisplayString(line.modified / total, 1), "P_VAL",
			FixedPointToDisplayString(line.fighting / total, 1)) + "\n";
	}

	void AppendCommandEvents(std::string& text, const CCombatCommand& command)
	{
		if (command.GetEvents().empty())
			return;
		text += Localise("COMMAND_EVENTS") + "\n";
		for (const CCombatEvent* event : command.GetEvents())
		{
			text += "\xA7Y" + event->GetLocalisedName() + "\xA7!\n";
			// A chain that comes round to an earlier event is cut after as many steps as there are events.
			std::string indent = "  ";
			// The step budget starts anew for each event of the command, so one long chain does
			// not shorten the next.
			int steps = CCombatCommandDatabase::GetInstance()->GetNumEvents();
			for (const CCombatEvent* next = event->GetNextEvent(); next != nullptr && steps-- > 0; next = next->GetNextEvent())
			{
				text += indent + "- \xA7G" + next->GetLocalisedName() + "\xA7!\n";
				// Two more spaces per step show how deep in the chain an event stands.
				indent += "  ";
			}
		}
		text += "\n";
	}
}

// Weighs each sub-unit's attack and defence in the phase by the command's modifiers for its type
// and divides by count, not by the number of sub-units summed. Two sub-units adding 1 each with a
// count of 4 score 0.5, so unfilled places pull the score down.
CFixedPoint GetCombatPhaseScore(const CModifier& phase, int phaseIndex, std::span<CSubUnit* const> subUnits, int count,
	CFixedPoint attackFactor, CFixedPoint defenseFactor)
{
	if (count <= 0 || subUnits.empty())
		return CFixedPoint();
	CFixedPoint sum;
	// The smaller of the two sizes is taken because asking a span for more elements than it holds
	// is undefined.
	for (const CSubUnit* subUnit : subUnits.first(std::min(subUnits.size(), static_cast<std::size_t>(count))))
	{
		const int type = subUnit->GetType();
		const CSubUnitDefinition& definition = subUnit->GetDefinition();
		sum += definition.GetAttack(phaseIndex) * phase.GetValue(GetAttackModifierKey(type)) * attackFactor;
		sum += definition.GetDefense(phaseIndex) * phase.GetValue(GetDefenseModifierKey(type)) * defenseFactor;
	}
	return sum / CFixedPoint(count);
}

// Sub-units of other types are skipped. Two matching ones with strengths 1000 and 500 and base
// attacks 2 and 5 show (2000 + 2500) / 1500 = 3 as the base attack.
CTooltipInfo BuildCombatValueTooltip(int type, const CSubUnit* const* subUnits, int count)
{
	CTooltipInfo info;
	int total = 0;
	SCombatValueLine attack;
	SCombatValueLine defense;
	const int phase = CCombatContext::PHASE_COMBAT;
	for (int i = 0; i < count; ++i)
	{
		const CSubUnit& subUnit = *subUnits[i];
		if (subUnit.GetType() != type)
			continue;
		// Uses the same whole-number strength that AddCombatValue weighs by, so the division by
		// the total gives a true average.
		total += subUnit.GetStrengthInt();
		const CSubUnitDefinition& definition = subUnit.GetDefinition();
		AddCombatValue(attack, subUnit, definition.GetAttack(phase), CSubUnit::GetCountryModifier(subUnit.GetCountry(),
			GetAttackModifierKey(type)));
		// Experience raises the defence value only; the attack above goes in without it.
		AddCombatValue(defense, subUnit, definition.GetDefense(phase) * subUnit.GetExperienceFactor(),
			CSubUnit::GetCountryModifier(subUnit.GetCountry(), GetDefenseModifierKey(type)));
	}
	// Covers both no sub-unit of the type and matching ones without strength, and keeps the
	// divisions below from a zero total.
	if (total <= 0)
		return info;
	info.text = LocaliseKey(GetSubUnitTypeName(type));
	info.description = Localise("COMBATVALUE_ATTVAL_DESC") + "\n" + CombatValueLine("COMBATVALUE_ATTVAL", attack,
		CFixedPoint(total)) + CombatValueLine("COMBATVALUE_DEFVAL", defense, CFixedPoint(total));
	return info;
}

CTooltipInfo BuildCombatValueTooltipForRange(int type, std::span<CSubUnit* const> subUnits)
{
	return BuildCombatValueTooltip(type, subUnits.data(), static_cast<int>(subUnits.size()));
}

CTooltipInfo CFlankDesigner::GetTooltip(const CGuiObject& element) const
{
	const std::string& scope = element.GetScope();
	if (scope == "flankdesigner_entry_typeicon")
	{
		// The rows share one scope name, so the row that contains the element has to be searched
		// for.
		for (const CFlankDesignerEntry* entry : m_Entries)
			if (entry->Contains(&element))
				return entry->GetTooltip(element);
		return CTooltipInfo();
	}
	if (scope == "subunit_detail")
		return m_DetailWindow->GetTooltip(element);
	if (scope == "SingleUnitPanel_FlankHeader")
		return GetLeaderTooltip(element);
	if (scope == "flankdesigner")
		return element.GetTypeName() == "command" ? GetCommandTooltip(element) : CTooltipInfo();
	// Every remaining scope ends here; GetTypeIconTooltip itself checks that the element lies in
	// the designer's window.
	return GetTypeIconTooltip(element);
}

CTooltipInfo CFlankDesigner::GetLeaderTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const int flank = GetLeaderButtonFlank(element.GetTypeName());
	const CArmy* army = GetArmy();
	if (flank < 0 || army == nullptr)
		return info;
	const CLeader* leader = army->GetFlankLeader(flank);
	if (leader == nullptr)
		return info;
	// A flank leader that is not real stands for an empty post and falls through to the no-leader
	// text, which differs for the reserves.
	if (leader->IsReal())
		return leader->GetTooltip();
	info.text = Localise(flank == CUnit::FLANK_RESERVES ? "UNITVIEW_RESERVE_NO_LEADER" : "UNITVIEW_FLANK_NO_LEADER");
	info.description = Localise("UNITVIEW_PORTRAIT_TOOLTIP_DELAYED");
	return info;
}

CTooltipInfo CFlankDesigner::GetCommandTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const SCommandRow* row = FindCommandRow(element);
	const CCombatCommandDatabase& database = *CCombatCommandDatabase::GetInstance();
	const CArmy* army = GetArmy();
	// Command indices with a tooltip run from 1 to GetNumCommands() - 1; zero and below count as
	// no command.
	if (row == nullptr || army == nullptr || row->command <= 0 || row->command >= database.GetNumCommands())
		return info;
	const CCombatCommand& command = *database.GetCommand(row->command);
	CScriptScope scope;
	CSubUnitTypeCounts counts;
	// The scope has to be bound to the flank before the allow block is evaluated, and the same
	// scope later serves the text of its conditions.
	BindFlankScope(scope, *army, row->flank, counts);
	info.text = "\xA7Y" + command.GetLocalisedName() + "\xA7!";
	// A command the flank may not use is still described in full; the warning is only added under
	// its name.
	if (!command.GetAllow().Evaluate(scope))
		info.text += "\n" + Localise("INVALID_FLANK_COMMAND_SELECTED_TIP");
	const std::span<CSubUnit* const> flank = army->GetFlankSubUnits(row->flank);
	for (int phase = 0; phase < CCombatCommand::NUM_PHASES; ++phase)
	{
		const std::string description = command.GetModifier(phase).GetDescription(2);
		if (description.empty())
			continue;
		// With the flank's own size as count and both factors at one, the score is the plain
		// average over the flank, and zero for an empty flank.
		const CFixedPoint score = GetCombatPhaseScore(command.GetModifier(phase), phase, flank,
			static_cast<int>(flank.size()), CFixedPoint(1), CFixedPoint(1));
		info.description += "\xA7Y" + Localise2("COMBAT_COMMAND_PHASE", "PHASE", Localise(GetCombatPhaseKey(phase)), "SCORE",
			FormatSignedValueColoured(score, 2, true)) + "\xA7!\n" + description + "\n\n";
	}
	AppendCommandEvents(info.description, command);
	const std::string allowed = command.GetAllow().GetBlockTooltip(scope, false, 0);
	if (!allowed.empty())
		info.description += Localise("COMMAND_ALLOWED") + "\n" + allowed + "\n";
	info.description += LocaliseKey(command.GetName() + "_desc");
	return info;
}

// Matches the element's name against the type names: the bare name covers the whole army, and the
// name with "_left", "_center" or "_right" covers that flank alone. The reserves have no suffix
// here.
CTooltipInfo CFlankDesigner::GetTypeIconTooltip(const CGuiObject& element) const
{
	const CArmy* army = GetArmy();
	if (army == nullptr || m_Window == nullptr || !m_Window->Contains(&element))
		return CTooltipInfo();
	const std::string name = element.GetTypeName();
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
	{
		const std::string typeName = GetSubUnitTypeName(type);
		if (name == typeName)
			return BuildCombatValueTooltipForRange(type, army->GetSubUnits());
		for (const auto& [suffix, flank] : {std::pair{"_left", CUnit::FLANK_LEFT}, std::pair{"_center", CUnit::FLANK_CENTRE},
				 std::pair{"_right", CUnit::FLANK_RIGHT}})
			if (name == typeName + suffix)
				return BuildCombatValueTooltipForRange(type, army->GetFlankSubUnits(flank));
	}
	return CTooltipInfo();
}
