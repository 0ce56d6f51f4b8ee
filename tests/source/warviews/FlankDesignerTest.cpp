// The flank designer: its wide and narrow layouts, the columns the go-to-reserve buttons swap, when its lists are
// filled again, the combat commands a flank is offered and what a click posts, the regiments' entries and the
// tooltips of the designer and of the single-unit panel.

#include "UnitPanelWorld.h"
#include "../rules/RulesTestSupport.h"

#include <map>

#include "core/StringUtils.h"
#include "country/Country.h"
#include "gui/DeclaredControls.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/Icon.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"
#include "military/CombatCommandCommand.h"
#include "military/Leader.h"
#include "military/RenameSubUnitCommand.h"
#include "military/SubUnit.h"
#include "military/SwitchFlankCommand.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/LeaderDatabase.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"
#include "rules/SubUnitTypeCounts.h"
#include "warviews/FlankDesigner.h"
#include "warviews/FlankDesignerEntry.h"
#include "warviews/SingleUnitPanel.h"
#include "warviews/SubUnitDetailWindow.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
// The tests call the designer's handlers directly instead of sending mouse input, then read back
// columns, lists, icon frames and tooltips. Choosing a combat command, a transfer or a new name
// posts a command to the context, so a test executes the posted command itself before it looks at
// the army. Where a test changes the army behind an open designer, it calls Refresh before reading
// what is shown. The flank numbers in the expected tables are 0 for the centre, 1 for the left, 2
// for the right and 3 for the reserves.
class FlankDesignerTest : public CUnitPanelWorld
{
protected:
	// The width is asked for here and not in a constructor, where a derived class's override of
	// ScreenWidth would not be reached yet. The size is stored before SetUpUnits runs.
	void SetUp() override
	{
		m_ScreenSize = SPoint{ScreenWidth(), 768};
		SetUpUnits(false);
	}
	// The widest screen that still gets the narrow layout: one pixel more gives the wide one.
	virtual int ScreenWidth() const { return 1279; }

	CSingleUnitPanel& Panel() { return m_Panels->GetSingleUnitPanel(); }
	CFlankDesigner& Designer() { return Panel().GetFlankDesigner(); }

	// An army of line infantry: two in the centre, one on the left, one in the reserves.
	CArmy* FourRegiments()
	{
		// The centre goes in first, so GetSubUnits()[0] is a centre regiment. The designer's
		// entries follow its columns instead: entry 0 is the left regiment, entries 1 and 2 are
		// the centre ones.
		CArmy* army = Army({});
		army->InsertSubUnits({NewSubUnit(LINE, Player()), NewSubUnit(LINE, Player())}, CUnit::FLANK_CENTRE);
		army->InsertSubUnits({NewSubUnit(LINE, Player())}, CUnit::FLANK_LEFT);
		army->InsertSubUnits({NewSubUnit(LINE, Player())}, CUnit::FLANK_RESERVES);
		return army;
	}
	void OpenFor(CArmy* army)
	{
		// The panel needs its unit before it is shown and its designer expanded; the closing
		// Refresh brings the opened designer up to date, so tests can read its lists and rows at
		// once.
		Panel().SetUnit(army);
		Panel().Show();
		Panel().OnExpandFlankDesigner();
		Panel().Refresh();
	}
	// The members are the inside of a leader block: reading starts after the opening brace, so
	// only the closing one is appended. The database takes ownership, and the plain pointer it
	// returns is what the country and the flank are given.
	CLeader* AddLeader(const std::string& members)
	{
		auto leader = std::make_unique<CLeader>();
		leader->Read(*ReaderOver(members + "\n}\n", "leaders/FRA.txt"));
		CLeader* added = CLeaderDatabase::GetInstance()->AddLeader(std::move(leader));
		Player().GetCountry()->AddLeader(added, false, false);
		return added;
	}
	std::vector<int> Columns() { return {Designer().GetColumnFlank(0), Designer().GetColumnFlank(1), Designer().GetColumnFlank(2)}; }
	// Calls the handler with the button found by name, so it works on a hidden button too.
	void Click(const char* button) { Designer().OnGoToReserve(FindElement(*Designer().GetWindow(), button)); }
	CListBox* List(const char* name) { return dynamic_cast<CListBox*>(Designer().GetWindow()->Find(GUI_KIND_LISTBOX, name)); }
	// The names of the combat commands a column offers, with "!" after those not allowed and "*" after the selected.
	std::vector<std::string> Commands(int column)
	{
		std::vector<std::string> shown;
		// A row is identified through its tooltip, as the button itself does not tell which
		// command it stands for. A row whose tooltip holds no known name would give an empty
		// string here and fail the comparison.
		const CCombatCommandDatabase& database = *CCombatCommandDatabase::GetInstance();
		for (CGuiObject* button : Buttons(column))
		{
			const auto* control = dynamic_cast<CGuiControl*>(button);
			CTooltipInfo tip = Designer().GetTooltip(*button);
			std::string name;
			// Counting starts at 1 because command 0 means that no command is set.
			for (int index = 1; index < database.GetNumCommands(); ++index)
				if (tip.text.find(database.GetCommand(index)->GetLocalisedName()) != std::string::npos)
					name = database.GetCommand(index)->GetName();
			shown.push_back(name + (control->IsDisabled() ? "!" : ""));
		}
		return shown;
	}
	// Takes the element of that name from each row of the column, in row order, so index i of
	// "command" and index i of "selected" belong to the same row. The pointers belong to the rows
	// and have to be fetched again once the rows are rebuilt.
	std::vector<CGuiObject*> Buttons(int column, const char* name = "command")
	{
		std::vector<CGuiObject*> buttons;
		for (CWindowHandle* row : Designer().GetCommandRows(column))
			buttons.push_back(FindElement(*row->GetWindow(), name));
		return buttons;
	}
};

// The narrowest screen with the wide layout, paired with the base class's 1279 to pin the limit
// from both sides.
class WideFlankDesignerTest : public FlankDesignerTest
{
protected:
	int ScreenWidth() const override { return 1280; }
};
}

TEST_F(WideFlankDesignerTest, AScreen1280WideGivesTheReservesTheirOwnPanel)
{
	CArmy* army = FourRegiments();
	OpenFor(army);
	ASSERT_TRUE(Designer().IsVisible());
	EXPECT_TRUE(Designer().IsWide());
	ASSERT_NE(Designer().GetReservePanel(), nullptr);
	EXPECT_TRUE(Designer().GetReservePanel()->IsVisible());
	EXPECT_EQ(Designer().GetFilledCount(CUnit::FLANK_RESERVES), 1);
	EXPECT_FALSE(FindElement(*Designer().GetWindow(), "go_to_reserv")->IsVisible());
	// The button is hidden on this layout, but its handler can still be called and must leave the
	// columns as they are.
	Click("go_to_reserv");
	EXPECT_EQ(Columns(), (std::vector<int>{1, 0, 2})) << "the wide layout has no column swap";
}

TEST_F(FlankDesignerTest, AScreen1279WideSwapsTheReservesIntoAColumn)
{
	OpenFor(FourRegiments());
	EXPECT_FALSE(Designer().IsWide());
	EXPECT_FALSE(Designer().GetReservePanel()->IsVisible());
	Click("go_to_reserv");
	EXPECT_EQ(Columns(), (std::vector<int>{1, 3, 2}));
	// The count tells the two flanks apart: the reserves hold one regiment and the centre two. It
	// is read before Refresh, so the click itself has to refill the list.
	EXPECT_EQ(List("center_flank")->GetItemCount(), 1) << "the reserves in the middle";
	ASSERT_TRUE(Designer().Refresh());
	EXPECT_TRUE(Commands(1).empty()) << "the reserves take no combat command";
	Click("go_to_reserv");
	EXPECT_EQ(Columns(), (std::vector<int>{1, 0, 2}));
	EXPECT_EQ(List("center_flank")->GetItemCount(), 2);
	// Two different buttons in a row: the reserves go to the middle, {1, 3, 2}, then to the left,
	// {3, 0, 2}. The centre returns to its column, so the reserves never stand in two columns at
	// once.
	Click("go_to_reserv");
	Click("go_to_reserv_left");
	EXPECT_EQ(Columns(), (std::vector<int>{3, 0, 2}));
}

TEST_F(FlankDesignerTest, AMoveIntoAFlankRefillsTheListsAndAChangeOfReservesAloneDoesNot)
{
	CArmy* army = FourRegiments();
	OpenFor(army);
	// A copy of the entry pointers: finding the same ones after Refresh shows that the lists were
	// not rebuilt. The reserves stand in no column here, so one more regiment there changes
	// nothing in the three lists.
	const std::vector<CFlankDesignerEntry*> before = Designer().GetEntries();
	army->InsertSubUnits({NewSubUnit(LINE, Player())}, CUnit::FLANK_RESERVES);
	ASSERT_TRUE(Designer().Refresh());
	EXPECT_EQ(Designer().GetEntries(), before) << "reserves only";
	CSubUnit* reserve = army->GetFlankSubUnits(CUnit::FLANK_RESERVES)[0];
	// Executed on the spot without being posted, so the army has changed by the time Refresh
	// compares it with what is shown.
	CSwitchFlankCommand(*reserve, CUnit::FLANK_RIGHT).Execute();
	ASSERT_TRUE(Designer().Refresh());
	EXPECT_EQ(Designer().GetFilledCount(CUnit::FLANK_RIGHT), 1);
	EXPECT_EQ(List("right_flank")->GetItemCount(), 1);
}

TEST_F(FlankDesignerTest, AnEmptyFlankShowsAnEmptyListNoRegimentsAndNoMorale)
{
	OpenFor(FourRegiments());
	EXPECT_EQ(Designer().GetFilledCount(CUnit::FLANK_RIGHT), 0);
	EXPECT_EQ(List("right_flank")->GetItemCount(), 0);
	// Frame 0 is the icon of a flank without regiments; the manned centre must show a higher
	// frame.
	EXPECT_EQ(dynamic_cast<CIcon*>(FindElement(*Designer().GetWindow(), "right_morale"))->GetFrame(), 0);
	EXPECT_GT(dynamic_cast<CIcon*>(FindElement(*Designer().GetWindow(), "center_morale"))->GetFrame(), 0);
}

TEST_F(FlankDesignerTest, OnlyPotentialCommandsAreListedAndThoseNotAllowedAreDisabled)
{
	CArmy* army = FourRegiments();
	OpenFor(army);
	EXPECT_EQ(Commands(1), (std::vector<std::string>{"steady_advance", "hold_the_line", "massed_guns"})) << "no leader";
	// With maneuver 2 the leader brings in envelopment as an allowed command, while grand_assault
	// is listed but disabled, which the "!" marks.
	army->SetFlankLeader(CUnit::FLANK_CENTRE, AddLeader("type = land maneuver = 2"));
	Designer().Refresh();
	EXPECT_EQ(Commands(1), (std::vector<std::string>{"steady_advance", "hold_the_line", "envelopment", "massed_guns",
		"grand_assault!"}));
}

TEST_F(FlankDesignerTest, ClickingTheSelectedCommandClearsItAndCommandZeroCountsAsTheFirst)
{
	CArmy* army = FourRegiments();
	OpenFor(army);
	std::vector<CGuiObject*> buttons = Buttons(1);
	ASSERT_GE(buttons.size(), 2u);
	std::vector<bool> selected;
	for (CGuiObject* icon : Buttons(1, "selected"))
		selected.push_back(icon->IsVisible());
	// No command has been set yet, so the flank stands at 0, and the first row is marked as
	// selected.
	EXPECT_EQ(selected, (std::vector<bool>{true, false, false}));
	Designer().OnCombatCommand(buttons[0]);
	// Command 2 makes the second button the selected one. Clicking it therefore posts 0, which
	// clears the command, and clicking the first button then posts 1.
	army->SetFlankCommand(CUnit::FLANK_CENTRE, 2);
	Designer().OnCombatCommand(buttons[1]);
	Designer().OnCombatCommand(buttons[0]);
	std::vector<int> posted;
	for (std::size_t i = 0; i < m_Context->m_Posted.size(); ++i)
	{
		auto* command = Posted<CCombatCommandCommand>(i);
		ASSERT_NE(command, nullptr);
		command->Execute();
		posted.push_back(army->GetFlankCommand(CUnit::FLANK_CENTRE));
		// Put back to 2 after each reading, a value none of the posted commands sets, so a command
		// that did nothing would show up as 2.
		army->SetFlankCommand(CUnit::FLANK_CENTRE, 2);
	}
	EXPECT_EQ(posted, (std::vector<int>{1, 0, 1})) << "0 shows the first selected, yet a click on it posts 1";
}

TEST_F(FlankDesignerTest, EachTransferButtonOffersAnotherFlankAndPostsOneMove)
{
	struct
	{
		int flank;
		// The three slots stand for left, centre and right, {1, 0, 2}, and the slot of the
		// regiment's own flank offers the reserves instead. A regiment on the right, flank 2, thus
		// gets {1, 0, 3}.
		std::vector<int> destinations;
	} cases[] = {{CUnit::FLANK_RESERVES, {1, 0, 2}}, {CUnit::FLANK_CENTRE, {1, 3, 2}}, {CUnit::FLANK_LEFT, {3, 0, 2}},
		{CUnit::FLANK_RIGHT, {1, 0, 3}}};
	for (const auto& c : cases)
	{
		int destinations[CFlankDesignerEntry::NUM_TRANSFERS];
		CFlankDesignerEntry::GetDestinations(c.flank, destinations);
		EXPECT_EQ(std::vector<int>(destinations, destinations + 3), c.destinations) << c.flank;
	}
	CArmy* army = FourRegiments();
	OpenFor(army);
	// On the narrow layout a reserve regiment has an entry only while the reserves occupy a
	// column, so they are swapped in before the search.
	Click("go_to_reserv");
	CFlankDesignerEntry* entry = nullptr;
	for (CFlankDesignerEntry* candidate : Designer().GetEntries())
		if (army->GetFlankOfSubUnit(candidate->GetSubUnit()) == CUnit::FLANK_RESERVES)
			entry = candidate;
	ASSERT_NE(entry, nullptr);
	CSubUnit* regiment = entry->GetSubUnit();
	for (const char* button : CFlankDesignerEntry::TRANSFER_BUTTONS)
		entry->OnTransfer(FindElement(*entry->GetWindow(), button));
	ASSERT_EQ(m_Context->m_Posted.size(), 3u);
	for (std::size_t i = 0; i < 3; ++i)
	{
		ASSERT_NE(Posted<CSwitchFlankCommand>(i), nullptr);
		// The three moves were posted while the regiment stood in the reserves, and each carries
		// its own destination. Executed in turn they take it from 3 to 1, then 0, then 2.
		Posted<CSwitchFlankCommand>(i)->Execute();
		EXPECT_EQ(army->GetFlankOfSubUnit(regiment), cases[0].destinations[i]) << i;
	}
}

TEST_F(FlankDesignerTest, ABrokenRegimentShowsItsCountInRedAndSaysItIsBroken)
{
	EXPECT_EQ(GetTypeCountText(0, true), "\xA7R" "0");
	EXPECT_EQ(GetTypeCountText(0, false), "0");
	// The broken flag alone does not colour the text: a count above zero stays plain.
	EXPECT_EQ(GetTypeCountText(1000, true), "1000");
	CArmy* army = FourRegiments();
	// The strength is taken away before the designer opens, so its entries are built with the
	// regiment already broken.
	army->GetSubUnits()[0]->SetStrength(CFixedPoint());
	OpenFor(army);
	const CFlankDesignerEntry& entry = *Designer().GetEntries()[1];
	ASSERT_EQ(entry.GetSubUnit(), army->GetSubUnits()[0]);
	const CTooltipInfo broken = Designer().GetTooltip(*FindElement(*entry.GetWindow(), "type_1_total"));
	EXPECT_EQ(broken.description, Localise("BROKEN_BRIGADE"));
	const CTooltipInfo whole = Designer().GetTooltip(*FindElement(*Designer().GetEntries()[2]->GetWindow(), "strength_frame"));
	EXPECT_FALSE(whole.text.empty());
	EXPECT_TRUE(whole.description.empty());
}

TEST_F(FlankDesignerTest, ExperienceCountsByItsWholePart)
{
	struct
	{
		int raw;
		// Raw values are thousandths. 26000 is 26 and gives level 3, while 25999 is 25.999, counts
		// as 25 and stays at level 2; rounding would lift it to 3.
		int level;
	} cases[] = {{26000, 3}, {25999, 2}, {100000, 6}, {0, 1}};
	CArmy* army = FourRegiments();
	OpenFor(army);
	CFlankDesignerEntry& entry = *Designer().GetEntries()[0];
	for (const auto& c : cases)
	{
		entry.GetSubUnit()->SetExperience(CFixedPoint::FromRaw(c.raw));
		ASSERT_TRUE(entry.Update());
		EXPECT_EQ(dynamic_cast<CIcon*>(FindElement(*entry.GetWindow(), "experience"))->GetFrame(), c.level) << c.raw;
	}
}

TEST_F(FlankDesignerTest, AShipIsMeasuredAgainstNavalMorale)
{
	CNavy* navy = Navy({SHIPS_OF_THE_LINE}, SeaProvince());
	CSubUnit* ship = navy->GetSubUnits()[0];
	const CCountry& country = *Player().GetCountry();
	// The morale icon's frame is a percentage of the country's naval morale, so half of that value
	// must give frame 50.
	ship->SetMorale(country.GetNavalMorale() / CFixedPoint(2));
	// The entry is built directly on the ship, without opening the panel for the navy; the
	// designer only serves as its owner.
	CFlankDesignerEntry entry(Designer(), *ship);
	ASSERT_TRUE(entry.Update());
	EXPECT_EQ(dynamic_cast<CIcon*>(FindElement(*entry.GetWindow(), "morale"))->GetFrame(), 50);
	EXPECT_TRUE(entry.GetTooltip(*FindElement(*entry.GetWindow(), "strength_frame")).text.empty()) << "no men to count";
}

TEST_F(FlankDesignerTest, ACommandTooltipIndentsTheFollowUpChainAndLeavesOutEmptyBlocks)
{
	CArmy* army = FourRegiments();
	army->SetFlankLeader(CUnit::FLANK_CENTRE, AddLeader("type = land maneuver = 3"));
	OpenFor(army);
	std::map<std::string, CTooltipInfo> tips;
	const CCombatCommandDatabase& database = *CCombatCommandDatabase::GetInstance();
	for (CGuiObject* button : Buttons(1))
	{
		const CTooltipInfo tip = Designer().GetTooltip(*button);
		// Matched whole, colour codes included, and not by searching for the name, so this also
		// checks how the title is written.
		for (int index = 1; index < database.GetNumCommands(); ++index)
			if (tip.text == "\xA7Y" + database.GetCommand(index)->GetLocalisedName() + "\xA7!")
				tips[database.GetCommand(index)->GetName()] = tip;
	}
	ASSERT_EQ(tips.count("grand_assault"), 1u);
	// Each step of the chain is indented two spaces deeper than the one before, and a blank line
	// ends the block.
	EXPECT_NE(tips["grand_assault"].description.find("\xA7YGuns Unmasked\xA7!\n  - \xA7GMassed Column\xA7!\n    - "
		"\xA7GBreakthrough\xA7!\n      - \xA7GGeneral Pursuit\xA7!\n\n"), std::string::npos) << tips["grand_assault"].description;
	EXPECT_NE(tips["grand_assault"].description.find(Localise("COMMAND_ALLOWED")), std::string::npos);
	EXPECT_EQ(tips["steady_advance"].description.find(Localise("COMMAND_ALLOWED")), std::string::npos);
	EXPECT_EQ(tips["massed_guns"].description.find(Localise("PHASE_PURSUE")), std::string::npos) << "an empty phase";
	EXPECT_NE(tips["massed_guns"].description.find(Localise("PHASE_BOMBARD")), std::string::npos);
	// Reading replaces the known commands, which the single remaining button confirms. The new one
	// has no phases, follow-ups or conditions, so its description is the bare text with no
	// headings or blank lines around it.
	CCombatCommandDatabase::GetInstance()->ReadCommands(*ReaderOver("quiet = { }\n", "combat_commands.txt"));
	Designer().Refresh();
	ASSERT_EQ(Buttons(1).size(), 1u);
	EXPECT_EQ(Designer().GetTooltip(*Buttons(1)[0]).description, LocaliseKey("quiet_desc"));
}

TEST_F(FlankDesignerTest, ATypeWithoutMenGivesNoCombatValues)
{
	CArmy* army = FourRegiments();
	EXPECT_TRUE(BuildCombatValueTooltipForRange(SUBUNIT_CAVALRY, army->GetSubUnits()).text.empty());
	const CTooltipInfo infantry = BuildCombatValueTooltipForRange(SUBUNIT_INFANTRY, army->GetSubUnits());
	EXPECT_EQ(infantry.text, LocaliseKey("infantry"));
	EXPECT_NE(infantry.description.find(Localise("COMBATVALUE_ATTVAL_DESC")), std::string::npos);
	// The infantry regiments stay in the army but have no men left, which must count the same as
	// having no regiment of that type.
	for (CSubUnit* regiment : army->GetSubUnits())
		regiment->SetStrength(CFixedPoint());
	EXPECT_TRUE(BuildCombatValueTooltipForRange(SUBUNIT_INFANTRY, army->GetSubUnits()).text.empty());
}

TEST_F(FlankDesignerTest, TheSlowestSpeedAndTheNextAreFoundAndEqualSpeedsDetachNobody)
{
	struct
	{
		std::vector<double> speeds;
		double slowest;
		// The next speed is the lowest one above the slowest, so the repeated 1.5 in the first
		// case is passed over and 2.0 is found. With a single speed there is none, and 100.0
		// stands in for it. The falling row 3, 2, 1 checks that a former slowest becomes the next.
		double next;
	} cases[] = {{{2.0, 1.5, 1.5, 3.0}, 1.5, 2.0}, {{2.0}, 2.0, 100.0}, {{3.0, 2.0, 1.0}, 1.0, 2.0}};
	for (const auto& c : cases)
	{
		std::vector<CFixedPoint> speeds;
		for (double speed : c.speeds)
			speeds.push_back(CFixedPoint::FromRaw(static_cast<int>(speed * 1000)));
		CFixedPoint slowest;
		CFixedPoint next;
		CSingleUnitPanel::FindSlowestSpeeds(speeds, slowest, next);
		EXPECT_EQ(slowest.GetRaw(), static_cast<int>(c.slowest * 1000));
		EXPECT_EQ(next.GetRaw(), static_cast<int>(c.next * 1000));
	}
	// Four regiments of one type march equally fast, so there is no slower part to detach and the
	// tooltip says so.
	Panel().SetUnit(FourRegiments());
	Panel().Show();
	EXPECT_EQ(Panel().GetTooltip(*FindElement(*Panel().GetWindow(), "detach_slowest")).text, Localise("DETACH_SLOWEST_TIP_EQUAL"));
}

TEST_F(FlankDesignerTest, ATypeIconFrameNamesItsType)
{
	struct
	{
		int frame;
		// A frame is one more than its type, so 8 gives 7 and 1 gives 0. Frame 9 also stands for
		// type 0, and frame 0 for no type, which is -1.
		int type;
	} cases[] = {{9, 0}, {8, 7}, {1, 0}, {7, 6}, {0, -1}};
	for (const auto& c : cases)
		EXPECT_EQ(CSingleUnitPanel::GetTypeOfIconFrame(c.frame), c.type) << c.frame;
}

TEST_F(FlankDesignerTest, ALeaderButtonDescribesTheLeaderOfTheFlankItsColumnShows)
{
	CArmy* army = FourRegiments();
	CLeader* leader = AddLeader("type = land maneuver = 3");
	army->SetFlankLeader(CUnit::FLANK_RESERVES, leader);
	OpenFor(army);
	// The same button is asked twice. The left flank has no leader, and once the reserves take
	// that column the button must describe theirs.
	const CGuiObject& button = *FindElement(*Designer().GetWindow(), "left_leader_button");
	EXPECT_EQ(Designer().GetTooltip(button).text, Localise("UNITVIEW_FLANK_NO_LEADER"));
	Click("go_to_reserv_left");
	EXPECT_EQ(Designer().GetTooltip(button).text, leader->GetTooltip().text);
}

TEST_F(FlankDesignerTest, TheTotalOfAFlankIsReadFromTheFirstPartOfItsName)
{
	CArmy* army = FourRegiments();
	// A second reserve regiment makes the reserves' total differ from the left flank's, so a
	// mix-up of the two would show.
	army->InsertSubUnits({NewSubUnit(LINE, Player())}, CUnit::FLANK_RESERVES);
	Panel().SetUnit(army);
	Panel().Show();
	Panel().Refresh();
	for (const auto& [name, flank] : {std::pair{"reserve_total_subunits_amount", CUnit::FLANK_RESERVES},
			 std::pair{"left_total_subunits_amount", CUnit::FLANK_LEFT}})
	{
		CSubUnitTypeCounts counts;
		army->GetTypeCounts(counts, flank);
		EXPECT_EQ(Panel().GetTooltip(*FindElement(*Panel().GetWindow(), name)).text, Localise2("TOTAL_TROOPS", "NUM",
			IntToString(counts.GetTotal()), "MAX", IntToString(counts.GetMaximumTotal()))) << name;
	}
	// Without the "_amount" ending the element is the label and not the number, and it gets a
	// fixed text.
	EXPECT_EQ(Panel().GetTooltip(*FindElement(*Panel().GetWindow(), "left_total_subunits")).text, Localise("NUM_SUBUNITS"));
}

TEST_F(FlankDesignerTest, ANameIsPostedOnlyWhenItIsOneARegimentMayTake)
{
	CArmy* army = FourRegiments();
	OpenFor(army);
	CFlankDesignerEntry& entry = *Designer().GetEntries()[0];
	const std::string before = entry.GetSubUnit()->GetName();
	// Quotes, the @ sign, the colour code character and the backslash are each refused. Nothing is
	// posted, and Update puts the regiment's present name back into the box.
	for (const char* refused : {"Pasted \"quote\"", "Flag @FRA mark", "Colour \xA7R code", "Back\\slash"})
	{
		entry.GetNameBox()->GetEditor().SetText(refused);
		entry.OnNameEdited();
		ASSERT_TRUE(entry.Update());
		EXPECT_TRUE(m_Context->m_Posted.empty()) << refused;
		EXPECT_EQ(entry.GetNameBox()->GetEditor().GetText(), before) << refused;
	}
	// The spaces at both ends are dropped from the posted name. As the refused names posted
	// nothing, this rename is the command at index 0.
	entry.GetNameBox()->GetEditor().SetText("  Old Guard of the Left ");
	entry.OnNameEdited();
	ASSERT_TRUE(entry.Update());
	ASSERT_NE(Posted<CRenameSubUnitCommand>(0), nullptr);
	Posted<CRenameSubUnitCommand>(0)->Execute();
	EXPECT_EQ(entry.GetSubUnit()->GetName(), "Old Guard of the Left");
	entry.OnShowDetail();
	EXPECT_TRUE(Designer().GetDetailWindow().IsVisible());
	EXPECT_EQ(Designer().GetDetailWindow().GetSubUnit(), entry.GetSubUnit());
}
