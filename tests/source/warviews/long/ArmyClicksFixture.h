// A war of the sample world played on its map with the real views and the in-game settings, at 1024 x 768, while the test stands in for the
// player: a pointer it moves, a keyboard whose shortcut names are the program's, clicks on the elements of the
// interface and on the map's counters, groups of his armies selected, and enemy armies landed among his.
#pragma once

#include "../../application/InGameHandFixture.h"

#include "NamedKeyboard.h"
#include "application/ElementScreenPosition.h"
#include "application/IdlerMap.h"
#include "application/InGameSettingsMenu.h"
#include "application/UnitListPanel.h"
#include "core/InputEvent.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "dialogs/DialogWindowType.h"
#include "frontend/InGameSettingsMenuWindow.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "map/Province.h"
#include "maprender/MapIcons.h"
#include "military/Army.h"
#include "military/CombatManager.h"
#include "military/Unit.h"
#include "panels/Outliner.h"
#include "panels/OutlinerCategory.h"
#include "panels/OutlinerEntry.h"
#include "rules/BrigadeDatabase.h"
#include "rules/CombatStatistics.h"
#include "rules/Defines.h"
#include "warviews/InGameWarViews.h"
#include "warviews/SingleUnitPanel.h"
#include "warviews/UnitPanels.h"
#include "warviews/UnitView.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

class CArmyClicksFixture : public InGameHandTest
{
protected:
	// What a click of Targets may hit.
	enum ETargetKind
	{
		TARGET_UNIT_PANELS,
		TARGET_UNIT_LIST,
		TARGET_OUTLINER,
		TARGET_COUNTERS,
	};

	CArmyClicksFixture()
	{
		m_ScreenWidth = 1024;
		m_ScreenHeight = 768;
	}

	void SetUp() override
	{
		// The dialogs' window types are read as such only when their maker is in place before the interface files.
		CDialogWindowType::Install();
		InGameHandTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		dynamic_cast<CSettings&>(*GetSystemSettings()).SetHints(false);
		GetSystemSettings()->SetPauseOnEvent(false);
		auto mouse = std::make_unique<CPointerMouse>();
		m_Mouse = mouse.get();
		m_Application->SetInputDevices(std::make_unique<CNamedKeyboard>(), std::move(mouse));
		CInGameWarViews::Install();
		CInGameSettingsMenuWindow::Install();
		StartWithMap();
	}

	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		CInGameSettingsMenu::SetMaker(nullptr);
		InGameHandTest::TearDown();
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

	// What a click of the kind may hit now: the unit panels' controls, the army list's, the outliner's rows or the
	// map's counters.
	std::vector<const CGuiObject*> Targets(ETargetKind kind) const
	{
		std::vector<const CGuiObject*> targets;
		switch (kind)
		{
		case TARGET_UNIT_PANELS:
		{
			const CUnitPanels& panels = *Views().GetUnitPanels();
			CollectControls(panels.GetSingleUnitPanel().GetWindow(), targets);
			for (const auto& view : panels.GetUnitViews())
				CollectControls(view->GetWindow(), targets);
			break;
		}
		case TARGET_UNIT_LIST:
			CollectControls(m_Idler->GetUnitList()->GetWindow(), targets);
			for (const CFixedWindow* row : m_Idler->GetUnitList()->GetRows())
				CollectControls(row, targets);
			break;
		case TARGET_OUTLINER:
			for (int number = 1; number < COutliner::CATEGORY_COUNT; ++number)
				for (const auto& entry : Views().GetOutliner()->GetCategory(number).GetEntries())
					if (entry->GetWindow() != nullptr && entry->GetWindow()->IsVisible())
						targets.push_back(entry->GetWindow());
			break;
		case TARGET_COUNTERS:
			if (const CMapIcons* icons = m_Idler->GetShownMap()->GetMap().GetMapIcons())
				for (const CMapIcons::SMapIconEntry& icon : icons->GetIcons())
					if (icon.counter && icon.icon != nullptr && icon.icon->IsVisible())
						targets.push_back(icon.icon);
			break;
		}
		return targets;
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

	// The player's armies of one to four brigades in his provinces without a fortress, where an enemy who lands
	// fights them: a fortress would hide them.
	void RaiseArmiesInTheOpen()
	{
		for (int id : m_State->GetPlayerTag().GetCountry()->GetOwnedProvinces())
			if (CProvince* province = m_State->FindProvince(id); province != nullptr && province->IsLand() && province->GetFortLevel() == 0)
				m_Open.push_back(province);
		ASSERT_FALSE(m_Open.empty());
		for (int brigades : {1, 1, 2, 2, 3, 4, 1, 2})
			Raise("FRA", m_Open[static_cast<std::size_t>(brigades) % m_Open.size()], brigades);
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

	// The player's provinces without a fortress.
	std::vector<CProvince*> m_Open;
};
