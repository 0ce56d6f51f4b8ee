// The battle view fills its panels from the selected army's battle once per game hour, shows empty sides,
// reserves, modifiers and flanks as the battle stands, and answers nothing once the battle is over.
#include "BattleWorldFixture.h"

#include "gamestate/GameState.h"
#include "dialogs/AlertManager.h"
#include "gui/GuiControl.h"
#include "gui/PositionType.h"
#include "gui/WindowType.h"
#include "maprender/MaskedShieldObject.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/Localise.h"
#include "warviews/CombatModifierIcons.h"
#include "warviews/CombatView.h"

// Runs a battle view over a small game world with one land battle and reads back the panel texts,
// icon frames and tooltips. SetUp builds the world and the view; a test then starts its battle and
// hands the view the defender's army, either through ShowBattle or by its own calls. Battle and
// view share the fixture's m_Battle, whose sides the tests change directly. Update refills the
// panels only after the hour has moved, so such a change needs NextHour before Update to show,
// while tooltips are read from the battle as it stands.
class CCombatViewTest : public CBattleWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpBattleWorld(false);
		// A failed ASSERT leaves only the helper it stands in, so SetUp has to ask for itself;
		// going on would build the view on a half-made world.
		if (HasFatalFailure())
			return;
		m_View = std::make_unique<CCombatView>(*m_Context);
		ASSERT_NE(m_View->GetWindow(), nullptr);
	}

	void TearDown() override
	{
		// The view was built on the fixture's context, so it goes before the base class takes the
		// world down.
		m_View.reset();
		CBattleWorldFixture::TearDown();
	}

	// Starts the battle first, since SetUnit finds it through the defender. Passing false leaves
	// the attacker's side empty, with no army to name.
	void ShowBattle(bool withAttacker = true)
	{
		StartLandBattle(withAttacker);
		m_View->SetUnit(*m_Defender);
		m_View->Open();
		m_View->Update();
	}

	// The name has to be one of the view's sub-windows, because the result is dereferenced without
	// a check.
	CFixedWindow& Panel(const char* name) { return *m_View->GetWindow()->GetSubWindow(name); }

	// The country index whose flag the shield of that name shows; -2 when the element shows no flag.
	static int FlagOf(CFixedWindow& panel, const std::string& name)
	{
		// A missing element, one that is not a control and a sprite that is not a masked shield
		// all turn into null through the casts, so each of them ends as -2 and none crashes the
		// test.
		const auto* control = dynamic_cast<CGuiControl*>(FindElement(panel, name));
		const auto* shield = control != nullptr ? dynamic_cast<const CMaskedShieldObject*>(control->GetSpriteObject()) : nullptr;
		return shield != nullptr ? shield->GetCountryIndex() : -2;
	}

	std::unique_ptr<CCombatView> m_View;
};

TEST_F(CCombatViewTest, FillsThePanelsOncePerGameHour)
{
	ShowBattle();
	EXPECT_EQ(TextOf(Panel("defender"), "army_name"), m_Defender->GetName());
	EXPECT_EQ(TextOf(Panel("attacker"), "army_name"), m_Attacker->GetName());
	// The planted text tells a refill from a skipped one: had the second Update, still in the same
	// hour, filled the panel, the army's name would be back.
	SetElementText(FindElement(Panel("defender"), "army_name"), "stale");
	m_View->Update();
	EXPECT_EQ(TextOf(Panel("defender"), "army_name"), "stale");
	NextHour();
	m_View->Update();
	EXPECT_EQ(TextOf(Panel("defender"), "army_name"), m_Defender->GetName());
}

TEST_F(CCombatViewTest, AnEmptySideShowsNothingButItsZeroTotal)
{
	ShowBattle(false);
	CFixedWindow& panel = Panel("attacker");
	EXPECT_EQ(TextOf(panel, "army_name"), "");
	// The two totals are written as zero, while the texts for a single arm or for the reserve stay
	// blank.
	EXPECT_EQ(TextOf(panel, "stacks_amount"), "0");
	EXPECT_EQ(TextOf(panel, "units_total"), "0");
	EXPECT_EQ(TextOf(panel, "infantry_total"), "");
	EXPECT_EQ(TextOf(panel, "reserve_strength"), "");
	EXPECT_FALSE(Shown(panel, "reserve_morale"));
	// The element names are put together from the flank's name, as in "left_flank_destroyed". A
	// flank without troops shows that mark in place of its portrait.
	for (const char* flank : {"left", "center", "right"})
	{
		EXPECT_TRUE(Shown(panel, std::string(flank) + "_flank_destroyed")) << flank;
		EXPECT_FALSE(Shown(panel, std::string(flank) + "_portrait")) << flank;
		EXPECT_EQ(TextOf(panel, std::string(flank) + "_strength"), "") << flank;
	}
}

TEST_F(CCombatViewTest, ReserveArrowsPointTheOtherWayForTheRetreatOrders)
{
	StartLandBattle();
	// The two sides mirror each other: orders 7 and 8 give the attacker frame 1 and the defender
	// frame 2, and order 3 swaps them.
	struct
	{
		int order;
		int attackerFrame;
		int defenderFrame;
	} cases[] = {{7, 1, 2}, {8, 1, 2}, {3, 2, 1}};
	for (const auto& c : cases)
	{
		// The second argument is the flank the reserve is meant for. Flank 1 is the left one, so
		// only the left arrow is expected and the centre one stays hidden.
		m_Battle->GetAttacker()->SetReserveChoice(c.order, 1);
		m_Battle->GetDefender()->SetReserveChoice(c.order, 1);
		m_View->SetUnit(*m_Defender);
		// From the second pass on the view already has this unit and battle, so without a new hour
		// Update would leave the last order's frames standing.
		NextHour();
		m_View->Update();
		EXPECT_EQ(IconOf(Panel("attacker"), "reserve_arrow_left")->GetFrame(), c.attackerFrame) << c.order;
		EXPECT_EQ(IconOf(Panel("defender"), "reserve_arrow_left")->GetFrame(), c.defenderFrame) << c.order;
		EXPECT_EQ(IconOf(Panel("attacker"), "reserve_indicator_left")->GetFrame(), 2) << c.order;
		EXPECT_TRUE(Shown(Panel("attacker"), "reserve_arrow_left")) << c.order;
		EXPECT_FALSE(Shown(Panel("attacker"), "reserve_arrow_center")) << c.order;
	}
	// Order 0 means waiting: no arrow shows although a flank is still passed, and all three
	// indicators fall back to frame 1.
	m_Battle->GetAttacker()->SetReserveChoice(0, 1);
	NextHour();
	m_View->Update();
	for (const char* flank : {"left", "center", "right"})
	{
		EXPECT_FALSE(Shown(Panel("attacker"), std::string("reserve_arrow_") + flank)) << flank;
		EXPECT_EQ(IconOf(Panel("attacker"), std::string("reserve_indicator_") + flank)->GetFrame(), 1) << flank;
	}
}

TEST_F(CCombatViewTest, ModifierIconsShowDiceSupplyFrontageAndCrossing)
{
	StartLandBattle();
	CCombatSide& side = *m_Battle->GetAttacker();
	side.SetDice(3);
	// Raw values count thousandths, so these factors are 0.9 and 0.8. Being off 1, each of them
	// earns an icon.
	side.SetSupplyFactor(CFixedPoint::FromRaw(900));
	side.SetFrontageFactor(CFixedPoint::FromRaw(800));
	m_Battle->SetCrossing(CCombat::CROSSING_RIVER);
	m_View->SetUnit(*m_Defender);
	// Passing true asks for the attacker's icons. SetUnit has filled them by now, with no Update
	// called, and the reference stays in use across the later refill.
	const CCombatModifierIcons& icons = m_View->GetModifierIcons(true);
	ASSERT_EQ(icons.GetWindows().size(), 4u);
	// In order of the slots: the dice, supply, frontage and the river crossing.
	const int frames[] = {9, 2, 3, 4};
	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(icons.GetIcon(i)->GetFrame(), frames[i]) << i;
		EXPECT_TRUE(icons.GetIcon(i)->IsVisible()) << i;
	}
	// With both factors back at 1 their icons drop out and the rest close up: the crossing's frame
	// 4 moves from slot 3 to slot 1. Slots 2 and 3 still exist but are hidden.
	side.SetSupplyFactor(FIXED_1);
	side.SetFrontageFactor(FIXED_1);
	NextHour();
	m_View->Update();
	EXPECT_EQ(icons.GetIcon(0)->GetFrame(), 9);
	EXPECT_EQ(icons.GetIcon(1)->GetFrame(), 4);
	EXPECT_TRUE(icons.GetIcon(1)->IsVisible());
	for (int i = 2; i < 4; ++i)
		EXPECT_FALSE(icons.GetIcon(i)->IsVisible()) << i;
}

TEST_F(CCombatViewTest, AnEndedBattleGivesNoTooltipAndReloadsWithoutIt)
{
	ShowBattle();
	CGuiObject* total = FindElement(Panel("attacker"), "units_total");
	ASSERT_NE(total, nullptr);
	// Shows that the element has a tooltip while the battle runs; without this the empty text
	// further down would prove nothing.
	EXPECT_FALSE(m_View->GetTooltip(*total).text.empty());
	// Close ends the battle and the reset frees it. From here on the view must not reach the old
	// object, so GetCombat has to give null.
	m_Battle->Close();
	m_Battle.reset();
	EXPECT_EQ(m_View->GetCombat(), nullptr);
	EXPECT_TRUE(m_View->GetTooltip(*total).text.empty());
	EXPECT_TRUE(m_View->OnReload());
	// Nothing is compared here; the call only has to get through with no battle to show.
	m_View->Update();
}

// The view tells battles apart by their serial: the unit's next battle is filled in at once, even when it took the
// ended battle's address (as a freed block of the same size is handed out again).
TEST_F(CCombatViewTest, TheUnitsNextBattleIsFilledInEvenAtTheAddressOfTheLastOne)
{
	ShowBattle();
	ASSERT_EQ(TextOf(Panel("attacker"), "army_name"), m_Attacker->GetName());
	// Kept as a number, because the battle it came from is freed before the comparison.
	const uint64_t first = m_Battle->GetSerial();
	m_Battle->Close();
	m_Battle.reset();
	// The second battle has no attacker on purpose. If the view took it for the first one, the old
	// army's name would still stand in the attacker's panel.
	StartLandBattle(false);
	EXPECT_NE(m_Battle->GetSerial(), first);
	// Neither NextHour nor Update is called, so SetUnit alone has to notice the new battle within
	// the same hour.
	m_View->SetUnit(*m_Defender);
	EXPECT_EQ(TextOf(Panel("attacker"), "army_name"), "") << "the new battle has no attacker";
}

TEST_F(CCombatViewTest, TooltipsNameTheFlankByTheElementsName)
{
	ShowBattle();
	const CCombatSide& defender = *m_Battle->GetDefender();
	const CCombatSide& attacker = *m_Battle->GetAttacker();
	// Must come before the table below, whose expected texts are worked out as it is built.
	m_Battle->GetDefender()->GetFlank(1).SetPhase(CCombatFlank::PHASE_COMBAT);
	const std::string commander = Localise("GENERIC_COMMANDER");
	// The expected texts show how names map to flank numbers: center is 0, left 1, right 2 and
	// reserve 3. A strength tooltip is the morale text, a line break and the number of brigades.
	struct
	{
		const char* panel;
		const char* element;
		std::string text;
	} cases[] = {
		{"defender", "left_fire", defender.GetFlank(1).GetPhaseTooltip()},
		{"attacker", "center_bombard", attacker.GetFlank(0).GetPhaseTooltip()},
		{"defender", "reserve_strength",
			defender.GetFlank(3).GetMoraleText(false) + "\n" +
				Localise1Text("COMBAT_FLANK_BRIGADES", "COUNT", defender.GetFlank(3).GetNumEntries())},
		{"defender", "right_strength",
			defender.GetFlank(2).GetMoraleText(false) + "\n" +
				Localise1Text("COMBAT_FLANK_BRIGADES", "COUNT", defender.GetFlank(2).GetNumEntries())},
		{"attacker", "reserve_indicator_left", Localise1("RESERVE_WAIT", "LEADER", commander)},
		{"attacker", "combat_may_retreat", Localise("MAY_NOT_RETREAT")},
		{"defender", "units_total", Localise("COMBATVIEW_TOTALTROOPS")},
	};
	for (const auto& c : cases)
	{
		// The retreat element sits in the main window and not in a side's panel, so its panel
		// column serves only the failure message. The std::string is needed because comparing two
		// char pointers would compare addresses.
		CFixedWindow& window = std::string(c.element) == "combat_may_retreat" ? *m_View->GetWindow() : Panel(c.panel);
		CGuiObject* element = FindElement(window, c.element);
		ASSERT_NE(element, nullptr) << c.element;
		EXPECT_EQ(m_View->GetTooltip(*element).text, c.text) << c.panel << " " << c.element;
	}
}

TEST_F(CCombatViewTest, TheReserveTextFollowsTheOrder)
{
	ShowBattle();
	CGuiObject* indicator = FindElement(Panel("attacker"), "reserve_indicator_center");
	ASSERT_NE(indicator, nullptr);
	const std::string commander = Localise("GENERIC_COMMANDER");
	const std::string right = LocaliseKey("right");
	// Order 0 names no flank and order 10 gives no text at all. The others name the right flank,
	// the one passed with the order, although the element asked is the centre indicator.
	struct
	{
		int order;
		std::string text;
	} cases[] = {
		{0, Localise1("RESERVE_WAIT", "LEADER", commander)},
		{2, Localise2("RESERVE_COMMIT_GUARD", "LEADER", commander, "FLANK", right)},
		{7, Localise2("RESERVE_RETREAT", "LEADER", commander, "FLANK", right)},
		{8, Localise2("RESERVE_RETREAT_FRONTAGE", "LEADER", commander, "FLANK", right)},
		{10, ""},
	};
	for (const auto& c : cases)
	{
		// No hour passes between the cases, so the text has to come from the battle at the moment
		// of asking and not from the last fill.
		m_Battle->GetAttacker()->SetReserveChoice(c.order, 2);
		EXPECT_EQ(m_View->GetTooltip(*indicator).text, c.text) << c.order;
	}
}

// Each side's army shield and the shields beside its flanks' portraits show that side's own flag.
TEST_F(CCombatViewTest, EachSideShowsItsOwnFlag)
{
	ShowBattle();
	const struct
	{
		const char* panel;
		const CUnit* army;
	} sides[] = {{"attacker", m_Attacker}, {"defender", m_Defender}};
	// With one country on both sides a swapped flag would go unseen.
	ASSERT_NE(m_Attacker->GetCountry().GetIndex(), m_Defender->GetCountry().GetIndex());
	for (const auto& side : sides)
	{
		CFixedWindow& panel = Panel(side.panel);
		const int country = side.army->GetCountry().GetIndex();
		EXPECT_EQ(FlagOf(panel, "shield"), country) << side.panel;
		// Flanks without a portrait are skipped, so the count makes sure that at least one flank
		// shield per side was really compared.
		int flanks = 0;
		for (const std::string flank : {"left", "center", "right"})
		{
			if (!Shown(panel, flank + "_portrait"))
				continue;
			++flanks;
			EXPECT_EQ(FlagOf(panel, flank + "_shield"), country) << side.panel << " " << flank;
		}
		EXPECT_GT(flanks, 0) << side.panel;
	}
}

// The battle, naval battle and siege windows open clear of the row of alerts, however many alerts show, of the
// diplomatic message icons under it, and of the unit, army, navy and province panels, within the smallest screen.
TEST_F(CCombatViewTest, BattleWindowsStandClearOfTheAlertsAndThePanels)
{
	for (const char* file : {"interface/alerts.gui", "interface/unitview.gui", "interface/provinceview.gui"})
		ASSERT_TRUE(m_Manager->ReadFile(file)) << file;
	struct SBox
	{
		const char* name;
		SPoint position;
		SPoint size;
	};
	auto window = [this](const char* name) {
		const auto* type = dynamic_cast<const CWindowType*>(m_Manager->FindType(name));
		// EXPECT and not ASSERT, since ASSERT can only stand in a function that returns void. A
		// missing type is reported and yields an empty box.
		EXPECT_NE(type, nullptr) << name;
		return type != nullptr ? SBox{name, type->GetPosition(), type->GetSize()} : SBox{name, {}, {}};
	};
	auto position = [this](const char* name) {
		const auto* type = dynamic_cast<const CPositionType*>(m_Manager->FindType(name));
		EXPECT_NE(type, nullptr) << name;
		return type != nullptr ? type->GetPosition() : SPoint{};
	};
	const SPoint start = position("alerticon_startposition");
	const SPoint step = position("alerticon_offset");
	const SPoint barOffset = position("diplomessageicon_window_offset");
	const SBox bar = window("diplomessageicons_window");
	// The alert row is taken at its full width, one step for each of ALERT_COUNT alerts. The
	// message icons start one step lower, moved by their own offset.
	const SBox taken[] = {
		{"the alerts", start, {step.x * CAlertManager::ALERT_COUNT, step.y}},
		{"the message icons", {start.x + barOffset.x, start.y + step.y + barOffset.y}, bar.size},
		window("unitpanel"),
		window("single_unitpanel"),
		window("navy_window"),
		window("provincepanel"),
	};
	// Boxes that merely touch do not overlap: one from x 0 with width 100 and one starting at x
	// 100 fail the test 100 < 100.
	auto overlap = [](const SBox& a, const SBox& b) {
		return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
			a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
	};
	for (const char* name : {"combat", "naval_combat", "siege"})
	{
		const SBox view = window(name);
		for (const SBox& other : taken)
			EXPECT_FALSE(overlap(view, other)) << name << " covers " << other.name;
		// An edge lying exactly on 1024 or 768 still fits.
		EXPECT_LE(view.position.x + view.size.x, 1024) << name;
		EXPECT_LE(view.position.y + view.size.y, 768) << name;
	}
}
