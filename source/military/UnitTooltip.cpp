// The unit's texts: the map tooltip over its province's units, the attrition tooltips and the forced-march text.
#include "military/Unit.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "military/Army.h"
#include "military/Leader.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "rules/NamedModifier.h"
#include "rules/SubUnitType.h"
#include "script/ValueText.h"

#include <vector>

namespace
{
// These index the running totals that GetTooltip hands to GetTooltipMenLine. NUM_LAND_TOTALS sizes
// that array and has to stay last.
enum ELandTotal
{
	TOTAL_INFANTRY,
	TOTAL_CAVALRY,
	TOTAL_ARTILLERY,
	NUM_LAND_TOTALS
};

// The ship types of the fleet totals, in the order they are listed.
struct SShipTotal
{
	int type;
	const char* key;
};
const SShipTotal kShipTotals[] = {{SUBUNIT_BIG_SHIP, "FLEET_ONMAP_TOOLTIP_SOL_NAME"},
	{SUBUNIT_LIGHT_SHIP, "FLEET_ONMAP_TOOLTIP_LIGHTSHIP_NAME"}, {SUBUNIT_GALLEY, "FLEET_ONMAP_TOOLTIP_GALLEY_NAME"},
	{SUBUNIT_TRANSPORT, "FLEET_ONMAP_TOOLTIP_TRANSPORT_NAME"}};
// Has to match the rows of kShipTotals: a larger number would read past the table, a smaller one
// would leave the last types out.
constexpr int NUM_SHIP_TOTALS = 4;

// The country's name, or the rising's for a rebel unit that belongs to one (risings are not named yet).
std::string GetSideName(const CUnit& unit)
{
	return unit.GetCountry().GetName();
}

void AppendBreakdown(std::string& text, const CModifier& modifier, int key)
{
	text += modifier.GetKeyBreakdownText(key, CFixedPoint(1), 1, -1, true);
}
}

// With a valid friend to show, both tags come first and the unit's name starts a new line.
// Otherwise tag, side and name share one line.
std::string CUnit::GetTooltipHeader(const CUnit& unit, bool withFriend)
{
	std::string text = "@";
	text += unit.GetCountry().GetLetters();
	const CCountryTag& ally = unit.GetFriend();
	if (withFriend && ally.GetIndex() != 0 && !ally.HasInvalidLetters())
		text += "/@" + std::string(ally.GetLetters()) + "(" + GetSideName(unit) + ")\n";
	else
		text += "(" + GetSideName(unit) + ") - ";
	// The leader is used without a null check, so GetLeader has to return an object even for a
	// unit that nobody leads.
	return text + unit.GetName() + " (" + unit.GetLeader()->GetName() + ")\n";
}

// Besides building the line, this adds the unit's men to the totals, so a second call for the same
// army would count it twice.
std::string CUnit::GetTooltipMenLine(const CUnit& unit, int totals[NUM_LAND_TOTALS])
{
	// Four foot types are shown as one infantry figure. A new foot type has to be added here, or
	// its men appear in neither the line nor the totals.
	const int infantry = unit.GetStrengthOfType(SUBUNIT_GUARD) + unit.GetStrengthOfType(SUBUNIT_INFANTRY) +
		unit.GetStrengthOfType(SUBUNIT_MILITIA) + unit.GetStrengthOfType(SUBUNIT_LIGHT_INFANTRY);
	const int cavalry = unit.GetStrengthOfType(SUBUNIT_CAVALRY);
	const int artillery = unit.GetStrengthOfType(SUBUNIT_ARTILLERY);
	totals[TOTAL_INFANTRY] += infantry;
	totals[TOTAL_CAVALRY] += cavalry;
	totals[TOTAL_ARTILLERY] += artillery;
	return Localise3("LANDUNIT_ONMAP_TOOLTIP_MENCOUNT", "INF", std::to_string(infantry), "CAV", std::to_string(cavalry),
			   "ART", std::to_string(artillery)) +
		")\n";
}

// Describes every listed unit of the province and not just this one: text gets the entries unit by
// unit, description the sums over them.
CTooltipInfo CUnit::GetTooltip(int) const
{
	CTooltipInfo tooltip;
	// A unit that stands nowhere yet (one only listed in a port) has no neighbours to list: its name alone.
	if (m_Location == nullptr)
	{
		tooltip.text = m_Name;
		return tooltip;
	}
	const bool atSea = !m_Location->IsLand();
	int landTotals[NUM_LAND_TOTALS] = {};
	int shipTotals[NUM_SHIP_TOTALS] = {};
	int carriedRegiments = 0;
	int carriedMen = 0;
	// Held back until the loop is done, so that the entries of carried armies follow those of all
	// units in the province.
	std::vector<const CArmy*> movingAboard;
	// A navy in port lies among the units of its port, which its province's list holds.
	for (const CUnit* unit : m_Location->GetUnits())
	{
		// Units without sub-units are passed over. Armies at sea are reached through the navy that
		// carries them, and an army's tooltip on land leaves out the fleets in port, while a
		// fleet's tooltip there does list the armies.
		if (unit->m_SubUnits.empty() || (unit->IsArmy() && atSea) || (IsArmy() && unit->IsNavy() && !atSea))
			continue;
		tooltip.text += GetTooltipHeader(*unit, true);
		if (const CNavy* navy = unit->AsNavy())
		{
			tooltip.text += " " + navy->GetShipCountText() + "\n";
			for (int total = 0; total < NUM_SHIP_TOTALS; ++total)
				shipTotals[total] += navy->GetStrengthOfType(kShipTotals[total].type);
			// Carried armies go into the onboard figures whether they move or not; only the moving
			// ones get an entry of their own below.
			for (const CArmy* army : navy->GetArmies())
			{
				carriedRegiments += army->GetNumSubUnits();
				carriedMen += army->GetTotalStrengthInt();
				if (army->IsMoving())
					movingAboard.push_back(army);
			}
		}
		else
			tooltip.text += GetTooltipMenLine(*unit, landTotals);
		// A unit in combat shows no arrival, even when it still has a path.
		if (unit->IsMoving() && !unit->IsInCombat())
			tooltip.text += unit->GetArrivalTooltip() + "\n";
	}
	// This also puts their men into the land totals, so a tooltip at sea can end with a land line
	// although no army was listed in the loop.
	for (const CArmy* army : movingAboard)
		tooltip.text += GetTooltipHeader(*army, false) + GetTooltipMenLine(*army, landTotals) + army->GetArrivalTooltip() + "\n";
	bool ships = false;
	for (int total : shipTotals)
		ships = ships || total > 0;
	if (ships)
	{
		tooltip.description = Localise("FLEET_ONMAP_TOOLTIP_TOTAL_COUNT");
		for (int total = 0; total < NUM_SHIP_TOTALS; ++total)
		{
			// Types with no strength here get no line.
			if (shipTotals[total] != 0)
				tooltip.description += "\n" + Localise1(kShipTotals[total].key, "SHIP", std::to_string(shipTotals[total]));
		}
		if (carriedRegiments > 0)
			tooltip.description += "\n" +
				Localise2("FLEET_ONMAP_TOOLTIP_ONBOARD_TOTAL", "COUNT", std::to_string(carriedRegiments), "MEN",
					std::to_string(carriedMen)) +
				"\n";
	}
	if (landTotals[TOTAL_INFANTRY] > 0 || landTotals[TOTAL_CAVALRY] > 0 || landTotals[TOTAL_ARTILLERY] > 0)
	{
		// The land totals start a line of their own after the ships' lines.
		if (!tooltip.description.empty() && tooltip.description.back() != '\n')
			tooltip.description += "\n";
		tooltip.description += Localise3("LANDUNIT_ONMAP_TOOLTIP_TOTAL_MENCOUNT", "INF", std::to_string(landTotals[TOTAL_INFANTRY]),
			"CAV", std::to_string(landTotals[TOTAL_CAVALRY]), "ART", std::to_string(landTotals[TOTAL_ARTILLERY]));
	}
	return tooltip;
}

// Builds the text from the weight through the limit and the modifiers to the resulting level, then
// adds the reinforcement state and the brigades without strength.
std::string CArmy::GetAttritionTooltip() const
{
	const CProvince* location = GetLocation();
	if (location == nullptr)
		return std::string();
	std::string text = Localise1("ATTRITION_WEIGHT", "VALUE", FormatFixedPointAbbreviated(GetSupplyPressure(), 2)) + "\n";
	CModifier local = location->GetModifier();
	// Winter is subtracted from a copy, so the breakdown leaves it out while the province's own
	// modifier stays as it was.
	if (const CNamedModifier* winter = location->GetWinterModifier())
		local.Subtract(*winter);
	AppendBreakdown(text, local, MODIFIER_LOCAL_ATTRITION);
	// The hex escapes end where they should because Y and W are not hex digits. A letter from A to
	// F in that place would be read as part of the escape.
	text += Localise("SUPPLY_LIMIT") + ": \xA7Y" +
		FormatFixedPointAbbreviated(location->GetSupplyLimit(GetCountry(), false), 0) + "\xA7W\n";
	if (const CCountry* country = GetCountry().GetCountry())
		AppendBreakdown(text, country->GetModifier(), MODIFIER_LAND_ATTRITION);
	if (const CLeader* leader = GetLeader(); leader->IsReal())
		AppendBreakdown(text, leader->GetModifier(), MODIFIER_LAND_ATTRITION);
	// The two figures need different formatters: the rate is a fraction such as 0.050, while the
	// province's maximum is already a number of percent, as GetAttritionRate shows by scaling it
	// with 0.01.
	text += Localise("UNIT_ATTRITION_LEVEL") + FormatPercentColoured(GetAttritionRate(), 1, false) + ", " +
		Localise("UNIT_ATTRITION_MAXLEVEL") + FormatPercentValueColoured(CFixedPoint(location->GetMaxAttrition()), 1, false) +
		"\n\n\n";
	text += Localise1("UNIT_REPLACE_NEED", "DATA", FixedPointToDisplayString(GetReinforceCost() / CFixedPoint(1000), 0));
	// The unit's own setting is tested first, so a disabled unit never shows the second reason.
	// The rate is cut to whole percent: 0.075 appears as 7.
	if (!GetReinforcementDefault())
		text += Localise("UNIT_REPLACE_DISABLED");
	else if (!IsReinforcementAllowed())
		text += Localise("UNIT_REPLACE_NOT_ALLOWED");
	else
		text += Localise1("UNIT_REPLACE_RATE", "DATA", std::to_string((GetReinforceRate() * CFixedPoint(100)).GetRaw() / 1000));
	bool broken = false;
	for (const CSubUnit* subUnit : m_SubUnits)
	{
		if (subUnit->GetStrengthInt() > 0)
			continue;
		// The heading is written once, before the first sub-unit without strength, and not at all
		// if there is none.
		if (!broken)
			text += "\n" + Localise("BROKEN_BRIGADES") + "\n";
		broken = true;
		text += subUnit->GetName() + "\n";
	}
	return text;
}

// The first reason that applies ends the text: port or no location, then home waters, then supply
// range. Only a fleet outside all three gets the list of what adds to its attrition.
std::string CNavy::GetAttritionTooltip() const
{
	const CProvince* location = GetLocation();
	if (location == nullptr || IsLandProvince(*location))
		return Localise("ATTR_SHIP_AT_PORT");
	if (location->HasNeighbourControlledBy(GetCountry()))
		return Localise("ATTR_HOME_WATERS");
	const CCountry* country = GetCountry().GetCountry();
	if (country != nullptr && country->IsInNavalRange(*location, NMilitary::NAVAL_SUPPLY_RANGE))
		return Localise("ATTR_SAFE_RANGE");
	// This percentage and the one for open sea are typed into the text and not read from
	// NMilitary, so a change to the rule has to be repeated here.
	std::string text = "+1% " + Localise("ATTR_BASE") + "\n";
	// Fractions are cut off: 25 days at a multiplier of 0.100 make 2.500 and show as 2.
	if (GetDaysAtSea() != 0)
		text += "+" + std::to_string((CFixedPoint(GetDaysAtSea()) * NMilitary::DAYS_AT_SEA_ATTRITION_MULTIPLIER).GetRaw() / 1000) +
			"% " + Localise("ATTR_TIME_AT_SEA") + "\n";
	if (!location->GetTemplate()->TouchesLand())
		text += "+5% " + Localise("ATTR_OPEN_SEA") + "\n";
	if (const CFixedPoint relief = GetLeaderAttritionRelief(); relief != CFixedPoint())
		text += "-" + FixedPointToDisplayString(relief, 1) + "% " + Localise("ATTR_LEADER");
	if (country != nullptr)
		AppendBreakdown(text, country->GetModifier(), MODIFIER_NAVAL_ATTRITION);
	return text;
}

std::string CArmy::GetForcedMarchText() const
{
	const int skill = GetForcedMarchSkill();
	std::string text;
	// On the march the text gives the bonus already drawn, 0.120 as 12, which is 0 until
	// ForcedMarchDay draws it. Otherwise it gives the lowest and highest bonus that draw could
	// yield with the present skill.
	if (IsForceMarching())
		text = Localise3("UNDER_FORCE_MARCH_DESC", "DATA1", std::to_string(GetForceMarchSince()), "DATA2",
			std::to_string((GetForceMarchBonus() * CFixedPoint(100)).GetRaw() / 1000), "DATA3",
			std::to_string(GetLeader()->GetManeuver() * NMilitary::FORCED_MARCH_PROTECTION));
	else
		text = Localise2("NO_FORCE_MARCH_DESC", "DATA1", std::to_string(NMilitary::FORCED_MARCH_MIN_BONUS + skill), "DATA2",
			std::to_string(NMilitary::FORCED_MARCH_MAX_BONUS + skill));
	text += "\n" + Localise("FORCE_MARCH_LOSSES");
	const CFixedPoint modifier = CSubUnit::GetCountryModifier(GetCountry(), MODIFIER_FORCED_MARCH_ATTRITION);
	if (modifier != CFixedPoint())
		text += "\n" + Localise1("FORCE_MARCH_MOD", "MOD", FormatSignedPercentColoured(modifier, 2, false));
	return text;
}
