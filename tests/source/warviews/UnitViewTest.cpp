// The unit panel and its orders: what a name edit posts, what the panel shows of a navy, which orders each unit
// may give, which navy takes an army aboard, the new unit and the disband question.

#include "UnitPanelWorld.h"
#include "../rules/RulesTestSupport.h"

#include "country/CreateUnitCommand.h"
#include "gui/DeclaredControls.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/TextBox.h"
#include "graphics/TextureSprite.h"
#include "military/Leader.h"
#include "military/DisbandUnitCommand.h"
#include "military/LoadUnitCommand.h"
#include "military/RenameUnitCommand.h"
#include "warviews/DisbandConfirmDialog.h"
#include "warviews/ReorgWindow.h"
#include "warviews/UnitView.h"
#include "warviews/UnitViewHelpers.h"
#include "script/ValueText.h"
#include "rules/Localise.h"

namespace
{
// Exercises the unit panel by creating views directly on m_Panels, calling their click and edit
// handlers and reading their elements. Handlers change nothing in the world themselves: they post
// commands to the context or open a popup, and a test that needs the effect executes the command.
// Refresh brings buttons and texts up to date, commits a typed name and looks for a new unit that
// was ordered. Selection and the wait for a new unit are shared through m_Panels, so they outlast
// a single view.
class UnitViewTest : public CUnitPanelWorld
{
protected:
	void SetUp() override { SetUpUnits(false); }

	// The view refers to m_Panels, so a test must let it go before TearDown resets the panels; a
	// local pointer does so.
	std::unique_ptr<CUnitView> View(CUnit* unit) { return std::make_unique<CUnitView>(unit, *m_Panels); }

	// This leaves the name typed but not yet posted. The next Refresh or the end of the view posts
	// it, and SetUnit discards it.
	static void Type(CUnitView& view, const std::string& text)
	{
		view.GetNameBox()->GetEditor().SetText(text);
		view.OnNameEdited();
	}

	// Missing elements count as disabled, so the order table checks visibility first.
	static bool IsEnabled(const CUnitView& view, const char* name)
	{
		const auto* control = dynamic_cast<const CGuiControl*>(FindElement(*view.GetWindow(), name));
		return control != nullptr && !control->IsDisabled();
	}

	static bool IsShown(const CUnitView& view, const char* name)
	{
		const CGuiObject* element = FindElement(*view.GetWindow(), name);
		return element != nullptr && element->IsVisible();
	}

	static std::string TextOf(const CFixedWindow& window, const char* name)
	{
		const auto* box = dynamic_cast<const CTextBox*>(FindElement(window, name));
		return box != nullptr ? box->GetText() : std::string();
	}
};
}

TEST_F(UnitViewTest, ATypedNameIsPostedOnceAndBlankOrUnchangedNamesNever)
{
	CArmy* army = Army({LINE, LINE}, "Armee du Nord");
	// A null marks a name that must post nothing: only blanks, the name the army already has, or a
	// name with double quotes. No rename is executed, so the army is still "Armee du Nord" when
	// the third row compares with it.
	struct
	{
		const char* typed;
		const char* posted;
	} cases[] = {{"  Armee du Sud ", "Armee du Sud"}, {"   ", nullptr}, {"Armee du Nord", nullptr}, {"Armee \"Sud\"", nullptr}};
	for (const auto& c : cases)
	{
		m_Context->m_Posted.clear();
		auto view = View(army);
		Type(*view, c.typed);
		// Without a Refresh in between, it is the end of the view that commits the name.
		view.reset();
		if (c.posted == nullptr)
			EXPECT_TRUE(m_Context->m_Posted.empty()) << c.typed;
		else
		{
			ASSERT_EQ(m_Context->m_Posted.size(), 1U) << c.typed;
			ASSERT_NE(Posted<CRenameUnitCommand>(0), nullptr);
		}
	}
	// A committed name is not posted again when the panel goes.
	m_Context->m_Posted.clear();
	auto view = View(army);
	Type(*view, "Armee de Flandre");
	view->Refresh();
	EXPECT_EQ(m_Context->m_Posted.size(), 1U);
	view.reset();
	// The army still bears its old name because the command was not executed. Comparing names
	// would therefore post a second time; the view has to remember that it has committed.
	EXPECT_EQ(m_Context->m_Posted.size(), 1U);
}

TEST_F(UnitViewTest, AnotherUnitDropsTheTypedNameAndShowsItsOwn)
{
	CArmy* first = Army({LINE, LINE}, "First");
	CArmy* second = Army({LINE}, "Second");
	auto view = View(first);
	Type(*view, "Typed");
	// Changing the unit must drop the pending name, or it would be posted for the wrong army when
	// the view ends.
	view->SetUnit(second);
	EXPECT_EQ(view->GetNameBox()->GetEditor().GetText(), "Second");
	view.reset();
	EXPECT_TRUE(m_Context->m_Posted.empty());
}

TEST_F(UnitViewTest, ANavyShowsItsArmiesAboardAndAHundredthOfItsAttrition)
{
	CNavy* navy = Navy({TRANSPORTS, TRANSPORTS}, PROVINCE);
	auto view = View(navy);
	view->Refresh();
	EXPECT_FALSE(IsShown(*view, "embarked_unit"));
	CArmy* army = Army({LINE, LINE, GUARD});
	// Being aboard is recorded on both sides, in the navy's list and in the army's transport, and
	// the test has to set both.
	navy->AddArmy(army);
	army->SetTransport(navy);
	view->Refresh();
	EXPECT_TRUE(IsShown(*view, "embarked_unit"));
	const CFixedWindow& embarked = *view->GetWindow()->GetSubWindow("embarked_unit");
	EXPECT_EQ(TextOf(embarked, "unit_count"), "1");
	// The first count is of armies, the second of the regiments in them: one army with three
	// regiments.
	EXPECT_EQ(TextOf(embarked, "regiment_count"), "3");
	CNavy* atSea = Navy({SHIPS_OF_THE_LINE}, SeaProvince());
	atSea->SetDaysAtSea(60);
	auto seaView = View(atSea);
	seaView->Refresh();
	EXPECT_EQ(TextOf(*seaView->GetWindow(), "unitattrition"),
		FormatPercent(atSea->GetAttritionRate() * CFixedPoint::FromRaw(10), 1));
	auto armyView = View(army);
	armyView->Refresh();
	EXPECT_EQ(TextOf(*armyView->GetWindow(), "unitattrition"), FormatPercent(army->GetAttritionRate(), 1));
	// Both sides are undone so that neither unit points at the other while the world is taken
	// down.
	navy->RemoveArmy(army);
	army->SetTransport(nullptr);
}

TEST_F(UnitViewTest, OrdersAreOfferedAsTheUnitStands)
{
	CArmy* plain = Army({LINE, LINE});
	CArmy* single = Army({LINE});
	CArmy* garrison = Army({LINE, LINE});
	garrison->SetGarrison(true);
	// It has two regiments, as many as the plain army that may make a new unit, so only the
	// retreat can disable that button. The navy in port likewise has two ships, which leaves the
	// army aboard as its only obstacle.
	CArmy* retreating = Army({LINE, LINE});
	retreating->SetRetreating(true);
	CNavy* inPort = Navy({TRANSPORTS, TRANSPORTS}, PROVINCE);
	CArmy* aboardInPort = Army({LINE, LINE});
	inPort->AddArmy(aboardInPort);
	aboardInPort->SetTransport(inPort);
	CNavy* atSea = Navy({TRANSPORTS, TRANSPORTS}, SeaProvince());
	CArmy* aboardAtSea = Army({LINE, LINE});
	atSea->AddArmy(aboardAtSea);
	aboardAtSea->SetTransport(atSea);
	// Shown and enabled are separate answers: an order of the wrong kind or situation is hidden,
	// while one that is merely forbidden now stays visible but disabled. For a hidden button the
	// enabled value is not checked.
	struct
	{
		const char* what;
		CUnit* unit;
		const char* button;
		bool shown;
		bool enabled;
	} cases[] = {
		{"an army ashore loads", plain, "loadtoshipbutton", true, true},
		{"an army ashore has nothing to unload", plain, "disembarkbutton", false, false},
		{"an army aboard in port unloads", aboardInPort, "disembarkbutton", true, true},
		{"an army aboard at sea may not unload", aboardAtSea, "disembarkbutton", true, false},
		{"an army aboard does not load", aboardInPort, "loadtoshipbutton", false, false},
		{"an army aboard is not disbanded", aboardInPort, "disbandbutton", true, false},
		{"a garrison does not hide", garrison, "retreatToFortress", true, false},
		{"a garrison does not evade", garrison, "evade_combat", true, false},
		{"a garrison does not force-march", garrison, "forcedMarch", true, false},
		{"a garrison does not scorch", garrison, "scorchedEarth", true, false},
		{"a retreating army does not evade", retreating, "evade_combat", true, false},
		{"a retreating army is not disbanded", retreating, "disbandbutton", true, false},
		{"a retreating army makes no new unit", retreating, "newunitbutton", true, false},
		{"a retreating army picks no leader", retreating, "unitpanel_portrait", true, false},
		{"one regiment makes no new unit", single, "newunitbutton", true, false},
		{"two regiments make a new unit", plain, "newunitbutton", true, true},
		{"a navy with armies aboard makes no new unit", inPort, "newunitbutton", true, false},
		{"a navy intercepts", inPort, "interceptbutton", true, true},
		{"a navy does not load", inPort, "loadtoshipbutton", false, false},
		{"a navy does not march to the guns", inPort, "marchToSoundOfGuns", false, false},
		{"an army picks its leader in its own land", plain, "unitpanel_portrait", true, true},
		{"one selected unit is already selected alone", plain, "select_unit_button", true, false},
	};
	// The last row depends on this selection: selecting a unit alone is pointless when it is
	// already the only one selected.
	Select({plain});
	for (const auto& c : cases)
	{
		auto view = View(c.unit);
		view->Refresh();
		EXPECT_EQ(IsShown(*view, c.button), c.shown) << c.what;
		if (c.shown)
			EXPECT_EQ(IsEnabled(*view, c.button), c.enabled) << c.what;
	}
	// The transport is asked for first, since clearing it on the army would lose the way to the
	// navy's list.
	for (CArmy* army : {aboardInPort, aboardAtSea})
	{
		army->GetTransport()->RemoveArmy(army);
		army->SetTransport(nullptr);
	}
}

TEST_F(UnitViewTest, TheRebelsChooseNoLeaderInAnotherCountrysLand)
{
	CArmy* army = Army({LINE, LINE});
	auto view = View(army);
	CGameState& state = *CGameState::GetInstance();
	const CCountryTag player = state.GetPlayerTag();
	// The army stays a French one on the same ground; only the player changes, and the panel must
	// follow at the next Refresh.
	state.SetPlayerTag(Tag("REB"));
	view->Refresh();
	EXPECT_FALSE(IsEnabled(*view, "unitpanel_portrait"));
	// The player tag belongs to the global game state, so it is put back; the check above is an
	// EXPECT so that a failure still reaches this line.
	state.SetPlayerTag(player);
	view->Refresh();
	EXPECT_TRUE(IsEnabled(*view, "unitpanel_portrait"));
}

TEST_F(UnitViewTest, LoadingPicksTheNavyWithMostWarshipsAndTheFirstOnATie)
{
	CArmy* army = Army({LINE});
	// Three ships but no warship, so a choice by fleet size would pick this navy. The next two
	// have one warship each and tie.
	CNavy* transports = Navy({TRANSPORTS, TRANSPORTS, TRANSPORTS}, PROVINCE, "Transports");
	CNavy* first = Navy({SHIPS_OF_THE_LINE, TRANSPORTS}, PROVINCE, "First");
	CNavy* second = Navy({SHIPS_OF_THE_LINE, TRANSPORTS}, PROVINCE, "Second");
	(void)transports;
	(void)second;
	// The choice is only meaningful if the expected navy has room for the army.
	ASSERT_TRUE(first->CanTransport(*army));
	auto view = View(army);
	view->OnLoadClick();
	auto* load = Posted<CLoadUnitCommand>(0);
	ASSERT_NE(load, nullptr);
	const CNavy* expected = CUnitView::PickTransport(*army);
	EXPECT_EQ(expected, first);
	CNavy* stronger = Navy({SHIPS_OF_THE_LINE, SHIPS_OF_THE_LINE}, PROVINCE, "Stronger");
	// Two warships beat one, but only if this navy can carry the army at all; without transports
	// that is left to CanTransport, and otherwise the earlier choice must stand.
	EXPECT_EQ(CUnitView::PickTransport(*army), stronger->CanTransport(*army) ? stronger : first);
}

TEST_F(UnitViewTest, ANewUnitIsOrderedOnceThenSelectedWithItsSourceInTheReorganisationWindow)
{
	CArmy* army = Army({LINE, LINE});
	Select({army});
	auto view = View(army);
	view->OnNewUnit();
	view->OnNewUnit();
	ASSERT_EQ(m_Context->m_Posted.size(), 1U) << "a second click waits for the first new unit";
	auto* create = Posted<CCreateUnitCommand>(0);
	ASSERT_NE(create, nullptr);
	// The new unit exists only from here on. The following Refresh finds it, selects it beside its
	// source, opens the window and ends the wait.
	create->Execute();
	view->Refresh();
	ASSERT_EQ(m_Idler.GetSelectionCount(), 2);
	EXPECT_TRUE(m_Panels->GetReorgWindow().IsOpen());
	EXPECT_FALSE(m_Panels->IsNewUnitPending());
}

TEST_F(UnitViewTest, AWaitForANewUnitEndsWithTheSelectionOrTheDay)
{
	CArmy* army = Army({LINE, LINE});
	CArmy* other = Army({LINE});
	Select({army});
	auto view = View(army);
	view->OnNewUnit();
	EXPECT_TRUE(m_Panels->IsNewUnitPending());
	Select({other});
	// Select changes only the idler's selection, so the panels have to be told.
	m_Panels->SelectionChanged();
	EXPECT_FALSE(m_Panels->IsNewUnitPending()) << "the selection changed";
	Select({army});
	m_Panels->SelectionChanged();
	view->OnNewUnit();
	CGameState& state = *CGameState::GetInstance();
	const CDate today = state.GetDate();
	CDate tomorrow = today;
	// A full day later, while the ordered unit has still not appeared because no command is
	// executed here.
	tomorrow.AddHours(24);
	state.SetDate(tomorrow);
	view->Refresh();
	// The date is restored before the check so that the world goes on with its own day.
	state.SetDate(today);
	EXPECT_FALSE(m_Panels->IsNewUnitPending()) << "a day passed without the unit";
	view->OnNewUnit();
	// One command for each accepted click: the first, the one after the selection changed and the
	// one after the day passed.
	EXPECT_EQ(m_Context->m_Posted.size(), 3U) << "new units may be ordered again";
}

TEST_F(UnitViewTest, DisbandingAsksFirstAndTheQuestionGoesWithTheUnit)
{
	CArmy* army = Army({LINE, LINE});
	auto view = View(army);
	view->OnDisbandClick();
	// The click alone posts nothing; the command comes with OnAgree, which also closes the
	// question.
	EXPECT_TRUE(m_Context->m_Posted.empty());
	ASSERT_EQ(m_Context->GetPopups().size(), 1U);
	auto* dialog = dynamic_cast<CDisbandConfirmDialog*>(m_Context->GetPopups()[0].get());
	ASSERT_NE(dialog, nullptr);
	EXPECT_TRUE(dialog->IsActive());
	dialog->OnAgree();
	ASSERT_NE(Posted<CDisbandUnitCommand>(0), nullptr);
	EXPECT_FALSE(dialog->IsActive());
	// The popup list owns the dialog, so the pointer must not be used after this.
	m_Context->DeleteAllPopups();
}

TEST_F(UnitViewTest, SeveralArmiesShowTheirPanelsAndMayBeReorganisedTwoAtATime)
{
	CArmy* first = Army({LINE, LINE}, "First");
	CArmy* second = Army({LINE}, "Second");
	Select({first, second});
	m_Panels->Update();
	EXPECT_EQ(m_Panels->GetUnitViews().size(), 2U);
	CTooltipInfo info;
	// The element belongs to the second view, so the panels have to search beyond the first to
	// find who answers for it.
	ASSERT_TRUE(m_Panels->FindTooltip(*FindElement(*m_Panels->GetUnitViews()[1]->GetWindow(), "disbandbutton"), info));
	EXPECT_EQ(info.text, Localise("DISBAND_UNIT"));
	m_Panels->OpenReorgForSelection();
	EXPECT_TRUE(m_Panels->GetReorgWindow().IsOpen());
	Select({first});
	// Update matches the views to the selection, one for each unit, and closes the reorganisation
	// window when fewer than two remain.
	m_Panels->Update();
	EXPECT_FALSE(m_Panels->GetReorgWindow().IsOpen()) << "one unit left selected";
	EXPECT_EQ(m_Panels->GetUnitViews().size(), 1U);
}

TEST_F(UnitViewTest, ANavysOrdersForArmiesSayTheyAreNotForFleets)
{
	CNavy* navy = Navy({SHIPS_OF_THE_LINE}, PROVINCE);
	CArmy* army = Army({LINE});
	auto navyView = View(navy);
	auto armyView = View(army);
	// The note is looked for at the end only, because the rest of the tooltip differs from order
	// to order.
	const std::string note = "\n" + Localise("OPTION_DISABLED_NAVY");
	for (const char* name : {"marchToSoundOfGuns", "retreatToFortress", "scorchedEarth", "forcedMarch", "detach_supply_guard_button"})
	{
		const CGuiObject* element = FindElement(*navyView->GetWindow(), name);
		ASSERT_NE(element, nullptr) << name;
		EXPECT_TRUE(navyView->GetTooltip(*element).text.ends_with(note)) << name;
		EXPECT_FALSE(armyView->GetTooltip(*FindElement(*armyView->GetWindow(), name)).text.ends_with(note)) << name;
	}
	// Disbanding applies to fleets as well, so its text must match exactly, with no note attached.
	EXPECT_EQ(navyView->GetTooltip(*FindElement(*navyView->GetWindow(), "disbandbutton")).text, Localise("DISBAND_UNIT"));
}

// A portrait keeps its leader's id, never its address: a leader made in the place of one that went is shown anew.
TEST_F(UnitViewTest, APortraitShowsTheLeaderItWasLastGivenThoughItTookTheGoneOnesPlace)
{
	auto view = View(Army({LINE}));
	auto* portrait = dynamic_cast<CGuiControl*>(FindElement(*view->GetWindow(), "unitpanel_portrait"));
	ASSERT_NE(portrait, nullptr);
	const auto picture = [portrait] {
		const auto* sprite = dynamic_cast<const CTextureSprite*>(portrait->GetSpriteObject());
		return sprite != nullptr ? sprite->GetTextureFile() : std::string();
	};
	const auto leader = [](const char* picture) {
		auto made = std::make_unique<CLeader>();
		// The text starts inside the leader's block, as Read expects, so it has a closing brace
		// without an opening one.
		made->Read(*ReaderOver(std::string("type = land picture = ") + picture + "\n}\n", "leaders/FRA.txt"));
		return made;
	};
	auto first = leader("first");
	SetLeaderPortrait(portrait, first.get(), false);
	EXPECT_NE(picture().find("first"), std::string::npos) << picture();
	// The first leader is freed before the second is made, so the second may get the same address.
	// A portrait that compared addresses would then keep the old picture.
	first.reset();
	auto second = leader("second");
	SetLeaderPortrait(portrait, second.get(), false);
	EXPECT_NE(picture().find("second"), std::string::npos) << picture();
	// The control carries the leader's id pair, which has to follow the new leader together with
	// the picture.
	EXPECT_EQ(portrait->GetObjectId(), second->GetPair());
}
