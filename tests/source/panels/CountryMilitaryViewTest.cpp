// The military tab: the order of its brigade list, its kind filters, its sorts and its values.

#include "PanelWorldFixture.h"

#include "country/Country.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "gui/ListBox.h"
#include "panels/BrigadeEntry.h"
#include "panels/CountryMilitaryView.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"
#include "script/ValueText.h"

namespace
{
// Checks the military tab through the rows it lists, the filter boxes and the texts it produces,
// without drawing anything. A fresh view is built for each test on the fixture's context, and
// tests change it by sorting or by flipping a filter box. They then read the brigades back row by
// row and compare them with the database or with an earlier reading.
class CountryMilitaryViewTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(false);
		m_View = std::make_unique<CCountryMilitaryView>(*m_Context);
	}

	void TearDown() override
	{
		// The view was built on the fixture's context, so it goes before the fixture takes its
		// world down.
		m_View.reset();
		CPanelWorldFixture::TearDown();
	}

	std::vector<const CBrigade*> Listed()
	{
		std::vector<const CBrigade*> brigades;
		// The cast is unchecked: it relies on the brigade list holding nothing but CBrigadeEntry
		// rows.
		for (const CWindowHandle* row : m_View->GetBrigadeList()->GetRows())
			brigades.push_back(static_cast<const CBrigadeEntry*>(row)->GetBrigade());
		return brigades;
	}

	void Click(const char* box)
	{
		CCheckBox* check = m_View->FindFilterBox(box);
		// A failed assertion leaves only this helper, so the calling test still runs on.
		ASSERT_NE(check, nullptr) << box;
		if (check->IsChecked())
			check->UncheckQuiet();
		else
			check->CheckQuiet();
		// The box is flipped first and the view's handler is called by hand afterwards, so the
		// handler reads the new state.
		m_View->OnTypeFilterChanged();
	}

	std::unique_ptr<CCountryMilitaryView> m_View;
};
}

TEST_F(CountryMilitaryViewTest, BeforeAnySortThePlayersBrigadesStandInReverseDatabaseOrder)
{
	ASSERT_NE(m_View->GetBrigadeList(), nullptr);
	std::vector<const CBrigade*> expected = CBrigadeDatabase::GetInstance()->GetCountryBrigades("FRA");
	std::reverse(expected.begin(), expected.end());
	EXPECT_EQ(Listed(), expected);
}

TEST_F(CountryMilitaryViewTest, UncheckingInfantryHidesItsFourTypesAndUnchecksLand)
{
	Click("filterbutton_infantry");
	EXPECT_FALSE(m_View->FindFilterBox("filterbutton_land")->IsChecked());
	EXPECT_TRUE(m_View->FindFilterBox("filterbutton_naval")->IsChecked());
	for (const CBrigade* brigade : Listed())
	{
		// Naval brigades pass through IsLand(). Among land brigades only cavalry, artillery and
		// service may remain, so one of any other land type fails.
		const int type = brigade->GetType();
		EXPECT_FALSE(brigade->IsLand() && type != SUBUNIT_CAVALRY && type != SUBUNIT_ARTILLERY && type != SUBUNIT_SERVICE)
			<< brigade->GetName();
	}
	Click("filterbutton_infantry");
	EXPECT_TRUE(m_View->FindFilterBox("filterbutton_land")->IsChecked());
	// The second click has to bring back the full list, not just tick the land box again.
	EXPECT_EQ(Listed().size(), CBrigadeDatabase::GetInstance()->GetCountryBrigades("FRA").size());
}

TEST_F(CountryMilitaryViewTest, AFilterChangeThatHidesNothingKeepsTheOrder)
{
	// Sorting by cost first gives the list an order of its own, so a filter change that refilled
	// it in the unsorted order could be noticed.
	m_View->SortBrigades(CCountryMilitaryView::SORT_COST);
	const std::vector<const CBrigade*> before = Listed();
	Click("filterbutton_service");
	EXPECT_EQ(Listed(), before) << "FRA has no service brigade";
}

TEST_F(CountryMilitaryViewTest, TheSameSortTwiceReverses)
{
	m_View->SortBrigades(CCountryMilitaryView::SORT_MEN);
	const std::vector<const CBrigade*> men = Listed();
	for (std::size_t i = 1; i < men.size(); ++i)
		EXPECT_GE(men[i - 1]->GetCount(), men[i]->GetCount());
	m_View->SortBrigades(CCountryMilitaryView::SORT_MEN);
	// The second sort must be the exact mirror of the first, so brigades with equal men change
	// places too. A plain ascending sort that kept ties in order would fail.
	EXPECT_EQ(Listed(), std::vector<const CBrigade*>(men.rbegin(), men.rend()));
}

TEST_F(CountryMilitaryViewTest, WarExhaustionAndSupplyTexts)
{
	// A maximum of zero gives 0% instead of a division; 5 out of 20 gives 25%.
	EXPECT_EQ(CCountryMilitaryView::FormatWarExhaustion(CFixedPoint(5), CFixedPoint()), "0%");
	EXPECT_EQ(CCountryMilitaryView::FormatWarExhaustion(CFixedPoint(5), CFixedPoint(20)), "25%");
	EXPECT_EQ(FormatAbbreviatedSigned(1500, 2), "+1.50k");
	EXPECT_EQ(FormatAbbreviatedSigned(0, 2), "0") << "no plus sign";
}

TEST_F(CountryMilitaryViewTest, TheSupplyTooltipSumsProductionAndTheArmiesUse)
{
	CFixedWindow* page = m_View->GetWindow()->GetSubWindow("brigadeswindow");
	ASSERT_NE(page, nullptr);
	CGuiObject* supply = FindElement(*page, "supply_value");
	ASSERT_NE(supply, nullptr);
	const CTooltipInfo tip = m_View->GetTooltip(*supply);
	// Finding the text at position 0 means that the tooltip starts with it.
	EXPECT_EQ(tip.text.find("Each day "), 0U) << tip.text;
	EXPECT_EQ(tip.description.find("Supply produced:\n"), 0U) << tip.description;
	EXPECT_NE(tip.description.find("\nSupply used:\n"), std::string::npos) << tip.description;
}

TEST_F(CountryMilitaryViewTest, TheWarExhaustionTooltipSaysWhatItDoesOnlyWhenItDoesSomething)
{
	CCountry& country = *Player().GetCountry();
	country.UpdateModifiers();
	const std::string calm = CCountryMilitaryView::GetWarExhaustionTooltip(country);
	EXPECT_EQ(calm.find(Localise("WE_MODIFIED_BY") + "\n"), 0U) << calm;
	country.AddWarExhaustion(CFixedPoint(4));
	// The modifiers are worked out again after the exhaustion rises from its earlier value, before
	// the tooltip is read.
	country.UpdateModifiers();
	const std::string tired = CCountryMilitaryView::GetWarExhaustionTooltip(country);
	EXPECT_EQ(tired.find(Localise("WARE_EFFECTS") + "\n"), 0U) << tired;
	// The line break in front shows that the causes now follow the effects, where the calm tooltip
	// began with them.
	EXPECT_NE(tired.find("\n" + Localise("WE_MODIFIED_BY") + "\n"), std::string::npos) << tired;
}
