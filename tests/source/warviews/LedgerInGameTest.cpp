// The ledger in a running single-player game with its real views: the menubar's ledger button opens it and pauses
// the game, which stays paused while it is open and runs again when it closes; an army row selects the army, and
// one whose army is gone does nothing.

#include "WarViewsInGameFixture.h"

#include "panels/InGamePanels.h"
#include "dialogs/LedgerCell.h"
#include "dialogs/LedgerInterface.h"
#include "dialogs/LedgerItemCells.h"
#include "dialogs/LedgerRows.h"
#include "gamestate/GameState.h"
#include "gui/GuiButton.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "warviews/InGameWarViews.h"

namespace
{
class LedgerInGameTest : public CWarViewsInGameFixture
{
protected:
	CLedgerInterface& Ledger() { return *dynamic_cast<CInGamePanels&>(*m_Idler->GetViews()).GetLedger(); }
};
}

TEST_F(LedgerInGameTest, TheGameStaysPausedWhileTheLedgerIsOpen)
{
	ASSERT_FALSE(m_Idler->IsPaused());
	m_Idler->ToggleLedger(-1);
	EXPECT_TRUE(Ledger().IsVisible());
	EXPECT_TRUE(m_Idler->IsPaused());
	const CDate opened = m_State->GetDate();
	Frames(60);
	EXPECT_TRUE(Ledger().IsVisible());
	EXPECT_TRUE(m_Idler->IsPaused());
	EXPECT_EQ(m_State->GetDate(), opened);
	// "close" names the page; the next frame ends the pause the ledger made.
	Ledger().ShowPage(5);
	Ledger().OnClose();
	EXPECT_FALSE(Ledger().IsVisible());
	EXPECT_TRUE(m_Idler->IsLedgerClosePending());
	Frames(1);
	EXPECT_FALSE(m_Idler->IsPaused());
	// Opened again it shows that page; the button again closes it at the next frame.
	m_Idler->ToggleLedger(-1);
	EXPECT_EQ(Ledger().GetCurrentPage(), 5);
	m_Idler->ToggleLedger(-1);
	Frames(1);
	EXPECT_FALSE(Ledger().IsVisible());
	EXPECT_FALSE(m_Idler->IsPaused());
}

TEST_F(LedgerInGameTest, AGamePausedBeforeStaysPausedAfter)
{
	m_Idler->TogglePause();
	m_Idler->ToggleLedger(2);
	EXPECT_EQ(Ledger().GetCurrentPage(), 2);
	m_Idler->ToggleLedger(-1);
	Frames(1);
	EXPECT_FALSE(Ledger().IsVisible());
	EXPECT_TRUE(m_Idler->IsPaused());
}

TEST_F(LedgerInGameTest, AnArmyRowSelectsTheArmy)
{
	m_Idler->ToggleLedger(Ledger().GetCatalogue().ArmiesPage);
	const std::vector<CLedgerRow>& rows = Ledger().GetBoxRows(0);
	ASSERT_FALSE(rows.empty());
	CLedgerInterface::OnArmyRowClick(Ledger(), rows.front());
	ASSERT_EQ(m_Idler->GetSelectionCount(), 1);
	EXPECT_EQ(*m_Idler->GetSelection().begin(), static_cast<CTooltipSource*>(rows.front().FindUnit()));
}

// The rows name armies by id: the game may delete one while the ledger shows it (a multiplayer game runs on), and
// its row then shows nothing and selects nothing.
TEST_F(LedgerInGameTest, ARowOfAnArmyTheGameDeletedShowsAndSelectsNothing)
{
	m_Idler->ToggleLedger(Ledger().GetCatalogue().ArmiesPage);
	const std::vector<CLedgerRow> rows = Ledger().GetBoxRows(0);
	ASSERT_FALSE(rows.empty());
	CUnit* army = rows.front().FindUnit();
	ASSERT_NE(army, nullptr);
	m_State->RemoveUnit(army);
	m_Idler->ClearSelection();
	CLedgerInterface::OnArmyRowClick(Ledger(), rows.front());
	EXPECT_EQ(m_Idler->GetSelectionCount(), 0);
	CLedgerCell cell;
	CLedgerItemCells::GetArmyCell(Ledger(), rows.front(), 0, cell, nullptr);
	EXPECT_TRUE(cell.Text.empty());
}

// The in-game state asks the open ledger first: a sub-tab gives its own texts.
TEST_F(LedgerInGameTest, TheOpenLedgerAnswersTheTooltipsOfItsControls)
{
	m_Idler->ToggleLedger(Ledger().GetCatalogue().EconomyPage);
	ASSERT_EQ(Ledger().GetSubTabBar().size(), 2u);
	const CTooltipInfo info = m_Idler->BuildTooltip(*Ledger().GetSubTabBar()[1].Button);
	EXPECT_EQ(info.text, Localise("LEDGER_RIVALS_TIP"));
	EXPECT_EQ(info.description, Localise("LEDGER_RIVALS_DELAYED"));
}
