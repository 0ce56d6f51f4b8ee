/*
 * Writes the tooltips whose figures come from the running game. Each builder reads a country,
 * unit, province or event, puts the figures into localised texts and returns a new CTooltipInfo
 * with a headline in text and, for many, details in description. Nothing is kept between calls, so
 * a tooltip is as fresh as the state it was built from. Where the subject is missing, some
 * builders return the info unfilled. GetBreakdown supplies the lines that explain a modifier's
 * value, and ReadNumbers takes apart the scope text of an event option.
 */
#include "application/ComputedTooltips.h"

#include "core/FixedPoint.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "country/CountryTag.h"
#include "country/Ledger.h"
#include "effects/Event.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Culture.h"
#include "rules/CultureGroup.h"
#include "rules/DateTexts.h"
#include "rules/Defines.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "rules/SubUnitType.h"
#include "rules/SubUnitTypeCounts.h"
#include "rules/TimedModifier.h"
#include "rules/TriggeredModifier.h"
#include "rules/TriggeredModifierDatabase.h"
#include "script/ValueText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace
{
// A real number with the printf format, as the money tooltip writes its figures.
std::string FormatReal(CFixedPoint value, int decimals)
{
	// The raw value counts thousandths, so raw 12345 becomes 12.345 before the decimals are
	// applied.
	return DoubleToStringN(static_cast<double>(value.GetRaw()) / 1000.0, decimals);
}

// The share times 100 with no decimals.
std::string FormatWholeShare(CFixedPoint share)
{
	// A share of 0.42 is written as 42.
	return FixedPointToDisplayString(share * CFixedPoint(100), 0);
}

CFixedPoint ShareOf(const CCountry& country, bool naval)
{
	return naval ? country.GetNavalDominance() : country.GetLandDominance();
}

// The manpower walk over the country's units.
struct SManpowerUse
{
	// What all the units lack, including navies and units out of supply.
	CFixedPoint need;
	// What the armies able to reinforce now would draw, at most the manpower the country has.
	CFixedPoint used;
	int outOfSupply = 0;
};

SManpowerUse CountManpowerUse(const CCountry& country)
{
	SManpowerUse use;
	for (const CUnit* unit : country.GetUnits())
	{
		// Added before the supply test, so a unit that cannot reinforce still shows in the need.
		use.need += unit->GetReinforceManpowerNeed();
		// Only land units are held back by supply here; a navy passes on and is dropped by the
		// army test below.
		if (!unit->IsNavy() && !unit->IsSupplied())
		{
			++use.outOfSupply;
			continue;
		}
		const CArmy* army = unit->AsArmy();
		// Transported and fighting armies draw nothing. An army that needs 2 at a rate of 0.5 adds
		// 1 to the use.
		if (army != nullptr && !army->IsTransported() && !army->IsInCombat())
			use.used += army->GetReinforceManpowerNeed() * army->GetReinforceRate();
	}
	// Capped after the sum over all units: a use of 5 with a manpower of 3 is shown as 3.
	if (use.used > country.GetManpower())
		use.used = country.GetManpower();
	return use;
}

// A modifier's title on a line of its own, as its badge's tooltip opens.
std::string ModifierTitle(const CNamedModifier& modifier)
{
	return "\xA7Y" + modifier.GetName() + "\xA7W\n";
}

// A timed modifier's description with its title and, while it runs, its end.
std::string DescribeTimedModifier(const CTimedModifier& timed, const std::string& title, const std::string& date)
{
	std::string text = title;
	// An empty date means no end to show, and the bracketed line is left out.
	if (!date.empty())
		text += "(" + date + ")\n";
	// The modifier is used without a null test, so callers have to skip timed modifiers that have
	// none.
	return text + timed.GetModifier()->GetDescription(2);
}
}

// One bad piece rejects the whole text, so a caller tells failure by the size of the result and
// never gets a partial list.
std::vector<int> CComputedTooltips::ReadNumbers(const std::string& text, char separator)
{
	std::vector<int> numbers;
	for (const std::string& piece : StringSplit(text, separator))
	{
		int value = 0;
		const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
		// The end test refuses trailing characters, as in "12x", and the error test refuses
		// numbers too large for an int. A minus sign is accepted, so callers check the range
		// themselves.
		if (piece.empty() || error != std::errc() || end != piece.data() + piece.size())
			return {};
		numbers.push_back(value);
	}
	return numbers;
}

std::string CComputedTooltips::GetBreakdown(const CCountry& country, int key)
{
	return country.GetModifier().GetKeyBreakdownText(key, CFixedPoint(1), 2, -1, false);
}

CTooltipInfo CComputedTooltips::BuildDominance(const CGameState& game, const CCountry& player, bool naval)
{
	CTooltipInfo info;
	const CCountryTag& dominant = naval ? game.GetNavalDominantTag() : game.GetLandDominantTag();
	// With a dominant country the tooltip names it; otherwise the code further down names the
	// strongest one and compares shares.
	if (dominant.IsValid())
	{
		const bool own = dominant == player.GetTag();
		const char* key = naval ? (own ? "NAVAL_DOMINANCE_TOOLTIP" : "NAVAL_DOMINANCE_TOOLTIP_NO")
								: (own ? "LAND_DOMINANCE_TOOLTIP" : "LAND_DOMINANCE_TOOLTIP_NO");
		// COUNTRY is the dominant country, but VALUE is the player's own share in both cases.
		info.text = Localise2(key, "COUNTRY", own ? player.GetName() : dominant.GetName(), "VALUE",
			FormatWholeShare(ShareOf(player, naval)));
		info.description = Localise(naval ? "NAVAL_DOMINANCE_TOOLTIP_DELAYED" : "LAND_DOMINANCE_TOOLTIP_DELAYED") +
			Localise("DOMINANCE_TOOLTIP_DELAYED_CLOSING");
		return info;
	}
	const CCountryTag& second = naval ? game.GetNavalStrongestTag() : game.GetLandStrongestTag();
	// Without a strongest country its share is written as zero.
	const CCountry* strongest = second.IsValid() ? second.GetCountry() : nullptr;
	info.text = Localise3(naval ? "NAVAL_DOMINANCE_TOOLTIP_NO_COUNTRY" : "LAND_DOMINANCE_TOOLTIP_NO_COUNTRY", "COUNTRY",
		second.IsValid() ? second.GetName() : std::string(), "VALUE1",
		FormatPercent(strongest != nullptr ? ShareOf(*strongest, naval) : CFixedPoint(), 2), "VALUE2",
		FormatPercent(ShareOf(player, naval), 2));
	return info;
}

CTooltipInfo CComputedTooltips::BuildMoney(const CCountry& country)
{
	const CLedger& ledger = country.GetLedger();
	const CFixedPoint income = ledger.GetThisMonthIncome()[INCOME_TOTAL];
	const CFixedPoint expense = ledger.GetThisMonthExpense()[EXPENSE_TOTAL];
	// Income 10.5 and expense 12 give -1.5 and the loss text; an exact balance of zero counts as a
	// gain.
	const CFixedPoint profit = income - expense;
	CTooltipInfo info;
	info.text = Localise5("CASH_IRO", "CURRENT", FormatReal(country.GetTreasury(), 1), "INC",
		FormatReal(income, 2), "EXP", FormatReal(expense, 2), "DIRECTION",
		Localise(profit >= CFixedPoint() ? "PROFIT_GAIN" : "PROFIT_LOSS"), "PROFIT", FixedPointToDisplayString(profit, 2));
	return info;
}

CTooltipInfo CComputedTooltips::BuildPrestige(const CCountry& country)
{
	CTooltipInfo info;
	info.text = Localise1("CVIEW_PRESTIGE", "VALUE", FixedPointToDisplayString(country.GetPrestige(), 2));
	const std::string breakdown = GetBreakdown(country, MODIFIER_PRESTIGE);
	// Without contributions the heading and the total are left out as well, and the headline
	// stands alone.
	if (!breakdown.empty())
		info.text += "\n" + Localise("CVIEW_PRESTIGE_GAIN") + " " +
			FormatSignedValueColoured(country.GetModifier().GetValue(MODIFIER_PRESTIGE), 2, true) + "\n" + breakdown;
	return info;
}

int CComputedTooltips::GetBaseManpower(const CCountry& country)
{
	// Works back from the maximum, taken as base * factor + flat. With a maximum of 1600, a flat
	// modifier of 1 and a percentage modifier of 0.5, this is (1600 - 1000) / 1.5 = 400.
	const CModifier& modifier = country.GetModifier();
	const CFixedPoint flat = modifier.GetValue(MODIFIER_GLOBAL_MANPOWER) * CFixedPoint(1000);
	const CFixedPoint factor = modifier.GetValue(MODIFIER_GLOBAL_MANPOWER_MODIFIER) + FIXED_1;
	const CFixedPoint base = country.GetMaxManpower() - flat;
	// A modifier of -1 makes the factor zero; the maximum is then returned instead of dividing.
	// The result is the raw value, 400000 for 400, so callers turn it back with FromRaw.
	return (factor == CFixedPoint() ? country.GetMaxManpower() : base / factor).GetRaw();
}

CTooltipInfo CComputedTooltips::BuildManpower(const CCountry& country)
{
	const SManpowerUse use = CountManpowerUse(country);
	CTooltipInfo info;
	info.text = Localise4("MANPOWER_IRO", "CURRENT", FormatStrength(country.GetManpower()), "MONTHLY",
		FormatStrength(country.GetMonthlyManpowerGain()), "USED", FormatStrength(use.used), "NEED",
		FormatStrength(use.need));
	// The line about supply appears only when at least one land unit is cut off.
	if (use.outOfSupply > 0)
		info.text += "\n" + Localise1Text("MANPOWER_OUT_OF_SUPPLY", "COUNT", use.outOfSupply);
	info.description = Localise1("MANPOWER_DRO", "BASE", FormatStrength(CFixedPoint::FromRaw(GetBaseManpower(country)))) +
		" (" + Localise("YEARLY") + ")\n" + GetBreakdown(country, MODIFIER_GLOBAL_MANPOWER) +
		GetBreakdown(country, MODIFIER_GLOBAL_MANPOWER_MODIFIER);
	return info;
}

CTooltipInfo CComputedTooltips::BuildWarExhaustion(const CCountry& country)
{
	const CModifier& modifier = country.GetModifier();
	CTooltipInfo info;
	info.text = Localise("WAR_EXHAUSTION_TIP") + FormatValueColoured(country.GetWarExhaustion(), 2, false);
	// Three sections follow each other: the changes, the maximum and the effects. In the first
	// two, the breakdown and the total after it must use the same modifier key, or the lines would
	// explain another figure.
	info.description = Localise("TIP_CHANGES") + GetBreakdown(country, MODIFIER_WAR_EXHAUSTION) + Localise("TIP_TOTAL") +
		FormatValueColoured(modifier.GetValue(MODIFIER_WAR_EXHAUSTION), 2, false) + "\n\n" +
		Localise("WAR_EXHAUSTION_TIP_CHANGES") + Localise("TIP_MAX") + GetBreakdown(country, MODIFIER_MAX_WAR_EXHAUSTION) +
		Localise("TIP_TOTAL") + FormatValueColoured(modifier.GetValue(MODIFIER_MAX_WAR_EXHAUSTION), 2, true) + "\n" +
		Localise("TIP_EFFECTS") + country.GetWarExhaustionEffect().GetDescription(2);
	return info;
}

CTooltipInfo CComputedTooltips::BuildDominanceShare(const CCountry& country, bool naval)
{
	CTooltipInfo info;
	info.text = Localise1(naval ? "CVIEW_NAVAL" : "CVIEW_LAND", "VALUE", FormatPercentColoured(ShareOf(country, naval), 2, true));
	// The same explanation as in BuildDominance, without its closing text.
	info.description = Localise(naval ? "NAVAL_DOMINANCE_TOOLTIP_DELAYED" : "LAND_DOMINANCE_TOOLTIP_DELAYED");
	return info;
}

CTooltipInfo CComputedTooltips::BuildDiplomats(const CCountry& country)
{
	CTooltipInfo info;
	// Envoy kind 0 is what this tooltip shows as diplomats, and BuildRecruit tests the same kind.
	info.text = Localise2("DIPLOMAT_IRO", "CURRENT", FixedPointToDisplayString(country.GetEnvoys(0), 2), "YEARLY",
		FixedPointToDisplayString(country.GetModifier().GetValue(MODIFIER_DIPLOMATS), 2));
	info.description = GetBreakdown(country, MODIFIER_DIPLOMATS);
	return info;
}

CTooltipInfo CComputedTooltips::BuildMorale(const CCountry& country, bool naval)
{
	// The figure, the text key and the modifier key below all follow the naval flag and have to
	// change together.
	const CFixedPoint morale = naval ? country.GetNavalMorale() : country.GetLandMorale();
	const char* key = naval ? "NAVALMORALE_IRO" : "LANDMORALE_IRO";
	CTooltipInfo info;
	info.text = Localise1Float(key, "CURRENT", morale.ToFloat());
	info.description = (naval ? Localise("NAVALMORALE_DRO") : info.text) +
		GetBreakdown(country, naval ? MODIFIER_NAVAL_MORALE : MODIFIER_LAND_MORALE);
	return info;
}

CTooltipInfo CComputedTooltips::BuildCulture(const CCountry& country)
{
	CTooltipInfo info;
	const CCulture* primary = country.GetPrimaryCulture();
	// Without a primary culture the accepted ones are not listed either.
	if (primary == nullptr)
		return info;
	info.text = Localise2("PRIMARYCULTURE", "CULTURE", primary->GetLocalisedName(), "GROUP",
		primary->GetGroup() != nullptr ? LocaliseKey(primary->GetGroup()->GetName()) : std::string());
	info.description = Localise("SECONDARYCULTURE");
	for (const CCulture* culture : country.GetAcceptedCultures())
		info.description += "\n " + culture->GetLocalisedName();
	return info;
}

CTooltipInfo CComputedTooltips::BuildArmySize(const CUnit& unit)
{
	CTooltipInfo info;
	CSubUnitTypeCounts counts;
	unit.GetTypeCounts(counts);
	// Types with a count below 1 get no line.
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		if (counts.GetCurrent(type) >= 1)
			info.text += LocaliseKey(GetSubUnitTypeKey(type)) + ": " + FormatAbbreviatedNumber(counts.GetCurrent(type), 2) + "\n";
	if (unit.IsNavy())
	{
		// The room left out of 100, never shown below 1: a position sum of 30 gives 70, and a sum
		// of 130 gives 1.
		const CFixedPoint room = std::max(CFixedPoint(100) - unit.GetShipPositionSum(), CFixedPoint(1));
		info.text += Localise1("POS_CAP_TT", "VAL", FixedPointToDisplayString(room, 0));
	}
	const CSubUnit* slowest = unit.GetSlowestSubUnit();
	// Without a slowest sub-unit there is no speed to explain, so only the counts are returned.
	if (slowest == nullptr)
		return info;
	const CFixedPoint scale = NMilitary::MOVEMENT_SPEED_SCALE;
	// A scale of zero would be a division by zero; "-1" is shown instead.
	const std::string speed = scale == CFixedPoint()
		? std::string("-1")
		: FixedPointToShortString(unit.GetCurrentSpeed(unit.GetLocation()) / scale);
	info.description = Localise1("MOVEMENT_SPEED_TOOLTIP", "SPEED", speed);
	// Names every sub-unit that holds the unit back, ties included: with speeds 2, 2 and 3 the
	// first two are listed.
	for (const CSubUnit* subUnit : unit.GetSubUnits())
		if (!(subUnit->GetSpeed() > slowest->GetSpeed()))
			info.description += "\n" + subUnit->GetName();
	info.description += "\n" + unit.GetSpeedTooltip();
	return info;
}

CTooltipInfo CComputedTooltips::BuildRecruit(const CCountry& country, bool admiral)
{
	CTooltipInfo info;
	// Diplomats are tested before money, so a country short of both is told only about the
	// diplomats. A fraction such as 0.9 is not enough.
	if (country.GetEnvoys(0) < FIXED_1)
	{
		info.text = Localise("RECRUIT_NO_DIPLOMATS");
		return info;
	}
	const CFixedPoint cost = CLeader::GetRecruitCost(admiral ? CLeader::TYPE_ADMIRAL : CLeader::TYPE_GENERAL, country.GetTag());
	const std::string costText = FixedPointToDisplayString(cost, 1);
	// A treasury exactly equal to the cost is enough.
	if (country.GetTreasury() < cost)
	{
		info.text = Localise1("RECRUIT_CANT_AFFORD", "COST", costText);
		return info;
	}
	info.text = Localise1(admiral ? "RECRUIT_ADMIRAL_IRO" : "RECRUIT_GENERAL_IRO", "COST", costText);
	info.description = Localise(admiral ? "RECRUIT_ADMIRAL_DRO" : "RECRUIT_GENERAL_DRO");
	return info;
}

CTooltipInfo CComputedTooltips::BuildEventOption(const std::string& scope, const CCountryTag& player)
{
	CTooltipInfo info;
	// The scope holds five numbers: the event, the option counted from zero, the number the script
	// scope is built with, the province and the from province. In "120_1_7_0_35" that is option 1
	// of event 120, no province, and from province 35.
	const std::vector<int> numbers = ReadNumbers(scope, '_');
	// This also catches malformed text, for which ReadNumbers returns an empty list.
	if (numbers.size() != 5 || numbers[0] < 0)
		return info;
	CEvent* event = CEvent::Find(numbers[0]);
	if (event == nullptr || numbers[1] < 0 || numbers[1] >= event->GetNumOptions())
		return info;
	CScriptScope script(numbers[2]);
	// A province of zero means the option is described for the player's country.
	if (numbers[3] != 0)
		script.SetProvinceId(numbers[3]);
	else
		script.SetCountry(player);
	script.SetFromProvince(numbers[4]);
	script.ResetRandom();
	info.text = event->DescribeOption(script, numbers[1]);
	return info;
}

CTooltipInfo CComputedTooltips::BuildCountryModifier(const CCountry& country, const std::string& name, const CGameState& game)
{
	CTooltipInfo info;
	// A triggered modifier is found by name alone and wins over a timed one of the same name; the
	// country is not consulted for it.
	if (const CTriggeredModifier* triggered = CTriggeredModifierDatabase::GetInstance()->GetModifier(name))
	{
		info.text = ModifierTitle(*triggered) + triggered->GetDescription(2);
		return info;
	}
	for (const CTimedModifier& timed : country.GetTimedModifiers())
	{
		const CNamedModifier* modifier = timed.GetModifier();
		// The null test comes first because the name and DescribeTimedModifier both need the
		// modifier.
		if (modifier == nullptr || modifier->GetScriptName() != name)
			continue;
		// An expiry that is today or earlier gives an empty date, so no end is shown.
		const std::string date = timed.GetExpiry() > game.GetDate() ? DateToShortText(timed.GetExpiry()) : std::string();
		// The loop goes on after a match, so with several of the same name the last one is shown.
		info.text = DescribeTimedModifier(timed, ModifierTitle(*modifier), date);
		info.description = modifier->GetDescriptionText();
	}
	return info;
}

CTooltipInfo CComputedTooltips::BuildProvinceModifier(const CProvince& province, const std::string& name, const CGameState& game)
{
	CTooltipInfo info;
	// Only the province's timed modifiers are searched, and as for a country the last match is
	// shown.
	for (const CTimedModifier& timed : province.GetTimedModifiers())
	{
		const CNamedModifier* modifier = timed.GetModifier();
		if (modifier == nullptr || modifier->GetScriptName() != name)
			continue;
		const std::string date = timed.GetExpiry() > game.GetDate() ? timed.GetExpiry().ToString() : std::string();
		// The title goes in without the colour marks ModifierTitle adds, and the description stays
		// unfilled.
		info.text = DescribeTimedModifier(timed, modifier->GetName() + "\n", date);
	}
	return info;
}
