// The ledger one game year after 1805.3.4, played by the computer with FRA seated, drawn on headless OpenGL: clicks on
// every tab and sub-tab open their pages, a row of the nations page opens that country's detail, and the nations
// and provinces tables are drawn as the reference pictures show them.

#include <gtest/gtest.h>

#include "../LedgerFixture.h"
#include "PixelImage.h"
#include "application/HeadlessGame.h"
#include "core/InputEvent.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"

namespace
{
class LedgerYearTest : public CLedgerFixture
{
protected:
	void SetUp() override
	{
		SetUpGameLedger(true);
		if (IsSkipped() || HasFatalFailure())
			return;
		RegisterUnitCommands();
		SetUpSampleMapData();
		CHeadlessGame::SSettings settings;
		settings.startDate = CDate::FromString("1805.3.4");
		settings.seeded = true;
		settings.seed = 1453;
		settings.country = "FRA";
		std::string error;
		ASSERT_TRUE(m_Game.Start(settings, error)) << error;
		m_Game.PlayUntil(CDate::FromString("1806.3.4"));
		CGameState::GetInstance()->SetPlayerTag(Tag("FRA"));
		m_Ledger->GetWindow()->SetPosition(SPoint{8, 22});
		m_Ledger->ShowPage(0);
	}

	// A press and a release of the left button a few pixels into the control of the ledger's window.
	void Click(const CGuiObject& control, SPoint corner = {})
	{
		m_Mouse.m_At = SPoint{static_cast<int16_t>(m_Ledger->GetWindow()->GetPosition().x + corner.x + control.GetPosition().x + 6),
			static_cast<int16_t>(m_Ledger->GetWindow()->GetPosition().y + corner.y + control.GetPosition().y + 6)};
		for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
		{
			CList<CInputEvent> events;
			CInputEvent event;
			event.InitMouseButton(&m_Mouse, action, CInputEvent::BUTTON_LEFT);
			events.PushBack(event);
			std::vector<CInputEvent> rowEvents{event};
			m_Manager->Update(&m_Mouse, 0, events);
			m_Ledger->HandleRowInput(rowEvents);
		}
	}

	// The rows the current page's first box shows.
	std::size_t RowCount() { return m_Ledger->GetBoxRows(0).size(); }

	CHeadlessGame m_Game;
};
}

TEST_F(LedgerYearTest, ClicksOpenEveryTabAndSubTabAYearIn)
{
	ASSERT_GE(CGameState::GetInstance()->GetDate(), CDate::FromString("1806.3.4"));
	const CLedgerCatalogue& pages = m_Ledger->GetCatalogue();
	ASSERT_EQ(m_Ledger->GetTabBar().size(), 9u);
	for (std::size_t tab = 0; tab < m_Ledger->GetTabBar().size(); ++tab)
	{
		const CLedgerTab record = m_Ledger->GetTabBar()[tab];
		Click(*record.Button);
		EXPECT_EQ(m_Ledger->GetCurrentPage(), record.TargetPage) << record.Label;
		const std::vector<CLedgerTab> subTabs = m_Ledger->GetSubTabBar();
		for (const CLedgerTab& subTab : subTabs)
		{
			Click(*m_Ledger->GetSubTabBar()[&subTab - subTabs.data()].Button);
			EXPECT_EQ(m_Ledger->GetCurrentPage(), subTab.TargetPage) << subTab.Label;
		}
	}
	for (int page : {pages.VictoryPage, pages.CountryPage, pages.EconomyPage, pages.ManpowerPage + 1, pages.IdeasPage, pages.ProvincesPage})
	{
		m_Ledger->ShowPage(page);
		EXPECT_GT(RowCount(), 0u) << "page " << page;
	}
	// A row of the nations page opens the country's detail.
	m_Ledger->ShowPage(pages.CountryPage);
	CFixedWindow& box = *m_Ledger->GetBoxWindow(-1, 0);
	const auto& list = *dynamic_cast<CListBox*>(box.Find(GUI_KIND_LISTBOX, CLedgerInterface::LIST_NAME));
	const CWindowHandle& entry = *list.GetRows().at(1);
	const auto* country = m_Ledger->GetBoxRows(0)[1].FindCountry();
	const SPoint corner{static_cast<int16_t>(box.GetPosition().x + list.GetPosition().x + entry.GetPosition().x + 200),
		static_cast<int16_t>(box.GetPosition().y + list.GetPosition().y + entry.GetPosition().y)};
	Click(*entry.GetWindow()->FindChild("t03"), corner);
	EXPECT_EQ(m_Ledger->GetCurrentPage(), pages.CountryDetailPage);
	EXPECT_EQ(m_Ledger->GetSelectedCountry(), country->GetTag());
}

TEST_F(LedgerYearTest, TheNationsAndProvincesTablesAYearIn)
{
	const CLedgerCatalogue& pages = m_Ledger->GetCatalogue();
	m_Ledger->ShowPage(pages.CountryPage);
	EXPECT_TRUE(MatchesReference(DrawFrame(), TEST_DATA_DIR "/ledger_nations_year.png"));
	m_Ledger->ShowPage(pages.ProvincesPage);
	EXPECT_TRUE(MatchesReference(DrawFrame(), TEST_DATA_DIR "/ledger_provinces_year.png"));
}
