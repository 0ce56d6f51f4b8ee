// The ledger's spreadsheet box: a row of sort buttons over a list whose entries are the box's rows, one text,
// flag, icon or button per cell, laid out by the columns' widths and written by the cells' kinds. Entries are
// reused from draw to draw; those left over go back to the ledger's pool.
#pragma once

#include <string>
#include <vector>

class CBuilding;
class CFixedWindow;
class CLedgerCell;
class CLedgerColumn;
class CLedgerInterface;
class CProvince;

class CLedgerSpreadsheet
{
public:
	// Draws the current box of the current page.
	static void Draw(CLedgerInterface& ledger);
	// The building buttons of the current box's entries are judged again.
	static void RefreshBuildingButtons(CLedgerInterface& ledger);

	// The pixels of one width unit: the content width over the sum of the column widths (a sum of 0 counts as 1).
	static int WidthUnit(int contentWidth, const std::vector<CLedgerColumn>& columns);
	// The text of a cell of kinds 3 to 16; empty for the kinds drawn as pictures and buttons.
	static std::string CellText(const CLedgerCell& cell);
	// Whether the province's owner may order the building there now: a real building, allowed there, no building
	// under way and the owner's treasury pays for it.
	static bool CanOrderBuilding(const CProvince& province, const CBuilding& building);
	// "LEDGER_NONE", "LEDGER_MAX" or "LEDGER_LEVEL" and the level, for the province's building of the building's slot.
	static std::string BuildingText(const CProvince& province, const CBuilding& building);

private:
	static void DrawRow(CLedgerInterface& ledger, CFixedWindow& entry, std::size_t row, int unit, std::vector<int>& kinds);
	static void DrawSortButtons(CLedgerInterface& ledger, CFixedWindow& window, int unit, const std::vector<int>& kinds);
	static void WriteCell(CLedgerInterface& ledger, CFixedWindow& entry, const CLedgerCell& cell, int column, int x);
	static void SetBuildingButton(CLedgerInterface& ledger, CFixedWindow& entry, const CLedgerCell& cell, int column, int x);
};
