/*
 * Finds the tooltip for the control under the pointer. GetLedgerTooltip answers tabs first, then
 * finds the box holding the control, makes it the ledger's current box and chooses by the
 * control's type name: column header, graph option, idea icon or list cell. The numbers stored
 * with the controls when they were drawn tell which column, option or idea group is meant, while
 * cells are found by the pointer's position. A true result means the control was recognised, even
 * if the info stayed empty.
 */
#include "dialogs/LedgerTooltips.h"

#include "country/Country.h"
#include "country/Idea.h"
#include "country/IdeaGroup.h"
#include "dialogs/LedgerCell.h"
#include "dialogs/LedgerInterface.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/InstantTextBox.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"
#include "rules/Localise.h"

namespace
{
const char* const TIP_YELLOW = "\xA7Y";
// Ends the colour that TIP_YELLOW starts, so that an idea's description is not yellow too.
const char* const TIP_END = "\xA7!";

bool TipIsOneOf(const std::string& type, const char* first, const char* second)
{
	return type == first || type == second;
}

// The tab or sub-tab whose button or label is the control; null for none.
const CLedgerTab* TipFindTab(const std::vector<CLedgerTab>& bar, const CGuiObject& control)
{
	// The control is a reference, so a tab whose button or label is null cannot match by accident.
	for (const CLedgerTab& tab : bar)
		if (static_cast<const CGuiObject*>(tab.Button) == &control || static_cast<const CGuiObject*>(tab.LabelBox) == &control)
			return &tab;
	return nullptr;
}
}

bool CLedgerTooltips::GetLedgerTooltip(CLedgerInterface& ledger, const CGuiObject& control, CTooltipInfo& info, SPoint mouse)
{
	if (!ledger.IsVisible() || ledger.GetPages().empty())
		return false;
	const std::string type = control.GetTypeName();
	if (TipIsOneOf(type, "ledger_tab", "ledger_tab_text"))
		return TabTooltip(ledger, control, info);
	const int boxIndex = FindBox(ledger, control);
	if (boxIndex < 0)
		return false;
	// CellTooltip and the record read next depend on this. The ledger keeps the box as its current
	// one after the call.
	ledger.SetCurrentBox(boxIndex);
	const CLedgerBox& box = ledger.GetCurrentBoxRecord();
	const int number = ledger.GetControls().GetNumber(&control);
	// A number outside the columns is no header, and the control goes on to the cell lookup.
	if (TipIsOneOf(type, "ledger_default_button_text", CLedgerControls::DEFAULT_BUTTON) && number >= 0
		&& number < static_cast<int>(box.Columns.size()))
	{
		HeaderTooltip(box, number, info);
		return true;
	}
	if (TipIsOneOf(type, "ledger_graph_option_button", "ledger_graph_option_button_text"))
	{
		SeriesTooltip(box, number, info);
		return true;
	}
	if (TipIsOneOf(type, "idea_info_icon", "idea_number_strip"))
	{
		const std::vector<CCountry*>& countries = CGameState::GetInstance()->GetCountries();
		// SheetFillIdeas stored the group's index as the first number and the country's index as
		// the second.
		const int index = ledger.GetControls().GetSecond(&control);
		if (index >= 0 && index < static_cast<int>(countries.size()) && countries[index] != nullptr)
			IdeaTooltip(countries[index]->GetIdeaGroups(), number, info);
		return true;
	}
	// The window can be dereferenced because FindBox returns an index only for a box whose window
	// exists.
	return CellTooltip(ledger, *ledger.GetBoxWindow(-1, boxIndex), control, info, mouse);
}

bool CLedgerTooltips::TabTooltip(const CLedgerInterface& ledger, const CGuiObject& control, CTooltipInfo& info)
{
	const CLedgerTab* tab = TipFindTab(ledger.GetTabBar(), control);
	if (tab == nullptr)
		tab = TipFindTab(ledger.GetSubTabBar(), control);
	if (tab == nullptr)
		return false;
	info = CTooltipInfo{.text = tab->Tooltip, .description = tab->DelayedTooltip, .shortcut = tab->ShortcutTooltip};
	return true;
}

int CLedgerTooltips::FindBox(CLedgerInterface& ledger, const CGuiObject& control)
{
	const int count = static_cast<int>(ledger.GetCurrentPageRecord().Boxes.size());
	for (int k = 0; k < count; ++k)
	{
		const CFixedWindow* window = ledger.GetBoxWindow(-1, k);
		if (window != nullptr && window->Contains(&control))
			return k;
	}
	return -1;
}

void CLedgerTooltips::HeaderTooltip(const CLedgerBox& box, int column, CTooltipInfo& info)
{
	// The caller has checked the column against the box's columns.
	const std::string& key = box.Columns[column].TitleKey;
	info.text = LocaliseKey(key);
	const std::string delayedKey = key + "_DELAYED";
	const std::string delayed = LocaliseKey(delayedKey);
	// Getting the key itself back counts as having no text. The sorting hint then stands alone;
	// otherwise it follows on a new line.
	info.description = delayed == delayedKey ? std::string() : delayed + "\n";
	info.description += Localise("LEDGER_SORT_DELAYED");
}

void CLedgerTooltips::SeriesTooltip(const CLedgerBox& box, int option, CTooltipInfo& info)
{
	// A bad option, or a series number without a key, leaves the info as it was.
	if (option < 0 || option >= static_cast<int>(box.Series.size()))
		return;
	const int series = box.Series[option];
	if (series < 0 || series >= static_cast<int>(CLedgerCatalogue::LedgerSeriesKeys.size()))
		return;
	const std::string key = CLedgerCatalogue::LedgerSeriesKeys[series];
	info.text = LocaliseKey(key);
	const std::string delayedKey = key + "_TIP_DELAYED";
	const std::string delayed = LocaliseKey(delayedKey);
	// Unlike a column header, a series without a delayed text gets no description.
	if (delayed != delayedKey)
		info.description = delayed;
}

void CLedgerTooltips::IdeaTooltip(const std::vector<std::pair<const CIdeaGroup*, int>>& groups, int group, CTooltipInfo& info)
{
	if (group < 0 || group >= static_cast<int>(groups.size()))
		return;
	const auto& [ideaGroup, level] = groups[group];
	info.text = ideaGroup->GetLocalisedName();
	std::string lines;
	const std::vector<const CIdea*>& ideas = ideaGroup->GetIdeas();
	// The level counts the ideas owned from the front of the list: level 3 of 7 lists those at 0,
	// 1 and 2. A level above the list's size stops at its end.
	for (int k = 0; k < level && k < static_cast<int>(ideas.size()); ++k)
		lines += TIP_YELLOW + ideas[k]->GetLocalisedName() + "\n" + TIP_END + ideas[k]->GetDescriptionText() + "\n";
	// At level 0 the group's name is shown without a description.
	info.description = level > 0 ? Localise("CD_HAS_THE_FOLLOWING_IDEAS") + "\n" + lines : std::string();
}

bool CLedgerTooltips::CellTooltip(CLedgerInterface& ledger, const CFixedWindow& window, const CGuiObject& control, CTooltipInfo& info, SPoint mouse)
{
	const CLedgerBox& box = ledger.GetCurrentBoxRecord();
	const std::vector<CLedgerRow>& rows = ledger.GetBoxRows(ledger.GetCurrentBox());
	// Info that is already filled is not overwritten, and line graphs have no cells to look up.
	if (!info.text.empty() || !info.description.empty() || box.Kind == CLedgerBox::KIND_LINE_GRAPH || !box.GetCell || rows.empty())
		return false;
	const auto* list = dynamic_cast<const CListBox*>(window.Find(GUI_KIND_LISTBOX, CLedgerInterface::LIST_NAME));
	if (list == nullptr)
		return false;
	int widths = 0;
	for (const CLedgerColumn& column : box.Columns)
		widths += column.Width;
	const SPoint corner = ledger.GetListCorner(window, *list);
	for (std::size_t row = 0; row < list->GetRows().size() && row < rows.size(); ++row)
	{
		const CWindowHandle& entry = *list->GetRows()[row];
		// The test of the widths keeps the division below from dividing by zero.
		if (entry.GetWindow() == nullptr || !entry.GetWindow()->Contains(&control) || widths <= 0)
			continue;
		const int entryX = corner.x + entry.GetPosition().x;
		int x = entryX;
		for (std::size_t k = 0; k < box.Columns.size(); ++k)
		{
			// Multiplied before dividing to lose less: 500 pixels, width 10 and a sum of 33 give
			// 151, where dividing first would give 150.
			const int span = entry.GetSize().x * box.Columns[k].Width / widths;
			// The right edge is left out, so a pointer exactly on a border belongs to the column
			// on its right.
			if (mouse.x >= x && mouse.x < x + span)
			{
				CLedgerCell cell;
				// Called for what it writes into the info; the cell itself is dropped.
				box.GetCell(ledger, rows[row], static_cast<int>(k), cell, &info);
				// The tooltip is anchored at the cell's top left corner, not at the pointer.
				info.x = static_cast<int16_t>(x);
				info.y = static_cast<int16_t>(corner.y + entry.GetPosition().y);
				info.flags[1] = 0;
				return true;
			}
			x += span;
		}
		// The entry holding the control was found but the pointer is outside its columns, so
		// searching further rows is no use.
		return false;
	}
	return false;
}
