// The buildings page: which buildings it lists, when their buttons take clicks, what their tooltips say, and the
// confirmation that orders one.

#include "PanelWorldFixture.h"

#include "country/ConstructBuildingCommand.h"
#include "country/Country.h"
#include "dialogs/Dialog.h"
#include "gui/GuiControl.h"
#include "map/Province.h"
#include "panels/BuildingsView.h"
#include "panels/ProvinceView.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "script/Keywords.h"

namespace
{
// Drives the buildings page of an open province panel and reads back its list, button states,
// tooltips and orders. The panel is opened on one province with a treasury of 1000, so the tests
// start from a page whose buildings can be paid for. The page's entries pair a button with an
// index into the building database, and the helpers translate between them. A test that changes
// the country or the province calls Update on the page before it reads the buttons again.
class BuildingsViewTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(false);
		m_View = std::make_unique<CProvinceView>(*m_Context);
		Country().SetTreasury(CFixedPoint(1000));
		m_View->SetProvince(PROVINCE, true);
		m_View->Open();
		m_View->OpenBuildingsView();
	}

	void TearDown() override
	{
		// Popups and view go before the base class tears down, since the view was built on
		// m_Context.
		m_Context->DeleteAllPopups();
		m_View.reset();
		CPanelWorldFixture::TearDown();
	}

	CCountry& Country() { return *Player().GetCountry(); }
	CBuildingsView& Page() { return *dynamic_cast<CBuildingsView*>(m_View->GetSubView(CProvinceView::BUILDINGS_PAGE)); }
	// An entry past the end of the list throws from at() instead of reading a wrong building.
	const CBuilding& BuildingOf(int entry) { return *BuildingDatabase::GetInstance()->GetByIndex(Page().GetEntries().at(entry).second); }
	CTooltipInfo TooltipOf(int entry) { return Page().GetTooltip(*Page().GetEntries().at(entry).first); }

	std::unique_ptr<CProvinceView> m_View;
};
}

TEST_F(BuildingsViewTest, OnlyTheBuildingsTheCountryMayBuildAreListed)
{
	std::vector<int> allowed;
	const auto& buildings = BuildingDatabase::GetInstance()->GetBuildings();
	// Index 0 is skipped, which is why the bound below is size() - 1.
	for (std::size_t i = 1; i < buildings.size(); ++i)
		if (Country().CanBuildBuilding(*buildings[i], Province(PROVINCE)))
			allowed.push_back(static_cast<int>(i));
	std::vector<int> listed;
	for (const auto& [button, index] : Page().GetEntries())
		listed.push_back(index);
	// Comparing whole vectors also fixes the order: the page must list in database order.
	EXPECT_EQ(listed, allowed);
	EXPECT_LT(listed.size(), buildings.size() - 1) << "the palisade that stands is refused";
	const CBuilding* palisade = BuildingDatabase::GetInstance()->GetBuilding("fort_palisade");
	EXPECT_EQ(std::count(listed.begin(), listed.end(), palisade->GetIndex()), 0);
}

TEST_F(BuildingsViewTest, AnUnaffordableBuildingIsDisabledAndSaysItsPrice)
{
	ASSERT_FALSE(Page().GetEntries().empty());
	// Each button must be enabled first, so that the later disabling can only come from the
	// treasury.
	for (const auto& [button, index] : Page().GetEntries())
		EXPECT_FALSE(button->IsDisabled());
	const CFixedPoint cost = Country().GetBuildingCost(BuildingOf(0));
	// One raw unit short is the smallest shortfall: a cost of 50 leaves 49.999.
	Country().SetTreasury(cost - CFixedPoint::FromRaw(1));
	Page().Update();
	EXPECT_TRUE(Page().GetEntries()[0].first->IsDisabled());
	const std::string text = TooltipOf(0).text;
	// Position 0 means the tooltip opens with the name on a line of its own.
	EXPECT_EQ(text.find(BuildingOf(0).GetLocalisedName() + "\n"), 0U) << text;
	EXPECT_NE(text.find("It costs " + FixedPointToString(cost, 1) + " ducats"), std::string::npos) << text;
	EXPECT_EQ(text.find("already being raised"), std::string::npos) << text;
}

TEST_F(BuildingsViewTest, AnyConstructionUnderWayDisablesEveryBuilding)
{
	CConstructBuildingCommand order(&BuildingOf(0), PROVINCE);
	ASSERT_TRUE(order.IsValid());
	// The order is executed directly, not posted, so the province is under construction at once.
	order.Execute();
	ASSERT_TRUE(Province(PROVINCE).IsConstructingBuilding());
	Page().Update();
	for (std::size_t i = 0; i < Page().GetEntries().size(); ++i)
	{
		EXPECT_TRUE(Page().GetEntries()[i].first->IsDisabled()) << i;
		EXPECT_NE(TooltipOf(static_cast<int>(i)).text.find("A building is already being raised here."), std::string::npos) << i;
	}
}

TEST_F(BuildingsViewTest, AgreeingPostsOneOrderAndPlaysTheBuildingSoundDecliningNothing)
{
	for (bool agree : {true, false})
	{
		m_Context->m_Posted.clear();
		// The click below sends the panel back to the info page, so each round must reopen the
		// buildings page.
		m_View->OpenBuildingsView();
		Page().OnBuildingButton(Page().GetEntries().at(0).first);
		// Cleared after the click, so that only sounds from answering the dialog are counted.
		m_Context->m_Played.clear();
		EXPECT_EQ(m_View->GetCurrentIndex(), CProvinceView::INFO_PAGE) << "the panel goes back while the dialog asks";
		ASSERT_EQ(m_Context->GetPopups().size(), 1U);
		auto& dialog = dynamic_cast<CDialog&>(*m_Context->GetPopups()[0]);
		if (agree)
			dialog.OnAgree();
		else
			dialog.OnDecline();
		// Sweeping removes the answered dialog; otherwise the next round would find two popups.
		m_Context->SweepPopups();
		EXPECT_TRUE(m_Context->GetPopups().empty());
		if (!agree)
		{
			EXPECT_TRUE(m_Context->m_Posted.empty());
			continue;
		}
		ASSERT_EQ(m_Context->m_Posted.size(), 1U);
		EXPECT_EQ(m_Context->m_Posted[0]->GetType(), KEYWORD_CONSTRUCTBUILDING);
		EXPECT_EQ(std::count(m_Context->m_Played.begin(), m_Context->m_Played.end(), "building"), 1);
	}
}
