/*
 * Turns the current box's columns and rows into controls. Draw has the box fill its rows, sorts
 * them, and gives row k to list entry k; DrawRow asks the box's GetCell for a cell per column,
 * WriteCell places pictures and buttons, and DrawRow then writes plain text. The cell kinds met on
 * the way are passed to DrawSortButtons, so headers line up with their cells. Column starts are
 * counted in width units and become pixels through WidthUnit's result. RefreshBuildingButtons
 * works between draws and relies on rows and entries still matching by index.
 */
#include "dialogs/LedgerSpreadsheet.h"

#include <algorithm>

#include "core/FixedPoint.h"
#include "core/Log.h"
#include "country/Country.h"
#include "country/IdeaGroup.h"
#include "dialogs/LedgerCell.h"
#include "dialogs/LedgerInterface.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "graphics/Graphics.h"
#include "graphics/RenderObject.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiManager.h"
#include "gui/GuiKind.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/ListBox.h"
#include "gui/OverlappingElementsBox.h"
#include "gui/WindowHandle.h"
#include "map/Province.h"
#include "military/Leader.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"
#include "script/ValueText.h"

namespace
{
const int SHEET_FORMAT_LEFT = 0;
const int SHEET_FORMAT_RIGHT = 1;
const int SHEET_FORMAT_CENTRE = 2;
const int SHEET_PORTRAIT_GAP = 5;
// Pixels between the plates of two sort buttons side by side.
const int SORT_BUTTON_GAP = 4;
const char* const SHEET_CURRENCY = "\xA4";

int SheetWidthOf(const CGuiControl* control)
{
	// The sprite size packs the width in the low 16 bits and the height in the high 16. A missing
	// control counts as 0 wide, so text beside it starts at the column's edge.
	return control != nullptr ? static_cast<int>(control->GetSpriteSize() & 0xFFFF) : 0;
}

void SheetPlaceText(CInstantTextBox& box, int x, int format)
{
	// The height comes from where the box was created, so drawing again changes only x.
	box.SetTextPosition(SPoint{static_cast<int16_t>(x), box.GetCreationPosition().y});
	box.SetFormat(format);
}

// x of a right-aligned control whose box is extent pixels wide, its right edge in the middle of the column's last unit.
int SheetRightX(int start, int width, int unit, int extent)
{
	// With start 2, width 3, unit 10 and extent 25 this is 4 * 10 + 5 - 25 = 20: the control ends
	// at 45, half a unit short of the column's end at 50.
	return (start + width - 1) * unit + unit / 2 - extent;
}

void SheetPlaceControl(CGuiControl& control, int x)
{
	control.SetPosition(SPoint{static_cast<int16_t>(x), control.GetPosition().y});
}

// A control whose picture stretches takes the width; its height stays.
void SheetSizeControl(CGuiControl& control, int width)
{
	// The mask keeps the height. A negative width becomes 0 first, since -4 cast to 16 bits would
	// read as 65532.
	if (CRenderObject* sprite = control.GetSpriteObject())
		sprite->SetSize((control.GetSpriteSize() & 0xFFFF0000u) | static_cast<uint32_t>(static_cast<uint16_t>(std::max(width, 0))));
}

void SheetHideChildren(const CFixedWindow& window)
{
	for (CGuiObject* child : window.GetChildrenInOrder())
		child->Hide();
}

std::string SheetPeriodPart(const CDate& date)
{
	return Localise(date.GetMonthNameKey(true)) + " " + std::to_string(date.GetYear());
}

void SheetFillFlags(CLedgerInterface& ledger, COverlappingElementsBox& box, const std::vector<CCountryTag>& countries)
{
	// The box is reused from draw to draw, so the entries of the row it showed before must go
	// first.
	box.DeleteAllEntries();
	CViewContext& context = ledger.GetContext();
	for (const CCountryTag& tag : countries)
	{
		auto* entry = new CWindowHandle(context.GetGui(), context.GetGuiParent(), "ledger_flag_entry");
		if (entry->GetWindow() != nullptr)
			CViewContext::SetFlagElement(entry->GetWindow()->Find(GUI_KIND_ICON, "flag"), tag.GetIndex());
		box.AddEntry(entry, false);
	}
}

void SheetFillIdeas(CLedgerInterface& ledger, COverlappingElementsBox& box, const CLedgerCell& cell)
{
	box.DeleteAllEntries();
	// Tested after the clearing, so a cell without idea levels leaves an empty box and not the
	// former row's icons.
	if (cell.IdeaLevels == nullptr)
		return;
	CViewContext& context = ledger.GetContext();
	for (std::size_t index = 0; index < cell.IdeaLevels->size(); ++index)
	{
		// Groups without a level get no icon, but the index still counts them. With levels 0 and 3
		// the single icon carries index 1, which is what the idea tooltip looks up in the
		// country's full group list; the second number is the country's index.
		const int level = (*cell.IdeaLevels)[index].second;
		if (level <= 0)
			continue;
		auto* entry = new CWindowHandle(context.GetGui(), context.GetGuiParent(), "idea_icon_entry_tiny");
		if (entry->GetWindow() != nullptr)
		{
			// The icons' tooltips name the group of the country's list at the index.
			for (const char* name : {"idea_info_icon", "idea_number_strip"})
				if (CGuiObject* icon = entry->GetWindow()->Find(GUI_KIND_ICON, name))
					ledger.GetControls().SetNumbers(icon, static_cast<int>(index), cell.Integer);
			const std::string picture = "GFX_idea_" + (*cell.IdeaLevels)[index].first->GetName() + "_small";
			auto* icon = dynamic_cast<CGuiControl*>(entry->GetWindow()->Find(GUI_KIND_ICON, "idea_info_icon"));
			// Without a sprite type of that name the icon keeps the picture it came with.
			if (icon != nullptr && context.GetGui().GetGraphics().GetSpriteType(picture) != nullptr)
				icon->SetSpriteByName(picture);
			if (auto* strip = dynamic_cast<CIcon*>(entry->GetWindow()->Find(GUI_KIND_ICON, "idea_number_strip")))
			{
				strip->SetFrame(level);
				strip->Show();
			}
		}
		box.AddEntry(entry, false);
	}
}
}

int CLedgerSpreadsheet::WidthUnit(int contentWidth, const std::vector<CLedgerColumn>& columns)
{
	int sum = 0;
	for (const CLedgerColumn& column : columns)
		sum += column.Width;
	// Guards the division below.
	if (sum == 0)
	{
		CLog("ledger", __LINE__, LOG_ERROR) << "A ledger box's column widths sum to 0; read as 1" << std::endl;
		sum = 1;
	}
	// Whole pixels per unit: 500 pixels over a sum of 33 give 15, so the columns take 495 and the
	// last 5 stay free.
	return contentWidth / sum;
}

std::string CLedgerSpreadsheet::CellText(const CLedgerCell& cell)
{
	// Kinds from KIND_TEXT to KIND_PERIOD have a case here, and DrawRow tests for that same range.
	// A new text kind needs a place inside the range and a case.
	switch (cell.Kind)
	{
	case CLedgerCell::KIND_TEXT:
	case CLedgerCell::KIND_TEXT_CENTRED:
	case CLedgerCell::KIND_NUMBERED_TEXT:
		return cell.Text;
	case CLedgerCell::KIND_NUMBER:
		return FixedPointToDisplayString(CFixedPoint::FromRaw(cell.Number), cell.Decimals);
	case CLedgerCell::KIND_MONEY:
		return FixedPointToDisplayString(CFixedPoint::FromRaw(cell.Number), cell.Decimals) + SHEET_CURRENCY;
	case CLedgerCell::KIND_RATIO:
	{
		// A raw ratio of 250 becomes 25000, shown as 25 percent. The product is taken in 64 bits
		// and clamped, so a raw value above 21474836 stops at the 32-bit limit instead of
		// wrapping.
		const int64_t percent = std::clamp<int64_t>(int64_t{cell.Number} * 100, INT32_MIN, INT32_MAX);
		return FixedPointToDisplayString(CFixedPoint::FromRaw(static_cast<int32_t>(percent)), cell.Decimals) + "%";
	}
	case CLedgerCell::KIND_BIG_NUMBER:
		return LongFixedToString(cell.BigNumber, cell.Decimals);
	case CLedgerCell::KIND_BIG_MONEY:
		return LongFixedToString(cell.BigNumber, cell.Decimals) + SHEET_CURRENCY;
	case CLedgerCell::KIND_BIG_RATIO:
		return LongFixedToString(cell.BigNumber * 100, cell.Decimals) + "%";
	case CLedgerCell::KIND_INTEGER:
		return std::to_string(cell.Integer);
	case CLedgerCell::KIND_ABBREVIATED:
		return FormatAbbreviatedNumber(cell.Integer, 2);
	case CLedgerCell::KIND_ABBREVIATED_UNSIGNED:
		return FormatAbbreviatedUnsigned(static_cast<unsigned>(cell.Integer), 2);
	case CLedgerCell::KIND_DATE:
		return DateToShortText(cell.Date);
	case CLedgerCell::KIND_PERIOD:
		return SheetPeriodPart(cell.Date) + " - " + SheetPeriodPart(cell.Date2);
	default:
		return std::string();
	}
}

bool CLedgerSpreadsheet::CanOrderBuilding(const CProvince& province, const CBuilding& building)
{
	const CCountry* owner = province.GetOwner().GetCountry();
	// The owner is tested before it is used. A treasury exactly equal to the cost is enough.
	return &building != BuildingDatabase::GetNoBuilding() && owner != nullptr && owner->CanBuildBuilding(building, province)
		&& !province.IsConstructingBuilding() && owner->GetTreasury() >= owner->GetBuildingCost(building);
}

std::string CLedgerSpreadsheet::BuildingText(const CProvince& province, const CBuilding& building)
{
	// The given building only selects the slot: two buildings of one slot yield the same text.
	const CBuilding* current = province.GetBuildingInSlot(building.GetSlot());
	if (current == nullptr || current == BuildingDatabase::GetNoBuilding())
		return Localise("LEDGER_NONE");
	const CBuilding* top = BuildingDatabase::GetInstance()->GetTopBuildingOfSlot(building.GetSlot());
	// The top is judged by level, not by identity. With level 2 built and a top level of 4, the
	// text is the level label directly followed by 2; a slot without a top building also shows its
	// level.
	if (top != nullptr && current->GetLevel() == top->GetLevel())
		return Localise("LEDGER_MAX");
	return Localise("LEDGER_LEVEL") + std::to_string(current->GetLevel());
}

void CLedgerSpreadsheet::Draw(CLedgerInterface& ledger)
{
	CLedgerBox& box = ledger.GetCurrentBoxRecord();
	CFixedWindow* window = ledger.GetBoxWindow(-1, -1);
	auto* list = window != nullptr ? dynamic_cast<CListBox*>(window->Find(GUI_KIND_LISTBOX, CLedgerInterface::LIST_NAME)) : nullptr;
	CFixedWindow* sortWindow = window != nullptr ? window->GetSubWindow("ledger_sort_buttons") : nullptr;
	if (list == nullptr || sortWindow == nullptr)
		return;
	// DrawSortButtons shows the buttons it needs again.
	SheetHideChildren(*sortWindow);
	sortWindow->Show();
	list->Show();
	// Gives the list an entry before its content size is read. If no rows turn up, the surplus
	// loop below takes the entry back.
	if (list->GetItemCount() == 0)
		list->AddItem(ledger.AcquireListEntry().release(), false);
	const int unit = WidthUnit(list->GetContentSize().x, box.Columns);
	std::vector<CLedgerRow>& rows = ledger.GetBoxRows(ledger.GetCurrentBox());
	// The rows are built anew on each draw; a box without FillRows ends up with none.
	rows.clear();
	if (box.FillRows)
		box.FillRows(ledger);
	// Without rows the kinds stay KIND_EMPTY, and the sort buttons are still drawn.
	std::vector<int> kinds(box.Columns.size(), CLedgerCell::KIND_EMPTY);
	std::size_t used = 0;
	if (!box.Columns.empty() && !rows.empty())
	{
		// Sorting must come before drawing, because row and entry are matched by index here, in
		// RefreshBuildingButtons and in the cell tooltips.
		ledger.SortBoxRows();
		for (; used < rows.size(); ++used)
		{
			if (used >= static_cast<std::size_t>(list->GetItemCount()))
				list->AddItem(ledger.AcquireListEntry().release(), false);
			CWindowHandle* entry = list->GetRows()[used];
			// An entry without a window draws nothing but still takes up its index, so later rows
			// keep their match.
			if (entry->GetWindow() == nullptr)
				continue;
			SheetHideChildren(*entry->GetWindow());
			entry->Show();
			// Only the row under the pointer lights, at the next input.
			if (auto* highlight = dynamic_cast<CIcon*>(entry->GetWindow()->Find(GUI_KIND_ICON, "highlight")))
				highlight->HideAndHold();
			DrawRow(ledger, *entry->GetWindow(), used, unit, kinds);
		}
	}
	// Entries leave from the back, so the first ones keep their row: with 6 entries and 4 rows,
	// those at 5 and 4 go. The list held them as bare pointers; each is taken out of the list
	// before the unique_ptr hands it to the pool.
	while (static_cast<std::size_t>(list->GetItemCount()) > used)
	{
		CWindowHandle* surplus = list->GetRows().back();
		list->RemoveItem(surplus, false);
		ledger.ReturnListEntry(std::unique_ptr<CWindowHandle>(surplus));
	}
	list->Refresh();
	// Called after the last GetCell of this draw, so what the box fetched for its cells can be
	// dropped here.
	if (box.ClearRows)
		box.ClearRows(ledger);
	// Comes last because it needs the kinds that the rows left behind.
	DrawSortButtons(ledger, *sortWindow, unit, kinds);
}

void CLedgerSpreadsheet::DrawRow(CLedgerInterface& ledger, CFixedWindow& entry, std::size_t row, int unit, std::vector<int>& kinds)
{
	const CLedgerBox& box = ledger.GetCurrentBoxRecord();
	// A copy, so it stays valid even if the callback changes the ledger's row list.
	const CLedgerRow item = ledger.GetBoxRows(ledger.GetCurrentBox())[row];
	int start = 0;
	for (std::size_t j = 0; j < box.Columns.size(); ++j)
	{
		CLedgerCell cell;
		// The null pointer asks for the cell alone; the tooltip code passes its info here instead.
		box.GetCell(ledger, item, static_cast<int>(j), cell, nullptr);
		// Later rows overwrite earlier ones, so in a column of mixed kinds the last drawn row
		// decides the header's alignment.
		kinds[j] = cell.Kind;
		const int width = box.Columns[j].Width;
		// Must precede the text below, since WriteCell empties the column's text box first.
		WriteCell(ledger, entry, cell, static_cast<int>(j), start * unit);
		if (CInstantTextBox* text = ledger.GetControls().FindOrMakeTextBox(static_cast<int>(j), entry))
		{
			if (cell.Kind >= CLedgerCell::KIND_TEXT && cell.Kind <= CLedgerCell::KIND_PERIOD)
				text->SetText(CellText(cell));
			// Right-aligned text is placed by the box's full width, not by the length of its text.
			// Country and leader names were placed by WriteCell and keep that position.
			if (CLedgerCell::IsRightAligned(cell.Kind))
				SheetPlaceText(*text, SheetRightX(start, width, unit, text->GetMaxWidth()), SHEET_FORMAT_RIGHT);
			else if (cell.Kind >= CLedgerCell::KIND_TEXT && cell.Kind <= CLedgerCell::KIND_PERIOD)
				SheetPlaceText(*text, start * unit, cell.Kind == CLedgerCell::KIND_TEXT_CENTRED ? SHEET_FORMAT_CENTRE : SHEET_FORMAT_LEFT);
		}
		// Counts width units, not pixels: widths 2 and 3 at 10 pixels a unit start at 0 and 20.
		start += width;
	}
}

void CLedgerSpreadsheet::WriteCell(CLedgerInterface& ledger, CFixedWindow& entry, const CLedgerCell& cell, int column, int x)
{
	CLedgerControls& controls = ledger.GetControls();
	CInstantTextBox* text = controls.FindOrMakeTextBox(column, entry);
	// Clears what a reused entry showed before, so that old text does not stand beside a picture.
	if (text != nullptr)
		text->SetText(std::string());
	switch (cell.Kind)
	{
	case CLedgerCell::KIND_COUNTRY:
	case CLedgerCell::KIND_FLAG:
	{
		CIcon* flag = controls.FindOrMakeIcon(column, entry, "ledger_default_flag");
		if (flag != nullptr)
		{
			SheetPlaceControl(*flag, x);
			CViewContext::SetFlagElement(flag, cell.Country.GetIndex());
		}
		// KIND_FLAG stops at the flag; KIND_COUNTRY adds the name right after it.
		if (cell.Kind == CLedgerCell::KIND_COUNTRY && text != nullptr)
		{
			text->SetText(cell.Country.GetName());
			SheetPlaceText(*text, x + SheetWidthOf(flag), SHEET_FORMAT_LEFT);
		}
		break;
	}
	case CLedgerCell::KIND_FLAGS:
	case CLedgerCell::KIND_IDEAS:
		if (COverlappingElementsBox* box = controls.FindOrMakeElementsBox(column, entry, "ledger_box"))
		{
			if (cell.Kind == CLedgerCell::KIND_FLAGS)
				SheetFillFlags(ledger, *box, cell.Countries);
			else
				SheetFillIdeas(ledger, *box, cell);
			box->SetPosition(SPoint{static_cast<int16_t>(x), box->GetPosition().y});
			// The layout runs once, after the entries are in and the box has its place.
			box->Layout();
		}
		break;
	case CLedgerCell::KIND_LEADER:
		// Without a leader the cell stays empty, as its text was cleared above.
		if (cell.Leader != nullptr)
		{
			const CLedgerControls::SPicture picture{"ledger_portrait", "portraits", cell.Leader->GetPicture() + ".tga", "GFX_unitpanel_portrait_default"};
			CGuiControl* portrait = controls.FindOrMakePictureButton(picture, column, entry);
			if (portrait != nullptr)
				SheetPlaceControl(*portrait, x);
			if (text != nullptr)
			{
				text->SetText(cell.Leader->GetName());
				// A portrait 30 wide at x 100 puts the name at 135; without a portrait it starts 5
				// pixels into the column.
				SheetPlaceText(*text, x + SheetWidthOf(portrait) + SHEET_PORTRAIT_GAP, SHEET_FORMAT_LEFT);
			}
		}
		break;
	case CLedgerCell::KIND_DOMINANCE_TYPE:
	{
		// Both icons are looked up, because a reused entry may still show the one its former row
		// needed.
		CIcon* naval = controls.FindOrMakeIcon(column, entry, "dominance_type_naval");
		CIcon* land = controls.FindOrMakeIcon(column, entry, "dominance_type_land");
		CIcon* shown = cell.Category != 0 ? naval : land;
		CIcon* hidden = cell.Category != 0 ? land : naval;
		// Showing the entry shows its children again: the other kind's picture is held hidden.
		if (hidden != nullptr)
			hidden->HideAndHold();
		if (shown != nullptr)
		{
			// An earlier draw may have held this icon hidden, so the hold is lifted before it is
			// shown.
			shown->ReleaseHold();
			shown->Show();
			SheetPlaceControl(*shown, x);
		}
		break;
	}
	case CLedgerCell::KIND_BUILDING:
		SetBuildingButton(ledger, entry, cell, column, x);
		break;
	default:
		break;
	}
}

void CLedgerSpreadsheet::SetBuildingButton(CLedgerInterface& ledger, CFixedWindow& entry, const CLedgerCell& cell, int column, int x)
{
	CGuiButton* button =
		ledger.GetControls().FindOrMakeButton(column, ledger.GetCurrentBox(), "building_button", 0, entry, &ledger.GetBuildingListener());
	const CProvince* province = CGameState::GetInstance()->FindProvince(cell.Integer);
	const CBuilding* building = BuildingDatabase::GetInstance()->GetByIndex(cell.BuildingIndex);
	// With one of these missing, the button keeps its former state and text.
	if (button == nullptr || province == nullptr || building == nullptr)
		return;
	// Ties the province and the building to the button, as the same button may serve another row
	// after a sort.
	ledger.GetControls().SetNumbers(button, cell.Integer, cell.BuildingIndex);
	if (CanOrderBuilding(*province, *building))
		button->Enable();
	else
		button->Disable();
	button->SetText(BuildingText(*province, *building), button->GetFont());
	// A negative x means keep the position; RefreshBuildingButtons passes -1 because the layout
	// has not changed.
	if (x >= 0)
		SheetPlaceControl(*button, x);
}

void CLedgerSpreadsheet::RefreshBuildingButtons(CLedgerInterface& ledger)
{
	const CLedgerBox& box = ledger.GetCurrentBoxRecord();
	CFixedWindow* window = ledger.GetBoxWindow(-1, -1);
	auto* list = window != nullptr ? dynamic_cast<CListBox*>(window->Find(GUI_KIND_LISTBOX, CLedgerInterface::LIST_NAME)) : nullptr;
	if (list == nullptr || !box.GetCell)
		return;
	const std::vector<CLedgerRow>& rows = ledger.GetBoxRows(ledger.GetCurrentBox());
	// Stops at the shorter of the two, so neither index runs past its end.
	for (std::size_t k = 0; k < rows.size() && k < list->GetRows().size(); ++k)
	{
		CFixedWindow* entry = list->GetRows()[k]->GetWindow();
		for (std::size_t i = 0; i < box.Columns.size() && entry != nullptr; ++i)
		{
			CLedgerCell cell;
			// The kind is known only once the cell has been fetched, so cells of other kinds are
			// fetched too and then left alone.
			box.GetCell(ledger, rows[k], static_cast<int>(i), cell, nullptr);
			if (cell.Kind == CLedgerCell::KIND_BUILDING)
				SetBuildingButton(ledger, *entry, cell, static_cast<int>(i), -1);
		}
	}
}

void CLedgerSpreadsheet::DrawSortButtons(CLedgerInterface& ledger, CFixedWindow& window, int unit, const std::vector<int>& kinds)
{
	const CLedgerBox& box = ledger.GetCurrentBoxRecord();
	CLedgerControls& controls = ledger.GetControls();
	int start = 0;
	for (std::size_t j = 0; j < box.Columns.size(); ++j)
	{
		const CLedgerColumn& column = box.Columns[j];
		// A column without width gets no sort button.
		if (column.Width <= 0)
			continue;
		const int number = static_cast<int>(j);
		CGuiButton* button =
			controls.FindOrMakeButton(number, ledger.GetCurrentBox(), column.ButtonType, column.ButtonFrame, window, &ledger.GetSortListener());
		CInstantTextBox* label = controls.FindOrMakeTextBox(number, window, "ledger_default_button_text");
		if (button == nullptr || label == nullptr)
			continue;
		button->Show();
		const std::string title = LocaliseKey(column.TitleKey);
		// Without a button type the title stands in a separate label over a plain plate; otherwise
		// the button carries it and the label is emptied, as it may hold the title of a box drawn
		// before.
		if (column.ButtonType.empty())
		{
			label->SetText(title);
			label->Show();
		}
		else
		{
			button->SetText(title, button->GetFont());
			label->SetText(std::string());
			label->Hide();
		}
		const int kind = kinds[j];
		// The plain plate spans its column from its start, short of the gap to the next.
		const bool plate = column.ButtonType.empty();
		// A width of 3 at 20 pixels a unit gives a plate of 56, and the next one starts at 60.
		if (plate)
			SheetSizeControl(*button, column.Width * unit - SORT_BUTTON_GAP);
		if (CLedgerCell::IsRightAligned(kind))
		{
			// A plate fills its column and so starts at the column's edge even when the cells are
			// right-aligned. A button with its own picture is moved so that its right edge meets
			// the cells' right edge.
			SheetPlaceControl(*button, plate ? start * unit : SheetRightX(start, column.Width, unit, SheetWidthOf(button)));
			SheetPlaceText(*label, SheetRightX(start, column.Width, unit, label->GetMaxWidth()) + 1, SHEET_FORMAT_RIGHT);
		}
		else
		{
			SheetPlaceControl(*button, start * unit);
			SheetPlaceText(*label, start * unit + 1, kind == CLedgerCell::KIND_TEXT_CENTRED ? SHEET_FORMAT_CENTRE : SHEET_FORMAT_LEFT);
		}
		start += column.Width;
	}
	// Buttons of a box with more columns stay hidden: the sheet hid every child before it was drawn.
}
