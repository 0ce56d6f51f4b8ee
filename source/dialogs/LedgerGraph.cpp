/*
 * Draws a ledger box as a line graph with option buttons, axis labels, one line per row and a
 * legend sorted by the value each line ends at. Draw runs the whole redraw: it refills the rows,
 * draws the labels, then builds the lines and legend entries, and sorts them last. The box record
 * carries the shared state: the selected option, the point count and which lines are shown. The
 * horizontal labels must come first, because GetGraphAxisLabel sets the point count there, and the
 * vertical labels and the cells depend on it. Series values are in thousandths, while the scale is
 * in whole units.
 */
#include "dialogs/LedgerGraph.h"

#include <algorithm>
#include <cmath>

#include "country/Country.h"
#include "dialogs/LedgerCatalogue.h"
#include "dialogs/LedgerCell.h"
#include "dialogs/LedgerInterface.h"
#include "dialogs/LedgerSeriesSource.h"
#include "dialogs/LedgerSpreadsheet.h"
#include "dialogs/ViewContext.h"
#include "gamestate/GameState.h"
#include "graphics/LineChartObject.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/ListBox.h"
#include "gui/PositionType.h"
#include "gui/Scrollbar.h"
#include "gui/WindowHandle.h"
#include "rules/Localise.h"

namespace
{
const char* const GRAPH_LINES_WINDOW = "ledger_linegraphs";
const char* const GRAPH_OPTIONS_WINDOW = "ledger_graph_option_buttons";
const char* const GRAPH_LEGEND_WINDOW = "ledger_linegraph_legend";
const char* const GRAPH_Y_LABEL_TYPE = "ledger_default_textbox_right";
const int GRAPH_OPTION_UNSELECTED = 1;
const int GRAPH_OPTION_SELECTED = 2;
// The room between the value labels and the chart.
const int GRAPH_Y_LABEL_GAP = 4;

// The series the box draws: its selected entry of its list, or none.
int GraphSelectedSeries(const CLedgerBox& box)
{
	const int option = box.SelectedOption;
	return option >= 0 && option < static_cast<int>(box.Series.size()) ? box.Series[static_cast<std::size_t>(option)] : -1;
}

CLedgerSeriesSource GraphSeriesOf(const CLedgerBox& box, const CCountry* country)
{
	return CLedgerSeriesSource::GetLedgerSeries(GraphSelectedSeries(box), country);
}

// A missing type gives 0, which makes a caller that steps by this offset place everything at the
// same spot.
int GraphPositionX(const CLedgerInterface& ledger, const char* name)
{
	const auto* type = dynamic_cast<const CPositionType*>(ledger.GetContext().GetGui().FindType(name));
	return type != nullptr ? type->GetPosition().x : 0;
}

// Coordinates are narrowed to 16 bits, so they must stay within -32768 to 32767.
SPoint GraphPoint(int x, int y)
{
	return SPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

void GraphDrawOptions(CLedgerInterface& ledger, CFixedWindow& window, const CLedgerBox& box)
{
	CFixedWindow* options = window.GetSubWindow(GRAPH_OPTIONS_WINDOW);
	if (options == nullptr)
		return;
	options->ShowFrame();
	const int offset = GraphPositionX(ledger, "ledger_graph_option_offset");
	CLedgerControls& controls = ledger.GetControls();
	for (std::size_t i = 0; i < box.Series.size(); ++i)
	{
		const int index = static_cast<int>(i);
		if (CGuiButton* button = controls.FindOrMakeButton(index, ledger.GetCurrentBox(), "ledger_graph_option_button", GRAPH_OPTION_UNSELECTED,
				*options, &ledger.GetOptionListener()))
		{
			// A button found again still has the frame of the last redraw, so the frame is set
			// each time and not only on making.
			button->SetFrame(index == box.SelectedOption ? GRAPH_OPTION_SELECTED : GRAPH_OPTION_UNSELECTED);
			button->SetPosition(GraphPoint(index * offset, 0));
		}
		if (CInstantTextBox* label = controls.FindOrMakeTextBox(index, *options, "ledger_graph_option_button_text"))
		{
			// Counting from the creation position keeps the label from drifting at each redraw:
			// created at x 10 with an offset of 100, option 2 stands at 210 every time.
			const SPoint own = label->GetCreationPosition();
			label->SetTextPosition(GraphPoint(own.x + index * offset, own.y));
			label->SetText(Localise(CLedgerSeriesSource::KeyOf(box.Series[i])));
		}
	}
}

// The labels under and left of the chart, placed from its corner and size; the lowest and highest values they give.
struct SGraphScale
{
	// Whole units, not thousandths; the minimum is never above zero.
	double min = 0.0;
	double max = 0.0;
};

SGraphScale GraphDrawLabels(CLedgerInterface& ledger, CFixedWindow& lines, const CLedgerBox& box, SPoint chartAt, SPoint chartSize)
{
	SGraphScale scale;
	const int count = CLedgerGraph::LABELS_PER_AXIS;
	// One running number covers both axes, horizontal first, so the text boxes get different names
	// in the same window and the point count is set before the vertical labels are asked for.
	for (int label = 0; label < 2 * count; ++label)
	{
		const bool xAxis = label < count;
		const int k = xAxis ? label : label - count;
		CLedgerCell cell;
		box.GetAxisLabel(ledger, xAxis, k, count, cell, box.LineShown);
		CInstantTextBox* text = ledger.GetControls().FindOrMakeTextBox(label, lines, xAxis ? std::string() : GRAPH_Y_LABEL_TYPE);
		if (text != nullptr)
		{
			const int width = text->GetMaxWidth() + GRAPH_Y_LABEL_GAP;
			const int height = static_cast<int>(text->GetSize() >> 16);
			// Vertical label 0 is the lowest and stands at the bottom: with 5 labels on a chart
			// 200 high, label 0 is placed 200 down and label 4 at 0, each moved up by half its
			// height. Horizontal steps are 5 short of an even share, so a width of 500 gives steps
			// of 95.
			const SPoint at = xAxis ? GraphPoint(chartAt.x + (chartSize.x / count - 5) * k, chartAt.y + chartSize.y + height / 2)
									: GraphPoint(chartAt.x - width, chartAt.y + (count - 1 - k) * (chartSize.y / (count - 1)) - height / 2);
			text->SetTextPosition(at);
			text->SetText(CLedgerGraph::LabelText(cell));
		}
		if (!xAxis && k == count - 1)
			scale.max = CLedgerGraph::LabelValue(cell);
		// The scale is read from the label cells even when a text box is missing. A lowest label
		// above zero still starts the chart at zero.
		if (!xAxis && k == 0)
			scale.min = cell.Kind == CLedgerCell::KIND_ABBREVIATED_UNSIGNED ? 0.0 : std::min(0.0, CLedgerGraph::LabelValue(cell));
	}
	return scale;
}

// One row's legend entry and line, and the value its line ends at.
struct SGraphLegendLine
{
	// Not freed by this struct; Draw hands it to the legend list or deletes it.
	CWindowHandle* entry = nullptr;
	CIcon* line = nullptr;
	int32_t last = 0;
};

CWindowHandle* GraphMakeLegendEntry(CLedgerInterface& ledger, const CLedgerCell& legend, int row, bool shown)
{
	CViewContext& context = ledger.GetContext();
	auto* entry = new CWindowHandle(context.GetGui(), context.GetGuiParent(), "ledger_legend_entry");
	CFixedWindow* window = entry->GetWindow();
	if (window == nullptr)
		return entry;
	if (auto* plupp = dynamic_cast<CIcon*>(window->Find(GUI_KIND_ICON, "ledger_legend_plupp")))
		plupp->SetHighlightColour(legend.Colour, true);
	if (auto* name = dynamic_cast<CInstantTextBox*>(window->Find(GUI_KIND_INSTANT_TEXTBOX, CLedgerControls::DEFAULT_TEXTBOX)))
		name->SetText(legend.Text);
	if (auto* check = dynamic_cast<CCheckBox*>(window->Find(GUI_KIND_CHECKBOX, "ledger_legend_checkbox")))
	{
		// The state is set before the listener is connected, so filling in the checkbox cannot
		// reach the listener as if the player had clicked.
		if (shown)
			check->CheckQuiet();
		else
			check->UncheckQuiet();
		check->Connect(&ledger.GetLegendListener(row));
	}
	return entry;
}

// Fills the row's line with its points from the lowest value up, or hides it; the value it ends at.
int32_t GraphDrawLine(CLedgerInterface& ledger, const CLedgerBox& box, CLedgerRow row, CIcon* line, const CColor& colour, bool shown,
	const SGraphScale& scale)
{
	CLedgerCell cell;
	if (!shown)
	{
		// A hidden line still reads its last point, because the legend is ordered by that value.
		box.GetCell(ledger, row, box.PointCount - 1, cell, nullptr);
		if (line != nullptr)
			line->Hide();
		return cell.Number;
	}
	if (box.PointCount <= 0)
		return 0;
	// Turns the minimum back into thousandths; the small addition keeps a double just under a
	// whole thousandth from dropping one too low. A minimum of -2.0 gives -2000, so a value of 500
	// is drawn at 2500, matching the maximum set below as the full span.
	const auto base = static_cast<int64_t>(std::floor((scale.min + 0.0005) * 1000.0));
	std::vector<CLineChartObject::SInputPoint> points;
	for (int j = 0; j < box.PointCount; ++j)
	{
		cell = CLedgerCell();
		box.GetCell(ledger, row, j, cell, nullptr);
		points.push_back({CFixedPoint::FromRaw(static_cast<int32_t>(cell.Number - base)), colour});
	}
	if (line != nullptr)
	{
		if (auto* chart = dynamic_cast<CLineChartObject*>(line->GetSpriteObject()))
		{
			chart->SetMaximum(static_cast<float>(scale.max - scale.min));
			chart->SetPoints(points);
		}
		line->Show();
	}
	// The cell still holds the last point of the loop, which is the newest value.
	return cell.Number;
}

// Must build the same name as FindOrMakeIcon gives the line, or RaiseChild would not find it.
std::string GraphLineName(const std::string& type, int index)
{
	return type + "i" + CLedgerControls::TwoDigits(index);
}
}

void CLedgerGraph::GetGraphCell(CLedgerInterface& ledger, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo* tooltip)
{
	const CCountry* country = row.FindCountry();
	if (tooltip != nullptr || country == nullptr)
		return;
	if (column == LEGEND_COLUMN)
	{
		cell.Kind = CLedgerCell::KIND_TEXT;
		cell.Text = country->GetName();
		cell.Colour = country->GetColor();
		return;
	}
	const CLedgerBox& box = ledger.GetCurrentBoxRecord();
	const CLedgerSeriesSource series = GraphSeriesOf(box, country);
	const int n = series.GetCount();
	cell.Kind = CLedgerCell::KIND_NUMBER;
	// Aligns every country's history at its newest entry. With 3 entries and 5 points, columns 0
	// to 4 read entries 0, 0, 0, 1, 2, so a short history starts flat; with none the value is 0.
	cell.Number = n > 0 ? series.GetValue(std::clamp(column + n - box.PointCount, 0, n - 1)) : 0;
}

int CLedgerGraph::PointsShown(int historyLength, int labelCount)
{
	// Never fewer points than labels, so the step between labels, points divided by labels, is at
	// least 1.
	return std::max(labelCount, std::min(MAX_POINTS, historyLength));
}

void CLedgerGraph::GetGraphAxisLabel(CLedgerInterface& ledger, bool xAxis, int index, int count, CLedgerCell& cell,
	const std::vector<uint8_t>& shown)
{
	CLedgerBox& box = ledger.GetCurrentBoxRecord();
	const CGameState& state = *CGameState::GetInstance();
	if (xAxis)
	{
		const CLedgerSeriesSource series = GraphSeriesOf(box, state.GetPlayerTag().GetCountry());
		const int n = series.GetCount();
		box.PointCount = PointsShown(n, count);
		// The player's history sets the dates. With 3 entries, 5 points and 5 labels, the first
		// two labels fall at -2 and -1 and show dashes, and the third is entry 0. With no history,
		// all labels show today's date.
		const int i = n > 0 ? box.PointCount / count * index - box.PointCount + n : 0;
		if (i < 0)
		{
			cell.Kind = CLedgerCell::KIND_TEXT;
			cell.Text = "---";
			return;
		}
		cell.Kind = CLedgerCell::KIND_DATE;
		cell.Date = n > 0 ? series.GetDate(i) : state.GetDate();
		return;
	}
	if (box.PercentScale && box.FullScale)
	{
		cell.Kind = CLedgerCell::KIND_RATIO;
		// The label's share of the axis in thousandths: label 1 of 5 gives 250 and the top one
		// 1000. A single label would divide by zero, hence the -1.
		cell.Number = count > 1 ? static_cast<int>(int64_t{index} * 1000 * 1000 / ((count - 1) * 1000)) : -1;
		return;
	}
	// Both start at zero, so the range always includes it. Only shown rows widen it, so hiding a
	// line can rescale the chart.
	int64_t low = 0;
	int64_t high = 0;
	const std::vector<CLedgerRow>& rows = ledger.GetBoxRows(ledger.GetCurrentBox());
	for (std::size_t r = 0; r < rows.size() && r < shown.size(); ++r)
	{
		if (shown[r] == 0)
			continue;
		const CLedgerSeriesSource series = GraphSeriesOf(box, rows[r].FindCountry());
		for (int j = std::max(0, series.GetCount() - box.PointCount); j < series.GetCount(); ++j)
		{
			low = std::min<int64_t>(low, series.GetValue(j));
			high = std::max<int64_t>(high, series.GetValue(j));
		}
	}
	// Spreads the labels evenly from low to high: for 0 to 10000 and 5 labels, label 2 gets 20000
	// here and 5000 below.
	const int64_t t = static_cast<int64_t>(std::floor((index + 0.0005) * 1000.0)) * (high - low) / 1000;
	const int64_t value = count > 1 ? low + t * 1000 / (int64_t{count - 1} * 1000) : low - 1;
	if (box.PercentScale)
	{
		cell.Kind = CLedgerCell::KIND_RATIO;
		cell.Number = static_cast<int>(value);
		return;
	}
	cell.Kind = CLedgerCell::KIND_INTEGER;
	// A positive value is rounded up to a whole unit, so a highest value of 10200 gets a top label
	// of 11 and stays inside the chart.
	cell.Integer = static_cast<int>((value + 999) / 1000);
}

std::string CLedgerGraph::LabelText(const CLedgerCell& cell)
{
	if (cell.Kind == CLedgerCell::KIND_DATE)
		return Localise(cell.Date.GetMonthNameKey(true)) + ", " + std::to_string(cell.Date.GetYear());
	// Relies on the order of the kinds: a kind added between these two would be sent to CellText
	// as well.
	if (cell.Kind >= CLedgerCell::KIND_TEXT && cell.Kind <= CLedgerCell::KIND_ABBREVIATED_UNSIGNED)
		return CLedgerSpreadsheet::CellText(cell);
	return cell.Text;
}

double CLedgerGraph::LabelValue(const CLedgerCell& cell)
{
	switch (cell.Kind)
	{
	case CLedgerCell::KIND_BIG_NUMBER:
	case CLedgerCell::KIND_BIG_MONEY:
	case CLedgerCell::KIND_BIG_RATIO:
		// Big numbers count in 1/32768, so 65536 is 2.0; the default case reads thousandths.
		return static_cast<double>(cell.BigNumber) / 32768.0;
	case CLedgerCell::KIND_INTEGER:
	case CLedgerCell::KIND_ABBREVIATED:
		return cell.Integer;
	case CLedgerCell::KIND_ABBREVIATED_UNSIGNED:
		return static_cast<unsigned>(cell.Integer);
	default:
		return cell.Number / 1000.0;
	}
}

std::vector<std::size_t> CLedgerGraph::LegendOrder(const std::vector<int32_t>& lastValues)
{
	std::vector<std::size_t> order(lastValues.size());
	for (std::size_t i = 0; i < order.size(); ++i)
		order[i] = i;
	const int32_t unknown = -1000;
	// Entries at -1000 go first, then the rest from high to low, with equal values kept in row
	// order: 500, -1000, 2000 gives the order 1, 2, 0.
	std::stable_sort(order.begin(), order.end(), [&lastValues](std::size_t a, std::size_t b) {
		const bool aUnknown = lastValues[a] == unknown;
		const bool bUnknown = lastValues[b] == unknown;
		if (aUnknown != bUnknown)
			return aUnknown;
		return !aUnknown && lastValues[a] > lastValues[b];
	});
	return order;
}

void CLedgerGraph::Draw(CLedgerInterface& ledger)
{
	CFixedWindow* window = ledger.GetBoxWindow(-1, -1);
	CFixedWindow* lines = window != nullptr ? window->GetSubWindow(GRAPH_LINES_WINDOW) : nullptr;
	CFixedWindow* legend = window != nullptr ? window->GetSubWindow(GRAPH_LEGEND_WINDOW) : nullptr;
	if (lines == nullptr || legend == nullptr)
		return;
	CLedgerBox& box = ledger.GetCurrentBoxRecord();
	CLedgerControls::ShowFrameOnly(*lines);
	GraphDrawOptions(ledger, *window, box);
	if (box.FillRows)
		box.FillRows(ledger);
	if (box.ClearRows)
		box.ClearRows(ledger);
	const std::vector<CLedgerRow>& rows = ledger.GetBoxRows(ledger.GetCurrentBox());
	const std::string chartType = ledger.GetCurrentPageRecord().Boxes.size() == 1 ? "ledger_linechart" : "ledger_linechart_half_size";
	CLedgerControls& controls = ledger.GetControls();
	// LineShown still has the row count of the last redraw, so the lines of rows that have since
	// gone can be hidden before it is resized.
	for (std::size_t gone = rows.size(); gone < box.LineShown.size(); ++gone)
		if (CIcon* line = controls.FindOrMakeIcon(static_cast<int>(gone), *lines, chartType))
			line->Hide();
	// New rows start shown, and the others keep their choice. This has to precede the labels,
	// whose range skips hidden rows.
	box.LineShown.resize(rows.size(), 1);
	CLedgerControls::ShowFrameOnly(*legend);
	// Row 0's line also serves to measure the chart, so it is made even without rows and then
	// hidden again below.
	CIcon* first = controls.FindOrMakeIcon(0, *lines, chartType);
	if (first == nullptr || !box.GetAxisLabel)
		return;
	// The width is in the low 16 bits and the height in the high ones: 0x00C80190 is 400 wide and
	// 200 high.
	const uint32_t size = first->GetSpriteSize();
	const SGraphScale scale = GraphDrawLabels(ledger, *lines, box, first->GetPosition(),
		GraphPoint(static_cast<int>(size & 0xFFFF), static_cast<int>(size >> 16)));
	if (rows.empty())
		first->Hide();
	auto* list = dynamic_cast<CListBox*>(legend->Find(GUI_KIND_LISTBOX, "legend_list"));
	// Read before the items are deleted, so the list can return to the same place once refilled;
	// -1 means there is nothing to restore.
	const float scroll = list != nullptr && list->GetScrollbar() != nullptr ? list->GetScrollbar()->GetValue() : -1.0f;
	if (list != nullptr)
	{
		list->Show();
		list->DeleteAllItems();
	}
	std::vector<SGraphLegendLine> drawn;
	std::vector<int32_t> lastValues;
	for (std::size_t k = 0; k < rows.size(); ++k)
	{
		CLedgerCell legendCell;
		box.GetCell(ledger, rows[k], LEGEND_COLUMN, legendCell, nullptr);
		const bool shown = box.LineShown[k] != 0;
		SGraphLegendLine entry;
		entry.entry = GraphMakeLegendEntry(ledger, legendCell, static_cast<int>(k), shown);
		entry.line = controls.FindOrMakeIcon(static_cast<int>(k), *lines, chartType);
		entry.last = GraphDrawLine(ledger, box, rows[k], entry.line, legendCell.Colour, shown, scale);
		drawn.push_back(entry);
		lastValues.push_back(entry.last);
	}
	const std::vector<std::size_t> order = LegendOrder(lastValues);
	// The order holds each row once, so each entry is either given to the list or deleted exactly
	// once.
	for (std::size_t k : order)
	{
		if (list != nullptr)
			list->AddItem(drawn[k].entry, false);
		else
			delete drawn[k].entry;
	}
	// Goes through the legend backwards, so the line at its top is raised last and ends up above
	// the others.
	for (auto k = order.rbegin(); k != order.rend(); ++k)
		if (box.LineShown[*k] != 0)
			lines->RaiseChild(GraphLineName(chartType, static_cast<int>(*k)));
	if (list == nullptr)
		return;
	if (scroll > -1.0f)
		list->GetScrollbar()->SetValue(scroll, false, false);
	list->Refresh();
}
