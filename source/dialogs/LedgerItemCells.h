// The cells of the ledger's tables whose rows are not countries: wars (active and past), the player's armies, the
// dominance objectives of the selected country and the player's provinces with a building column per category.
// Each provider fills the cell of a column, or with a tooltip target the tooltip; they change nothing.
#pragma once

#include <string>

#include "dialogs/LedgerRowLess.h"

class CBuilding;
class CCountry;
class CDate;
class CLedgerCell;
class CLedgerInterface;
class CProvince;

class CLedgerItemCells
{
public:
	// A war is active while both sides have a country: its score shows; an ended one shows its victor.
	static void GetWarCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip);
	static void GetArmyCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip);
	// The row is a province id among the selected country's objectives.
	static void GetObjectiveCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip);
	// The row is a province id; a building column shows the category its column names.
	static void GetProvinceCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip);

	// A province's figure in thousands, green (red below zero), abbreviated above 999: "1.23k" for 1,234,567.
	static std::string FigureText(int raw);
	// How long a war lasted: years, months and days as the ledger's texts say them, between the two dates.
	static std::string DurationText(const CDate& start, const CDate& end);
	// The level of the category the owner would build next in the province: down from the top level to the first
	// the owner may build there, stopping at the lowest level; null without a top level or an owner.
	static const CBuilding* NextBuilding(const CProvince& province, const CBuilding* top);
};
