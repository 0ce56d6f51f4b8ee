// The tooltips of the open ledger's controls: its tabs and sub-tabs, the column headers, the line graphs' series
// options, the idea icons of the ideas column, and every cell of a table, which its box's provider explains.
#pragma once

#include <utility>
#include <vector>

#include "core/Mouse.h"
#include "core/TooltipInfo.h"

class CFixedWindow;
class CGuiObject;
class CIdeaGroup;
class CLedgerBox;
class CLedgerInterface;

class CLedgerTooltips
{
public:
	// Fills the tooltip of the control under the mouse; true when the ledger answered for it. A control inside a
	// box makes that box the ledger's current one, whatever the answer.
	static bool GetLedgerTooltip(CLedgerInterface& ledger, const CGuiObject& control, CTooltipInfo& info, SPoint mouse);
	// The series option's title, and its "_TIP_DELAYED" text when the localisation has one.
	static void SeriesTooltip(const CLedgerBox& box, int option, CTooltipInfo& info);
	// The idea group at the index of a country's list: its name, and the ideas taken so far; nothing for an index
	// outside the list.
	static void IdeaTooltip(const std::vector<std::pair<const CIdeaGroup*, int>>& groups, int group, CTooltipInfo& info);

private:
	static bool TabTooltip(const CLedgerInterface& ledger, const CGuiObject& control, CTooltipInfo& info);
	// The box of the current page whose window holds the control; -1 for none.
	static int FindBox(CLedgerInterface& ledger, const CGuiObject& control);
	static void HeaderTooltip(const CLedgerBox& box, int column, CTooltipInfo& info);
	static bool CellTooltip(CLedgerInterface& ledger, const CFixedWindow& window, const CGuiObject& control, CTooltipInfo& info, SPoint mouse);
};
