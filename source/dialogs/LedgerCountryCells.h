// The cells of the ledger's tables whose rows are countries: the victory, nations, economy, manpower and ideas
// pages. Each provider fills the cell of a column, or with a tooltip target the tooltip (and, on some pages, the
// cell too); they read the countries and the game state and change nothing.
#pragma once

#include <string>

#include "dialogs/LedgerRowLess.h"

class CCountry;
class CLedgerCell;
class CLedgerInterface;

class CLedgerCountryCells
{
public:
	static void GetVictoryCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip);
	static void GetCountryCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip);
	static void GetEconomyCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip);
	static void GetManpowerCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip);
	static void GetIdeasCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip);

	// "---" for the player's own row (or without a player), else "( " and the player's objectives the country holds
	// in green, " / ", the country's objectives the player holds in red, " )".
	static std::string RivalStatusText(const CCountry* player, const CCountry& country);
};
