// The single-unit panel and the reorganisation window: the split and detach buttons, the flag of a mixed flank,
// stepping through the province's armies, and moving regiments between two units.

#include "UnitPanelWorld.h"

#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "military/DisbandUnitCommand.h"
#include "military/SubUnit.h"
#include "military/TransferSubunitCommand.h"
#include "military/LandCombat.h"
#include "warviews/ReorgEntry.h"
#include "warviews/ReorgWindow.h"
#include "warviews/SingleUnitPanel.h"

namespace
{
// Drives the single-unit panel and the reorganisation window through m_Panels, with armies and
// navies raised for each test. The panel tests either show an army and read its buttons or call
// the static pickers directly. In the reorganisation tests a click on a row only posts a command,
// which the test executes itself before it refreshes the window and looks at the result.
class SingleUnitPanelTest : public CUnitPanelWorld
{
protected:
	void SetUp() override { SetUpUnits(false); }

	CSingleUnitPanel& Panel() { return m_Panels->GetSingleUnitPanel(); }
	CReorgWindow& Reorg() { return m_Panels->GetReorgWindow(); }

	// An element that is missing or is no control counts as disabled, so only an expected true
	// also proves that the button exists.
	bool IsEnabled(const char* name)
	{
		const auto* control = dynamic_cast<const CGuiControl*>(FindElement(*Panel().GetWindow(), name));
		return control != nullptr && !control->IsDisabled();
	}

	void ShowArmy(CArmy* army)
	{
		Panel().SetUnit(army);
		Panel().Show();
		Panel().Refresh();
	}
};
}

// Two regiments of one type move at the same speed, so there is no slowest one to detach although
// the army can be split.
TEST_F(SingleUnitPanelTest, SplitNeedsTwoRegimentsAndDetachingTheSlowestNeedsSpeedsThatDiffer)
{
	struct
	{
		const char* what;
		std::vector<const char*> brigades;
		bool split;
		bool detach;
	} cases[] = {{"one regiment", {LINE}, false, false}, {"two alike", {LINE, LINE}, true, false},
		{"foot and horse", {LINE, CUIRASSIERS}, true, true}};
	for (const auto& c : cases)
	{
		ShowArmy(Army(c.brigades));
		EXPECT_EQ(IsEnabled("split_half"), c.split) << c.what;
		EXPECT_EQ(IsEnabled("detach_slowest"), c.detach) << c.what;
	}
}

TEST_F(SingleUnitPanelTest, AFlankOfTwoCountriesInEqualNumbersShowsTheFirstMet)
{
	CArmy* army = Army({LINE});
	const CCountryTag other = Tag("GBR");
	// The left flank holds one GBR and one FRA regiment, a tie that goes to GBR as the first
	// inserted. The regiment the army was raised with must stand elsewhere, or FRA would lead two
	// to one.
	army->InsertSubUnits({NewSubUnit(LINE, other), NewSubUnit(LINE, Player())}, CUnit::FLANK_LEFT);
	army->InsertSubUnits({NewSubUnit(LINE, other)}, CUnit::FLANK_RIGHT);
	EXPECT_EQ(CSingleUnitPanel::PickDominantCountry(*army, CUnit::FLANK_LEFT), other.GetIndex());
	EXPECT_EQ(CSingleUnitPanel::PickDominantCountry(*army, CUnit::FLANK_RIGHT), other.GetIndex());
	EXPECT_EQ(CSingleUnitPanel::PickDominantCountry(*army, CUnit::FLANK_RESERVES), Player().GetIndex()) << "empty";
}

TEST_F(SingleUnitPanelTest, SteppingWrapsOverTheProvincesOwnArmiesAndSkipsNavies)
{
	const int province = 302;
	Army({LINE}, "First", province);
	Navy({TRANSPORTS}, province);
	Army({LINE}, "Second", province);
	RaiseUnit<CArmy>(*Tag("GBR").GetCountry(), Province(province), {LINE}, "Foreign");
	std::vector<CUnit*> own;
	// The expected ring is collected in the province's own unit order, leaving out the navy and
	// the GBR army. The province may hold further armies of the player, hence at least two and not
	// exactly two.
	for (CUnit* unit : Province(province).GetUnits())
		if (unit->IsArmy() && unit->GetCountry().GetIndex() == Player().GetIndex())
			own.push_back(unit);
	ASSERT_GE(own.size(), 2U);
	EXPECT_EQ(CSingleUnitPanel::FindNeighbour(*own.back(), true), own.front()) << "right from the last wraps";
	EXPECT_EQ(CSingleUnitPanel::FindNeighbour(*own.front(), false), own.back()) << "left from the first wraps";
	for (CUnit* unit : own)
	{
		EXPECT_TRUE(CSingleUnitPanel::FindNeighbour(*unit, true)->IsArmy());
		EXPECT_EQ(CSingleUnitPanel::FindNeighbour(*unit, true)->GetCountry().GetIndex(), Player().GetIndex());
	}
	CNavy* alone = Navy({TRANSPORTS}, SeaProvince(), "Alone");
	// A unit without a neighbour gets null, not itself.
	EXPECT_EQ(CSingleUnitPanel::FindNeighbour(*alone, true), nullptr) << "nothing else of its kind at sea";
}

TEST_F(SingleUnitPanelTest, AnEmptiedArmyIsDisbandedOnCloseAndTheOtherStays)
{
	CArmy* left = Army({LINE}, "Left");
	CArmy* right = Army({LINE, LINE}, "Right");
	Reorg().Open(*left, *right);
	Reorg().Show();
	ASSERT_TRUE(Reorg().Refresh());
	// One row for each regiment of both armies, 1 + 2; row 0 is the only regiment of the left
	// army.
	ASSERT_EQ(Reorg().GetRows().size(), 3U);
	Reorg().GetRows()[0]->OnTransfer();
	auto* transfer = Posted<CTransferSubunitCommand>(0);
	ASSERT_NE(transfer, nullptr);
	transfer->Execute();
	EXPECT_EQ(left->GetNumSubUnits(), 0);
	ASSERT_TRUE(Reorg().Refresh());
	// The count stays at three because the moved regiment is now listed with the right army.
	EXPECT_EQ(Reorg().GetRows().size(), 3U);
	Reorg().Close();
	// The transfer and one disband command: closing disbands the emptied army only.
	ASSERT_EQ(m_Context->m_Posted.size(), 2U);
	auto* disband = Posted<CDisbandUnitCommand>(1);
	ASSERT_NE(disband, nullptr);
	EXPECT_EQ(disband->GetReference().GetPair(), left->GetPair());
	EXPECT_FALSE(Reorg().IsOpen());
}

TEST_F(SingleUnitPanelTest, AnArmyAndANavyOpenNothing)
{
	CArmy* army = Army({LINE});
	// The navy lies in the army's province, so their different kinds are what keeps the window
	// from opening.
	CNavy* navy = Navy({TRANSPORTS}, PROVINCE);
	Reorg().Open(*army, *navy);
	EXPECT_TRUE(Reorg().GetFirstRef().IsEmpty());
	EXPECT_FALSE(Reorg().Refresh());
}

TEST_F(SingleUnitPanelTest, ATransferIntoAUnitInBattleIsIgnored)
{
	CArmy* left = Army({LINE}, "Left");
	CArmy* right = Army({LINE}, "Right");
	Reorg().Open(*left, *right);
	ASSERT_TRUE(Reorg().Refresh());
	CLandCombat combat;
	// The battle begins after the rows were built, so OnTransfer has to look at the target at the
	// time of the click.
	right->SetCombat(&combat);
	Reorg().GetRows()[0]->OnTransfer();
	// The combat is a local object; the army must let go of it before the test ends.
	right->ClearCombat();
	EXPECT_TRUE(m_Context->m_Posted.empty());
	EXPECT_TRUE(m_Context->m_Played.empty());
}
