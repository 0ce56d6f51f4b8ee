// Which battle window the selection shows, and that it closes once its battle is over.
#include "BattleWorldFixture.h"

#include "map/MapSelection.h"
#include "warviews/BattleViews.h"
#include "warviews/CombatView.h"
#include "warviews/NavalCombatView.h"
#include "warviews/SiegeView.h"

// Holds the selection and the views side by side, because the views are handed the selection on
// each call. Tests change the selection first and then report it with SelectionChanged, or let
// Update find out.
class CBattleViewsTest : public CBattleWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpBattleWorld(false);
		// A failed assertion inside SetUpBattleWorld leaves only that function, so without this
		// check the views would be built on a half-made world.
		if (HasFatalFailure())
			return;
		m_Views = std::make_unique<CBattleViews>(*m_Context);
	}

	void TearDown() override
	{
		// The selection holds plain unit pointers and the views were built on the context, so both
		// are let go before the base fixture destroys the battles and the world.
		m_Selection.ListClear();
		m_Views.reset();
		CBattleWorldFixture::TearDown();
	}

	void Select(CUnit* unit)
	{
		// Emptying the list first leaves exactly one unit selected, whatever the test chose
		// before.
		m_Selection.ListClear();
		m_Selection.PushBack(unit);
	}

	CMapSelection m_Selection;
	std::unique_ptr<CBattleViews> m_Views;
};

TEST_F(CBattleViewsTest, AnArmyInBattleShowsTheBattleUntilItEnds)
{
	StartLandBattle();
	Select(m_Defender);
	EXPECT_TRUE(m_Views->SelectionChanged(m_Selection));
	EXPECT_TRUE(m_Views->GetCombatView().IsOpen());
	m_Views->Update(m_Selection);
	EXPECT_TRUE(m_Views->IsShowingBattle());
	// The battle is closed before it is destroyed, and the selection stays as it was: the next
	// Update alone must notice the end and close the window.
	m_Battle->Close();
	m_Battle.reset();
	m_Views->Update(m_Selection);
	EXPECT_FALSE(m_Views->GetCombatView().IsOpen());
}

TEST_F(CBattleViewsTest, ANavyInBattleShowsTheNavalView)
{
	StartNavalBattle();
	Select(m_Attacker);
	EXPECT_TRUE(m_Views->SelectionChanged(m_Selection));
	EXPECT_TRUE(m_Views->GetNavalCombatView().IsOpen());
	EXPECT_FALSE(m_Views->GetCombatView().IsOpen());
}

TEST_F(CBattleViewsTest, ABesiegerShowsTheSiegeAndOtherUnitsHideIt)
{
	StartSiege();
	Select(m_Attacker);
	// A siege opens its view yet returns false, whereas the land and naval battles above return
	// true.
	EXPECT_FALSE(m_Views->SelectionChanged(m_Selection));
	EXPECT_TRUE(m_Views->GetSiegeView().IsOpen());
	// FRA's navy has no part in the siege, so selecting it must hide the view.
	Select(FirstUnitOf("FRA", true));
	m_Views->SelectionChanged(m_Selection);
	EXPECT_FALSE(m_Views->GetSiegeView().IsOpen());
	m_Views->ProvinceClicked(m_Siege->GetLocation()->GetId());
	EXPECT_TRUE(m_Views->GetSiegeView().IsOpen()) << "FRA, the player, holds the besieged province";
	// The siege has no separate closing call here; destroying the object is enough for the next
	// Update to close the view.
	m_Siege.reset();
	m_Views->Update(m_Selection);
	EXPECT_FALSE(m_Views->GetSiegeView().IsOpen());
}

TEST_F(CBattleViewsTest, AUnitSelectedBeforeItsBattleShowsTheBattleOnceItBegins)
{
	// The army goes first and the navy second on the same views, so the second pass also shows
	// that nothing of the finished land battle remains.
	for (const bool navy : {false, true})
	{
		Select(FirstUnitOf("FRA", navy));
		m_Views->SelectionChanged(m_Selection);
		m_Views->Update(m_Selection);
		EXPECT_FALSE(m_Views->IsShowingBattle()) << "no battle yet, navy " << navy;
		if (navy)
			StartNavalBattle();
		else
			StartLandBattle();
		// SelectionChanged is not called again: the unit was already selected, so Update itself
		// has to find the new battle.
		m_Views->Update(m_Selection);
		EXPECT_EQ(m_Views->GetCombatView().IsOpen(), !navy) << "navy " << navy;
		EXPECT_EQ(m_Views->GetNavalCombatView().IsOpen(), navy) << "navy " << navy;
		(navy ? static_cast<CCombat*>(m_SeaBattle.get()) : m_Battle.get())->Close();
		// Only one of the two pointers is set in a pass; resetting the other does nothing.
		m_Battle.reset();
		m_SeaBattle.reset();
		m_Views->Update(m_Selection);
		EXPECT_FALSE(m_Views->IsShowingBattle()) << "the battle is over, navy " << navy;
	}
}
