/*
 * Builds the hover texts for the war window. GetTooltip first hands elements of battle rows to
 * their entry, then treats the war score, and last the values and shield of a country entry, whose
 * country comes from m_CountryOfElement. The war is looked up anew by its serial, so score and
 * shield tooltips are empty once it has ended.
 */
#include "warviews/WarOverview.h"

#include "core/StringUtils.h"
#include "country/Country.h"
#include "diplomacy/War.h"
#include "dialogs/ViewContext.h"
#include "gui/GuiObject.h"
#include "panels/BrigadeTexts.h"
#include "rules/Localise.h"
#include "rules/Modifier.h"
#include "rules/ModifierKey.h"
#include "warviews/WarOverviewBattleEntry.h"

namespace
{
	std::string FixedTwoDecimals(CFixedPoint value)
	{
		return DoubleToStringN(value.GetRaw() / 1000.0, 2);
	}

	// The war's score for the player against the country, from the battles as the score counts them.
	std::string WarOverviewScoreText(const CWar& war, const CCountryTag& player)
	{
		// The factor turns the battles to the player's point of view: 1 for an attacker, -1
		// otherwise.
		return war.GetBattlesText(war.IsAttacker(player) ? 1 : -1);
	}
}

// With manpower raw 12700, maximum raw 60000 and modifier raw 200, the divisor is 1.2 and the
// result is "( \xA7Y12\xA7! / 50 )": 12.7 is cut to 12, and 60 / 1.2 is 50.
std::string WarOverviewManpowerText(CFixedPoint manpower, CFixedPoint maximum, CFixedPoint globalModifier)
{
	const double divisor = 1.0 + globalModifier.GetRaw() / 1000.0;
	const double whole = maximum.GetRaw() / 1000.0;
	// A modifier of raw -1000 makes the divisor exactly 0, so the comparison catches it before the
	// division.
	const double shown = divisor != 0.0 ? whole / divisor : whole;
	return "( \xA7Y" + IntToString(manpower.GetRaw() / 1000) + "\xA7! / " + DoubleToStringN(shown, 0) + " )";
}

CTooltipInfo CWarOverview::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	// Battle elements are sorted out by scope first, since they are not registered in
	// m_CountryOfElement and would end as "no country".
	if (element.GetScope() == "waroverview_battle_entry")
	{
		for (const CWarOverviewBattleEntry* entry : m_BattleEntries)
			if (entry->Contains(&element))
				info = entry->GetTooltip(element);
		return info;
	}
	const std::string type = element.GetTypeName();
	const CCountry* country = CountryOfElement(element);
	// Tested before the country check because this text needs just the war and the player.
	if (type == "warscore_number")
	{
		if (const CWar* war = GetWar())
			info.text = WarOverviewScoreText(*war, m_Context.GetPlayerTag());
		return info;
	}
	if (country == nullptr)
		return info;
	if (type == "shield")
		return GetShieldTooltip(*country);
	if (type == "warCapacityValue")
	{
		info.text = Localise("WO_WAR_CAPACITY");
		// The call is made for its breakdown, written into the description; the returned capacity
		// is not used.
		country->GetWarCapacity(&info.description);
	}
	else if (type == "warExhaustionValue")
	{
		info.text = Localise("WO_WAR_EXHAUSTION");
		info.description = Localise2("WO_WAR_EXHAUSTION_DELAYED", "VALUE", FixedTwoDecimals(country->GetWarExhaustion()), "MAX",
							   FixedTwoDecimals(country->GetModifier().GetValue(MODIFIER_MAX_WAR_EXHAUSTION))) +
			"\n" + GetModifierBreakdown(country->GetModifier(), MODIFIER_WAR_EXHAUSTION);
	}
	else if (type == "ManpowerValue")
	{
		info.text = Localise("WO_MANPOWER");
		info.description = WarOverviewManpowerText(
			country->GetManpower(), country->GetMaxManpower(), country->GetModifier().GetValue(MODIFIER_GLOBAL_MANPOWER_MODIFIER));
	}
	else if (type == "blockadeValue")
	{
		info.text = Localise("WO_BLOCKADE");
		info.description = country->GetBlockadedPortsTooltip();
	}
	return info;
}

// Distinguishes the player's own shield, with a text for leading or not leading a side, from
// allies and enemies. A country not found on the player's side is described as an enemy.
CTooltipInfo CWarOverview::GetShieldTooltip(const CCountry& country) const
{
	CTooltipInfo info;
	const CWar* war = GetWar();
	if (war == nullptr)
		return info;
	const CCountryTag& player = m_Context.GetPlayerTag();
	if (country.GetTag().GetIndex() == player.GetIndex())
	{
		const bool leads = CWar::LeadsSide(war->GetAttackers(), player) || CWar::LeadsSide(war->GetDefenders(), player);
		info.text = Localise(leads ? "WO_SHIELD_US_LEADER" : "WO_SHIELD_US_NOT_LEADER");
		return info;
	}
	// Sides are chosen as in Open: a player who is not among the attackers counts as a defender.
	// Both places must agree, or the tooltip would contradict the lists.
	const bool playerAttacks = FindCountryTag(war->GetAttackers(), player) != war->GetAttackers().end();
	const std::vector<CCountryTag>& ownSide = playerAttacks ? war->GetAttackers() : war->GetDefenders();
	const bool allied = FindCountryTag(ownSide, country.GetTag()) != ownSide.end();
	info.text = Localise1(allied ? "WO_SHIELD_ALLIED" : "WO_SHIELD_ENEMY", "COUNTRY", country.GetName());
	info.description = Localise("WO_SHIELD_DELAYED");
	return info;
}
