// A selected army that the game deletes, whichever way, leaves the selection and its panels at once, and the next
// frames draw without it; a click on the army list's buttons in the frame that deletes a listed army acts on the
// armies left.

#include "WarViewsInGameFixture.h"

#include "application/ElementScreenPosition.h"
#include "application/UnitListPanel.h"
#include "core/InputEvent.h"
#include "core/NullKeyboard.h"
#include "PointerMouse.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "military/Army.h"
#include "military/DisbandUnitCommand.h"
#include "military/LandCombat.h"
#include "military/LoadUnitCommand.h"
#include "military/MergeUnitsCommand.h"
#include "military/Navy.h"
#include "military/UnitCommands.h"
#include "rules/BrigadeDatabase.h"
#include "rules/CombatStatistics.h"
#include "rules/Defines.h"
#include "script/IdRegistry.h"
#include "warviews/InGameWarViews.h"
#include "warviews/ReorgWindow.h"
#include "warviews/UnitPanels.h"
#include "warviews/UnitView.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
class SelectedUnitDeletionTest : public CWarViewsInGameFixture
{
protected:
	SelectedUnitDeletionTest()
	{
		m_ScreenWidth = 1024;
		m_ScreenHeight = 768;
	}

	void BeforeStart() override
	{
		m_Mouse = GivePointerMouse(*m_Application);
	}

	// The orders of the unit panels travel as commands; each frame runs a game hour, so that a posted command runs
	// at the next frame.
	void SetUp() override
	{
		CWarViewsInGameFixture::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		RegisterUnitCommands();
		m_State->SetSpeed(CGameState::MAX_SPEED);
	}

	CInGameWarViews& Views() { return dynamic_cast<CInGameWarViews&>(*m_Idler->GetViews()); }

	CProvince& Capital() const { return *m_State->FindProvince(m_State->GetPlayerTag().GetCountry()->GetCapital()); }

	// An army of the country's line brigades where it is told to stand.
	CArmy& Raise(const char* letters, CProvince& province, int brigades) const
	{
		const std::string name = std::string(letters) == "FRA" ? "FRA_Line_Infantry_Brigade_1805" : "GBR_Rifles_Brigade_1805";
		const CBrigade* brigade = CBrigadeDatabase::GetInstance()->GetBrigade(name);
		const CCountryTag tag = CountryDatabase::GetInstance()->FindTag(letters);
		CArmy& army = *BuildTestArmy(tag, &province, brigades, brigade);
		army.SetName(tag.GetCountry()->GetNewUnitName(false, province));
		return army;
	}

	// The player's first navy, which the army boards.
	CNavy& Board(CArmy& army) const
	{
		for (CUnit* unit : m_State->GetPlayerTag().GetCountry()->GetUnits())
			if (CNavy* navy = unit->AsNavy())
			{
				army.SetLocation(navy->GetLocation(), false);
				navy->AddArmy(&army);
				return *navy;
			}
		throw std::logic_error("the player has no navy");
	}

	// Compares addresses only: a unit left in the selection would be gone.
	bool IsSelected(const CTooltipSource* unit) const
	{
		for (const CTooltipSource* item : m_Idler->GetSelection())
			if (item == unit)
				return true;
		return false;
	}

	CSession& Session() const { return *m_Application->GetSession(); }

	// The pointer over the middle of the army list's button, and a press or a release of the left button queued for
	// the next frame.
	void QueueOnListButton(const char* name, int action)
	{
		const CUnitListPanel* list = m_Idler->GetUnitList();
		ASSERT_TRUE(list != nullptr && list->IsShown());
		const auto* button = dynamic_cast<const CGuiControl*>(list->GetWindow()->FindChild(name));
		ASSERT_NE(button, nullptr) << name;
		SPoint middle;
		ASSERT_TRUE(GetElementScreenMiddle(*button, middle)) << name;
		m_Mouse->m_At = middle;
		CInputEvent event;
		event.InitMouseButton(m_Mouse, action, CInputEvent::BUTTON_LEFT);
		m_Idler->QueueInputEvent(event);
	}

	CPointerMouse* m_Mouse = nullptr;
};
}

TEST_F(SelectedUnitDeletionTest, ADeletedArmyLeavesTheSelectionAndItsPanelsByEveryPath)
{
	struct SPath
	{
		const char* name;
		// Deletes the selected army; the other selected unit, when there is one, stays.
		std::function<void(CArmy& army, CArmy& other)> destroy;
		bool otherSelected;
	};
	const SPath paths[] = {
		{"overrun by an army more than the overrun factor stronger",
			[this](CArmy& army, CArmy&) {
				CArmy& enemy = Raise("GBR", *army.GetLocation(), 4 * NMilitary::OVERRUN_FACTOR);
				CLandCombat battle;
				battle.SetLocation(army.GetLocation());
				battle.CreateSides();
				battle.AddAttackingUnit(&enemy);
				battle.AddDefendingUnit(&army);
				ASSERT_TRUE(battle.CheckOverrun(NMilitary::OVERRUN_FACTOR));
				battle.Close();
				m_State->RemoveUnit(&enemy);
			},
			false},
		{"sunk with the navy that carries it",
			[this](CArmy& army, CArmy&) { m_State->RemoveUnit(&Board(army)); }, false},
		{"merged into another army", [this](CArmy& army, CArmy& other) {
			 Session().PostCommand(new CMergeUnitsCommand(std::vector<CUnit*>{&other, &army}));
		 },
			true},
		{"disbanded", [this](CArmy& army, CArmy&) { Session().PostCommand(new CDisbandUnitCommand(army)); },
			true},
		{"queued for deletion and deleted at the end of the hour",
			[this](CArmy& army, CArmy&) {
				m_State->QueueUnitDeletion(army);
				m_State->DeleteQueuedUnits();
			},
			false},
	};
	for (const SPath& path : paths)
	{
		SCOPED_TRACE(path.name);
		CArmy& army = Raise("FRA", Capital(), 2);
		CArmy& other = Raise("FRA", Capital(), 1);
		const CIdPair id = army.GetPair();
		const CTooltipSource* doomed = &army;
		m_Idler->ClearSelection();
		if (path.otherSelected)
			m_Idler->AddToSelection(&other);
		m_Idler->AddToSelection(&army);
		Frames(2);
		ASSERT_GT(Views().GetUnitPanels()->CountShownPanels(), 0);

		path.destroy(army, other);
		// A posted command runs at the game's next tick, within a frame that goes on to draw.
		for (int frame = 0; frame < CGameState::TICKS_PER_DAY && FindObjectById(id) != nullptr; ++frame)
			Frames(1);
		Frames(1);
		EXPECT_EQ(FindObjectById(id), nullptr) << "the army is gone";
		EXPECT_FALSE(IsSelected(doomed));
		EXPECT_EQ(m_Idler->GetSelectionCount(), path.otherSelected ? 1 : 0);
		const CUnitPanels& panels = *Views().GetUnitPanels();
		EXPECT_EQ(panels.GetUnitViews().size(), path.otherSelected ? 1u : 0u);
		for (const auto& view : panels.GetUnitViews())
			EXPECT_EQ(view->GetUnit(), &other) << "the panels show the army that is left";
		if (!path.otherSelected)
			EXPECT_EQ(panels.CountShownPanels(), 0);
		m_Idler->ClearSelection();
		Frames(1);
		m_State->RemoveUnit(&other);
	}
}

// An army that boards hands its place in the selection to the navy that carries it, and the panels follow.
TEST_F(SelectedUnitDeletionTest, ABoardingArmyHandsItsPlaceInTheSelectionToItsNavy)
{
	CArmy& army = Raise("FRA", Capital(), 1);
	CNavy* navy = nullptr;
	for (CUnit* unit : m_State->GetPlayerTag().GetCountry()->GetUnits())
		if (unit->AsNavy() != nullptr)
			navy = unit->AsNavy();
	ASSERT_NE(navy, nullptr);
	army.SetLocation(navy->GetLocation(), false);
	m_Idler->ClearSelection();
	m_Idler->AddToSelection(&army);
	Frames(2);

	Session().PostCommand(new CLoadUnitCommand(army, *navy));
	for (int frame = 0; frame < CGameState::TICKS_PER_DAY && !army.IsTransported(); ++frame)
		Frames(1);
	Frames(1);
	ASSERT_TRUE(army.IsTransported());
	EXPECT_FALSE(IsSelected(&army));
	EXPECT_TRUE(IsSelected(navy));
	EXPECT_EQ(m_Idler->GetSelectionCount(), 1);
	m_Idler->ClearSelection();
	Frames(1);
	m_State->RemoveUnit(&army);
}

// The army list keeps its armies by id: a listed army that the game deletes in the frame's tick, before the player's
// clicks, is not in what a click on a button of the list then does. Merge merges the armies left (none with one
// left), reorganise has no pair left to reorganise, close empties the selection.
TEST_F(SelectedUnitDeletionTest, AClickOnTheArmyListInTheFrameThatDeletesAListedArmyActsOnTheArmiesLeft)
{
	struct SDeletion
	{
		const char* name;
		// Deletes the army in the next frame's tick; the unlisted army is there to merge into.
		std::function<void(CArmy& army, CArmy& unlisted)> destroy;
	};
	const SDeletion deletions[] = {
		{"disbanded", [this](CArmy& army, CArmy&) { Session().PostCommand(new CDisbandUnitCommand(army)); }},
		{"merged into an army not listed",
			[this](CArmy& army, CArmy& unlisted) {
				Session().PostCommand(new CMergeUnitsCommand(std::vector<CUnit*>{&unlisted, &army}));
			}},
		{"queued for deletion", [this](CArmy& army, CArmy&) { m_State->QueueUnitDeletion(army); }},
	};
	const struct
	{
		const char* button;
		// The listed armies with the doomed one, and those that exist two frames after the click.
		int listed;
		int leftAfter;
		int selectedAfter;
	} buttons[] = {
		{"mergebutton", 2, 1, 1},
		{"mergebutton", 3, 1, 1},
		{"reorganizebutton", 2, 1, 1},
		{"close_all_button", 3, 2, 0},
	};
	for (const SDeletion& deletion : deletions)
	{
		for (const auto& button : buttons)
		{
			SCOPED_TRACE(std::string(deletion.name) + ", " + button.button + " with " + std::to_string(button.listed) + " listed");
			CArmy& unlisted = Raise("FRA", Capital(), 1);
			std::vector<CArmy*> listed;
			for (int i = 0; i < button.listed; ++i)
				listed.push_back(&Raise("FRA", Capital(), 1));
			std::vector<CIdPair> ids;
			for (const CArmy* army : listed)
				ids.push_back(army->GetPair());
			m_Idler->ClearSelection();
			for (CArmy* army : listed)
				m_Idler->AddToSelection(army);
			Frames(2);
			ASSERT_EQ(m_Idler->GetUnitList()->GetRowCount(), button.listed);

			QueueOnListButton(button.button, CInputEvent::ACTION_PRESSED);
			Frames(1);
			deletion.destroy(*listed.front(), unlisted);
			QueueOnListButton(button.button, CInputEvent::ACTION_RELEASED);
			Frames(1);
			ASSERT_EQ(FindObjectById(ids.front()), nullptr) << "the army is deleted in the frame of the click";
			Frames(2);
			int left = 0;
			for (const CIdPair& id : ids)
				left += FindObjectById(id) != nullptr ? 1 : 0;
			EXPECT_EQ(left, button.leftAfter);
			EXPECT_EQ(m_Idler->GetSelectionCount(), button.selectedAfter);
			EXPECT_FALSE(Views().GetUnitPanels()->GetReorgWindow().IsOpen());
			m_Idler->ClearSelection();
			Frames(1);
			for (const CIdPair& id : ids)
				if (auto* army = dynamic_cast<CUnit*>(FindObjectById(id)))
					m_State->RemoveUnit(army);
			if (auto* army = dynamic_cast<CUnit*>(FindObjectById(unlisted.GetPair())))
				m_State->RemoveUnit(army);
			Frames(1);
		}
	}
}
