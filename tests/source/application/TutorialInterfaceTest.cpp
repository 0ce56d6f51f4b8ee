// What the tutorial asks of the running game and does to it, the country screen's toggle and shields, and the pause
// shown over the map; the views are a recording stand-in.
#include "application/InGameIdler.h"
#include "application/InGameViews.h"
#include "application/MapModeControls.h"
#include "application/PauseDisplay.h"
#include "gamestate/GameState.h"
#include "gamestate/PauseGameCommand.h"
#include "application/TutorialInterface.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "military/UnitCommands.h"

#include "InGameFixture.h"

#include <gtest/gtest.h>

namespace
{
// The country screen's tab, the province panel's page and the build window as the state asks for them.
class CTutorialTestViews : public CInGameViews
{
public:
	CTutorialTestViews() { s_Last = this; }
	void OpenCountryTab(int tab, int page) override
	{
		(void)page;
		m_Tab = m_Tab == tab ? -1 : tab;
	}
	bool IsCountryScreenOpen() const override { return m_Tab >= 0; }
	void CloseCountryScreen() override { m_Tab = -1; }
	int GetOpenCountryTab() const override { return m_Tab; }
	void SelectDiplomacyCountry(const CCountryTag& country) override { m_Diplomacy = country.GetText(); }
	bool IsProvinceViewOpen() const override { return true; }
	bool IsProvincePageOpen(int page) const override { return m_Page == page; }
	void OpenProvincePage(int page) override { m_Page = page; }
	void ResetProvincePage() override { m_Page = -1; }
	bool IsBrigadeBuildOpen() const override { return m_Build; }
	void OpenBrigadeBuild() override { m_Build = true; }
	void CloseBrigadeBuild() override { m_Build = false; }

	static inline CTutorialTestViews* s_Last = nullptr;
	int m_Tab = -1;
	int m_Page = -1;
	bool m_Build = false;
	std::string m_Diplomacy;
};

class TutorialInterfaceTest : public InGameIdlerTest
{
protected:
	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		RegisterUnitCommands();
		CInGameViews::SetMaker([] { return std::make_unique<CTutorialTestViews>(); });
	}
	void TearDown() override
	{
		InGameIdlerTest::TearDown();
		CInGameViews::SetMaker(nullptr);
	}

	CTutorialTestViews& Views() const { return *CTutorialTestViews::s_Last; }
	int Ask(int type, int kind, int id = 0, const std::string& text = "any") { return m_Idler->QueryTutorialCondition(type, kind, id, text); }
	void Act(int kind, int code, int province = 0, const std::string& name = std::string())
	{
		m_Idler->DoTutorialAction(CTutorialInterface::SAction{kind, code, province, name});
	}
	CCountry* Player() const { return NCommandFields::FindCountry(m_State->GetPlayerTag()); }
	CUnit* FirstUnit(const CCountry& country, bool army) const
	{
		for (CUnit* unit : country.GetUnits().ToVector())
		{
			if (unit->IsArmy() == army)
				return unit;
		}
		return nullptr;
	}
};
}

// The window questions follow the open tab, the build window and the province panel's page; other questions are
// not answered.
TEST_F(TutorialInterfaceTest, WindowQuestionsFollowTheOpenViews)
{
	Start();
	using T = CTutorialInterface;
	Views().m_Tab = 5;
	Views().m_Page = CInGameViews::PROVINCE_PAGE_SHIPS;
	const struct
	{
		int type, kind, answer;
	} cases[] = {
		{T::QUERY_WINDOW, T::CODE_DIPLOMACY_VIEW, 1}, {T::QUERY_WINDOW, T::CODE_BUDGET_VIEW, 0}, {T::QUERY_WINDOW, T::CODE_OVERVIEW_VIEW, 0},
		{T::QUERY_WINDOW, T::CODE_MILITARY_BUILD_VIEW, 0}, {T::QUERY_WINDOW, T::CODE_BUILD_SHIP_VIEW, 1},
		{T::QUERY_WINDOW, T::CODE_BUILD_ARMY_VIEW, 0}, {T::QUERY_WINDOW, T::CODE_ALL, -1}, {7, T::CODE_DIPLOMACY_VIEW, -1},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Ask(c.type, c.kind), c.answer) << c.type << " " << c.kind;
}

// The selection questions look at the first selected item of the kind asked: "any" or its name, any province (-5)
// or its id; with nothing of that kind selected the question is not answered.
TEST_F(TutorialInterfaceTest, SelectionQuestionsNameTheFirstItemOfTheirKind)
{
	Start();
	using T = CTutorialInterface;
	CUnit* navy = FirstUnit(*Player(), false);
	ASSERT_NE(navy, nullptr);
	m_Idler->AddToSelection(navy);
	EXPECT_EQ(Ask(T::QUERY_SELECTION, T::CODE_ARMY), -1) << "only navies are selected";
	EXPECT_EQ(Ask(T::QUERY_SELECTION, T::CODE_NAVY), 1);
	EXPECT_EQ(Ask(T::QUERY_SELECTION, T::CODE_NAVY, 0, navy->GetName()), 1);
	EXPECT_EQ(Ask(T::QUERY_SELECTION, T::CODE_NAVY, 0, "Nobody's Fleet"), 0);
	m_Idler->ClearSelection();
	CProvince* capital = m_State->FindProvince(Player()->GetCapital());
	m_Idler->AddToSelection(capital);
	EXPECT_EQ(Ask(T::QUERY_SELECTION, T::CODE_PROVINCE, T::ANY_PROVINCE), 1);
	EXPECT_EQ(Ask(T::QUERY_SELECTION, T::CODE_PROVINCE, capital->GetId()), 1);
	EXPECT_EQ(Ask(T::QUERY_SELECTION, T::CODE_PROVINCE, capital->GetId() + 1), 0);
}

// Opening and closing: a tab opens only when closed and closes only when open; the build window opens on the
// military tab; the province panel's pages open and go back.
TEST_F(TutorialInterfaceTest, OpenAndCloseActionsTouchOnlyWhatTheyName)
{
	Start();
	using T = CTutorialInterface;
	Act(T::ACTION_OPEN, T::CODE_BUDGET_VIEW);
	EXPECT_EQ(Views().m_Tab, 3);
	Act(T::ACTION_OPEN, T::CODE_BUDGET_VIEW);
	EXPECT_EQ(Views().m_Tab, 3) << "open already";
	Act(T::ACTION_CLOSE, T::CODE_VICTORY_VIEW);
	EXPECT_EQ(Views().m_Tab, 3) << "another tab's close";
	Act(T::ACTION_CLOSE, T::CODE_BUDGET_VIEW);
	EXPECT_EQ(Views().m_Tab, -1);
	Act(T::ACTION_OPEN, T::CODE_MILITARY_BUILD_VIEW);
	EXPECT_EQ(Views().m_Tab, 4);
	EXPECT_TRUE(Views().m_Build);
	Act(T::ACTION_CLOSE, T::CODE_MILITARY_BUILD_VIEW);
	EXPECT_FALSE(Views().m_Build);
	Act(T::ACTION_OPEN, T::CODE_BUILD_ARMY_VIEW);
	EXPECT_EQ(Views().m_Page, CInGameViews::PROVINCE_PAGE_REGIMENTS);
	Act(T::ACTION_CLOSE, T::CODE_BUILD_ARMY_VIEW);
	EXPECT_EQ(Views().m_Page, -1);
	Act(T::ACTION_CLOSE, T::CODE_ALL);
	EXPECT_EQ(Views().m_Tab, -1);
}

// Selecting by name takes only the player's own unit; another country's keeps the selection. Selecting a province's
// units takes the player's there; deselecting clears only a selection of the kind named.
TEST_F(TutorialInterfaceTest, SelectActionsTakeOnlyThePlayersUnits)
{
	Start();
	using T = CTutorialInterface;
	CUnit* army = FirstUnit(*Player(), true);
	const CCountry* other = NCommandFields::FindCountry(CountryDatabase::GetInstance()->FindTag("GBR"));
	ASSERT_NE(other, nullptr);
	CUnit* foreign = FirstUnit(*other, true);
	ASSERT_NE(army, nullptr);
	ASSERT_NE(foreign, nullptr);
	Act(T::ACTION_SELECT, T::CODE_ARMY, 0, army->GetName());
	ASSERT_EQ(m_Idler->GetSelectionCount(), 1);
	Act(T::ACTION_SELECT, T::CODE_ARMY, 0, foreign->GetName());
	EXPECT_EQ(m_Idler->GetSelection().GetHead()->m_Value, army) << "another country's unit selects nothing";
	Act(T::ACTION_DESELECT, T::CODE_NAVY);
	EXPECT_EQ(m_Idler->GetSelectionCount(), 1);
	Act(T::ACTION_DESELECT, T::CODE_ARMY);
	EXPECT_EQ(m_Idler->GetSelectionCount(), 0);

	const int home = army->GetLocation()->GetId();
	Act(T::ACTION_SELECT, T::CODE_PROVINCE_UNITS, home);
	// A selection holds one kind: the player's units there of the kind of the first of them.
	int own = 0;
	int kind = -1;
	for (const CUnit* unit : army->GetLocation()->GetUnits())
	{
		if (!(unit->GetCountry() == m_State->GetPlayerTag()))
			continue;
		kind = kind < 0 ? unit->GetSourceType() : kind;
		own += unit->GetSourceType() == kind ? 1 : 0;
	}
	EXPECT_EQ(m_Idler->GetSelectionCount(), own);
	Act(T::ACTION_SELECT, T::CODE_PROVINCE, home);
	EXPECT_EQ(m_Idler->GetSelection().GetHead()->m_Value, army->GetLocation());
}

// Pause, map mode and disbanding act through the state and its session.
TEST_F(TutorialInterfaceTest, PauseMapModeAndDisbandActions)
{
	Start();
	using T = CTutorialInterface;
	Act(T::ACTION_PAUSE, 0);
	EXPECT_TRUE(m_Idler->IsPaused());
	Act(T::ACTION_MAP_MODE, 5);
	EXPECT_EQ(m_Idler->GetMapMode(), 4) << "\"mapmode_5\" shows the cultures";
	Act(T::ACTION_MAP_MODE, 11);
	EXPECT_EQ(m_Idler->GetMapMode(), 4) << "codes above 10 do nothing";
	ASSERT_FALSE(Player()->GetUnits().ToVector().empty());
	Act(T::ACTION_DISBAND, 0);
	for (int update = 0; update < 3; ++update)
		m_Application->UpdateSessions();
	m_State->DeleteQueuedUnits();
	EXPECT_TRUE(Player()->GetUnits().ToVector().empty());
}

// The toggle opens the last tab (the overview at first) and closes an open screen; a shield opens the diplomacy tab
// on a country with land, and again closes it; the shield of a country without land does nothing.
TEST_F(TutorialInterfaceTest, TheCountryScreenTogglesAndShieldsLeadToDiplomacy)
{
	Start();
	m_Idler->ToggleCountryView();
	EXPECT_EQ(Views().m_Tab, 0);
	m_Idler->OpenCountryTab(3, 0);
	EXPECT_EQ(Views().m_Tab, 3);
	m_Idler->ToggleCountryView();
	EXPECT_EQ(Views().m_Tab, -1);
	m_Idler->ToggleCountryView();
	EXPECT_EQ(Views().m_Tab, 3) << "the last tab again";
	m_Idler->ToggleCountryView();

	m_Idler->OnCountryShieldClicked(CountryDatabase::GetInstance()->FindTag("REB"));
	EXPECT_EQ(Views().m_Tab, -1);
	EXPECT_TRUE(Views().m_Diplomacy.empty());
	m_Idler->OnCountryShieldClicked(CountryDatabase::GetInstance()->FindTag("NAR"));
	EXPECT_EQ(Views().m_Tab, CInGameIdler::COUNTRY_TAB_DIPLOMACY);
	EXPECT_EQ(Views().m_Diplomacy, "NAR");
	m_Idler->OnCountryShieldClicked(CountryDatabase::GetInstance()->FindTag("NAR"));
	EXPECT_EQ(Views().m_Tab, -1) << "the open diplomacy tab closes";
}

// While paused the pause shows; who paused and the seconds left show while any are left.
TEST_F(TutorialInterfaceTest, ThePauseShowsWhoPausedWhileTheHoldLasts)
{
	Start();
	CPauseDisplay pause(*m_Application->GetGuiManager());
	pause.Update(true, SPauseRequest{}, 0);
	EXPECT_TRUE(pause.IsShown());
	EXPECT_FALSE(pause.IsPlayerLineShown()) << "nobody named";
	const SPauseRequest bert{.playerName = "Bert"};
	pause.Update(true, bert, 30);
	EXPECT_TRUE(pause.IsPlayerLineShown());
	EXPECT_EQ(pause.GetPlayerText(), CPauseDisplay::MakePlayerText(bert, 30));
	EXPECT_EQ(pause.GetPlayerText(), "Bert paused the game.\nOnly they may go on for 30 more seconds.");
	pause.Update(true, bert, 0);
	EXPECT_TRUE(pause.IsShown());
	EXPECT_FALSE(pause.IsPlayerLineShown());
	pause.Update(false, bert, 0);
	EXPECT_FALSE(pause.IsShown());

	m_Idler->TogglePause();
	Frames(1);
	ASSERT_NE(m_Idler->GetPauseDisplay(), nullptr);
	EXPECT_TRUE(m_Idler->GetPauseDisplay()->IsShown());
	m_Idler->TogglePause();
	Frames(1);
	EXPECT_FALSE(m_Idler->GetPauseDisplay()->IsShown());
}

// A pause the game makes for a player says why and for whom, and who may go on while the hold lasts; a player's own
// pause names the player.
TEST_F(TutorialInterfaceTest, APauseTheGameMakesSaysForWhichPlayer)
{
	const struct
	{
		SPauseRequest::ECause cause;
		const char* text;
	} cases[] = {
		{SPauseRequest::CAUSE_PLAYER, "Host paused the game.\nOnly they may go on for 12 more seconds."},
		{SPauseRequest::CAUSE_LAG, "The game paused: Guest has fallen behind.\nOnly Host may go on for 12 more seconds."},
		{SPauseRequest::CAUSE_LOST_PLAYER, "The game paused: Guest has left the game.\nOnly Host may go on for 12 more seconds."},
		{SPauseRequest::CAUSE_OUT_OF_SYNC,
			"The game paused: the game of Guest no longer matches the host's.\nOnly Host may go on for 12 more seconds."},
	};
	Start();
	for (const auto& c : cases)
		EXPECT_EQ(CPauseDisplay::MakePlayerText(SPauseRequest{.playerName = "Host", .cause = c.cause, .subject = "Guest"}, 12), c.text);
}

// A single-player game's pause shows the single-player notice, whichever way it came: a message that pauses (a pause
// command in the player's name) or the pause key.
TEST_F(TutorialInterfaceTest, ASinglePlayerPauseNamesNobody)
{
	Start();
	ASSERT_FALSE(m_Idler->IsMultiplayer());
	CPauseGameCommand(CGameState::GetInstance()->GetLocalPlayer(), true).Execute();
	Frames(1);
	ASSERT_TRUE(m_Idler->IsPaused());
	ASSERT_NE(m_Idler->GetPauseDisplay(), nullptr);
	EXPECT_TRUE(m_Idler->GetPauseDisplay()->IsShown());
	EXPECT_FALSE(m_Idler->GetPauseDisplay()->IsPlayerLineShown()) << m_Idler->GetPauseDisplay()->GetPlayerText();
	m_Idler->TogglePause();
	m_Idler->TogglePause();
	Frames(1);
	EXPECT_TRUE(m_Idler->IsPaused());
	EXPECT_FALSE(m_Idler->GetPauseDisplay()->IsPlayerLineShown()) << m_Idler->GetPauseDisplay()->GetPlayerText();
}
