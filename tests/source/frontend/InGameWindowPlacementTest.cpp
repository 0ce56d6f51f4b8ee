// Where the in-game windows stand at 1024 x 768 and 1920 x 1080: the country screen below the bars, the pause clear
// of the bars, the message log and the console, the outliner's button at the menu bar's right end, the texts of the
// top bar and of the diplomacy list on one line with room to spare, the scroll bars of the message log and of the
// reorganisation clear of other controls, and every city's name inside its map icon.
#include "InGameAtScreenSize.h"

#include "RaisedUnits.h"
#include "TestFonts.h"
#include "application/MessageLog.h"
#include "country/Country.h"
#include "dialogs/ConsoleWindow.h"
#include "effects/Decision.h"
#include "dialogs/ExclamationOverlay.h"
#include "dialogs/HintManager.h"
#include "frontend/InGameSettingsMenuWindow.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "graphics/FontEngine.h"
#include "graphics/Graphics.h"
#include "graphics/SpriteType.h"
#include "gui/GuiButton.h"
#include "gui/GuiPoint.h"
#include "gui/IconType.h"
#include "gui/ListBox.h"
#include "gui/OverlappingElementsBox.h"
#include "gui/Scrollbar.h"
#include "gui/TextBoxType.h"
#include "gui/WindowType.h"
#include "map/Map.h"
#include "map/Province.h"
#include "military/Army.h"
#include "panels/CountryScreen.h"
#include "panels/DecisionEntry.h"
#include "rules/ModifierDatabase.h"
#include "rules/NamedModifier.h"
#include "panels/InGamePanels.h"
#include "warviews/InGameWarViews.h"
#include "warviews/UnitPanels.h"

namespace
{
class InGameWindowPlacementTest : public InGameAtScreenSize
{
protected:
	using InGameAtScreenSize::Shown;

	// The shown window of that type, or null; not one closing.
	CFixedWindow* Shown(const std::string& type) const
	{
		for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
			if (auto* window = dynamic_cast<CFixedWindow*>(object); window != nullptr && window->IsVisible() &&
				!window->IsReleasePending() && window->GetTypeName() == type)
				return window;
		return nullptr;
	}

	static CLayoutCheck::SBox Box(const CFixedWindow& window)
	{
		const SPoint position = window.GetPosition();
		const SPoint size = window.GetSize();
		return CLayoutCheck::SBox{position.x, position.y, position.x + size.x, position.y + size.y};
	}

	static bool Overlap(const CLayoutCheck::SBox& a, const CLayoutCheck::SBox& b)
	{
		return std::min(a.right, b.right) > std::max(a.left, b.left) && std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
	}

	// The lowest edge of the menu bar and the top bar.
	int BarsBottom() const
	{
		int bottom = 0;
		for (const char* bar : {"menubar", "topbar"})
		{
			const CFixedWindow* window = Shown(bar);
			EXPECT_NE(window, nullptr) << bar;
			if (window != nullptr)
				bottom = std::max(bottom, Box(*window).bottom);
		}
		return bottom;
	}

	CFont* Font(const char* name) const { return dynamic_cast<CFont*>(m_Application->GetGraphics()->GetFont(name)); }

	// The faults of the frame drawn next.
	std::vector<std::string> Check()
	{
		Frames(1);
		return CLayoutCheck(*m_Application->GetGraphics(), *m_Application->GetGuiManager()).Check();
	}

	// Every text of the window's named elements (all of them for none) leaves a letter of its font free at its box's
	// right edge, where the lines are wrapped; and no two boxes of them overlap.
	void ExpectRoomToSpare(const std::string& window, const std::vector<std::string>& elements, const char* font)
	{
		Frames(1);
		CLayoutCheck check(*m_Application->GetGraphics(), *m_Application->GetGuiManager());
		check.Check();
		const CFont* letters = Font(font);
		ASSERT_NE(letters, nullptr) << font;
		const int letter = const_cast<CFont*>(letters)->GetCharWidth();
		std::vector<CLayoutCheck::SDrawnText> texts;
		for (const CLayoutCheck::SDrawnText& text : check.GetTexts())
			if (text.window == window && (elements.empty() || std::find(elements.begin(), elements.end(), text.element) != elements.end()))
				texts.push_back(text);
		ASSERT_FALSE(texts.empty()) << window;
		for (const CLayoutCheck::SDrawnText& text : texts)
		{
			EXPECT_LE(text.ink.right - text.ink.left + letter, text.box.right - text.box.left)
				<< window << ", " << text.element << " \"" << text.text << "\" in " << CLayoutCheck::Describe(text.box);
			for (const CLayoutCheck::SDrawnText& other : texts)
				if (&other != &text && other.element != text.element)
					EXPECT_FALSE(Overlap(text.box, other.box)) << text.element << " and " << other.element;
		}
	}

	// Two armies of more regiments than their lists show at once raised in the capital and selected.
	void SelectTwoLargeArmies()
	{
		CCountry& country = *m_State->GetPlayerTag().GetCountry();
		CProvince* capital = m_State->FindProvince(country.GetCapital());
		ASSERT_NE(capital, nullptr);
		const std::vector<const char*> regiments(6, "FRA_Line_Infantry_Brigade_1805");
		m_Idler->AddToSelection(RaiseUnit<CArmy>(country, *capital, regiments, "First"));
		m_Idler->AddToSelection(RaiseUnit<CArmy>(country, *capital, regiments, "Second"));
		Frames(2);
	}

	// Every visible scroll bar of the window of that type.
	int CountScrollbars(const CFixedWindow& window) const
	{
		int count = 0;
		for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
			if (auto* list = dynamic_cast<CListBox*>(object); list != nullptr && window.Contains(list) && list->GetScrollbar() != nullptr &&
				list->GetScrollbar()->IsVisible())
				++count;
		return count;
	}
};

}

TEST_P(InGameWindowPlacementTest, EveryCountryTabOpensBelowTheBars)
{
	const struct
	{
		int tab;
		const char* window;
	} tabs[] = {{CCountryScreen::TAB_OVERVIEW, "countryoverviewview"}, {CCountryScreen::TAB_POLICIES, "countryideaview"},
		{CCountryScreen::TAB_ECONOMY, "countrybudgetview"}, {CCountryScreen::TAB_MILITARY, "countrymilitaryview"},
		{CCountryScreen::TAB_DIPLOMACY, "countryview_diplomacy"}};
	const int bars = BarsBottom();
	for (const auto& tab : tabs)
	{
		m_Idler->OpenCountryTab(tab.tab, 0);
		Frames(2);
		const CFixedWindow* window = Shown(tab.window);
		ASSERT_NE(window, nullptr) << tab.window;
		const CLayoutCheck::SBox box = Box(*window);
		EXPECT_GE(box.top, bars) << tab.window << " at " << CLayoutCheck::Describe(box);
		EXPECT_LE(box.bottom, m_ScreenHeight) << tab.window;
		m_Idler->CloseAllPanels();
		Frames(1);
	}
}

// The help mark a country tab shows beside its close button covers none of the tab's texts: the policies tab's idea
// points among them.
TEST_P(InGameWindowPlacementTest, EveryCountryTabsTextsStandClearOfItsHelpMark)
{
	const char* const tabs[] = {"countryoverviewview", "countryideaview", "countrybudgetview"};
	const int indexes[] = {CCountryScreen::TAB_OVERVIEW, CCountryScreen::TAB_POLICIES, CCountryScreen::TAB_ECONOMY};
	for (std::size_t k = 0; k < std::size(tabs); ++k)
	{
		m_Idler->OpenCountryTab(indexes[k], 0);
		Frames(2);
		const CExclamationOverlay* overlay = CHintManager::GetInstance().FindOverlay(tabs[k]);
		const CFixedWindow* mark = overlay != nullptr && overlay->IsShown() ? overlay->GetWindow() : nullptr;
		ASSERT_NE(mark, nullptr) << tabs[k] << ": its help mark shows";
		Frames(1);
		CLayoutCheck check(*m_Application->GetGraphics(), *m_Application->GetGuiManager());
		check.Check();
		int texts = 0;
		for (const CLayoutCheck::SDrawnText& text : check.GetTexts())
		{
			if (text.window != tabs[k] || text.text.empty())
				continue;
			++texts;
			EXPECT_FALSE(Overlap(text.ink, Box(*mark))) << tabs[k] << ", " << text.element << " \"" << text.text << "\" at "
														 << CLayoutCheck::Describe(text.ink);
		}
		EXPECT_GT(texts, 0) << tabs[k];
		m_Idler->CloseAllPanels();
		Frames(1);
	}
}

TEST_P(InGameWindowPlacementTest, ThePausedBoxStandsClearOfTheBarsTheMessageLogAndTheConsole)
{
	m_Idler->GetMessageLog()->Toggle();
	m_Idler->GetConsole()->Show();
	m_Idler->TogglePause();
	Frames(2);
	const CFixedWindow* pause = Shown("pause_display");
	ASSERT_NE(pause, nullptr);
	for (const char* other : {"messagelog_window", "console_wnd"})
	{
		const CFixedWindow* window = Shown(other);
		ASSERT_NE(window, nullptr) << other;
		EXPECT_FALSE(Overlap(Box(*pause), Box(*window))) << CLayoutCheck::Describe(Box(*pause)) << " and " << other << " at "
														   << CLayoutCheck::Describe(Box(*window));
	}
	EXPECT_GE(Box(*pause).top, BarsBottom());
	EXPECT_EQ(Box(*pause).left + Box(*pause).right, m_ScreenWidth) << "the box stands in the middle";
}

TEST_P(InGameWindowPlacementTest, TheOutlinerButtonKeepsToTheMenuBarsRightEnd)
{
	const CFixedWindow* bar = Shown("menubar");
	ASSERT_NE(bar, nullptr);
	const auto* button = dynamic_cast<const CGuiButton*>(bar->FindChild("button_outliner"));
	ASSERT_NE(button, nullptr);
	const SPoint position = button->GetScreenPosition();
	const SPoint size = UnpackPoint(button->GetSpriteSize());
	EXPECT_EQ(position.x + size.x, m_ScreenWidth - 4);
	EXPECT_EQ(position.y, 36);
}

TEST_P(InGameWindowPlacementTest, TheTopBarsLabelsAndValuesHaveRoomToSpare)
{
	ExpectRoomToSpare("topbar", {}, "Arial12");
}

TEST_P(InGameWindowPlacementTest, TheDiplomacyListShowsEveryCountrysNameOnOneLine)
{
	m_Idler->OpenCountryTab(CCountryScreen::TAB_DIPLOMACY, 0);
	Frames(2);
	CListBox* list = Shown<CListBox>("country_list");
	ASSERT_NE(list, nullptr);
	ASSERT_GT(list->GetItemCount(), 0);
	for (int first = 0; first < list->GetItemCount(); first += std::max(list->GetVisibleRows(), 1))
	{
		if (list->GetScrollbar() != nullptr)
			list->GetScrollbar()->SetValue(static_cast<float>(first), true, true);
		list->Refresh();
		ExpectRoomToSpare("countryview_diplomacy", {"country", "naval", "land", "prestige", "relation"}, "Arial12");
	}
}

TEST_P(InGameWindowPlacementTest, TheMessageLogsScrollBarIsClearOfItsCloseButton)
{
	// More news than the log shows at once.
	const CMessageType* type = CMessageHandler::GetInstance()->GetMessageType("ACCMILOTHER");
	ASSERT_NE(type, nullptr);
	CMessageParameterList parameters;
	parameters.Add("RECIPIENT", "Mirrow");
	parameters.Add("ACTOR", "Sarrant Republic");
	for (int line = 0; line < 12; ++line)
		m_Idler->GetMessageLog()->Add(CMessageValue(type, parameters, m_State->GetPlayerTag(), 0, nullptr, CCountryTag(), 0, std::string()));
	m_Idler->GetMessageLog()->Toggle();
	Frames(2);
	const CFixedWindow* log = Shown("messagelog_window");
	ASSERT_NE(log, nullptr);
	EXPECT_EQ(CountScrollbars(*log), 1) << m_Idler->GetMessageLog()->GetLines().size() << " lines";
	const std::vector<std::string> faults = Check();
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
}

TEST_P(InGameWindowPlacementTest, TheReorganisationOfTwoArmiesShowsItsScrollBarsWhole)
{
	SelectTwoLargeArmies();
	auto& views = dynamic_cast<CInGameWarViews&>(*m_Idler->GetViews());
	ASSERT_NE(views.GetUnitPanels(), nullptr);
	views.GetUnitPanels()->OpenReorgForSelection();
	Frames(2);
	int scrollbars = 0;
	for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
		if (auto* window = dynamic_cast<CFixedWindow*>(object); window != nullptr && window->IsVisible() && window->GetTypeName() == "reorg_window")
			scrollbars += CountScrollbars(*window);
	EXPECT_GT(scrollbars, 0) << "no list of the two armies scrolls";
	const std::vector<std::string> faults = Check();
	EXPECT_TRUE(faults.empty()) << JoinFaultLines(faults);
}

// The army list of several armies, their panels and the reorganisation's windows stand in sight below the bars and
// the alert icons, none over a window of another kind (the panels of a row share their rims).
TEST_P(InGameWindowPlacementTest, TheArmyListItsPanelsAndTheReorganisationStandApartBelowTheBars)
{
	SelectTwoLargeArmies();
	dynamic_cast<CInGameWarViews&>(*m_Idler->GetViews()).GetUnitPanels()->OpenReorgForSelection();
	Frames(2);
	std::vector<const CFixedWindow*> windows;
	for (CGuiObject* object : m_Application->GetGuiManager()->GetObjects())
		if (auto* window = dynamic_cast<CFixedWindow*>(object); window != nullptr && window->IsVisible() && !window->IsReleasePending())
			for (const char* type : {"multi_unitpanel", "unitpanel", "reorg_window"})
				if (window->GetTypeName() == type)
					windows.push_back(window);
	ASSERT_EQ(windows.size(), 5u) << "the list, two panels and two reorganisation windows";
	const int bars = BarsBottom();
	for (const CFixedWindow* window : windows)
	{
		const CLayoutCheck::SBox box = Box(*window);
		EXPECT_GE(box.top, bars) << window->GetTypeName() << " at " << CLayoutCheck::Describe(box);
		EXPECT_LE(box.bottom, m_ScreenHeight) << window->GetTypeName();
		EXPECT_LE(box.right, m_ScreenWidth) << window->GetTypeName();
		for (const CFixedWindow* other : windows)
			if (other->GetTypeName() != window->GetTypeName())
				EXPECT_FALSE(Overlap(box, Box(*other))) << window->GetTypeName() << " at " << CLayoutCheck::Describe(box) << " and "
														<< other->GetTypeName() << " at " << CLayoutCheck::Describe(Box(*other));
	}
}

TEST_P(InGameWindowPlacementTest, EveryCityNameFitsTheNameBoxOfItsMapIcon)
{
	auto* icon = dynamic_cast<CWindowType*>(m_Application->GetGuiManager()->FindType("city_mapicon"));
	ASSERT_NE(icon, nullptr);
	auto* name = dynamic_cast<CTextBoxType*>(icon->FindChildType("city_name"));
	auto* shield = dynamic_cast<CIconType*>(icon->FindChildType("holder_shield"));
	ASSERT_NE(name, nullptr);
	ASSERT_NE(shield, nullptr);
	const STextBoxDefinition box = name->GetDefinition();
	EXPECT_GE(shield->GetPosition2D().x, box.position.x + box.maxWidth) << "the garrison's shield covers the name";
	CFont* font = Font("fps");
	ASSERT_NE(font, nullptr);
	int cities = 0;
	for (int id = 1; id < CMap::GetInstance()->GetNumProvinces(); ++id)
	{
		const CProvince* province = m_State->FindProvince(id);
		if (province == nullptr || !province->IsCity())
			continue;
		++cities;
		uint16_t width = 0;
		uint16_t height = 0;
		font->MeasureText(province->GetName(), 4096, 4096, STextPair{0, 0}, width, height);
		EXPECT_LE(width, box.maxWidth) << province->GetName();
	}
	EXPECT_GT(cities, 100);
}

INSTANTIATE_TEST_SUITE_P(Screens, InGameWindowPlacementTest, ::testing::ValuesIn(LAYOUT_SCREENS),
	LayoutScreenName<::testing::TestParamInfo<SLayoutScreen>>);

// A decision taken on the overview's decisions page grants its modifier when its command has run: the tab's modifiers
// list shows it then, with the game paused and no new day to refresh the tab.
TEST_P(InGameWindowPlacementTest, TheOverviewListsTheModifierADecisionJustGranted)
{
	CCountry& country = *m_State->GetPlayerTag().GetCountry();
	country.SetTreasury(CFixedPoint(500));
	m_Idler->OpenCountryTab(CCountryScreen::TAB_OVERVIEW, 1);
	Frames(1);
	const auto* box = Shown<COverlappingElementsBox>("modifiers_box");
	ASSERT_NE(box, nullptr);
	const int before = box->GetCount();
	const auto* list = Shown<CListBox>("decisions_listbox");
	ASSERT_NE(list, nullptr);
	CDecisionEntry* admiralty = nullptr;
	for (CWindowHandle* row : list->GetRows())
		if (auto* entry = dynamic_cast<CDecisionEntry*>(row); entry != nullptr && entry->GetDecision()->GetName() == "found_the_admiralty")
			admiralty = entry;
	ASSERT_NE(admiralty, nullptr);
	const CDate today = m_State->GetDate();
	admiralty->OnExecute();
	Frames(3);
	ASSERT_EQ(m_State->GetDate(), today) << "no new day refreshed the tab";
	ASSERT_TRUE(country.HasCountryModifier(CModifierDatabase::GetInstance()->GetModifier("admiralty_reform")));
	box = Shown<COverlappingElementsBox>("modifiers_box");
	ASSERT_NE(box, nullptr);
	EXPECT_EQ(box->GetCount(), before + 1);
	int shown = 0;
	for (const CGuiObject* icon : m_Application->GetGuiManager()->GetObjects())
		shown += icon->IsVisible() && icon->GetTypeName() == "modifier_icon" && icon->GetScope() == "admiralty_reform" ? 1 : 0;
	EXPECT_EQ(shown, 1) << "the modifier's icon in sight";
	// A badge is the frame of the modifier's icon number: every modifier's icon has one to show.
	const auto* badges = dynamic_cast<const CSpriteType*>(m_Application->GetGraphics()->GetSpriteType("GFX_province_modifier"));
	ASSERT_NE(badges, nullptr);
	for (const auto& modifier : CModifierDatabase::GetInstance()->GetModifiers())
		EXPECT_LT(static_cast<std::uint32_t>(modifier->GetIcon()), badges->GetFrameCount()) << modifier->GetScriptName();
}
