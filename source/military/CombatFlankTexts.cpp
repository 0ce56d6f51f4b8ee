/*
 * Builds the texts that the battle views show for a flank, reading its state without changing it.
 * Most wording comes from localisation keys with values filled in, while names and numbers are
 * wrapped in marker codes that must be opened and closed in pairs. The phase tooltip repeats the
 * arithmetic of Fire to predict damage, so the two have to be changed together.
 */
#include "military/CombatFlank.h"

#include "country/Country.h"
#include "military/Combat.h"
#include "military/CombatSide.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"

#include <algorithm>

namespace
{
// Whole numbers with a comma between groups of three digits.
std::string GroupDigits(int value)
{
	// Widened before the sign is turned, since the lowest int has no positive counterpart.
	std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
	// Works from the right so that an inserted comma does not move the places still to come:
	// 1234567 becomes 1234,567 and then 1,234,567.
	for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
		digits.insert(static_cast<size_t>(at), ",");
	return value < 0 ? "-" + digits : digits;
}

// Ends with a line break, so callers append the next text directly.
std::string EventLine(const CCombatEvent& event)
{
	return "\xA7G" + event.GetName() + "\xA7!\n";
}
}

std::string CCombatFlank::GetPhaseDescription() const
{
	return Localise((std::string("COMBATVIEW_DESC_") + GetCombatPhaseKey(m_Phase)).c_str());
}

// Estimates damage per round for each phase, with the modifiers and factors that Fire uses but
// without its multiplier. It counts every entry, even those that morale, reload or initiative
// would keep from firing.
std::string CCombatFlank::GetPhaseTooltip() const
{
	const CModifier* sets[MAX_MODIFIER_SETS];
	int count = GetModifierSets(sets);
	sets[count++] = &ResolveLeader()->GetModifier();
	const CFixedPoint factor = m_Side->GetSupportFactor() * m_Side->GetSupplyFactor() * GetLeaderBonus() * GetWidthFactor();
	std::string text = Localise1("COMBATVIEW_PHASE_NAME", "PHASE", Localise(GetCombatPhaseKey(m_Phase)));
	for (int phase = PHASE_BOMBARD; phase <= PHASE_PURSUE; ++phase)
	{
		long long average = 0;
		for (const CFlankEntry& entry : m_Entries)
		{
			const CModifier* unitSets[MAX_MODIFIER_SETS];
			std::copy(sets, sets + count, unitSets);
			// Starts from the shared count for each entry, so one country's modifier does not
			// carry over to the next sub-unit.
			int unitCount = count;
			if (const CCountry* country = entry.subUnit->GetCountry().GetCountry())
				unitSets[unitCount++] = &country->GetModifier();
			const CFixedPoint power = GetSubUnitFirepower(*entry.subUnit, unitSets, unitCount, phase) * factor;
			// Damage of 12 at a rate of fire of 3 averages 4 per round. Each share is cut to a
			// whole number before it is added, so two shares of 0.9 show as 0.
			average += (power / CFixedPoint(std::max(1, entry.subUnit->GetRateOfFire(phase)))).GetRaw() / 1000;
		}
		text += "\n" + Localise2("COMBATVIEW_PHASE_DAMAGE", "PHASE", Localise(GetCombatPhaseKey(phase)), "AVERAGE", std::to_string(average));
	}
	return text;
}

std::string CCombatFlank::GetTacticTooltip() const
{
	const CLeader* leader = ResolveLeader();
	std::string text = leader->IsReal() ? Localise2("COMBATVIEW_TACTIC", "NAME", m_Command->GetName(), "LEADER", leader->GetName())
										: Localise1("COMBATVIEW_TACTIC_NO_LEADER", "NAME", m_Command->GetName());
	text += "\n\xA7Y" + Localise(GetCombatPhaseKey(m_Phase)) + "\xA7!\n";
	text += m_Command->GetModifier(m_Phase).GetDescription(2, nullptr, nullptr) + "\n";
	if (!m_Command->GetEvents().empty())
	{
		text += "\n" + Localise("COMMAND_EVENTS") + "\n";
		for (const CCombatEvent* event : m_Command->GetEvents())
		{
			text += "\xA7Y" + event->GetName() + "\xA7!\n";
			std::string indent = "  ";
			// A chain that loops back stops at its length.
			int steps = CCombatCommandDatabase::GetInstance()->GetNumEvents();
			// Each follow-up is indented two spaces deeper than the one before. The step limit is
			// what ends the text when events lead back to each other.
			for (const CCombatEvent* next = event->GetNextEvent(); next != nullptr && steps-- > 0; next = next->GetNextEvent())
			{
				text += indent + "- " + EventLine(*next);
				indent += "  ";
			}
		}
	}
	if (m_Event->GetIndex() > 0)
		text += "\n" + Localise("CURRENT_COMBAT_EVENT") + "\n" + EventLine(*m_Event);
	return text;
}

// Empty without a running event, which index 0 stands for. Of the events that follow, just the
// next one is shown, not the whole chain.
std::string CCombatFlank::GetEventTooltip() const
{
	if (m_Event->GetIndex() <= 0)
		return std::string();
	std::string text = EventLine(*m_Event) + m_Event->GetModifier().GetDescription(2, nullptr, nullptr);
	if (const CCombatEvent* next = m_Event->GetNextEvent())
		text += "\n\n" + Localise("COMBAT_EVENT_NEXT_EVENT") + EventLine(*next) + next->GetModifier().GetDescription(2, nullptr, nullptr);
	return text;
}

std::string CCombatFlank::GetTroopsTooltip() const
{
	CSubUnitTypeCounts counts;
	GetTypeCounts(counts);
	std::string text = Localise("COMBATVIEW_TOTALTROOPS_FLANK");
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
	{
		// Types without any strength in the flank get no line.
		if (counts.GetCurrent(type) == 0)
			continue;
		text += "\n" + Localise2("COMBATVIEW_TROOP_DEFENSE", "TYPE", Localise(GetSubUnitTypeName(type).c_str()), "COUNT",
						   "\xA7Y" + GroupDigits(counts.GetCurrent(type)) + "\xA7!");
	}
	return text;
}

std::string CCombatFlank::GetMoraleText(bool sideMorale) const
{
	// Raw thousandths are cut to tenths, not rounded: 12.380 has raw value 12380, gives 123 tenths
	// and shows as 12.3.
	const int tenths = GetMorale().GetRaw() / 100;
	const std::string morale = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
	// The flag changes the wording alone; the number is this flank's morale either way.
	return Localise1(sideMorale ? "COMBATVIEW_MORALE" : "COMBATVIEW_FLANK_MORALE", "MORALE", morale);
}
