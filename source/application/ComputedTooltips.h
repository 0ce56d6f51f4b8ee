// The tooltips the in-game dispatcher builds itself from the game: the top bar's figures with their breakdowns,
// the army size and speed of a unit, event options and the country's and a province's modifiers.
#pragma once

#include "core/TooltipInfo.h"

#include <string>
#include <vector>

class CCountry;
class CCountryTag;
class CGameState;
class CProvince;
class CUnit;

class CComputedTooltips
{
public:
	// Land (naval false) or naval dominance as the player's country sees it: the dominant country with the
	// player's share, or with none the strongest country's share beside the player's.
	static CTooltipInfo BuildDominance(const CGameState& game, const CCountry& player, bool naval);
	// Treasury, the ledger's income and expense totals and the balance.
	static CTooltipInfo BuildMoney(const CCountry& country);
	static CTooltipInfo BuildPrestige(const CCountry& country);
	// Manpower with what the armies need and use, the armies out of supply, and the yearly base.
	static CTooltipInfo BuildManpower(const CCountry& country);
	static CTooltipInfo BuildWarExhaustion(const CCountry& country);
	// Land (naval false) or naval dominance share with its explanation.
	static CTooltipInfo BuildDominanceShare(const CCountry& country, bool naval);
	static CTooltipInfo BuildDiplomats(const CCountry& country);
	// Land (naval false) or naval morale with its breakdown.
	static CTooltipInfo BuildMorale(const CCountry& country, bool naval);
	static CTooltipInfo BuildCulture(const CCountry& country);
	// The strength of each sub-unit type of the unit, for a navy the room its ships leave to get into position,
	// and its speed with its slowest sub-units.
	static CTooltipInfo BuildArmySize(const CUnit& unit);
	// Recruiting a general (admiral false) or an admiral: no diplomat to spare, the cost the treasury cannot meet,
	// or the cost with what the leader brings.
	static CTooltipInfo BuildRecruit(const CCountry& country, bool admiral);
	// The scope of an event option button: event id, option index, seed, province id and from-province id joined
	// by "_"; empty for a scope of other numbers or an event that is gone.
	static CTooltipInfo BuildEventOption(const std::string& scope, const CCountryTag& player);
	// The modifier of that name: a triggered one, else the country's timed modifiers of that name (the last wins).
	static CTooltipInfo BuildCountryModifier(const CCountry& country, const std::string& name, const CGameState& game);
	// The province's timed modifiers of that name (the last wins).
	static CTooltipInfo BuildProvinceModifier(const CProvince& province, const std::string& name, const CGameState& game);
	// A key's breakdown over the country's summed modifier, each source on its line.
	static std::string GetBreakdown(const CCountry& country, int key);
	// The base of the yearly manpower: the maximum without the flat bonus, divided by one plus the factor; the plain
	// maximum when that divisor is 0.
	static int GetBaseManpower(const CCountry& country);
	// The whole decimal numbers of a text joined by the separator; empty when any piece is no such number.
	static std::vector<int> ReadNumbers(const std::string& text, char separator);
};
