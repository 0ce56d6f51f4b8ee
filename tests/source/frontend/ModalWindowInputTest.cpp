// While a modal window of a running game is open (the game menu, its settings, its questions, the end of the game),
// nothing under it takes a click or a key: counters, provinces, a box, the minimap, the top bar, the outliner and the
// game's keys leave the selection, the open windows, the camera and the pause as they were. Its own keys still work.

#include "../application/InGameHandFixture.h"

#include "application/ElementScreenPosition.h"
#include "application/GameMenu.h"
#include "application/GameMenuDialog.h"
#include "application/IdlerMap.h"
#include "application/InGameSettingsMenu.h"
#include "application/InGameViews.h"
#include "application/MessageSettingRow.h"
#include "application/MessageSettingsPage.h"
#include "application/Minimap.h"
#include "application/Popup.h"
#include "application/SaveConfirmDialog.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/KeyPress.h"
#include "core/NullMouse.h"
#include "dialogs/DialogWindowType.h"
#include "frontend/InGameSettingsMenuWindow.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "maprender/MapIcons.h"
#include "panels/Outliner.h"
#include "panels/OutlinerCategory.h"
#include "panels/OutlinerEntry.h"
#include "warviews/InGameWarViews.h"

#include "NamedKeyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
class ModalWindowInputTest;

struct SModalWindow
{
	const char* name;
	std::function<void(ModalWindowInputTest&)> open;
};

// The pointer's tooltip follows it over anything: it is no window a click opens.
bool IsTooltip(std::string name)
{
	std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
	return name.starts_with("tooltip");
}

// What a click or a key under a modal window must leave as it was.
struct SGameView
{
	std::vector<const CTooltipSource*> selection;
	std::vector<std::string> windows;
	float eye[3];
	bool paused;

	bool operator==(const SGameView& other) const
	{
		return selection == other.selection && windows == other.windows && paused == other.paused && eye[0] == other.eye[0] &&
			eye[1] == other.eye[1] && eye[2] == other.eye[2];
	}
};

void PrintTo(const SModalWindow& modal, std::ostream* out)
{
	*out << modal.name;
}

void PrintTo(const SGameView& view, std::ostream* out)
{
	*out << view.selection.size() << " selected, eye (" << view.eye[0] << ", " << view.eye[1] << ", " << view.eye[2] << "), "
		 << (view.paused ? "paused" : "running") << ", windows " << testing::PrintToString(view.windows);
}

class ModalWindowInputTest : public InGameHandTest, public ::testing::WithParamInterface<SModalWindow>
{
public:
	// The cases below click and press keys through the fixture.
	using InGameHandTest::Click;
	using InGameHandTest::ClickOn;
	using InGameHandTest::Key;

	ModalWindowInputTest()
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
		auto mouse = std::make_unique<CPointerMouse>();
		m_Mouse = mouse.get();
		// The buttons take their shortcuts from the keyboard when the interface is made.
		m_Application->SetInputDevices(std::make_unique<CNamedKeyboard>(), std::move(mouse));
		CInGameWarViews::Install();
		CInGameSettingsMenuWindow::Install();
		StartWithMap();
		if (!m_Idler->GetViews()->IsOutlinerOpen())
			m_Idler->GetViews()->ToggleOutliner();
		m_Mouse->m_At = SPoint{m_ScreenWidth / 2, m_ScreenHeight / 2};
		Frames(2);
		const CMapCamera& camera = m_Idler->GetShownMap()->GetCamera();
		m_Home = SVector3{camera.GetDesiredTarget().x, camera.GetDesiredEye().y, camera.GetDesiredTarget().z};
	}

	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		CInGameSettingsMenu::SetMaker(nullptr);
		InGameHandTest::TearDown();
	}

	CInGameIdler& Idler() const { return *m_Idler; }
	CGameMenu& Menu() const { return *m_Idler->GetMenu(); }
	CGuiManager& Gui() const { return *m_Application->GetGuiManager(); }

	// A save of that name in the user's save folder.
	void PlaceSave(const char* name) const
	{
		const std::filesystem::path folder = m_Data.GetHome().Path() / "Kestrun/Probe/save games";
		std::filesystem::create_directories(folder);
		std::ofstream(folder / (std::string(name) + ".vrn")) << "kept";
	}

	CFixedWindow* Window(const std::string& type) const
	{
		for (CGuiObject* object : Gui().GetObjects())
			if (auto* window = dynamic_cast<CFixedWindow*>(object); window != nullptr && window->GetTypeName() == type)
				return window;
		return nullptr;
	}

	SGameView View() const
	{
		SGameView view{};
		for (const CTooltipSource* item : m_Idler->GetSelection())
			view.selection.push_back(item);
		for (const CGuiObject* object : Gui().GetObjects())
			if (object->IsWindow() && object->IsVisible() && !IsTooltip(object->GetTypeName()))
				view.windows.push_back(object->GetTypeName());
		const SVector3 eye = m_Idler->GetShownMap()->GetCamera().GetDesiredEye();
		view.eye[0] = eye.x;
		view.eye[1] = eye.y;
		view.eye[2] = eye.z;
		view.paused = m_Idler->IsPaused();
		return view;
	}

	// Whether a click at the point reaches the element first: nothing is drawn over it there.
	bool IsFrontmostAt(SPoint at, const CGuiObject& element) const
	{
		const std::vector<CGuiObject*> hits = Gui().GetRegistry().Pick(at.x, at.y);
		return !hits.empty() && (hits.front() == &element || element.Contains(hits.front()));
	}

	// A counter of the player's units (own) or of another country's, drawn where no modal window lies over it.
	const CGuiObject* Counter(bool own) const
	{
		const CMapIcons* icons = m_Idler->GetShownMap()->GetMap().GetMapIcons();
		for (const CMapIcons::SMapIconEntry& icon : icons != nullptr ? icons->GetIcons() : std::vector<CMapIcons::SMapIconEntry>())
		{
			const auto* relation = icon.icon != nullptr ? dynamic_cast<const CIcon*>(FindElement(*icon.icon, "unit_panel_relation")) : nullptr;
			SPoint middle;
			if (icon.counter && relation != nullptr && icon.icon->IsVisible() && (relation->GetFrame() == CMapIcons::RELATION_OWN) == own &&
				GetElementScreenMiddle(*icon.icon, middle) && IsFrontmostAt(middle, *icon.icon))
				return icon.icon;
		}
		return nullptr;
	}

	// A point of the map where no element of the interface is drawn; (-1, -1) without one.
	SPoint OpenMap() const
	{
		for (int y = 120; y < m_ScreenHeight - 120; y += 16)
			for (int x = 40; x < m_ScreenWidth - 40; x += 16)
			{
				std::vector<CGuiObject*> hits = Gui().GetRegistry().Pick(x, y);
				if (hits.empty() && m_Idler->GetShownMap()->GetMap().PickObject(static_cast<float>(x), static_cast<float>(y)) != nullptr)
					return SPoint{x, y};
			}
		return SPoint{-1, -1};
	}

	CInGameWarViews& Views() const { return dynamic_cast<CInGameWarViews&>(*m_Idler->GetViews()); }

	// A drawn control of a row of the outliner, where nothing lies over it.
	const CGuiObject* OutlinerRow() const
	{
		for (int number = 1; number < COutliner::CATEGORY_COUNT; ++number)
			for (const auto& entry : Views().GetOutliner()->GetCategory(number).GetEntries())
				for (const CGuiObject* control : entry->GetWindow() != nullptr && entry->GetWindow()->IsVisible() ? entry->GetWindow()->GetChildrenInOrder() : std::vector<CGuiObject*>())
				{
					SPoint middle;
					if (control->IsVisible() && GetElementScreenMiddle(*control, middle) && IsFrontmostAt(middle, *control))
						return control;
				}
		return nullptr;
	}

	// Every popup, the menu, the end of the game, the panels and the selection closed.
	void CloseEverything()
	{
		for (CPopup* popup : m_Idler->GetPopups())
			popup->Close();
		Window("endgame_dialog")->Hide();
		m_Idler->CloseMenu();
		m_Idler->CloseAllPanels();
		m_Idler->ClearSelection();
		m_Idler->GetShownMap()->GetCamera().PlaceOver(m_Home);
		Frames(1);
	}

	// The camera beside the capital, which the game starts over: its key would move the camera back.
	void MoveAwayFromTheCapital()
	{
		m_Idler->GetShownMap()->GetCamera().PlaceOver(SVector3{m_Home.x + 120.0f, m_Home.y, m_Home.z});
		Frames(1);
	}

	SVector3 m_Home;
};

struct STarget
{
	const char* name;
	// False when the target is not on the screen.
	std::function<bool(ModalWindowInputTest&)> act;
	// What the target needs before the modal window opens.
	std::function<void(ModalWindowInputTest&)> prepare = [](ModalWindowInputTest&) {};
};

const SModalWindow kModalWindows[] = {
	{"GameMenu", [](ModalWindowInputTest& t) { t.Idler().OpenGameMenu(); }},
	{"Settings",
		[](ModalWindowInputTest& t) {
			t.Idler().OpenGameMenu();
			t.Idler().OpenSettingsMenu();
		}},
	{"QuitQuestion",
		[](ModalWindowInputTest& t) {
			t.Idler().OpenGameMenu();
			t.Menu().ShowQuitDialog();
		}},
	{"ResignQuestion",
		[](ModalWindowInputTest& t) {
			t.Idler().OpenGameMenu();
			t.Idler().ShowResignDialog();
		}},
	{"SaveOverQuestion",
		[](ModalWindowInputTest& t) {
			t.PlaceSave("old");
			t.Idler().OpenGameMenu();
			t.Menu().OpenSavePage();
			t.Menu().SetNameField("old");
			t.Menu().OnSaveButton();
		}},
	{"MessageTypeSettings",
		[](ModalWindowInputTest& t) {
			t.Idler().OpenGameMenu();
			t.Menu().ShowMessageSettings(CMessageSettingsPage::ALL_CATEGORIES);
			CMessageSettingsPage& page = *t.Menu().GetMessageSettings();
			page.OnMessageButton(page.GetRows().front()->GetMessageButton());
		}},
	{"GameEndQuestion", [](ModalWindowInputTest& t) { t.Idler().ShowGameEnd(); }},
	{"EndOfGame", [](ModalWindowInputTest& t) { t.Window("endgame_dialog")->Show(); }},
};

const STarget kTargets[] = {
	{"own counter", [](ModalWindowInputTest& t) { return t.ClickOn(t.Counter(true)); },
		[](ModalWindowInputTest& t) { t.MoveAwayFromTheCapital(); }},
	{"foreign counter", [](ModalWindowInputTest& t) { return t.ClickOn(t.Counter(false)); }},
	{"province",
		[](ModalWindowInputTest& t) {
			const SPoint at = t.OpenMap();
			t.Click(at, at);
			return at.x >= 0;
		}},
	{"box drag",
		[](ModalWindowInputTest& t) {
			SPoint middle;
			const CGuiObject* own = t.Counter(true);
			if (own == nullptr || !GetElementScreenMiddle(*own, middle))
				return false;
			t.Click(SPoint{middle.x - 60, middle.y - 60}, SPoint{middle.x + 60, middle.y + 60});
			return true;
		},
		[](ModalWindowInputTest& t) { t.MoveAwayFromTheCapital(); }},
	{"minimap", [](ModalWindowInputTest& t) { return t.ClickOn(t.Idler().GetMinimap()); }},
	{"top bar button", [](ModalWindowInputTest& t) { return t.ClickOn(t.Window("topbar")->FindChild("tab_overview")); }},
	{"outliner row", [](ModalWindowInputTest& t) { return t.ClickOn(t.OutlinerRow()); }},
	{"capital key",
		[](ModalWindowInputTest& t) {
			t.Key(KEY_HOME, MSG_KEY_DOWN);
			return true;
		},
		[](ModalWindowInputTest& t) { t.MoveAwayFromTheCapital(); }},
	{"modifier list key",
		[](ModalWindowInputTest& t) {
			t.Key('m', MSG_CHAR);
			return true;
		}},
	{"pause key",
		[](ModalWindowInputTest& t) {
			t.Key(KEY_SPACE, MSG_CHAR);
			return true;
		}},
	{"console key",
		[](ModalWindowInputTest& t) {
			t.Key('`', MSG_KEY_DOWN);
			return true;
		}},
};
}

// Each kind of target under the open modal window is clicked, dragged over or typed at: the selection, the open
// windows, the camera and the pause stay as they were.
TEST_P(ModalWindowInputTest, NothingUnderItTakesAClickOrAKey)
{
	const SModalWindow& modal = GetParam();
	for (const STarget& target : kTargets)
	{
		target.prepare(*this);
		modal.open(*this);
		Frames(2);
		ASSERT_TRUE(m_Idler->IsModalWindowOpen()) << modal.name << " / " << target.name;
		const SGameView before = View();
		EXPECT_TRUE(target.act(*this)) << modal.name << " / " << target.name << ": not on the screen";
		Frames(1);
		EXPECT_EQ(View(), before) << modal.name << " / " << target.name;
		CloseEverything();
	}
}

INSTANTIATE_TEST_SUITE_P(EachModalWindow, ModalWindowInputTest, ::testing::ValuesIn(kModalWindows),
	[](const ::testing::TestParamInfo<SModalWindow>& info) { return std::string(info.param.name); });

namespace
{
// The same game, without a modal window of its own.
class ModalWindowKeysTest : public ModalWindowInputTest
{
public:
	template <class TPopup>
	bool IsAsked() const
	{
		return FindNewestOpenPopup<TPopup>(m_Idler->GetPopups()) != nullptr;
	}
	bool IsQuitting() const { return m_Application->IsQuitRequested(); }
};
}

// The modal window's own keys still work: Escape steps back through the menu and declines a question, Return agrees.
TEST_F(ModalWindowKeysTest, ItsOwnKeysStillWork)
{
	const struct
	{
		const char* name;
		std::function<void(ModalWindowInputTest&)> open;
		int key;
		int message;
		std::function<bool(const ModalWindowKeysTest&)> done;
	} cases[] = {
		{"Escape closes the game menu", kModalWindows[0].open, KEY_ESCAPE, MSG_KEY_DOWN,
			[](const ModalWindowKeysTest& t) { return !t.Idler().IsModalWindowOpen(); }},
		{"Escape leaves the settings", kModalWindows[1].open, KEY_ESCAPE, MSG_KEY_DOWN,
			[](const ModalWindowKeysTest& t) { return !t.Idler().IsSettingsMenuOpen() && t.Menu().IsPageShown("menu_panel"); }},
		{"Escape declines the quit question", kModalWindows[2].open, KEY_ESCAPE, MSG_KEY_DOWN,
			[](const ModalWindowKeysTest& t) { return !t.IsAsked<CGameMenuDialog>() && !t.IsQuitting(); }},
		{"Escape declines to save over", kModalWindows[4].open, KEY_ESCAPE, MSG_KEY_DOWN,
			[](const ModalWindowKeysTest& t) { return !t.IsAsked<CSaveConfirmDialog>() && t.Menu().IsPageShown("menu_save"); }},
		{"Return agrees to quit", kModalWindows[2].open, KEY_RETURN, MSG_CHAR, [](const ModalWindowKeysTest& t) { return t.IsQuitting(); }},
	};
	for (const auto& c : cases)
	{
		c.open(*this);
		Frames(2);
		ASSERT_FALSE(c.done(*this)) << c.name;
		Key(c.key, c.message);
		Frames(1);
		EXPECT_TRUE(c.done(*this)) << c.name;
		CloseEverything();
	}
}
