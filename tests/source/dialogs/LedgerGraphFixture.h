// The ledger over the sample world with the interface of its graphs, panes and detail box: page 3 holds a table and
// a line graph (land dominance, naval dominance, treasury) over FRA, the player, and two other countries whose
// histories the tests write.
#pragma once

#include <string>
#include <vector>

#include "LedgerFixture.h"
#include "country/Ledger.h"
#include "dialogs/LedgerGraph.h"
#include "gui/FixedWindow.h"
#include "gui/InstantTextBox.h"

class CLedgerGraphFixture : public CLedgerFixture
{
protected:
	static constexpr int GRAPH_PAGE = 3;

	void SetUpGraphs(bool pixels)
	{
		m_InterfaceFiles.insert(m_InterfaceFiles.end(), {"countryviews.gfx", "unitview.gfx", "ledger_graphs.gfx", "ledger_graphs.gui"});
		SetUpLedger(pixels);
		if (IsSkipped() || HasFatalFailure())
			return;
		for (const char* tag : {"FRA", "GBR", "VAL"})
			m_GraphCountries.push_back(Tag(tag).GetCountry());
		const auto rows = [this](CLedgerInterface& ledger) {
			for (CCountry* country : m_GraphCountries)
				ledger.GetBoxRows(ledger.GetCurrentBox()).push_back(CLedgerRow::Of(*country));
		};
		CLedgerBox graph;
		graph.Kind = CLedgerBox::KIND_LINE_GRAPH;
		graph.GetCell = CLedgerGraph::GetGraphCell;
		graph.GetAxisLabel = CLedgerGraph::GetGraphAxisLabel;
		graph.FillRows = rows;
		graph.ClearRows = CLedgerInterface::DefaultClearRows;
		graph.Series = {8, 9, 3};
		m_Ledger->GetPages()[GRAPH_PAGE].Boxes = {CountryBox(rows), graph};
	}

	// The country's land dominance history: one value a month from 1804.1.1.
	static void SetLandHistory(CCountry& country, const std::vector<double>& values)
	{
		CLedger& ledger = country.GetLedger();
		ledger.ClearHistory();
		CDate date = CDate::FromString("1804.1.1");
		for (double value : values)
		{
			ledger.AddLandDominanceEntry(CFixedPoint::FromRaw(static_cast<int32_t>(value * 1000.0)), date);
			date.AddMonths(1);
		}
	}

	// Every history point of the countries at the same value.
	void SetAllHistories(int points, double value)
	{
		for (CCountry* country : m_GraphCountries)
			SetLandHistory(*country, std::vector<double>(static_cast<std::size_t>(points), value));
	}

	void ShowGraphPage()
	{
		m_Ledger->SetVisible(true);
		m_Ledger->ShowPage(GRAPH_PAGE);
	}

	CLedgerBox& GraphBox() { return m_Ledger->GetPages()[GRAPH_PAGE].Boxes[1]; }
	CFixedWindow& GraphLines() { return *m_Ledger->GetBoxWindow(GRAPH_PAGE, 1)->GetSubWindow("ledger_linegraphs"); }

	// The text of axis label L: 0 to 4 under the chart, 5 to 9 left of it from the bottom up.
	std::string AxisLabel(int label)
	{
		const auto* text = dynamic_cast<const CInstantTextBox*>(GraphLines().FindChild("t" + CLedgerControls::TwoDigits(label)));
		return text != nullptr ? text->GetText() : std::string("<none>");
	}

	std::vector<CCountry*> m_GraphCountries;
};
