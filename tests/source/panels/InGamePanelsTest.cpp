// The views the in-game state asks for: the province panel opens for a province and follows the game's refresh
// requests.

#include "PanelWorldFixture.h"

#include "country/Country.h"
#include "dialogs/Dialog.h"
#include "gui/DeclaredControls.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/TextBox.h"
#include "map/Province.h"
#include "panels/CountryDiplomacyView.h"
#include "panels/CountryScreen.h"
#include "panels/InGamePanels.h"
#include "panels/ProvinceView.h"
#include "panels/View.h"

namespace
{
// Drives the in-game panels through the calls the game state makes: create, show, request a
// refresh, update. CInGamePanels has to be given the idler through Create before its views can be
// used. Requests for a country tab or an answered dialog are checked after the next Update, while
// a province rename is checked right after its call. Each test loads only the interface files it
// needs, so the fixture's usual setup is left empty.
class InGamePanelsTest : public CPanelWorldFixture
{
protected:
	// Each test reads the interface it needs.
	void SetUp() override {}
};
}

TEST_F(InGamePanelsTest, TheStatesViewsAreThePanelsOnceInstalled)
{
	SetUpWorld(false);
	CInGamePanels::Install();
	std::unique_ptr<CInGameViews> views = CInGameViews::Make();
	EXPECT_NE(dynamic_cast<CInGamePanels*>(views.get()), nullptr);
	// The maker is set for the whole class, so it is cleared again to keep it out of later tests.
	CInGameViews::SetMaker(nullptr);
}

TEST_F(InGamePanelsTest, TheProvincePanelOpensAndFollowsARename)
{
	SetUpWorld(false);
	CInGamePanels panels;
	panels.Create(m_Idler);
	CProvinceView& view = *panels.GetProvinceView();
	EXPECT_FALSE(view.IsOpen()) << "the game starts with the panel closed";
	panels.ShowProvince(PROVINCE);
	ASSERT_TRUE(view.IsOpen());
	panels.Update();

	CEditBox& box = *view.GetNameBox();
	// This text differs from the province's name, so any refill of the box would be noticed.
	box.GetEditor().SetText("Half typed");
	view.SetProvince(PROVINCE, false);
	EXPECT_EQ(box.GetEditor().GetText(), "Half typed") << "the same province again changes nothing";

	Province(PROVINCE).SetName("Neuhaven", true);
	// The province already has its new name at this point, so a panel that reacted to the wrong
	// number would show Neuhaven here.
	panels.UpdateProvinceName(PROVINCE + 1);
	EXPECT_EQ(box.GetEditor().GetText(), "Half typed") << "another province's name is not this panel's";
	panels.UpdateProvinceName(PROVINCE);
	EXPECT_EQ(box.GetEditor().GetText(), "Neuhaven");
}

TEST_F(InGamePanelsTest, AnInformationDialogJoinsThePopupsUntilItIsAnswered)
{
	SetUpWorld(false, {"infodialog.gui"});
	CInGamePanels panels;
	// Before Create the call is refused and returns false.
	EXPECT_FALSE(panels.ShowInfoDialog("Title", "Text")) << "no views yet";
	panels.Create(m_Idler);
	ASSERT_TRUE(panels.ShowInfoDialog("Title", "Text"));
	ASSERT_EQ(panels.GetContext()->GetPopups().size(), 1U);
	auto* dialog = dynamic_cast<CDialog*>(panels.GetContext()->GetPopups().front().get());
	ASSERT_NE(dialog, nullptr);
	ASSERT_NE(dialog->GetWindow(), nullptr);
	dialog->OnAgree();
	// The answered dialog is looked for only after an update, which is when the list of popups has
	// to be empty.
	panels.Update();
	EXPECT_TRUE(panels.GetContext()->GetPopups().empty());
}

TEST_F(InGamePanelsTest, TheOpenCountryTabRefreshesOnANewDayAndWhenTheGameAsks)
{
	SetUpWorld(false, {"scrollbars.gui", "countrybudget.gui", "countryoverview.gui", "countryideas.gui", "countryvictory.gui"});
	CInGamePanels panels;
	panels.Create(m_Idler);
	CCountryScreen& screen = *panels.GetCountryScreen();
	for (int tab : {CCountryScreen::TAB_OVERVIEW, CCountryScreen::TAB_VICTORY, CCountryScreen::TAB_POLICIES, CCountryScreen::TAB_ECONOMY})
		EXPECT_NE(screen.GetTab(tab), nullptr) << tab;
	panels.OpenCountryTab(CCountryScreen::TAB_ECONOMY, 0);
	// The first update comes before any booking, so the tab starts from 0.00 and the current day
	// is already dealt with.
	panels.Update();
	CTextBox& tax = dynamic_cast<CTextBox&>(*FindElement(*screen.GetCurrent()->GetWindow(), "province_tax_value"));
	CLedger& ledger = Player().GetCountry()->GetLedger();
	const auto booked = [&](int units) {
		// The reset makes each booking replace the last, so the second one reads 9.00 and not
		// 16.00.
		ledger.Reset();
		ledger.AddIncome(INCOME_PROVINCE_TAX, CFixedPoint(units));
		ledger.MonthlyUpdate();
	};
	booked(7);
	panels.Update();
	EXPECT_EQ(tax.GetText(), "0.00") << "the same day shows what it showed";
	// A request for a tab that is not open must leave the open one alone, so the booked 7 stays
	// unseen until the economy tab itself is asked for.
	panels.RefreshCountryPanel(CCountryScreen::TAB_POLICIES);
	panels.Update();
	EXPECT_EQ(tax.GetText(), "0.00") << "another tab's request";
	panels.RefreshCountryPanel(CCountryScreen::TAB_ECONOMY);
	panels.Update();
	EXPECT_EQ(tax.GetText(), "7.00");
	booked(9);
	CGameState& state = *CGameState::GetInstance();
	// The date is counted in hours, so adding one day's hours moves it to the next day. No refresh
	// is requested this time; the new day alone has to bring the 9.
	state.SetDate(CDate(state.GetDate().GetHours() + CDate::HOURS_PER_DAY));
	panels.Update();
	EXPECT_EQ(tax.GetText(), "9.00");
}

TEST_F(InGamePanelsTest, TheDiplomacyTabShowsTheCountryTheStateAsksFor)
{
	SetUpWorld(false, {"countryviews.gfx", "frontend.gfx", "countryideas.gui", "countrydiplomacy.gui"});
	CInGamePanels panels;
	panels.Create(m_Idler);
	CCountryDiplomacyView* diplomacy = panels.GetDiplomacyView();
	ASSERT_NE(diplomacy, nullptr);
	EXPECT_EQ(panels.GetCountryScreen()->GetTab(CCountryScreen::TAB_DIPLOMACY), diplomacy);
	const CCountryTag val = CountryDatabase::GetInstance()->FindValidTag("VAL");
	// The country is chosen while the tab is still closed, and opening the tab must not replace
	// that choice.
	panels.SelectDiplomacyCountry(val);
	panels.OpenCountryTab(CCountryScreen::TAB_DIPLOMACY, 0);
	EXPECT_EQ(diplomacy->GetSelectedCountry(), val.GetCountry());
	EXPECT_TRUE(diplomacy->IsVisible());
}
