// A war played at the top speed while the player goes through every window he can open: the top bar's and the menu
// bar's buttons, the ledger's pages (sorted and hovered), the country screen's tabs with diplomacy, the peace terms,
// the war overview, the game menu with its pages and questions, the settings, the popups, the outliner, the minimap,
// the map and its counters, with Escape and Return among the clicks, in an order drawn from a seed (the environment's
// TALVORA_CLICKWAR_SEED, a fixed one without it). After every step no text on screen is a raw key, and a step taken
// while a modal window is open leaves the selection, the open panels and the camera as they were. A failure names the
// seed and the steps that led to it.

#include "ArmyClicksFixture.h"

#include "RawKeys.h"
#include "application/GameMenu.h"
#include "application/GameMenuDialog.h"
#include "application/Minimap.h"
#include "application/SelectionIds.h"
#include "application/TopBar.h"
#include "core/InputCodes.h"
#include "core/KeyPress.h"
#include "diplomacy/Coalition.h"
#include "dialogs/LedgerInterface.h"
#include "gui/CheckBox.h"
#include "gui/GuiButton.h"
#include "gui/GuiManager.h"
#include "gui/InstantTextBox.h"
#include "gui/TextBox.h"
#include "maprender/MapCamera.h"
#include "panels/InGamePanels.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace
{
constexpr const char* SEED_VARIABLE = "TALVORA_CLICKWAR_SEED";
constexpr unsigned DEFAULT_SEED = 1805;

unsigned ChosenSeed()
{
	const char* seed = std::getenv(SEED_VARIABLE);
	return seed != nullptr && *seed != '\0' ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : DEFAULT_SEED;
}

std::string Place(SPoint point)
{
	return "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")";
}

class InterfaceClicksGame : public CArmyClicksFixture
{
protected:
	// What a step does.
	enum EStep
	{
		STEP_OPEN,
		STEP_CLICK_CONTROL,
		STEP_CLICK_IN_WINDOW,
		STEP_CLICK_BARS,
		STEP_CLICK_MAP,
		STEP_RIGHT_CLICK_MAP,
		STEP_CLICK_COUNTER,
		STEP_CLICK_OUTLINER,
		STEP_CLICK_MINIMAP,
		STEP_LEDGER,
		STEP_HOVER,
		STEP_EDGE,
		STEP_WHEEL,
		STEP_ESCAPE,
		STEP_RETURN,
		STEP_TOP_SPEED,
		STEP_TIME,
		STEP_LAND,
		STEP_SELECT,
		STEP_COALITION_ENDS,
		STEP_COUNT
	};
	// How often each step is drawn, in the order of the steps.
	static constexpr int WEIGHTS[STEP_COUNT] = {
		10, // open
		16, // a control of a window
		8, // a point of a window
		6, // the bars
		5, // the map
		3, // the map, right
		5, // a counter
		3, // the outliner
		3, // the minimap
		8, // the ledger
		8, // hover
		2, // the screen's edge
		2, // the wheel
		8, // Escape
		5, // Return
		2, // the top speed
		6, // time
		2, // landings
		3, // a selected group
		1, // a coalition ends
	};
	static constexpr int STEPS = 1000;
	// The steps a failure lists, the last ones.
	static constexpr std::size_t TRACED_STEPS = 40;

	CInGamePanels& Panels() const { return dynamic_cast<CInGamePanels&>(*m_Idler->GetViews()); }
	CLedgerInterface& Ledger() const { return *Panels().GetLedger(); }
	CGuiManager& Gui() const { return *m_Application->GetGuiManager(); }

	// The windows on the screen: the visible windows that are no other window's child.
	std::vector<const CFixedWindow*> OpenWindows() const
	{
		std::set<const CGuiObject*> children;
		std::vector<const CFixedWindow*> windows;
		for (const CGuiObject* object : Gui().GetObjects())
			if (const auto* window = dynamic_cast<const CFixedWindow*>(object))
			{
				windows.push_back(window);
				for (const CGuiObject* child : window->GetChildrenInOrder())
					children.insert(child);
			}
		std::erase_if(windows, [&children](const CFixedWindow* window) { return !window->IsVisible() || children.contains(window); });
		return windows;
	}

	// The texts of the window's visible text boxes, buttons and check boxes, and those of its visible sub-windows.
	static void CollectTexts(const CFixedWindow& window, std::vector<std::pair<std::string, std::string>>& texts)
	{
		for (const CGuiObject* child : window.GetChildrenInOrder())
		{
			if (!child->IsVisible())
				continue;
			if (const auto* sub = dynamic_cast<const CFixedWindow*>(child))
				CollectTexts(*sub, texts);
			else if (const auto* box = dynamic_cast<const CTextBox*>(child))
				texts.emplace_back(window.GetTypeName(), box->GetText());
			else if (const auto* instant = dynamic_cast<const CInstantTextBox*>(child))
				texts.emplace_back(window.GetTypeName(), instant->GetText());
			else if (const auto* button = dynamic_cast<const CGuiButton*>(child))
				texts.emplace_back(window.GetTypeName(), button->GetButtonText());
			else if (const auto* check = dynamic_cast<const CCheckBox*>(child))
				texts.emplace_back(window.GetTypeName(), check->GetText());
		}
	}

	// The windows of the open questions whose agreement ends the game or the program (quit, resign): the war never
	// agrees to them.
	std::vector<const CFixedWindow*> EndingQuestions() const
	{
		std::vector<const CFixedWindow*> questions;
		for (CPopup* popup : m_Idler->GetPopups())
			if (dynamic_cast<CGameMenuDialog*>(popup) != nullptr && !popup->IsClosed() && popup->GetWindow() != nullptr)
				questions.push_back(popup->GetWindow());
		return questions;
	}

	// The decline button of an open question whose agreement ends the game; null when none is open.
	const CGuiObject* EndingDecline() const
	{
		const std::vector<const CFixedWindow*> questions = EndingQuestions();
		return questions.empty() ? nullptr : questions.front()->FindButton("DeclineButton");
	}

	// Whether a click at the point would agree to end the game: it lies on an agree button, or a little around it.
	bool EndsTheGame(SPoint point) const
	{
		const int margin = 2;
		for (const CFixedWindow* question : EndingQuestions())
		{
			const auto* agree = dynamic_cast<const CGuiControl*>(question->FindButton("AgreeButton"));
			SPoint middle;
			if (agree == nullptr || !GetElementScreenMiddle(*agree, middle))
				continue;
			const std::uint32_t size = agree->GetSpriteSize();
			if (std::abs(point.x - middle.x) <= static_cast<int>(size & 0xFFFFu) / 2 + margin &&
				std::abs(point.y - middle.y) <= static_cast<int>(size >> 16) / 2 + margin)
				return true;
		}
		return false;
	}

	// A left or right click at the point, unless it would end the game.
	std::string ClickPoint(SPoint point, const std::string& what, int button = CInputEvent::BUTTON_LEFT)
	{
		if (EndsTheGame(point))
			return what + ": held back, it agrees to end the game";
		ClickAt(point, button);
		return std::string(button == CInputEvent::BUTTON_LEFT ? "click " : "right click ") + what + " at " + Place(point);
	}

	std::string ClickElement(const CGuiObject& element, const std::string& what)
	{
		SPoint middle;
		if (!GetElementScreenMiddle(element, middle))
			return what + " " + element.GetTypeName() + ": not on the screen";
		return ClickPoint(middle, what + " " + element.GetTypeName());
	}

	// A click on one of the targets, drawn at random.
	std::string ClickOneOf(const std::vector<const CGuiObject*>& targets, const std::string& what, std::mt19937& random)
	{
		if (targets.empty())
			return what + ": none";
		return ClickElement(*targets[random() % targets.size()], what);
	}

	SPoint RandomPointIn(SPoint corner, SPoint size, std::mt19937& random) const
	{
		return SPoint{static_cast<int16_t>(corner.x + static_cast<int>(random() % static_cast<unsigned>(std::max(1, static_cast<int>(size.x))))),
			static_cast<int16_t>(corner.y + static_cast<int>(random() % static_cast<unsigned>(std::max(1, static_cast<int>(size.y)))))};
	}
	SPoint RandomScreenPoint(std::mt19937& random) const
	{
		return RandomPointIn(SPoint{}, SPoint{static_cast<int16_t>(m_ScreenWidth), static_cast<int16_t>(m_ScreenHeight)}, random);
	}

	// A window on the screen, of a kind drawn first: the map's many icons have no more chance than one panel.
	const CFixedWindow* RandomOpenWindow(std::mt19937& random) const
	{
		std::map<std::string, std::vector<const CFixedWindow*>> kinds;
		for (const CFixedWindow* window : OpenWindows())
			kinds[window->GetTypeName()].push_back(window);
		if (kinds.empty())
			return nullptr;
		const std::vector<const CFixedWindow*>& kind = std::next(kinds.begin(), static_cast<long>(random() % kinds.size()))->second;
		return kind[random() % kind.size()];
	}

	// One of the player's enemies, or another country that owns land when he has none.
	CCountryTag RandomOpponent(std::mt19937& random) const
	{
		const CCountry& player = *m_State->GetPlayerTag().GetCountry();
		if (!player.GetEnemies().empty())
			return player.GetEnemies()[random() % player.GetEnemies().size()];
		std::vector<CCountryTag> others;
		for (const CCountry* country : CountryDatabase::GetInstance()->GetCountries())
			if (country != nullptr && country != &player && !country->GetOwnedProvinces().empty())
				others.push_back(country->GetTag());
		return others.empty() ? CCountryTag() : others[random() % others.size()];
	}

	// A window opened as its button, its key or a shield would open it.
	std::string OpenWindow(std::mt19937& random)
	{
		const CCountryTag opponent = RandomOpponent(random);
		const int choice = static_cast<int>(random() % 14);
		switch (choice)
		{
		case 0:
		{
			const int page = static_cast<int>(random() % static_cast<unsigned>(Ledger().GetCatalogue().NavigablePageCount));
			m_Idler->ToggleLedger(page);
			return "ledger at page " + std::to_string(page);
		}
		case 1:
			m_Idler->ToggleLedger(Ledger().GetCatalogue().CoalitionsPage);
			return "ledger at the coalitions";
		case 2:
		{
			const int tab = static_cast<int>(random() % 6);
			m_Idler->OpenCountryTab(tab, 0);
			return "country screen at tab " + std::to_string(tab);
		}
		case 3:
			m_Idler->ShowDiplomacyWithCountry(opponent);
			return "diplomacy with " + opponent.GetText();
		case 4:
			m_Idler->ShowDiplomacyWithCountry(opponent);
			Frames(1);
			m_Idler->OpenPeaceViewFromDiplomacy(opponent);
			return "peace terms with " + opponent.GetText();
		case 5:
			m_Idler->ToggleWarOverview(opponent);
			return "war overview against " + opponent.GetText();
		case 6:
			m_Idler->OpenGameMenu();
			return "game menu";
		case 7:
			m_Idler->OpenGameMenu();
			m_Idler->OpenSettingsMenu();
			return "settings";
		case 8:
			m_Idler->OpenGameMenu();
			if (random() % 2 == 0)
				m_Idler->GetMenu()->ShowQuitDialog();
			else
				m_Idler->ShowResignDialog();
			return "game menu's question";
		case 9:
			Panels().ToggleOutliner();
			return "outliner";
		case 10:
			if (random() % 2 == 0)
				m_Idler->OpenModifierList();
			else
				Panels().ToggleGotoBox();
			return "modifier list or go-to box";
		case 11:
		{
			const int province = m_Open[random() % m_Open.size()]->GetId();
			m_Idler->ShowProvinceView(province);
			return "province panel of " + std::to_string(province);
		}
		case 12:
			if (m_Idler->FillRightClickMenu(m_Open[random() % m_Open.size()]))
				m_Idler->GetRightClickMenu()->Show();
			return "right-click menu";
		default:
			SelectGroup(random);
			m_Idler->ReorganizeSelectedUnits();
			return "reorganisation of " + std::to_string(m_Idler->GetSelectionCount()) + " units";
		}
	}

	// A visible control of a window on the screen, clicked.
	std::string ClickControl(std::mt19937& random)
	{
		const CFixedWindow* window = RandomOpenWindow(random);
		std::vector<const CGuiObject*> controls;
		CollectControls(window, controls);
		return ClickOneOf(controls, window != nullptr ? window->GetTypeName() : std::string("no window"), random);
	}

	std::string ClickInWindow(std::mt19937& random)
	{
		const CFixedWindow* window = RandomOpenWindow(random);
		if (window == nullptr)
			return "no window";
		return ClickPoint(RandomPointIn(window->GetPosition(), window->GetSize(), random), "in " + window->GetTypeName());
	}

	// The buttons of the top bar, the menu bar and the message icons.
	std::string ClickBars(std::mt19937& random)
	{
		std::vector<const CGuiObject*> controls;
		if (m_Idler->GetTopBar() != nullptr)
			CollectControls(m_Idler->GetTopBar()->GetWindow(), controls);
		for (const CFixedWindow* window : OpenWindows())
			if (window->GetTypeName() == "menubar" || window->GetTypeName() == "message_icons")
				CollectControls(window, controls);
		return ClickOneOf(controls, "bar", random);
	}

	std::string ClickMinimap(std::mt19937& random)
	{
		const CMinimap* minimap = m_Idler->GetMinimap();
		SPoint middle;
		if (minimap == nullptr || !minimap->IsVisible() || !GetElementScreenMiddle(*minimap, middle))
			return "no minimap";
		const SPoint picture = minimap->GetPictureSize();
		const SPoint corner{static_cast<int16_t>(middle.x - picture.x / 2), static_cast<int16_t>(middle.y - picture.y / 2)};
		return ClickPoint(RandomPointIn(corner, picture, random), "minimap");
	}

	// The pointer rests on a control of a window on the screen, or anywhere, for a few frames: tooltips show.
	std::string Hover(const CFixedWindow* window, std::mt19937& random)
	{
		std::vector<const CGuiObject*> controls;
		CollectControls(window, controls);
		SPoint at = RandomScreenPoint(random);
		if (!controls.empty())
			GetElementScreenMiddle(*controls[random() % controls.size()], at);
		m_Mouse->m_At = at;
		const int frames = 1 + static_cast<int>(random() % 8);
		// The window may go in those frames.
		const std::string done = "hover " + (window != nullptr ? window->GetTypeName() : std::string("the screen")) + " at " + Place(at) +
			" for " + std::to_string(frames) + " frames";
		Frames(frames);
		return done;
	}

	// The ledger's sort buttons, tabs, rows and graph clicked or hovered; opened when closed.
	std::string UseLedger(std::mt19937& random)
	{
		if (!Ledger().IsVisible())
		{
			m_Idler->ToggleLedger(static_cast<int>(random() % static_cast<unsigned>(Ledger().GetCatalogue().NavigablePageCount)));
			return "ledger opened";
		}
		if (random() % 3 == 0)
			return "ledger: " + Hover(Ledger().GetWindow(), random);
		if (random() % 2 == 0)
			return ClickPoint(RandomPointIn(Ledger().GetWindow()->GetPosition(), Ledger().GetWindow()->GetSize(), random), "ledger");
		std::vector<const CGuiObject*> controls;
		CollectControls(Ledger().GetWindow(), controls);
		return ClickOneOf(controls, "ledger", random);
	}

	// The pointer at an edge of the screen for a few frames: the camera scrolls there unless something holds it.
	std::string Edge(std::mt19937& random)
	{
		SPoint at = RandomScreenPoint(random);
		if (random() % 2 == 0)
			at.x = static_cast<int16_t>(random() % 2 == 0 ? 0 : m_ScreenWidth - 1);
		else
			at.y = static_cast<int16_t>(random() % 2 == 0 ? 0 : m_ScreenHeight - 1);
		m_Mouse->m_At = at;
		Frames(2);
		m_Mouse->m_At = SPoint{static_cast<int16_t>(m_ScreenWidth / 2), static_cast<int16_t>(m_ScreenHeight / 2)};
		return "pointer at the edge " + Place(at);
	}

	std::string Wheel(std::mt19937& random)
	{
		m_Mouse->m_At = RandomScreenPoint(random);
		m_Mouse->m_Wheel = random() % 2 == 0 ? 120 : -120;
		CInputEvent wheel;
		wheel.InitMouseButton(m_Mouse, CInputEvent::ACTION_PRESSED, CInputEvent::BUTTON_WHEEL);
		m_Idler->QueueInputEvent(wheel);
		Frames(1);
		const std::string done = "wheel " + std::to_string(m_Mouse->m_Wheel) + " at " + Place(m_Mouse->m_At);
		m_Mouse->m_Wheel = 0;
		return done;
	}

	// A standing coalition is over and leaves the game, its rows perhaps on the ledger's open page.
	std::string EndCoalition(std::mt19937& random)
	{
		const std::vector<std::unique_ptr<CCoalition>>& coalitions = m_State->GetCoalitions();
		if (coalitions.empty())
			return "no coalition to end";
		m_State->RemoveCoalition(coalitions[random() % coalitions.size()].get());
		Frames(1);
		return "a coalition ends";
	}

	std::string RunStep(EStep step, bool modal, std::mt19937& random)
	{
		// What is not the player's input waits while a modal window is open: he has only his mouse and keys.
		const bool opensLedger = step == STEP_LEDGER && !Ledger().IsVisible();
		if (modal && (step == STEP_OPEN || step == STEP_TOP_SPEED || step == STEP_LAND || step == STEP_SELECT || step == STEP_COALITION_ENDS ||
						 opensLedger))
			step = STEP_CLICK_CONTROL;
		switch (step)
		{
		case STEP_OPEN:
		{
			const std::string done = "open " + OpenWindow(random);
			Frames(2);
			return done;
		}
		case STEP_CLICK_CONTROL:
			return ClickControl(random);
		case STEP_CLICK_IN_WINDOW:
			return ClickInWindow(random);
		case STEP_CLICK_BARS:
			return ClickBars(random);
		case STEP_CLICK_MAP:
			return ClickPoint(RandomScreenPoint(random), "map");
		case STEP_RIGHT_CLICK_MAP:
			return ClickPoint(RandomScreenPoint(random), "map", CInputEvent::BUTTON_RIGHT);
		case STEP_CLICK_COUNTER:
			return ClickOneOf(Targets(TARGET_COUNTERS), "counter", random);
		case STEP_CLICK_OUTLINER:
			return ClickOneOf(Targets(TARGET_OUTLINER), "outliner", random);
		case STEP_CLICK_MINIMAP:
			return ClickMinimap(random);
		case STEP_LEDGER:
			return UseLedger(random);
		case STEP_HOVER:
			return Hover(RandomOpenWindow(random), random);
		case STEP_EDGE:
			return Edge(random);
		case STEP_WHEEL:
			return Wheel(random);
		case STEP_ESCAPE:
			Key(KEY_ESCAPE);
			return "Escape";
		case STEP_RETURN:
			// Return would agree to end the game: the player says no instead.
			if (const CGuiObject* decline = EndingDecline())
				return ClickElement(*decline, "no to the question:");
			Key(KEY_RETURN);
			return "Return";
		case STEP_TOP_SPEED:
			m_State->SetSpeed(CGameState::MAX_SPEED);
			if (m_Idler->IsPaused())
				m_Idler->TogglePause();
			return "top speed";
		case STEP_LAND:
			Land(random);
			return "enemies land";
		case STEP_SELECT:
			SelectGroup(random);
			return "select " + std::to_string(m_Idler->GetSelectionCount()) + " units";
		case STEP_COALITION_ENDS:
			return EndCoalition(random);
		default:
		{
			const int frames = 1 + static_cast<int>(random() % 8);
			Frames(frames);
			return std::to_string(frames) + " frames pass";
		}
		}
	}

	// What a modal window keeps as it is: the selection, the open panels and where the camera wants to be.
	std::string DescribeWatched() const
	{
		std::ostringstream out;
		out << "selection:";
		for (const SSelectedId& selected : GetSelectedIds(m_Idler->GetSelection()))
			out << ' ' << selected.kind << '/' << selected.id.type << '.' << selected.id.id;
		const CInGamePanels& panels = Panels();
		out << "; country tab " << panels.GetOpenCountryTab() << ", province panel " << panels.IsProvinceViewOpen() << " of "
			<< m_Idler->GetShownProvince() << ", peace " << panels.IsPeaceViewOpen() << ", war overview " << panels.IsWarOverviewOpen()
			<< ", outliner " << panels.IsOutlinerOpen() << ", brigade build " << panels.IsBrigadeBuildOpen() << ", ledger "
			<< panels.IsLedgerOpen() << " at " << panels.GetLedgerPage() << ", right-click menu " << m_Idler->GetRightClickMenu()->IsVisible();
		const CMapCamera& camera = m_Idler->GetShownMap()->GetCamera();
		const SVector3& eye = camera.GetDesiredEye();
		const SVector3& target = camera.GetDesiredTarget();
		out << "; camera " << eye.x << ' ' << eye.y << ' ' << eye.z << " to " << target.x << ' ' << target.y << ' ' << target.z;
		return out.str();
	}

	// The seed and the last steps, for a failure.
	std::string Trace() const
	{
		std::ostringstream out;
		out << "\nseed " << m_Seed << " (" << SEED_VARIABLE << "=" << m_Seed << " plays it again), step " << m_Steps.size() << ":";
		const std::size_t first = m_Steps.size() > TRACED_STEPS ? m_Steps.size() - TRACED_STEPS : 0;
		for (std::size_t step = first; step < m_Steps.size(); ++step)
			out << "\n  " << step + 1 << ". " << m_Steps[step];
		return out.str();
	}

	void ExpectNoRawKey()
	{
		for (const CFixedWindow* window : OpenWindows())
		{
			std::vector<std::pair<std::string, std::string>> texts;
			CollectTexts(*window, texts);
			for (const auto& [where, text] : texts)
				if (const std::string key = FindRawKey(text); !key.empty())
				{
					ADD_FAILURE() << where << " in " << window->GetTypeName() << " shows the raw key " << key << ": \"" << ToPlainText(text) << "\""
								  << Trace();
					return;
				}
		}
	}

	void NoteOpenWindows()
	{
		for (const CFixedWindow* window : OpenWindows())
			++m_SeenWindows[window->GetTypeName()];
	}

	unsigned m_Seed = ChosenSeed();
	std::vector<std::string> m_Steps;
	// Each window's type name with the steps it was seen open after.
	std::map<std::string, int> m_SeenWindows;
};
}

TEST_F(InterfaceClicksGame, EveryWindowOfAWarAtTheTopSpeedTakesClicksAndKeysInAnyOrder)
{
	ASSERT_FALSE(m_State->GetActiveWars().empty()) << "the sample world's war runs at the start";
	m_State->SetSpeed(CGameState::MAX_SPEED);
	RaiseArmiesInTheOpen();
	if (HasFatalFailure())
		return;
	std::mt19937 random(m_Seed);
	std::discrete_distribution<int> choose(std::begin(WEIGHTS), std::end(WEIGHTS));
	const CDate start = m_State->GetDate();
	int modalSteps = 0;
	for (int step = 0; step < STEPS && !HasFailure(); ++step)
	{
		const bool modal = m_Idler->IsModalWindowOpen();
		const std::string before = DescribeWatched();
		m_Steps.push_back(RunStep(static_cast<EStep>(choose(random)), modal, random) + (modal ? " (modal)" : ""));
		if (modal)
		{
			++modalSteps;
			EXPECT_EQ(DescribeWatched(), before) << "a step taken while a modal window was open" << Trace();
		}
		ExpectNoRawKey();
		NoteOpenWindows();
	}
	std::ostringstream seen;
	for (const auto& [name, steps] : m_SeenWindows)
		seen << ' ' << name << ':' << steps;
	std::cout << "Seed " << m_Seed << ": " << m_Steps.size() << " steps from " << start.ToString() << " to "
			  << m_State->GetDate().ToString() << ", " << modalSteps << " with a modal window open, "
			  << std::count(m_Steps.begin(), m_Steps.end(), "a coalition ends") << " coalitions ended; windows seen open:" << seen.str()
			  << std::endl;
	// A war stopped by a failure went through only some of the windows.
	if (HasFailure())
		return;
	EXPECT_GT(m_State->GetDate(), start);
	EXPECT_GT(modalSteps, STEPS / 20);
	for (const char* window : {"menu", "menu_settings_ingame", "DefaultDialog", "ledger", "countryview_diplomacy", "pre_peace_window"})
		EXPECT_TRUE(m_SeenWindows.contains(window)) << window << Trace();
}
