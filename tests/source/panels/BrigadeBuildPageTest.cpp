// The military tab's build page: which provinces it lists, the totals against the country's means, the selection
// buttons and the orders it posts.

#include "PanelWorldFixture.h"

#include "country/BuildUnitCommand.h"
#include "country/Country.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/TextBox.h"
#include "map/Province.h"
#include "panels/BrigadeProvinceEntry.h"
#include "panels/CountryMilitaryView.h"
#include "panels/ViewHelpers.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"

namespace
{
// Each test plays on a fresh world with one CCountryMilitaryView shown for the player's country.
// The tests call the view's handlers directly instead of clicking, then read the result from its
// province entries, its tooltips and the orders collected in m_Context. Expected sizes and costs
// are worked out from the live country, so they follow the sample data. A brigade has to be chosen
// before the entries, and the helpers that read them, mean anything.
class BrigadeBuildPageTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(false);
		// Known starting means; the tests about totals set their own. The world must exist first,
		// since Country() goes through the player's tag.
		Country().SetTreasury(CFixedPoint(5000));
		Country().SetManpower(CFixedPoint(100000));
		m_View = std::make_unique<CCountryMilitaryView>(*m_Context);
		m_View->Show();
	}

	void TearDown() override
	{
		// The view was built on the context, so it goes before the base class takes the world
		// down.
		m_View.reset();
		CPanelWorldFixture::TearDown();
	}

	CCountry& Country() { return *Player().GetCountry(); }
	const CBrigade& Template(const char* name) { return *CBrigadeDatabase::GetInstance()->GetBrigade(name); }
	const CBrigade& Line() { return Template("FRA_Line_Infantry_Brigade_1805"); }
	// The cost is asked per province, so sums add up entries instead of multiplying one price. The
	// index refers to the current list, and at() throws when it is past the end.
	CFixedPoint LineCost(std::size_t entry)
	{
		return Country().GetBrigadeCost(Line(), m_View->GetProvinceEntries().at(entry)->GetProvince(), true);
	}

	// Recounts from the country itself what the page should list: a core counts only while the
	// player both owns and controls it, and each flag narrows that further.
	std::size_t CountCores(bool harbour, bool cities)
	{
		std::size_t count = 0;
		for (int id : Country().GetCoreProvinces())
		{
			const CProvince& province = Province(id);
			count += province.GetOwner() == Player() && province.GetController() == Player() &&
				(!harbour || province.GetHarborLevel() > 0) && (!cities || province.IsCity());
		}
		return count;
	}

	void SetCitiesOnly(bool on)
	{
		auto* box = dynamic_cast<CCheckBox*>(FindElement(*m_View->GetBuildWindow(), "cities_only_checkbox"));
		ASSERT_NE(box, nullptr);
		if (on)
			box->CheckQuiet();
		else
			box->UncheckQuiet();
		// The box is set quietly, so the handler is called by hand to make the list follow.
		m_View->OnCitiesOnlyChanged();
	}

	std::vector<bool> Checks()
	{
		std::vector<bool> checks;
		for (const auto& entry : m_View->GetProvinceEntries())
			checks.push_back(entry->IsChecked());
		return checks;
	}

	// A missing button reads as disabled.
	bool BuildEnabled()
	{
		auto* button = dynamic_cast<CGuiControl*>(FindElement(*m_View->GetBuildWindow(), "build_selected_button"));
		return button != nullptr && !button->IsDisabled();
	}

	std::unique_ptr<CCountryMilitaryView> m_View;
};
}

TEST_F(BrigadeBuildPageTest, ItListsOwnedCoresWithAHarbourForShipsAndCitiesOnlyWhenAsked)
{
	m_View->ChooseBrigade(Line());
	EXPECT_TRUE(m_View->IsBuildWindowVisible());
	EXPECT_EQ(m_View->GetProvinceEntries().size(), CountCores(false, false));
	m_View->ChooseBrigade(Template("FRA_Ships_of_the_Line_1805"));
	EXPECT_EQ(m_View->GetProvinceEntries().size(), CountCores(true, false));
	for (const auto& entry : m_View->GetProvinceEntries())
		EXPECT_GT(entry->GetProvince()->GetHarborLevel(), 0);
	m_View->ChooseBrigade(Line());
	const std::size_t all = m_View->GetProvinceEntries().size();
	for (std::size_t i = 0; i < 2; ++i)
		const_cast<CProvince*>(m_View->GetProvinceEntries()[i]->GetProvince())->SetCity(false, false);
	SetCitiesOnly(true);
	EXPECT_EQ(m_View->GetProvinceEntries().size(), CountCores(false, true));
	// Two provinces lost their city status above, so this also needs every listed province to have
	// been a city before.
	EXPECT_EQ(m_View->GetProvinceEntries().size(), all - 2) << "the list shrinks to the cities";
	for (const auto& entry : m_View->GetProvinceEntries())
		EXPECT_TRUE(entry->GetProvince()->IsCity());
	SetCitiesOnly(false);
	EXPECT_EQ(m_View->GetProvinceEntries().size(), all);
}

TEST_F(BrigadeBuildPageTest, AProvinceWithoutRecruitsShowsDashes)
{
	const CBrigade& guard = Template("FRA_Imperial_Guard_1805");
	CBuildUnitCommand order(Player(), &guard, CIdPair(), CIdPair(), PROVINCE);
	order.AssignIds();
	ASSERT_TRUE(order.IsValid());
	// The order runs directly, not through the context, and before the page is filled. The guard
	// differs from the line brigade chosen next, so the name shown must come from the province's
	// construction and not from the choice.
	order.Execute();
	m_View->ChooseBrigade(Line());
	for (const auto& entry : m_View->GetProvinceEntries())
	{
		const bool queued = entry->GetProvince()->GetId() == PROVINCE;
		EXPECT_EQ(entry->GetConstructionName(), queued ? guard.GetLocalisedName() : "---") << entry->GetProvince()->GetName();
		const std::string tip = entry->GetTooltip(*FindElement(*entry->GetWindow(), "construction")).text;
		EXPECT_EQ(tip, queued ? "Raising now: " + guard.GetLocalisedName() : "Nothing is being raised here.");
	}
}

TEST_F(BrigadeBuildPageTest, TotalsEqualToTheTreasuryAreRefusedButEqualManpowerIsNot)
{
	m_View->ChooseBrigade(Line());
	ASSERT_GE(m_View->GetProvinceEntries().size(), 2U);
	m_View->GetProvinceEntries()[0]->SetChecked(true);
	m_View->GetProvinceEntries()[1]->SetChecked(true);
	const CFixedPoint money = LineCost(0) + LineCost(1);
	const CFixedPoint men = Country().GetBrigadeManpowerCost(Line()) * CFixedPoint(2);
	// Each case strains one limit. Money must stay strictly below the treasury, so an exact match
	// is refused; manpower may match exactly, and is refused only when one man short.
	struct
	{
		CFixedPoint treasury;
		CFixedPoint manpower;
		const char* tip;
	} cases[] = {{money, men + CFixedPoint(1), "The treasury cannot pay for them all."},
		{money + CFixedPoint(1), men, "Raise the brigade in every chosen province."},
		{money + CFixedPoint(1), men - CFixedPoint(1), "There are not enough men for them all."}};
	for (const auto& c : cases)
	{
		Country().SetTreasury(c.treasury);
		Country().SetManpower(c.manpower);
		// The means changed behind the view's back, so the totals are worked out again here.
		m_View->UpdateBuildWindow();
		EXPECT_EQ(m_View->GetBuildButtonTooltip().text, c.tip);
		EXPECT_EQ(BuildEnabled(), std::string(c.tip) == "Raise the brigade in every chosen province.") << c.tip;
	}
}

TEST_F(BrigadeBuildPageTest, SelectMaxChecksWhatTheTreasuryPaysInListOrder)
{
	m_View->ChooseBrigade(Line());
	ASSERT_GE(m_View->GetProvinceEntries().size(), 4U);
	const CFixedPoint twice = LineCost(0) + LineCost(1);
	std::vector<bool> firstTwo(m_View->GetProvinceEntries().size(), false);
	firstTwo[0] = firstTwo[1] = true;
	// If every entry cost 100, the treasuries would be 250 and 200: both pay for two, the first
	// because half a price buys no third. Selecting everything beforehand shows that old checks
	// are cleared.
	for (CFixedPoint treasury : {twice + CFixedPoint::FromRaw(LineCost(2).GetRaw() / 2), twice})
	{
		m_View->OnSelectAll();
		Country().SetTreasury(treasury);
		m_View->OnSelectMax();
		EXPECT_EQ(Checks(), firstTwo) << FixedPointToString(treasury, 3);
	}
	// The last treasury equals the total exactly: the selection accepts that, while the build
	// button needs money to spare.
	EXPECT_EQ(m_View->GetBuildButtonTooltip().text, "The treasury cannot pay for them all.");
}

TEST_F(BrigadeBuildPageTest, AddSelectChecksTheNextUncheckedCyclically)
{
	m_View->ChooseBrigade(Line());
	const std::size_t count = m_View->GetProvinceEntries().size();
	ASSERT_GE(count, 3U);
	m_View->OnSelectAll();
	const std::vector<bool> all = Checks();
	m_View->OnAddSelect();
	EXPECT_EQ(Checks(), all) << "every box checked: nothing changes";
	m_View->OnDeselectAll();
	m_View->GetProvinceEntries()[count - 1]->SetChecked(true);
	// The chosen row is where the search starts. With five entries, it starts at 4, wraps round
	// and checks 0.
	m_View->SelectProvinceEntry(static_cast<int>(count - 1));
	m_View->OnAddSelect();
	std::vector<bool> expected(count, false);
	expected[0] = expected[count - 1] = true;
	EXPECT_EQ(Checks(), expected) << "from the last entry on, the first unchecked is the first";
	// Removing takes back the box just added at 0 and leaves the chosen last row checked.
	m_View->OnRemoveSelect();
	expected[0] = false;
	EXPECT_EQ(Checks(), expected);
	for (std::size_t i = 0; i < count; ++i)
	{
		CGuiObject* highlight = FindElement(*m_View->GetProvinceEntries()[i]->GetWindow(), "cb_highlight");
		ASSERT_NE(highlight, nullptr);
		EXPECT_EQ(highlight->IsVisible(), i == count - 1) << "only the chosen row is highlighted: " << i;
	}
}

TEST_F(BrigadeBuildPageTest, BuildingPostsOneOrderPerCheckedProvinceAndGoesBack)
{
	m_View->ChooseBrigade(Line());
	ASSERT_GE(m_View->GetProvinceEntries().size(), 2U);
	std::vector<int> provinces;
	for (std::size_t i = 0; i < 2; ++i)
	{
		m_View->GetProvinceEntries()[i]->SetChecked(true);
		// The ids are noted now because building empties the list.
		provinces.push_back(m_View->GetProvinceEntries()[i]->GetProvince()->GetId());
	}
	m_View->OnBuildSelected();
	ASSERT_EQ(m_Context->m_Posted.size(), 2U);
	for (std::size_t i = 0; i < 2; ++i)
	{
		// The cast to a reference throws if another kind of command was posted.
		const auto& order = dynamic_cast<const CBuildUnitCommand&>(*m_Context->m_Posted[i]);
		EXPECT_EQ(order.GetProvince(), provinces[i]);
		EXPECT_EQ(order.GetBrigade(), &Line());
		EXPECT_TRUE(order.IsValid());
	}
	EXPECT_FALSE(m_View->IsBuildWindowVisible());
	EXPECT_TRUE(m_View->GetProvinceEntries().empty());
	// Going back closes the window and drops the entries, but the chosen brigade is kept.
	EXPECT_EQ(m_View->GetChosenBrigade(), &Line());
}
