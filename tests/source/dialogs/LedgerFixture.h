// The ledger over the sample world at 1805.3.4 played by FRA, on an 800 x 600 screen, with sixteen test pages: page 0
// has two spreadsheet boxes over the countries (all of them, and the top major powers), a click on a row centres
// the map on the country's capital; pages 3 and 4 share two sub-tabs and page 10 has four.
#pragma once

#include <memory>
#include <vector>

#include "../panels/PanelWorldFixture.h"
#include "country/Country.h"
#include "dialogs/LedgerCell.h"
#include "dialogs/LedgerInterface.h"
#include "dialogs/LedgerRows.h"
#include "map/Province.h"
#include "script/IdRegistry.h"

// The state the ledger's row clicks reach: where the map went.
class CLedgerTestIdler : public CIdler
{
public:
	void CenterMapOn(const CProvince& province) override { centred.push_back(province.GetId()); }
	std::vector<int> centred;
};

class CLedgerFixture : public CPanelWorldFixture
{
protected:
	void SetUpLedger(bool pixels)
	{
		m_InterfaceFiles.insert(m_InterfaceFiles.end(), {"ledger.gfx", "ledger.gui"});
		m_ScreenSize = SPoint{800, 600};
		// The army rows find their units by id.
		InitIds(0, 1);
		SetUpWorld(pixels);
		if (IsSkipped() || HasFatalFailure())
			return;
		m_LedgerContext = std::make_unique<CRecordingViewContext>(m_LedgerIdler, *m_Manager);
		m_Ledger = std::make_unique<CLedgerInterface>(*m_LedgerContext,
			CLedgerInterface::SOwner{.closed = [this](int page) { m_Reopened.push_back(page); }, .resume = {}}, TestPages());
	}

	// The ledger of the game's own pages, shown.
	void SetUpGameLedger(bool pixels)
	{
		SetUpLedger(pixels);
		if (IsSkipped() || HasFatalFailure())
			return;
		m_Ledger.reset();
		m_Ledger = std::make_unique<CLedgerInterface>(*m_LedgerContext, CLedgerInterface::SOwner{}, CLedgerCatalogue::MakeGamePages());
		m_Ledger->SetVisible(true);
	}

	void TearDown() override
	{
		m_Ledger.reset();
		m_LedgerContext.reset();
		CPanelWorldFixture::TearDown();
		ShutdownIds();
	}

	// A box over the countries: the name and the number of provinces.
	static CLedgerBox CountryBox(CLedgerBox::RowFiller rows)
	{
		CLedgerBox box;
		box.GetCell = [](CLedgerInterface&, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo*) {
			const auto* country = row.FindCountry();
			if (column == 0)
			{
				cell.Kind = CLedgerCell::KIND_COUNTRY;
				cell.Country = country->GetTag();
			}
			else if (column == 1)
			{
				cell.Kind = CLedgerCell::KIND_INTEGER;
				cell.Integer = static_cast<int>(country->GetOwnedProvinces().size());
			}
		};
		box.OnRowClick = [](CLedgerInterface& ledger, CLedgerRow row) {
			CLedgerInterface::OnProvinceRowClick(ledger, CLedgerRow::OfProvince(row.FindCountry()->GetCapital()));
		};
		box.FillRows = std::move(rows);
		box.ClearRows = CLedgerInterface::DefaultClearRows;
		box.Columns = {{"LEDGER_NAME", 3}, {"LEDGER_HEADER_PROVINCES", 1}};
		return box;
	}

	static CLedgerTab TestSubTab(int page)
	{
		CLedgerTab tab;
		tab.Label = "Page " + std::to_string(page);
		tab.TargetPage = page;
		return tab;
	}

	static CLedgerCatalogue TestPages()
	{
		CLedgerCatalogue catalogue;
		catalogue.Pages.resize(16);
		for (CLedgerPage& page : catalogue.Pages)
		{
			page.HeaderKey = "LEDGER_HEADER_COUNTRY";
			page.Boxes = {CountryBox({})};
		}
		catalogue.Pages[0].Boxes = {CountryBox(CLedgerRows::FillAllCountries), CountryBox(CLedgerRows::FillTopMajors)};
		catalogue.Pages[3].SubTabs = {TestSubTab(3), TestSubTab(4)};
		catalogue.Pages[4].SubTabs = catalogue.Pages[3].SubTabs;
		catalogue.Pages[10].SubTabs = {TestSubTab(10), TestSubTab(11), TestSubTab(1), TestSubTab(2)};
		return catalogue;
	}

	CFixedWindow& BoxWindow(int box) { return *m_Ledger->GetBoxWindow(0, box); }

	CLedgerTestIdler m_LedgerIdler;
	std::unique_ptr<CRecordingViewContext> m_LedgerContext;
	std::unique_ptr<CLedgerInterface> m_Ledger;
	std::vector<int> m_Reopened;
};
