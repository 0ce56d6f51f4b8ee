// The row sources of the ledger's boxes: each appends the rows of the current box from the game state (countries,
// wars, armies, provinces, coalitions), in the order of the game state's lists. They read the game state on the
// main thread, between the days.
#pragma once

#include <functional>
#include <vector>

#include "dialogs/LedgerRowLess.h"

class CCoalition;
class CCountry;
class CLedgerCell;
class CLedgerInterface;

class CLedgerRows
{
public:
	// The major powers counted in the "major" lists and in the top list.
	static constexpr int MAJOR_ROWS = 8;

	// Every country that owns a province.
	static void FillAllCountries(CLedgerInterface& ledger);
	// The first eight existing major powers.
	static void FillTopMajors(CLedgerInterface& ledger);
	// The player's country, then the existing major powers but the player, until eight majors were counted.
	static void FillPlayerAndMajors(CLedgerInterface& ledger);
	// The player's country, then its rivals.
	static void FillPlayerAndRivals(CLedgerInterface& ledger);
	// The wars with countries on both sides.
	static void FillActiveWars(CLedgerInterface& ledger);
	// The ended wars, then the wars that lost every country of a side.
	static void FillPastWars(CLedgerInterface& ledger);
	// The province ids of the selected country's land, then naval, dominance objectives.
	static void FillObjectives(CLedgerInterface& ledger);
	// The player's armies.
	static void FillPlayerArmies(CLedgerInterface& ledger);
	// The ids of the player's provinces.
	static void FillPlayerProvinces(CLedgerInterface& ledger);
	// The coalitions that stand.
	static void FillCoalitions(CLedgerInterface& ledger);

	// The player first, then the majors of the list but the player, the scan stopping once eight majors were counted
	// (the player among them when it is one).
	static std::vector<CLedgerRow> PlayerAndMajors(const std::vector<CLedgerRow>& countries, CLedgerRow player,
		const std::function<bool(CLedgerRow)>& isMajor);
	// Owns a province, and is a major power.
	static bool Exists(const CCountry* country);
	static bool IsExistingMajor(const CCountry* country);
	// The countries that own an objective province of the country, or one of whose objective provinces it owns.
	static std::vector<const CCountry*> GetRivals(const CCountry& country);
	// The cells of the all-coalitions page: name, leader, members and whether it is active; any column's tooltip
	// names the coalition and its members.
	static void GetCoalitionCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip);
	// Neither the target nor the leader is unset, it has a member, and it has not ended.
	static bool IsRunning(const CCoalition& coalition);
};
