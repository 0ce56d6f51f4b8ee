// A war played at the top speed while the player clicks, in a seeded random order, the unit panels, the army list,
// the outliner's rows and the map's counters, and selects groups of his armies while enemy armies land among them:
// the game deletes units (lost battles, merges, disbands) in the frames between and within the clicks, and no view
// uses a deleted unit.

#include "../../application/InGameFixture.h"

#include "application/ElementScreenPosition.h"
#include "application/IdlerMap.h"
#include "application/UnitListPanel.h"
#include "core/InputEvent.h"
#include "core/NullKeyboard.h"
#include "core/NullMouse.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "map/Province.h"
#include "maprender/MapIcons.h"
#include "military/Army.h"
#include "military/CombatManager.h"
#include "military/Unit.h"
#include "rules/BrigadeDatabase.h"
#include "rules/CombatStatistics.h"
#include "rules/Defines.h"
#include "panels/InGamePanels.h"
#include "panels/Outliner.h"
#include "panels/OutlinerCategory.h"
#include "panels/OutlinerEntry.h"
#include "warviews/InGameWarViews.h"
#include "warviews/SingleUnitPanel.h"
#include "warviews/UnitPanels.h"
#include "warviews/UnitView.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// A pointer the test moves.
class CArmyClicksMouse : public CNullMouse
{
public:
	SPoint GetPosition() const override { return m_At; }
	SPoint m_At;
};

class ArmyClicksGame : public InGameIdlerTest
{
protected:
	ArmyClicksGame()
	{
		m_ScreenWidth = 1024;
		m_ScreenHeight = 768;
	}

	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		dynamic_cast<CSettings&>(*GetSystemSettings()).SetHints(false);
		GetSystemSettings()->SetPauseOnEvent(false);
		auto mouse = std::make_unique<CArmyClicksMouse>();
		m_Mouse = mouse.get();
		m_Application->SetInputDevices(std::make_unique<CNullKeyboard>(), std::move(mouse));
		CInGameWarViews::Install();
		StartWithMap();
	}

	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		InGameIdlerTest::TearDown();
	}

	CInGameWarViews& Views() const { return dynamic_cast<CInGameWarViews&>(*m_Idler->GetViews()); }

	// The visible controls of the window and of its visible sub-windows.
	static void CollectControls(const CFixedWindow* window, std::vector<const CGuiObject*>& out)
	{
		if (window == nullptr || !window->IsVisible())
			return;
		for (const CGuiObject* child : window->GetChildrenInOrder())
		{
			if (!child->IsVisible())
				continue;
			if (const auto* sub = dynamic_cast<const CFixedWindow*>(child))
				CollectControls(sub, out);
			else if (dynamic_cast<const CGuiControl*>(child) != nullptr)
				out.push_back(child);
		}
	}

	// What each kind of click may hit now: the unit panels' controls, the army list's, the outliner's rows and the
	// map's counters.
	std::vector<const CGuiObject*> Targets(int kind) const
	{
		std::vector<const CGuiObject*> targets;
		switch (kind)
		{
		case 0:
		{
			const CUnitPanels& panels = *Views().GetUnitPanels();
			CollectControls(panels.GetSingleUnitPanel().GetWindow(), targets);
			for (const auto& view : panels.GetUnitViews())
				CollectControls(view->GetWindow(), targets);
			break;
		}
		case 1:
			CollectControls(m_Idler->GetUnitList()->GetWindow(), targets);
			for (const CFixedWindow* row : m_Idler->GetUnitList()->GetRows())
				CollectControls(row, targets);
			break;
		case 2:
			for (int number = 1; number < COutliner::CATEGORY_COUNT; ++number)
				for (const auto& entry : Views().GetOutliner()->GetCategory(number).GetEntries())
					if (entry->GetWindow() != nullptr && entry->GetWindow()->IsVisible())
						targets.push_back(entry->GetWindow());
			break;
		default:
			if (const CMapIcons* icons = m_Idler->GetShownMap()->GetMap().GetMapIcons())
				for (const CMapIcons::SMapIconEntry& icon : icons->GetIcons())
					if (icon.counter && icon.icon != nullptr && icon.icon->IsVisible())
						targets.push_back(icon.icon);
			break;
		}
		return targets;
	}

	// A press on the element's middle in one frame and the release in the next, when it has a place on the screen.
	bool Click(const CGuiObject& element)
	{
		SPoint middle;
		if (!GetElementScreenMiddle(element, middle))
			return false;
		m_Mouse->m_At = middle;
		for (int action : {CInputEvent::ACTION_PRESSED, CInputEvent::ACTION_RELEASED})
		{
			CInputEvent event;
			event.InitMouseButton(m_Mouse, action, CInputEvent::BUTTON_LEFT);
			m_Idler->QueueInputEvent(event);
			Frames(1);
		}
		return true;
	}

	std::vector<CUnit*> PlayerUnits() const
	{
		const CCountry* country = m_State->GetPlayerTag().GetCountry();
		return country != nullptr ? country->GetUnits().ToVector() : std::vector<CUnit*>();
	}

	// The player's units where one of them stands, up to four, as a box drawn over them selects them.
	void SelectGroup(std::mt19937& random)
	{
		const std::vector<CUnit*> units = PlayerUnits();
		if (units.empty())
			return;
		const CProvince* where = units[random() % units.size()]->GetLocation();
		m_Idler->ClearSelection();
		for (std::size_t i = 0, count = 1 + random() % 4; i < units.size() && m_Idler->GetSelectionCount() < static_cast<int>(count); ++i)
			if (units[i]->GetLocation() == where)
				m_Idler->AddToSelection(units[i]);
	}

	// An army of the country's line brigades in the province.
	CArmy* Raise(const char* letters, CProvince* province, int brigades) const
	{
		const char* name = std::string(letters) == "FRA" ? "FRA_Line_Infantry_Brigade_1805" : "GBR_Rifles_Brigade_1805";
		return BuildTestArmy(CountryDatabase::GetInstance()->FindTag(letters), province, brigades, CBrigadeDatabase::GetInstance()->GetBrigade(name));
	}

	// An enemy army lands where one of the player's armies stands and attacks it, or joins the battle there; now and
	// then another of his units is worn to nothing and queued for deletion at the end of the hour; he raises a new
	// army in the open.
	void Land(std::mt19937& random)
	{
		Raise("FRA", m_Open[random() % m_Open.size()], 1 + static_cast<int>(random() % 4));
		const std::vector<CUnit*> units = PlayerUnits();
		if (units.empty())
			return;
		if (random() % 3 == 0)
			m_State->QueueUnitDeletion(*units[random() % units.size()]);
		CUnit* target = units[random() % units.size()];
		const CArmy* army = target->AsArmy();
		if (army == nullptr || army->GetLocation() == nullptr || army->IsTransported())
			return;
		// Now and then strong enough to overrun the army, which is then deleted.
		CArmy* enemy = Raise("GBR", target->GetLocation(), 1 + static_cast<int>(random() % (4 * NMilitary::OVERRUN_FACTOR + 4)));
		m_State->GetCombatManager().CheckUnit(*enemy, target->GetLocation());
	}

	CArmyClicksMouse* m_Mouse = nullptr;
	// The player's provinces without a fortress.
	std::vector<CProvince*> m_Open;
};
}

TEST_F(ArmyClicksGame, ClicksOnTheUnitViewsWhileAWarIsPlayedAtTheTopSpeedFindNoDeletedUnit)
{
	ASSERT_FALSE(m_State->GetActiveWars().empty()) << "the sample world's war runs at the start";
	m_State->SetSpeed(CGameState::MAX_SPEED);
	Views().GetOutliner()->Open();
	// Armies in the open, where an enemy who lands fights them: a fortress would hide them.
	for (int id : m_State->GetPlayerTag().GetCountry()->GetOwnedProvinces())
		if (CProvince* province = m_State->FindProvince(id); province != nullptr && province->IsLand() && province->GetFortLevel() == 0)
			m_Open.push_back(province);
	ASSERT_FALSE(m_Open.empty());
	for (int brigades : {1, 1, 2, 2, 3, 4, 1, 2})
		Raise("FRA", m_Open[static_cast<std::size_t>(brigades) % m_Open.size()], brigades);
	std::mt19937 random(161);
	const CDate start = m_State->GetDate();
	const CDate until = CDate::FromString("1805.5.4");
	int clicks = 0;
	int frames = 0;
	for (; frames < 6000 && m_State->GetDate() < until && !HasFailure(); ++frames)
	{
		if (m_Idler->IsPaused())
			m_Idler->TogglePause();
		const int kind = static_cast<int>(random() % 7);
		if (kind == 6 && random() % 3 == 0)
			Land(random);
		else if (kind >= 4)
			SelectGroup(random);
		else if (kind < 4)
		{
			const std::vector<const CGuiObject*> targets = Targets(kind);
			if (!targets.empty() && Click(*targets[random() % targets.size()]))
				++clicks;
		}
		Frames(static_cast<int>(random() % 2));
	}
	EXPECT_GT(m_State->GetDate(), start);
	EXPECT_GT(clicks, 100) << "over " << frames << " steps";
}
