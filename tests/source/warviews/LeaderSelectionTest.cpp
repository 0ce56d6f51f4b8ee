// The leader selection panel: who is listed for an army or a navy, the sort by a figure and its reversal, the count
// shown, the slider of a short list and the order a choice posts.

#include "UnitPanelWorld.h"
#include "../rules/RulesTestSupport.h"

#include "core/StringUtils.h"
#include "country/Country.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/Scrollbar.h"
#include "gui/TextBox.h"
#include "military/AssignLeaderCommand.h"
#include "military/Leader.h"
#include "rules/LeaderDatabase.h"
#include "warviews/LeaderListEntry.h"
#include "warviews/LeaderSelectionPanel.h"

namespace
{
// Gives the player's country four generals and one admiral, opens the panel for an army or a navy,
// and drives it through its sort, wheel, click and close handlers. The checks read the panel's own
// lists and slider, or the orders and sounds the test context recorded. The figures are mixed on
// purpose: by offensive, largest first, the generals' maneuvers run 3, 2, 5, 1, so an order by one
// figure cannot pass for an order by the other.
class LeaderSelectionTest : public CUnitPanelWorld
{
protected:
	void SetUp() override
	{
		SetUpUnits(false);
		for (const char* members : {"type = land offensive = 2 maneuver = 1", "type = land offensive = 5 maneuver = 3",
				 "type = land offensive = 3 maneuver = 5", "type = land offensive = 4 maneuver = 2", "type = sea offensive = 1"})
			AddLeader(members);
	}

	CLeader* AddLeader(const std::string& members)
	{
		auto leader = std::make_unique<CLeader>();
		// The text ends with a closing brace it never opened, because Read starts inside the
		// leader's block and stops at its end.
		leader->Read(*ReaderOver(members + "\n}\n", "leaders/FRA.txt"));
		// The move empties the local pointer. The database holds the leader from here on, and the
		// country and the tests work with the plain pointer it returns.
		CLeader* added = CLeaderDatabase::GetInstance()->AddLeader(std::move(leader));
		Player().GetCountry()->AddLeader(added, false, false);
		return added;
	}

	CLeaderSelectionPanel& Panel() { return m_Panels->GetLeaderPanel(); }

	void Sort(const char* button) { Panel().OnSortClick(FindElement(*Panel().GetWindow(), button)); }

	// Whether the listed leaders' figures run the way asked.
	bool IsSorted(int key, bool descending)
	{
		// Compares neighbours only, which is enough for the whole list. Equal figures pass in
		// either direction, and a list of none or one counts as sorted.
		const auto& leaders = Panel().GetLeaders();
		for (std::size_t i = 1; i < leaders.size(); ++i)
		{
			const int before = CLeaderSelectionPanel::GetSortFigure(*leaders[i - 1], key);
			const int after = CLeaderSelectionPanel::GetSortFigure(*leaders[i], key);
			if (descending ? before < after : before > after)
				return false;
		}
		return true;
	}
};
}

TEST_F(LeaderSelectionTest, SortingByAFigureLargestFirstThenReversedThenByAnother)
{
	CArmy* army = Army({LINE});
	Panel().Open(army, CUnit::SLOT_COMMANDER, this);
	Sort("sort_button_02");
	EXPECT_EQ(Panel().GetSortKey(), 1);
	EXPECT_TRUE(IsSorted(1, true)) << "offensive, largest first";
	// The same button again turns the direction round, while another button starts largest first
	// whatever the direction was before.
	Sort("sort_button_02");
	EXPECT_TRUE(IsSorted(1, false)) << "offensive, smallest first";
	Sort("sort_button_01");
	EXPECT_EQ(Panel().GetSortKey(), 0);
	EXPECT_TRUE(IsSorted(0, true)) << "maneuver, largest first";
}

TEST_F(LeaderSelectionTest, AnArmyListsFreeGeneralsAndANavyOnlyAdmirals)
{
	CArmy* army = Army({LINE});
	CLeader* serving = AddLeader("type = land offensive = 6");
	CArmy* other = Army({LINE});
	// Commanding another army is what makes this general unavailable; the retired one below is
	// ruled out by its disabled flag alone.
	other->SetFlankLeader(CUnit::SLOT_COMMANDER, serving);
	CLeader* retired = AddLeader("type = land offensive = 6");
	retired->SetEnabled(false);
	Panel().Open(army, CUnit::SLOT_COMMANDER, this);
	// Without this an empty list would pass the loop below unchecked.
	ASSERT_FALSE(Panel().GetLeaders().empty());
	for (const CLeader* leader : Panel().GetLeaders())
	{
		EXPECT_TRUE(leader->IsGeneral());
		EXPECT_NE(leader, serving);
		EXPECT_NE(leader, retired);
	}
	const auto* shown = dynamic_cast<const CTextBox*>(FindElement(*Panel().GetWindow(), "leaders_showing_value"));
	ASSERT_NE(shown, nullptr);
	EXPECT_EQ(shown->GetText(), IntToString(static_cast<int>(Panel().GetLeaders().size())) + "/" + IntToString(Panel().GetTotal()));
	CNavy* navy = Navy({SHIPS_OF_THE_LINE}, PROVINCE);
	Panel().Open(navy, 0, this);
	ASSERT_FALSE(Panel().GetLeaders().empty());
	for (const CLeader* leader : Panel().GetLeaders())
		EXPECT_TRUE(leader->IsAdmiral());
}

TEST_F(LeaderSelectionTest, AShortListKeepsTheSliderAtTheTop)
{
	CNavy* navy = Navy({SHIPS_OF_THE_LINE}, PROVINCE);
	Panel().Open(navy, 0, this);
	ASSERT_NE(Panel().GetSlider(), nullptr);
	// The case needs every leader to fit the rows. Then a notch of -1, which moves a long list to
	// 1, has to leave the slider at 0.
	ASSERT_LE(Panel().GetLeaders().size(), Panel().GetRows().size());
	Panel().OnWheel(-1);
	EXPECT_EQ(Panel().GetSlider()->GetValue(), 0.0f);
}

TEST_F(LeaderSelectionTest, TheWheelMovesALongListByARowANotch)
{
	for (int i = 0; i < 6; ++i)
		AddLeader("type = land offensive = 1");
	CArmy* army = Army({LINE});
	Panel().Open(army, CUnit::SLOT_COMMANDER, this);
	// The list must overrun the rows by two or more, so that the slider can reach 2. The notches
	// below then give 1, 2 and 1 again; with room for one step only, the second would stay at 1
	// and the third return to 0.
	ASSERT_GT(Panel().GetLeaders().size(), Panel().GetRows().size() + 1);
	Panel().OnWheel(-1);
	EXPECT_EQ(Panel().GetSlider()->GetValue(), 1.0f);
	Panel().OnWheel(-1);
	Panel().OnWheel(1);
	EXPECT_EQ(Panel().GetSlider()->GetValue(), 1.0f);
	Panel().OnWheel(5);
	EXPECT_EQ(Panel().GetSlider()->GetValue(), 0.0f) << "held at the top";
}

TEST_F(LeaderSelectionTest, ChoosingALeaderPostsOneOrderAndClosesThePanel)
{
	CArmy* army = Army({LINE});
	Panel().Open(army, CUnit::SLOT_COMMANDER, this);
	ASSERT_TRUE(Panel().IsOpen());
	ASSERT_FALSE(Panel().GetRows().empty());
	Panel().GetRows()[0]->OnClick();
	// Stops the test here if nothing was posted, since the next line reads the first order.
	ASSERT_EQ(m_Context->m_Posted.size(), 1U);
	EXPECT_NE(Posted<CAssignLeaderCommand>(0), nullptr);
	EXPECT_FALSE(Panel().IsOpen());
	EXPECT_EQ(m_Context->m_Played, std::vector<std::string>{"click"});
}

TEST_F(LeaderSelectionTest, OnlyTheRequesterClosesThePanel)
{
	CArmy* army = Army({LINE});
	// Only the addresses of these two count, as identities of two askers. CloseFor returns the
	// requester that still holds the panel, or null once it has closed.
	int requester = 0;
	int other = 0;
	Panel().Open(army, CUnit::SLOT_COMMANDER, &requester);
	EXPECT_EQ(Panel().CloseFor(&other), &requester);
	EXPECT_TRUE(Panel().IsOpen());
	EXPECT_EQ(Panel().CloseFor(&requester), nullptr);
	EXPECT_FALSE(Panel().IsOpen());
}
