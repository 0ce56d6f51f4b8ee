// The ledger's line graphs over the sample world: how many points a line shows, the axis labels, the legend's order
// and check boxes, and the fourteen series read from the countries' ledger histories.

#include <gtest/gtest.h>

#include "LedgerGraphFixture.h"
#include "dialogs/LedgerCatalogue.h"
#include "dialogs/LedgerCell.h"
#include "dialogs/LedgerSeriesSource.h"
#include "graphics/LineChartObject.h"
#include "gui/CheckBox.h"
#include "gui/GuiKind.h"
#include "gui/Icon.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"

namespace
{
// Checks the line graph by writing histories into the countries, showing the graph page and
// reading back what the ledger made of them: point count, labels, legend rows, cells and chart
// points. Histories have to be written before ShowGraphPage, as showing the page is what takes
// them up. Values come back as raw fixed-point numbers in thousandths, so 4.0 is read as 4000. The
// first graph country is the player, whose history length sets the number of points for the other
// lines too.
class LedgerGraphTest : public CLedgerGraphFixture
{
protected:
	void SetUp() override { SetUpGraphs(false); }

	// The names of the legend's entries, top to bottom.
	std::vector<std::string> LegendNames()
	{
		// The legend's rows exist once the graph page has been shown, so ShowGraphPage has to come
		// before this.
		CFixedWindow* legend = m_Ledger->GetBoxWindow(GRAPH_PAGE, 1)->GetSubWindow("ledger_linegraph_legend");
		const auto* list = dynamic_cast<const CListBox*>(legend->Find(GUI_KIND_LISTBOX, "legend_list"));
		std::vector<std::string> names;
		for (const CWindowHandle* row : list->GetRows())
			names.push_back(dynamic_cast<const CInstantTextBox*>(row->GetWindow()->Find(GUI_KIND_INSTANT_TEXTBOX, "ledger_default_textbox"))->GetText());
		return names;
	}

	// Asks the box's own cell callback, as the ledger does, with no tooltip wanted. The column is
	// the point's index from the oldest shown, or LEGEND_COLUMN for name and colour.
	CLedgerCell GraphCell(const CCountry& country, int column)
	{
		CLedgerCell cell;
		GraphBox().GetCell(*m_Ledger, CLedgerRow::Of(country), column, cell, nullptr);
		return cell;
	}
};
}

TEST_F(LedgerGraphTest, TheLinesShowThePlayersHistoryLengthBetweenFiveAndThirtyFivePoints)
{
	struct SCase
	{
		int points;
		int shown;
		std::vector<std::string> firstLabels;
	};
	// Five labels share the points evenly. With 50 months the oldest 15 are dropped, so the axis
	// starts 15 months after January 1804, in April 1805, and steps by 35 / 5 = 7 to November.
	// With 3 months two empty points are put in front, hence two dashes before January.
	const SCase cases[] = {{12, 12, {"Jan, 1804", "Mar, 1804"}}, {50, 35, {"Apr, 1805", "Nov, 1805"}}, {3, 5, {"---", "---", "Jan, 1804"}}};
	for (const SCase& test : cases)
	{
		SetAllHistories(test.points, 2.0);
		ShowGraphPage();
		EXPECT_EQ(GraphBox().PointCount, test.shown) << test.points;
		for (std::size_t k = 0; k < test.firstLabels.size(); ++k)
			EXPECT_EQ(AxisLabel(static_cast<int>(k)), test.firstLabels[k]) << test.points << " points, label " << k;
	}
}

TEST_F(LedgerGraphTest, AShorterHistoryRepeatsItsFirstValueAndNoHistoryIsZero)
{
	SetLandHistory(*m_GraphCountries[0], {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
	// Two values are set against the player's twelve points and aligned at the newest end: point
	// 11 is 5, point 10 is 4, and points 0 to 9 repeat the 4.
	SetLandHistory(*m_GraphCountries[1], {4, 5});
	SetLandHistory(*m_GraphCountries[2], {});
	ShowGraphPage();
	ASSERT_EQ(GraphBox().PointCount, 12);
	EXPECT_EQ(GraphCell(*m_GraphCountries[0], 0).Number, 1000);
	EXPECT_EQ(GraphCell(*m_GraphCountries[0], 11).Number, 12000);
	EXPECT_EQ(GraphCell(*m_GraphCountries[1], 0).Number, 4000);
	EXPECT_EQ(GraphCell(*m_GraphCountries[1], 10).Number, 4000);
	EXPECT_EQ(GraphCell(*m_GraphCountries[1], 11).Number, 5000);
	EXPECT_EQ(GraphCell(*m_GraphCountries[2], 5).Number, 0);
	const CLedgerCell legend = GraphCell(*m_GraphCountries[1], CLedgerGraph::LEGEND_COLUMN);
	EXPECT_EQ(legend.Text, m_GraphCountries[1]->GetName());
	EXPECT_EQ(legend.Colour.GetRed(), m_GraphCountries[1]->GetColor().GetRed());
}

TEST_F(LedgerGraphTest, TheValueAxisRoundsUpToWholeNumbersAndSpansZero)
{
	// The peak of 7.2 is neither the first nor the last value, so a top label of 8 shows that the
	// whole line is measured. The lowest value is 0.5, yet the axis still starts at 0.
	SetLandHistory(*m_GraphCountries[0], {1.0, 7.2, 3.0});
	SetLandHistory(*m_GraphCountries[1], {2.0});
	SetLandHistory(*m_GraphCountries[2], {0.5, 0.5});
	ShowGraphPage();
	EXPECT_EQ(AxisLabel(9), "8");
	EXPECT_EQ(AxisLabel(5), "0");
	// With all values below zero, zero becomes the top of the axis instead of its bottom.
	SetAllHistories(4, -3.0);
	ShowGraphPage();
	EXPECT_EQ(AxisLabel(9), "0");
	EXPECT_EQ(AxisLabel(5), "-2") << "whole numbers toward zero below it";
}

TEST_F(LedgerGraphTest, UncheckingEveryLegendEntryLeavesEveryValueLabelAtZero)
{
	SetAllHistories(6, 4.0);
	ShowGraphPage();
	ASSERT_EQ(AxisLabel(9), "4");
	// The listeners are told of a change directly; the graph is checked after HandleRowInput,
	// which needs no input events to bring it up to date.
	for (int row = 0; row < 3; ++row)
		m_Ledger->GetLegendListener(row).OnChange();
	std::vector<CInputEvent> none;
	m_Ledger->HandleRowInput(none);
	EXPECT_EQ(GraphBox().LineShown, std::vector<uint8_t>(3, 0));
	for (int label = 5; label < 10; ++label)
		EXPECT_EQ(AxisLabel(label), "0") << label;
	// An unchecked line keeps its icon in the window and is merely hidden, so looking it up must
	// still succeed.
	auto* line = dynamic_cast<CIcon*>(GraphLines().FindChild("ledger_linechart_half_sizei00"));
	ASSERT_NE(line, nullptr);
	EXPECT_FALSE(line->IsVisible());
}

TEST_F(LedgerGraphTest, ALastValueOfMinusOneIsListedFirstThenTheLargest)
{
	// The newest values are -1, 3 and 5. The -1 leads, then 5 comes before 3, although the second
	// country comes earlier in the row order.
	SetLandHistory(*m_GraphCountries[0], {2.0, -1.0});
	SetLandHistory(*m_GraphCountries[1], {3.0, 3.0});
	SetLandHistory(*m_GraphCountries[2], {9.0, 5.0});
	ShowGraphPage();
	EXPECT_EQ(LegendNames(), (std::vector<std::string>{m_GraphCountries[0]->GetName(), m_GraphCountries[2]->GetName(), m_GraphCountries[1]->GetName()}));
	// Entries of exactly -1000 come first in their given order (0, 2), the rest follow from large
	// to small: 7000, 5000, -2000. So -2000 gets no special place and ends last.
	EXPECT_EQ(CLedgerGraph::LegendOrder({-1000, 5000, -1000, 7000, -2000}), (std::vector<std::size_t>{0, 2, 3, 1, 4}));
	// Line icons are numbered by country row, not by legend position: 02 is the third country,
	// which the legend lists second.
	auto* line = dynamic_cast<CIcon*>(GraphLines().FindChild("ledger_linechart_half_sizei02"));
	ASSERT_NE(line, nullptr);
	const auto* chart = dynamic_cast<const CLineChartObject*>(line->GetSpriteObject());
	ASSERT_NE(chart, nullptr);
	ASSERT_EQ(chart->GetPoints().size(), 5u);
	EXPECT_NEAR(chart->GetPoints().back().w, 5.0f / 9.0f, 0.001f) << "from the bottom at 0 to the top label 9";
}

TEST_F(LedgerGraphTest, AnOptionButtonSelectsItsSeriesAndARowAddedLaterIsShown)
{
	SetAllHistories(6, 1.0);
	ShowGraphPage();
	CFixedWindow* options = m_Ledger->GetBoxWindow(GRAPH_PAGE, 1)->GetSubWindow("ledger_graph_option_buttons");
	auto* treasury = dynamic_cast<CGuiObject*>(options->FindChild("ledger_graph_option_button2"));
	ASSERT_NE(treasury, nullptr);
	EXPECT_EQ(dynamic_cast<const CInstantTextBox*>(options->FindChild("t02"))->GetText(), "Treasury");
	// One flag short for three countries. Selecting an option must keep the two existing choices
	// and add the missing one as shown.
	GraphBox().LineShown = {1, 0};
	m_Ledger->OnOptionSelect(treasury);
	// The option is a place in the box's Series {8, 9, 3}, so option 2 stands for series 3, the
	// treasury.
	EXPECT_EQ(GraphBox().SelectedOption, 2);
	EXPECT_EQ(GraphBox().LineShown, (std::vector<uint8_t>{1, 0, 1}));
}

TEST_F(LedgerGraphTest, TheSeriesAreReadFromTheCountrysLedgerHistories)
{
	CCountry& country = *m_GraphCountries[1];
	CLedger& ledger = country.GetLedger();
	ledger.ClearHistory();
	ledger.Reset();
	ledger.AddIncome(INCOME_PROVINCE_TAX, CFixedPoint(7));
	ledger.AddExpense(EXPENSE_LAND_MAINTENANCE, CFixedPoint(2));
	ledger.AddLandDominanceEntry(CFixedPoint(3), CDate::FromString("1805.2.1"));
	ledger.AddNavalDominanceEntry(CFixedPoint::FromRaw(1500), CDate::FromString("1805.2.1"));
	// Income and expense reach the histories here, so the update has to follow the entries above
	// and precede the reads below.
	ledger.MonthlyUpdate();
	// Expected values in thousandths. Series 2 is income less expense, 7000 - 2000 = 5000, and
	// series 10 is the mean of land and naval dominance, (3000 + 1500) / 2 = 2250.
	const std::pair<int, int32_t> cases[] = {{0, 7000}, {1, 2000}, {2, 5000}, {3, country.GetTreasury().GetRaw()}, {8, 3000}, {9, 1500},
		{10, 2250}, {11, country.GetIdeaCount() * 1000}};
	for (const auto& [series, value] : cases)
	{
		const CLedgerSeriesSource source = CLedgerSeriesSource::GetLedgerSeries(series, &country);
		ASSERT_EQ(source.GetCount(), 1) << series;
		EXPECT_EQ(source.GetValue(0), value) << series;
	}
	EXPECT_EQ(CLedgerSeriesSource::GetLedgerSeries(2, &country).GetDate(0), ledger.GetIncomeHistory()[INCOME_TOTAL].GetDate(0));
	// Series numbers run from 0 to 13. A number past them, or a null country, gives an empty
	// source.
	EXPECT_EQ(CLedgerSeriesSource::GetLedgerSeries(14, &country).GetCount(), 0);
	EXPECT_EQ(CLedgerSeriesSource::GetLedgerSeries(3, nullptr).GetCount(), 0);
	EXPECT_STREQ(CLedgerSeriesSource::KeyOf(13), "LO_IDEA_TOTAL_POINTS");
}

TEST_F(LedgerGraphTest, TheGamesGraphsFirstShowTreasuryManpowerGainIdeasAndLandDominance)
{
	const CLedgerCatalogue catalogue = CLedgerCatalogue::MakeGamePages();
	const std::pair<int, int> firsts[] = {{catalogue.EconomyPage, 3}, {catalogue.ManpowerPage, 4}, {catalogue.IdeasPage, 11}, {catalogue.VictoryPage, 8}};
	for (const auto& [page, series] : firsts)
	{
		// The graph is the last box on these pages, after any tables.
		const CLedgerBox& box = catalogue.Pages[page].Boxes.back();
		ASSERT_EQ(box.Kind, CLedgerBox::KIND_LINE_GRAPH) << page;
		// SelectedOption is an index into Series, so the series number has to be looked up through
		// it.
		EXPECT_EQ(box.Series[box.SelectedOption], series) << page;
		// Before a page is shown the count stands at 35, the most points a line can have.
		EXPECT_EQ(box.PointCount, 35);
	}
	EXPECT_TRUE(catalogue.Pages[catalogue.VictoryPage].Boxes.back().PercentScale);
}
