// The alert row over the sample world at 1805.3.4 played by FRA: the conditions' thresholds as one table, the row's
// packing and height, the click that steps backwards through a list, and the message bar that follows the row.

#include <gtest/gtest.h>

#include "DialogWorldFixture.h"
#include "core/StringUtils.h"
#include "dialogs/AlertManager.h"
#include "dialogs/DiploMessageHandler.h"
#include "dialogs/InGameDialogs.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "map/MapSelection.h"
#include "rules/Localise.h"
#include "country/Country.h"

namespace
{
class AlertManagerTest : public CDialogWorldFixture
{
protected:
	void SetUp() override
	{
		// The alert files have to be in the list before SetUpDialogs, which sets up the interface
		// from it.
		m_InterfaceFiles.insert(m_InterfaceFiles.end(), {"alerts.gfx", "alerts.gui"});
		SetUpDialogs(false);
	}

	std::unique_ptr<CAlertManager> MakeAlerts()
	{
		// Both callbacks reach into the fixture: tab requests are recorded instead of opening
		// anything, and the shown province is read at the moment of the call, so a test can change
		// it after the manager is built.
		return std::make_unique<CAlertManager>(*m_Context, CAlertManager::SOwner{
			.openTab = [this](int tab, int page) { m_OpenedTabs.emplace_back(tab, page); },
			.shownProvince = [this] { return m_ShownProvince; }});
	}

	int SoundsPlayed(const std::string& name) const
	{
		return static_cast<int>(std::count(m_Context->m_Played.begin(), m_Context->m_Played.end(), name));
	}

	static std::vector<std::string> Names(const char* stem, int count)
	{
		std::vector<std::string> names;
		for (int i = 0; i < count; ++i)
			names.push_back(stem + std::to_string(i));
		return names;
	}

	// Counts the lines that begin with the given stem, which leaves out headings and the closing
	// "... +2" line.
	static int Lines(const std::string& text, const std::string& start)
	{
		int count = 0;
		for (const std::string& line : StringSplit(text, '\n'))
			count += line.starts_with(start) ? 1 : 0;
		return count;
	}

	std::vector<std::pair<int, int>> m_OpenedTabs;
	int m_ShownProvince = 0;
};

// One row of the threshold table. The condition is already evaluated when the table is built, so
// the loop just compares and names the row that failed.
struct SThresholdCase
{
	const char* what;
	bool actual;
	bool expected;
};
}

TEST_F(AlertManagerTest, TheConditionsHoldOnlyPastTheirThresholds)
{
	CDate empty;
	const CDate december = CDate::FromString("1805.12.1");
	// The pairs sit on both sides of a limit, and the limit itself does not count: revolt risk
	// 20.000 is left out and 20.001, raw value 20001 in thousandths, is listed. In the third row
	// 1.5 lasts a month and a half at a loss of 1.0 a month, which from the first of December
	// reaches into January and thus past the year's end.
	const SThresholdCase cases[] = {
		{"a balance of exactly -0.05", CAlertManager::RunsDryThisYear(-0.05f, 10.0f, december, empty), false},
		{"a balance of -0.06 with an empty treasury", CAlertManager::RunsDryThisYear(-0.06f, 0.0f, december, empty), true},
		{"a treasury that runs dry next January", CAlertManager::RunsDryThisYear(-1.0f, 1.5f, december, empty), false},
		{"revolt risk 20.000", CAlertManager::IsRevoltRiskListed(CFixedPoint(20)), false},
		{"revolt risk 20.001", CAlertManager::IsRevoltRiskListed(CFixedPoint::FromRaw(20001)), true},
		{"victory progress 0.900", CAlertManager::IsNearVictory(CFixedPoint::FromRaw(900)), false},
		{"victory progress 0.901", CAlertManager::IsNearVictory(CFixedPoint::FromRaw(901)), true},
		{"150 idea points", CAlertManager::HasIdeaPointsToSpend(CFixedPoint(150)), false},
		{"200 idea points", CAlertManager::HasIdeaPointsToSpend(CFixedPoint(200)), true},
	};
	for (const SThresholdCase& test : cases)
		EXPECT_EQ(test.actual, test.expected) << test.what;
}

TEST_F(AlertManagerTest, ListsStopAtTenLinesAndCountTheRest)
{
	// The caller passes at most ten names together with the full total, and the remainder is total
	// minus lines: 12 - 10 = 2.
	const std::string ideas = CAlertManager::MakeCappedList(Names("idea", 10), 12);
	EXPECT_EQ(Lines(ideas, "idea"), 10);
	EXPECT_TRUE(ideas.ends_with("... +2"));

	const std::string generalsOnly = CAlertManager::MakeLeaderList(Names("general", 10), 11, {}, 0);
	EXPECT_EQ(Lines(generalsOnly, "general"), 10);
	EXPECT_NE(generalsOnly.find("... +1\n"), std::string::npos);

	// Generals and admirals share the ten lines and generals go first. Three generals leave room
	// for seven of the nine admirals, and the other two are counted.
	const std::string mixed = CAlertManager::MakeLeaderList(Names("general", 3), 3, Names("admiral", 9), 9);
	EXPECT_EQ(Lines(mixed, "general"), 3);
	EXPECT_EQ(Lines(mixed, "admiral"), 7);
	EXPECT_TRUE(mixed.ends_with("... +2"));
}

TEST_F(AlertManagerTest, ASupplyRunOfSevenCountsTwoAndARunOfSixListsSix)
{
	// Seven units give five lines and a count of two. Six would leave a count of one, so the sixth
	// unit is written out instead.
	const std::string seven = CAlertManager::MakeSupplyRun("area", Names("unit", 7));
	EXPECT_EQ(Lines(seven, "unit"), 5);
	EXPECT_NE(seven.find(Localise1("OUT_OF_SUPPLY_UNIT_COUNT", "COUNT", "2")), std::string::npos);
	const std::string six = CAlertManager::MakeSupplyRun("area", Names("unit", 6));
	EXPECT_EQ(Lines(six, "unit"), 6);
	EXPECT_EQ(six.find(Localise1("OUT_OF_SUPPLY_UNIT_COUNT", "COUNT", "1")), std::string::npos);
}

TEST_F(AlertManagerTest, TheFirstFrameShowsEveryHoldingAlertLeftToRightWithOneSoundEach)
{
	// An empty treasury and plenty of idea points put alert 10 among those that hold. The other
	// alerts depend on the sample world, so the test compares with the number shown rather than a
	// fixed one.
	Player().GetCountry()->SetTreasury(CFixedPoint(0));
	Player().GetCountry()->SetIdeaPoints(CFixedPoint(500));
	auto alerts = MakeAlerts();
	alerts->Update(0.0);
	int shown = 0;
	// Starts below zero so that a first alert at x = 0 still passes the strict comparison.
	int lastX = -1;
	for (int index = 0; index < CAlertManager::ALERT_COUNT; ++index)
	{
		const CAlertEntry& alert = alerts->GetAlert(index);
		if (!alert.IsShown())
			continue;
		++shown;
		EXPECT_GT(alert.m_X, lastX) << alert.m_Name;
		lastX = alert.m_X;
	}
	EXPECT_GT(shown, 0);
	EXPECT_TRUE(alerts->GetAlert(10).IsShown()) << "500 idea points with ideas open";
	EXPECT_EQ(SoundsPlayed("alert"), shown);
	// One second later is within the three-second interval, so the sound count must stay the same.
	alerts->Update(1.0);
	EXPECT_EQ(SoundsPlayed("alert"), shown) << "nothing is tested again within three seconds";
}

TEST_F(AlertManagerTest, HidingTheLeftmostOfThreeMovesTheOthersLeft)
{
	auto alerts = MakeAlerts();
	EXPECT_EQ(alerts->GetExtent(), 0);
	const SPoint start = alerts->GetStartPosition();
	for (int index : {2, 5, 9})
		alerts->ShowAlert(index);
	// The extent is the height of the row: 40 with three alerts, and back to 0 once the last one
	// is hidden.
	EXPECT_EQ(alerts->GetExtent(), 40);
	// The spacing is measured while all three are shown, since hiding alert 2 closes the gap.
	const int step = alerts->GetAlert(5).m_X - alerts->GetAlert(2).m_X;
	alerts->HideAlert(2);
	EXPECT_EQ(alerts->GetAlert(5).m_X, start.x);
	EXPECT_EQ(alerts->GetAlert(9).m_X, start.x + step);
	// Position follows the order of showing, not the index: alert 0 lands behind 5 and 9, two
	// steps from the start.
	alerts->ShowAlert(0);
	EXPECT_EQ(alerts->GetAlert(0).m_X, start.x + 2 * step) << "the next one goes right of the last";
	for (int index : {0, 5, 9})
		alerts->HideAlert(index);
	EXPECT_EQ(alerts->GetExtent(), 0);
}

TEST_F(AlertManagerTest, ACyclingClickStartsAtTheLastElementAndStepsBack)
{
	auto alerts = MakeAlerts();
	std::vector<CProvince*> provinces{&Province(PROVINCE), &Province(PROVINCE + 1), &Province(PROVINCE + 2)};
	// The shown province is still 0, which is not in the list, so the click begins at the back.
	// Once the last province is shown, the next click goes from index 2 to index 1.
	alerts->SelectPreviousProvince(provinces);
	ASSERT_EQ(m_Idler.GetSelection().GetCount(), 1);
	EXPECT_EQ(*m_Idler.GetSelection().begin(), provinces.back());
	m_ShownProvince = PROVINCE + 2;
	alerts->SelectPreviousProvince(provinces);
	EXPECT_EQ(*m_Idler.GetSelection().begin(), provinces[1]);
	// The world goes before the state that selected its province.
	m_Idler.ClearSelection();
}

TEST_F(AlertManagerTest, TooltipsAnswerForTheIconAndTheBannerOnly)
{
	auto alerts = MakeAlerts();
	// The window exists before the alert is ever shown, so no Update is needed to ask for its
	// tooltips.
	const CFixedWindow* window = alerts->GetAlert(10).m_Window;
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(alerts->GetTooltip(*window->Find(GUI_KIND_ICON, "alerticon")).text, Localise("alert_idea_points_instant"));
	EXPECT_EQ(alerts->GetTooltip(*window->Find(GUI_KIND_ICON, "alerticon_banner")).text, Localise("alert_idea_points_instant"));
	EXPECT_TRUE(alerts->GetTooltip(*window).text.empty());
}

TEST_F(AlertManagerTest, ClicksOpenTheirTabs)
{
	auto alerts = MakeAlerts();
	// Clicks are passed in as the icon inside the alert's window, and the manager has to find the
	// alert it belongs to. Alert 0 leads to the first page of the economy tab, alert 5 to page 1
	// of the overview.
	alerts->OnClick(alerts->GetAlert(0).m_Window->Find(GUI_KIND_ICON, "alerticon"));
	alerts->OnClick(alerts->GetAlert(5).m_Window->Find(GUI_KIND_ICON, "alerticon"));
	const std::vector<std::pair<int, int>> expected{{CAlertManager::TAB_ECONOMY, 0}, {CAlertManager::TAB_OVERVIEW, 1}};
	EXPECT_EQ(m_OpenedTabs, expected);
}

TEST_F(AlertManagerTest, TheMessageBarSitsUnderTheRowAndMovesWithIt)
{
	CInGameDialogs dialogs(*m_Context);
	double now = 0.0;
	dialogs.CreateInGameWindows({.alerts = {}, .goTo = {}, .clock = [&now] { return now; }});
	const CFixedWindow* bar = dialogs.GetMessages()->GetWindow();
	ASSERT_NE(bar, nullptr);
	const SPoint start = dialogs.GetAlerts()->GetStartPosition();
	// With no alert shown the row has no height, and just the gap of 4 remains.
	EXPECT_EQ(bar->GetPosition().y, start.y + 4);
	dialogs.GetAlerts()->ShowAlert(3);
	// The row has grown by 40 and the bar is placed anew from its current extent, giving 40 + 4
	// below the start.
	dialogs.PlaceMessageBar();
	EXPECT_EQ(bar->GetPosition().y, start.y + 40 + 4);
}
