// The ledger's window over the sample world at 1805.3.4 played by FRA: the page switches and their buttons, the tab
// bar's layout, the box windows, the controls made by number, the rows, the sort buttons and the row clicks.

#include <gtest/gtest.h>

#include <algorithm>

#include "GuiText.h"
#include "LedgerFixture.h"
#include "core/InputEvent.h"
#include "country/ConstructBuildingCommand.h"
#include "diplomacy/War.h"
#include "dialogs/LedgerCoalitionBox.h"
#include "dialogs/LedgerSpreadsheet.h"
#include "diplomacy/Coalition.h"
#include "map/BuildingConstruction.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"

namespace
{
class LedgerWindowTest : public CLedgerFixture
{
protected:
	void SetUp() override { SetUpLedger(false); }

	// A name that finds no control answers false, just as a disabled control does.
	bool IsEnabled(const char* name) const
	{
		const auto* control = dynamic_cast<const CGuiControl*>(m_Ledger->GetWindow()->FindChild(name));
		return control != nullptr && !control->IsDisabled();
	}
	// Icons that FindChild does not give are looked up by their kind. A name found neither way
	// counts as hidden.
	bool IsShown(const char* name) const
	{
		const CGuiObject* control = m_Ledger->GetWindow()->FindChild(name);
		if (control == nullptr)
			control = m_Ledger->GetWindow()->Find(GUI_KIND_ICON, name);
		return control != nullptr && control->IsVisible();
	}

	// Neither the window nor the list is checked, so the box must exist on a page that has been
	// drawn.
	CListBox& List(int box) { return *dynamic_cast<CListBox*>(BoxWindow(box).Find(GUI_KIND_LISTBOX, CLedgerInterface::LIST_NAME)); }

	// One frame of the interface with the pointer at the point and the events.
	void Frame(SPoint pointer, std::initializer_list<int> actions = {})
	{
		// The pointer moves first, because the events below are made from this mouse.
		m_Mouse.m_At = pointer;
		CList<CInputEvent> events;
		for (int action : actions)
		{
			CInputEvent event;
			event.InitMouseButton(&m_Mouse, action, CInputEvent::BUTTON_LEFT);
			events.PushBack(event);
		}
		m_Manager->Update(&m_Mouse, 0, events);
	}

	// The ledger's row input for one event of the pointer at the point, after a frame has found what is under it.
	void RowEvent(SPoint pointer, int action)
	{
		Frame(pointer);
		CInputEvent event;
		event.InitMouseButton(&m_Mouse, action, CInputEvent::BUTTON_LEFT);
		// The event goes straight to the ledger and not through the manager, whose frame above had
		// no events. What a test sees is thus the work of the row input alone.
		std::vector<CInputEvent> events{event};
		m_Ledger->HandleRowInput(events);
	}

	CIcon& Highlight(int box, int row) { return *dynamic_cast<CIcon*>(List(box).GetRows()[row]->GetWindow()->Find(GUI_KIND_ICON, "highlight")); }
	// The windows' corners add up from the ledger's down to the row's.
	SPoint RowCorner(int box, int row)
	{
		const SPoint ledger = m_Ledger->GetWindow()->GetPosition();
		const SPoint window = BoxWindow(box).GetPosition();
		const SPoint list = List(box).GetPosition();
		const SPoint entry = List(box).GetRows()[row]->GetPosition();
		// Adding 16-bit coordinates gives an int, which the braces would refuse to narrow without
		// the casts.
		return SPoint{static_cast<int16_t>(ledger.x + window.x + list.x + entry.x), static_cast<int16_t>(ledger.y + window.y + list.y + entry.y)};
	}
};
}

TEST_F(LedgerWindowTest, PagesClampAndTheirButtonsFollow)
{
	m_Ledger->ShowPage(0);
	m_Ledger->SetVisible(true);
	ASSERT_TRUE(m_Ledger->IsVisible());
	// A page number out of range is clamped: -1 stays on page 0, and 99 below ends on 15.
	m_Ledger->ShowPage(-1);
	EXPECT_EQ(m_Ledger->GetCurrentPage(), 0);
	EXPECT_FALSE(IsEnabled("prev_page"));
	EXPECT_TRUE(IsEnabled("next_page"));
	// Page 12 is the last one that the next button leads to. The pages 13 to 15 behind it show a
	// back button in place of the page number and the switches.
	m_Ledger->ShowPage(12);
	EXPECT_TRUE(IsEnabled("prev_page"));
	EXPECT_FALSE(IsEnabled("next_page"));
	EXPECT_TRUE(IsShown("page_number"));
	EXPECT_FALSE(IsShown("back"));
	m_Ledger->ShowPage(99);
	EXPECT_EQ(m_Ledger->GetCurrentPage(), 15);
	for (int page : {13, 14, 15})
	{
		m_Ledger->ShowPage(page);
		EXPECT_TRUE(IsShown("back")) << page;
		EXPECT_FALSE(IsShown("page_number")) << page;
		EXPECT_FALSE(IsShown("page_number_bg")) << page;
		EXPECT_FALSE(IsShown("prev_page")) << page;
	}
	m_Ledger->ShowPage(5);
	m_Ledger->OnNextPage();
	EXPECT_EQ(m_Ledger->GetCurrentPage(), 6);
	m_Ledger->OnPrevPage();
	m_Ledger->OnPrevPage();
	EXPECT_EQ(m_Ledger->GetCurrentPage(), 4);
	// Back returns to the page shown before the current one. The calls above went 5, 6, 5, 4, so
	// it leads to 5.
	m_Ledger->OnBack();
	EXPECT_EQ(m_Ledger->GetCurrentPage(), 5);
}

TEST_F(LedgerWindowTest, ClosingFromADetailPageReopensThePageBeforeIt)
{
	struct SCase
	{
		int before;
		int detail;
		int reopened;
	};
	// Closing from 14 or 15 reopens the page that was open before. Page 13 reopens itself,
	// although it has a back button too, and so does an ordinary page such as 6.
	for (const SCase& test : {SCase{3, 14, 3}, SCase{7, 15, 7}, SCase{2, 13, 13}, SCase{6, 6, 6}})
	{
		m_Ledger->SetVisible(true);
		m_Ledger->ShowPage(test.before);
		m_Ledger->ShowPage(test.detail);
		m_Ledger->OnClose();
		EXPECT_FALSE(m_Ledger->IsVisible());
		// The list grows over the cases, so the last entry belongs to this one. Reading it from an
		// empty list would be undefined, hence the assertion.
		ASSERT_FALSE(m_Reopened.empty());
		EXPECT_EQ(m_Reopened.back(), test.reopened) << test.detail;
	}
}

TEST_F(LedgerWindowTest, ARefreshWhileHiddenDoesNothing)
{
	m_Ledger->SetVisible(true);
	m_Ledger->ShowPage(0);
	const std::vector<CLedgerRow> shown = m_Ledger->GetBoxRows(0);
	EXPECT_FALSE(shown.empty());
	m_Ledger->SetVisible(false);
	// No filler of this page of countries would add a province, so the marker survives just as
	// long as the rows are not filled again.
	const CLedgerRow marker = CLedgerRow::OfProvince(7);
	m_Ledger->GetBoxRows(0).push_back(marker);
	m_Ledger->SetDirty();
	m_Ledger->RefreshContent();
	EXPECT_EQ(m_Ledger->GetBoxRows(0).back(), marker);
	// Visible and not dirty: nothing is drawn again and the rows stay.
	m_Ledger->SetVisible(true);
	// The marker is added again after the window is shown, so that its survival speaks for the
	// refresh below and not for the showing.
	m_Ledger->GetBoxRows(0).push_back(marker);
	m_Ledger->RefreshContent();
	EXPECT_EQ(m_Ledger->GetBoxRows(0).back(), marker);
}

TEST_F(LedgerWindowTest, NineTabsMakeRowsOfFiveAndFour)
{
	const std::vector<CLedgerTab>& tabs = m_Ledger->GetTabBar();
	ASSERT_EQ(tabs.size(), 9u);
	const SPoint start{20, 46};
	for (std::size_t i = 0; i < tabs.size(); ++i)
	{
		// Five tabs fill a row, 148 pixels apart, and rows are 32 apart. Tab 7 is in column 2 of
		// row 1, at x = 20 + 296 = 316 and y = 46 + 32 = 78.
		EXPECT_EQ(tabs[i].Position.x, start.x + static_cast<int>(i % 5) * 148) << i;
		EXPECT_EQ(tabs[i].Position.y, start.y + static_cast<int>(i / 5) * 32) << i;
		EXPECT_NE(m_Ledger->GetWindow()->FindChild("ledger_tab_" + std::to_string(i)), nullptr);
	}
	EXPECT_EQ(tabs[3].TargetPage, 3);
	// A tab's index is not its page: some pages are reached by sub-tabs, so the ninth tab opens
	// page 12.
	EXPECT_EQ(tabs[8].TargetPage, 12);
	m_Ledger->SetVisible(true);
	m_Ledger->ShowPage(4);
	// Page 4 belongs to the fourth tab, which is therefore the marked one with frame 2. The tab
	// with index 4 stays unmarked, although its index equals the page.
	EXPECT_EQ(tabs[3].Button->GetFrame(), 2);
	EXPECT_EQ(tabs[4].Button->GetFrame(), 1);
}

TEST_F(LedgerWindowTest, SubTabsStartAgainAtTheSecondStartAndMarkTheCurrentPage)
{
	m_Ledger->SetVisible(true);
	m_Ledger->ShowPage(11);
	std::vector<CLedgerTab> subTabs = m_Ledger->GetSubTabBar();
	EXPECT_TRUE(subTabs.empty());
	m_Ledger->ShowPage(10);
	subTabs = m_Ledger->GetSubTabBar();
	ASSERT_EQ(subTabs.size(), 4u);
	EXPECT_EQ(subTabs[0].Position.x, 20);
	EXPECT_EQ(subTabs[1].Position.x, 20 + 148);
	// The third sub-tab begins again at the second start, 400; going on in steps of 148 it would
	// be at 316.
	EXPECT_EQ(subTabs[2].Position.x, 400);
	EXPECT_EQ(subTabs[3].Position.x, 400 + 148);
	for (const CLedgerTab& tab : subTabs)
		EXPECT_EQ(tab.Button->GetFrame(), tab.TargetPage == 10 ? 2 : 1) << tab.TargetPage;
	// A page without sub-tabs takes the controls away.
	m_Ledger->ShowPage(9);
	EXPECT_TRUE(m_Ledger->GetSubTabBar().empty());
	EXPECT_EQ(m_Ledger->GetWindow()->FindChild("ledger_subtab_0"), nullptr);
	// A sub-tab opens its page.
	m_Ledger->ShowPage(3);
	// The second sub-tab of page 3 leads to page 4. The bar is read anew after the click, because
	// drawing a page can replace its buttons.
	m_Ledger->OnTabClick(m_Ledger->GetSubTabBar()[1].Button);
	EXPECT_EQ(m_Ledger->GetCurrentPage(), 4);
	EXPECT_EQ(m_Ledger->GetSubTabBar()[1].Button->GetFrame(), 2);
	EXPECT_EQ(m_LedgerContext->m_Played.back(), "click");
}

TEST_F(LedgerWindowTest, BoxesShareTheContentArea)
{
	// The position gives the space above a box's list, here 30 pixels. It is read before the
	// ledger is shown, so that the boxes are laid out with it.
	ReadGuiText(*m_Manager, "guitypes = { positionType = { name = \"dimensions\" position = { x = 10 y = 30 } } }");
	m_Ledger->SetVisible(true);
	m_Ledger->ShowPage(0);
	const SPoint content{20, 148};
	EXPECT_EQ(BoxWindow(0).GetPosition().y, content.y);
	// Two boxes halve a content height of 300: the second starts 150 lower, and each list keeps
	// 150 - 30 = 120.
	EXPECT_EQ(BoxWindow(1).GetPosition().y, content.y + 150);
	EXPECT_EQ(List(0).GetSize().y, 120);
	EXPECT_EQ(m_Ledger->GetBoxWindow(0, 1), &BoxWindow(1));
	m_Ledger->ShowPage(2);
	// The one box of this page has the whole height, so its list is 300 - 30 = 270 high.
	EXPECT_EQ(dynamic_cast<CListBox*>(m_Ledger->GetBoxWindow(2, 0)->Find(GUI_KIND_LISTBOX, CLedgerInterface::LIST_NAME))->GetSize().y, 270);
	// Leaving a page hides its box windows and keeps them, so the name can still be found.
	EXPECT_FALSE(m_Ledger->GetWindow()->FindChild("ledger0p0")->IsVisible());
}

TEST_F(LedgerWindowTest, ControlsAreMadeOnceByNumber)
{
	CFixedWindow& window = BoxWindow(0);
	CLedgerControls& controls = m_Ledger->GetControls();
	CInstantTextBox* text = controls.FindOrMakeTextBox(7, window);
	ASSERT_NE(text, nullptr);
	// A text box's name is t and its number in two digits.
	EXPECT_EQ(window.FindChild("t07"), text);
	// The stored number may change without losing the control: the next call still finds it by 7,
	// from which its name was made, and returns the same box with 70 in it.
	controls.SetNumbers(text, 70, 0);
	EXPECT_EQ(controls.FindOrMakeTextBox(7, window), text);
	EXPECT_EQ(controls.GetNumber(text), 70);
	// An empty type name stands for the default button, named b and its number. With a type given,
	// as below, the type's name comes first: building_button3.
	CGuiButton* sort = controls.FindOrMakeButton(12, 1, "", 0, window, nullptr);
	ASSERT_NE(sort, nullptr);
	EXPECT_EQ(window.FindChild("b12"), sort);
	EXPECT_EQ(sort->GetTypeName(), "ledger_default_button");
	EXPECT_EQ(controls.GetSecond(sort), 1);
	CGuiButton* building = controls.FindOrMakeButton(3, 0, "building_button", 0, window, nullptr);
	EXPECT_EQ(window.FindChild("building_button3"), building);
}

TEST_F(LedgerWindowTest, ASortButtonTwiceFlipsTheOrder)
{
	m_Ledger->SetVisible(true);
	m_Ledger->ShowPage(0);
	CFixedWindow* sortButtons = BoxWindow(0).GetSubWindow("ledger_sort_buttons");
	auto* names = dynamic_cast<CGuiButton*>(sortButtons->FindChild("b0"));
	auto* provinces = dynamic_cast<CGuiButton*>(sortButtons->FindChild("b1"));
	ASSERT_NE(names, nullptr);
	ASSERT_NE(provinces, nullptr);
	// This must be a copy, because the click sorts the box's own rows.
	const std::vector<CLedgerRow> byName = m_Ledger->GetBoxRows(0);
	// The page opens sorted by this column ascending, so the first click already flips it. The
	// result is the exact reverse, with equal names reversed too.
	m_Ledger->OnSortClick(names);
	std::vector<CLedgerRow> reversed = byName;
	std::reverse(reversed.begin(), reversed.end());
	EXPECT_EQ(m_Ledger->GetBoxRows(0), reversed);
	m_Ledger->OnSortClick(provinces);
	// A click on another column starts it descending, and a second click on it turns it to
	// ascending.
	EXPECT_FALSE(m_Ledger->GetCurrentPageRecord().Boxes[0].SortAscending);
	EXPECT_EQ(m_Ledger->GetCurrentPageRecord().Boxes[0].SortColumn, 1);
	const auto count = [](CLedgerRow row) { return row.FindCountry()->GetOwnedProvinces().size(); };
	const std::vector<CLedgerRow>& rows = m_Ledger->GetBoxRows(0);
	// Countries with equally many provinces may stand in either order, as the comparison is
	// strict.
	EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [&count](CLedgerRow a, CLedgerRow b) { return count(a) > count(b); }));
	m_Ledger->OnSortClick(provinces);
	EXPECT_TRUE(m_Ledger->GetCurrentPageRecord().Boxes[0].SortAscending);
}

TEST_F(LedgerWindowTest, SurplusEntriesGoBackToThePool)
{
	m_Ledger->SetVisible(true);
	m_Ledger->ShowPage(0);
	const int rows = List(0).GetItemCount();
	ASSERT_GT(rows, 3);
	EXPECT_EQ(static_cast<std::size_t>(rows), m_Ledger->GetBoxRows(0).size());
	// The filler is changed in the page's record, and the ledger must then be marked dirty: a
	// refresh without that would leave the old rows.
	m_Ledger->GetCurrentPageRecord().Boxes[0].FillRows = CLedgerRows::FillTopMajors;
	m_Ledger->SetDirty();
	m_Ledger->RefreshContent();
	const int majors = List(0).GetItemCount();
	EXPECT_LT(majors, rows);
	// Entries that lose their row are kept in the pool and not destroyed. With 10 rows and 4
	// majors, for example, 6 would wait there.
	EXPECT_EQ(m_Ledger->GetPoolSize(), static_cast<std::size_t>(rows - majors));
	m_Ledger->GetCurrentPageRecord().Boxes[0].FillRows = CLedgerRows::FillAllCountries;
	m_Ledger->SetDirty();
	m_Ledger->RefreshContent();
	EXPECT_EQ(List(0).GetItemCount(), rows);
	// The longer list takes its entries from the pool first, which ends empty.
	EXPECT_EQ(m_Ledger->GetPoolSize(), 0u);
}

TEST_F(LedgerWindowTest, TheRowUnderThePointerLightsAndAReleaseRunsItsAction)
{
	m_Ledger->SetVisible(true);
	m_Ledger->ShowPage(0);
	const SPoint corner = RowCorner(1, 1);
	const SPoint size = List(1).GetRows()[1]->GetWindow()->GetSize();
	// The x just past the row's width still counts as the row.
	const SPoint rightEdge{static_cast<int16_t>(corner.x + size.x), static_cast<int16_t>(corner.y + 10)};
	RowEvent(rightEdge, CInputEvent::ACTION_PRESSED);
	EXPECT_TRUE(Highlight(1, 1).IsVisible());
	EXPECT_TRUE(m_LedgerIdler.centred.empty());
	// The y just past the row's height belongs to the next row, so no height lies in two rows and
	// the light moves from row 1 to row 2.
	const SPoint bottomEdge{static_cast<int16_t>(corner.x + 40), static_cast<int16_t>(corner.y + size.y)};
	RowEvent(bottomEdge, CInputEvent::ACTION_PRESSED);
	EXPECT_FALSE(Highlight(1, 1).IsVisible());
	EXPECT_TRUE(Highlight(1, 2).IsVisible());
	// Sounds played so far are dropped, so that the comparison below sees those of the release
	// alone.
	m_LedgerContext->m_Played.clear();
	// This point is away from the row's flag, so the release runs the row's own action: it centres
	// the map on the country's capital.
	const SPoint middle{static_cast<int16_t>(corner.x + 300), static_cast<int16_t>(corner.y + 10)};
	RowEvent(middle, CInputEvent::ACTION_RELEASED);
	const auto* country = m_Ledger->GetBoxRows(1)[1].FindCountry();
	EXPECT_EQ(m_LedgerIdler.centred, std::vector<int>{country->GetCapital()});
	EXPECT_EQ(m_LedgerContext->m_Played, std::vector<std::string>{"click"});
	// Over the row's flag the release is the flag's.
	const CIcon* flag = dynamic_cast<CIcon*>(List(1).GetRows()[1]->GetWindow()->FindChild("ledger_default_flagi00"));
	ASSERT_NE(flag, nullptr);
	const SPoint onFlag{static_cast<int16_t>(corner.x + flag->GetPosition().x + 4), static_cast<int16_t>(corner.y + flag->GetPosition().y + 6)};
	RowEvent(onFlag, CInputEvent::ACTION_RELEASED);
	// The count is still the one from the release before, so the row did nothing this time.
	EXPECT_EQ(m_LedgerIdler.centred.size(), 1u);
}

TEST_F(LedgerWindowTest, RowSourcesReadTheGameStatesLists)
{
	CGameState& state = *CGameState::GetInstance();
	auto ended = std::make_unique<CWar>(Tag("GBR"), Tag("SPA"));
	const CWar* endedWar = state.AddPreviousWar(std::move(ended));
	auto running = std::make_unique<CWar>(Player(), Tag("GBR"));
	running->AddAttacker(Player());
	running->AddDefender(Tag("GBR"));
	const CWar* runningWar = state.AddWar(std::move(running));
	// This war has an attacker and no defender. It stands in the list of running wars, yet the
	// rows must show it among the past ones.
	auto deserted = std::make_unique<CWar>(Player(), Tag("SPA"));
	deserted->AddAttacker(Player());
	const CWar* desertedWar = state.AddWar(std::move(deserted));
	// The fillers add to the current box, so the box is chosen and emptied first; otherwise the
	// rows of the filler before would remain. The rows are returned as a copy, which the next call
	// cannot change.
	const auto rows = [this](CLedgerBox::RowFiller fill) {
		m_Ledger->SetCurrentBox(0);
		m_Ledger->GetBoxRows(0).clear();
		fill(*m_Ledger);
		return m_Ledger->GetBoxRows(0);
	};
	const std::vector<CLedgerRow> past = rows(CLedgerRows::FillPastWars);
	// The one row more than the previous wars is the deserted war, which comes last.
	ASSERT_EQ(past.size(), state.GetPreviousWars().size() + 1);
	EXPECT_EQ(past.back(), CLedgerRow::Of(*desertedWar));
	EXPECT_NE(std::find(past.begin(), past.end(), CLedgerRow::Of(*endedWar)), past.end());
	const std::vector<CLedgerRow> active = rows(CLedgerRows::FillActiveWars);
	EXPECT_NE(std::find(active.begin(), active.end(), CLedgerRow::Of(*runningWar)), active.end());
	EXPECT_EQ(std::find(active.begin(), active.end(), CLedgerRow::Of(*desertedWar)), active.end());
	const std::vector<CLedgerRow> rivals = rows(CLedgerRows::FillPlayerAndRivals);
	ASSERT_FALSE(rivals.empty());
	EXPECT_EQ(rivals.front(), CLedgerRow::OfCountry(Player()));
	// The player leads the list and must not appear a second time among the rivals.
	EXPECT_EQ(std::count(rivals.begin(), rivals.end(), rivals.front()), 1);
	EXPECT_TRUE(rows(CLedgerRows::FillObjectives).empty());
	const std::vector<CLedgerRow> provinces = rows(CLedgerRows::FillPlayerProvinces);
	EXPECT_EQ(provinces.size(), Player().GetCountry()->GetOwnedProvinces().size());
}

// A provinces box whose second column offers a building: its button orders it, and once the province builds the
// button is disabled.
TEST_F(LedgerWindowTest, ABuildingButtonOrdersTheBuildingUntilTheProvinceBuilds)
{
	// Ample money keeps the price of a building from ruling out each candidate below.
	Player().GetCountry()->SetTreasury(CFixedPoint(100000));
	int provinceId = 0;
	const CBuilding* offered = nullptr;
	for (int id : Player().GetCountry()->GetOwnedProvinces())
		for (const CBuilding* building : BuildingDatabase::GetInstance()->GetBuildings())
			if (offered == nullptr && CLedgerSpreadsheet::CanOrderBuilding(Province(id), *building))
			{
				offered = building;
				provinceId = id;
			}
	ASSERT_NE(offered, nullptr);
	CProvince& province = Province(provinceId);
	// The page's first box is given its own rows and cells before the page is shown, so that the
	// drawing below already uses them.
	CLedgerBox& box = m_Ledger->GetPages()[1].Boxes[0];
	box.FillRows = CLedgerRows::FillPlayerProvinces;
	box.OnRowClick = CLedgerInterface::OnProvinceRowClick;
	// The building is captured as a pointer by value, so the function stays usable apart from this
	// local variable. The first column shows the province's id, each other one the building.
	box.GetCell = [offered](CLedgerInterface&, CLedgerRow row, int column, CLedgerCell& cell, CTooltipInfo*) {
		cell.Kind = column == 0 ? CLedgerCell::KIND_INTEGER : CLedgerCell::KIND_BUILDING;
		cell.Integer = row.GetNumber();
		cell.BuildingIndex = offered->GetIndex();
	};
	m_Ledger->SetVisible(true);
	m_Ledger->ShowPage(1);
	const std::vector<CLedgerRow>& rows = m_Ledger->GetBoxRows(0);
	const auto first = std::find(rows.begin(), rows.end(), CLedgerRow::OfProvince(provinceId));
	ASSERT_NE(first, rows.end());
	CListBox& list = *dynamic_cast<CListBox*>(m_Ledger->GetBoxWindow(1, 0)->Find(GUI_KIND_LISTBOX, CLedgerInterface::LIST_NAME));
	// List entries stand in the order of the rows, so a row's index finds its entry.
	CFixedWindow* entry = list.GetRows()[first - rows.begin()]->GetWindow();
	auto* button = dynamic_cast<CGuiButton*>(entry->FindChild("building_button1"));
	ASSERT_NE(button, nullptr);
	EXPECT_FALSE(button->IsDisabled());
	EXPECT_EQ(button->GetButtonText(), CLedgerSpreadsheet::BuildingText(province, *offered));
	m_Ledger->OnBuildingClick(button);
	ASSERT_EQ(m_LedgerContext->m_Posted.size(), 1u);
	EXPECT_NE(dynamic_cast<CConstructBuildingCommand*>(m_LedgerContext->m_Posted.front().get()), nullptr);
	// The context just records the posted command, so the test starts the construction itself.
	province.AddConstruction(std::make_unique<CBuildingConstruction>(offered));
	// The refresh changes the button in place, which is why the pointer from before can be checked
	// again.
	m_Ledger->RefreshBuildingButtons();
	EXPECT_TRUE(button->IsDisabled());
	// A click on the disabled button must post nothing, so the count stays at one.
	m_Ledger->OnBuildingClick(button);
	EXPECT_EQ(m_LedgerContext->m_Posted.size(), 1u);
}

TEST_F(LedgerWindowTest, TheCoalitionPanesShowTheHighestScoresAndThenNone)
{
	std::vector<CCountryTag> tags;
	// Four countries without a coalition are needed, so that no two of the coalitions made below
	// share a member.
	for (const CCountry* country : CGameState::GetInstance()->GetCountries())
		if (CLedgerRows::Exists(country) && country->GetTag().IsValid() && country->GetCoalition() == nullptr && tags.size() < 4)
			tags.push_back(country->GetTag());
	ASSERT_EQ(tags.size(), 4u);
	const CCountryTag& land = tags[0];
	const CCountryTag& naval = tags[1];
	std::vector<std::unique_ptr<CCoalition>> coalitions;
	coalitions.push_back(std::make_unique<CCoalition>(tags[2], tags[3]));
	// A coalition without members is added to show that Pick passes over it, even when a place is
	// free.
	coalitions.push_back(std::make_unique<CCoalition>());
	coalitions.push_back(std::make_unique<CCoalition>(land, naval));
	const int first = CLedgerCoalitionBox::Score(coalitions[2].get(), land, naval);
	// The coalition of both leading countries reaches at least 601 points, while no coalition at
	// all scores 0.
	EXPECT_GE(first, 400 + 200 + 1);
	EXPECT_EQ(CLedgerCoalitionBox::Score(nullptr, land, naval), 0);
	const std::array<const CCoalition*, 2> shown = CLedgerCoalitionBox::Pick(coalitions, land, naval);
	EXPECT_EQ(shown[0], coalitions[2].get());
	// The second place goes to the coalition of the two other countries, ahead of the one without
	// members.
	EXPECT_EQ(shown[1], coalitions[0].get());
	// Erasing the first moves the others down by one, so the coalition of land and naval is now at
	// index 1. Only the empty one is left beside it, and the second place is nullptr.
	coalitions.erase(coalitions.begin());
	const std::array<const CCoalition*, 2> one = CLedgerCoalitionBox::Pick(coalitions, land, naval);
	EXPECT_EQ(one[0], coalitions[1].get());
	EXPECT_EQ(one[1], nullptr);
}
