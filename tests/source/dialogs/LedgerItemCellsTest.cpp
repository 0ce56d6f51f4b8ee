// The ledger's cells of wars, armies, objectives and provinces over the sample world at 1805.3.4 played by FRA.

#include <gtest/gtest.h>

#include "LedgerFixture.h"
#include "RaisedUnits.h"
#include "military/Army.h"
#include "dialogs/LedgerItemCells.h"
#include "dialogs/LedgerRows.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "military/Leader.h"
#include "military/Unit.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"

namespace
{
// Each test asks a cell provider of CLedgerItemCells directly for one row and one column, so no
// list has to be drawn. Cell gets the written cell without asking for a tooltip, while Tip asks
// for one and returns just that. The world is changed first, by adding a war, raising an army or
// handing over a province, and the row is then made from the changed object. Most expected values
// are read back from the same object, so the tests fix which figure a column takes rather than the
// sample data's numbers.
class LedgerItemCellsTest : public CLedgerFixture
{
protected:
	void SetUp() override { SetUpGameLedger(false); }

	// The null tooltip asks for the cell alone, so the provider must cope with both a wanted and
	// an unwanted tooltip.
	CLedgerCell Cell(const LedgerCellProvider& provider, CLedgerRow row, int column)
	{
		CLedgerCell cell;
		provider(*m_Ledger, row, column, cell, nullptr);
		return cell;
	}
	// The provider takes the cell by reference, so one is passed here too and then dropped. An
	// empty description in the result means the provider gave the column no explanation.
	CTooltipInfo Tip(const LedgerCellProvider& provider, CLedgerRow row, int column)
	{
		CLedgerCell cell;
		CTooltipInfo tooltip;
		provider(*m_Ledger, row, column, cell, &tooltip);
		return tooltip;
	}
};
}

TEST_F(LedgerItemCellsTest, APastWarsDurationInYearsMonthsAndDays)
{
	const CDate start = CDate::FromString("1805.1.1");
	// Works on a copy, so each case counts from the same start. The days are widened to 64 bits
	// before they are multiplied into hours.
	const auto after = [&start](int days) {
		CDate end = start;
		end.AddHours(int64_t{days} * CDate::HOURS_PER_DAY);
		return end;
	};
	struct SCase
	{
		int days;
		std::string span;
	};
	// From 1 January, 40 days reach 10 February: January's 31 days make the month and 9 remain.
	// 400 days take 365 for the year, then 31 for January, and leave 4. Parts that are zero at the
	// front are left out, so 10 days name neither year nor month.
	const SCase cases[] = {
		{40, "1 month(s) and 9 day(s)"},
		{10, "10 day(s)"},
		{400, "1 year(s), 1 month(s) and 4 day(s)"},
	};
	for (const SCase& entry : cases)
	{
		const std::string text = CLedgerItemCells::DurationText(start, after(entry.days));
		EXPECT_EQ(text, "Fought from " + DateToShortText(start) + " to " + DateToShortText(after(entry.days)) + ": " + entry.span + ".");
	}
	// The plural mark is part of the text itself, so a count of 1 gets no wording of its own.
	EXPECT_EQ(Localise1Text("LEDGER_MONTHS", "VAL", 1), "1 month(s)");
}

TEST_F(LedgerItemCellsTest, WarsShowTheirSidesScoreOrVictor)
{
	CGameState& state = *CGameState::GetInstance();
	// The constructor names the two countries, but no attacker or defender is added, which makes
	// the sides empty. The state takes over the war, and the returned pointer serves to make its
	// rows.
	const CWar* ended = state.AddPreviousWar(std::make_unique<CWar>(Tag("GBR"), Tag("SPA")));
	auto running = std::make_unique<CWar>(Player(), Tag("GBR"));
	// Spain joins before the player although the player began the war. That order makes the first
	// attacker and the original one differ, so column 2 and the second line of its tooltip can be
	// told apart.
	running->AddAttacker(Tag("SPA"));
	running->AddAttacker(Player());
	running->AddDefender(Tag("GBR"));
	// After the move the local pointer is empty, so the war is reached through the returned one.
	const CWar* active = state.AddWar(std::move(running));
	const auto row = [](const CWar* war) { return CLedgerRow::Of(*war); };
	// A war with empty sides shows the countries that began it, a period, and a white peace without a victor.
	EXPECT_EQ(Cell(CLedgerItemCells::GetWarCell, row(ended), 2).Country, Tag("GBR"));
	EXPECT_EQ(Cell(CLedgerItemCells::GetWarCell, row(ended), 3).Country, Tag("SPA"));
	EXPECT_EQ(Cell(CLedgerItemCells::GetWarCell, row(ended), 1).Kind, CLedgerCell::KIND_PERIOD);
	// Column 4 has two meanings: the victor of an ended war and the score of a running one.
	const CLedgerCell peace = Cell(CLedgerItemCells::GetWarCell, row(ended), 4);
	EXPECT_EQ(peace.Kind, CLedgerCell::KIND_TEXT);
	EXPECT_EQ(peace.Text, Localise("WHITE_PEACE"));
	EXPECT_EQ(Tip(CLedgerItemCells::GetWarCell, row(ended), 4).description, Localise("LEDGER_WARS_VICTOR_WHITE_PEACE_TIP"));
	// The running war's attacker is the first of its side; the one who began it is named in the tooltip.
	EXPECT_EQ(Cell(CLedgerItemCells::GetWarCell, row(active), 2).Country, Tag("SPA"));
	EXPECT_EQ(Cell(CLedgerItemCells::GetWarCell, row(active), 1).Kind, CLedgerCell::KIND_DATE);
	const CTooltipInfo attacker = Tip(CLedgerItemCells::GetWarCell, row(active), 2);
	EXPECT_EQ(attacker.description, Localise2("LEDGER_WARS_ATTACKER_TIP", "COUNTRY", Tag("SPA").GetName(), "ISWAS", Localise("LEDGER_IS")) + "\n"
			+ Localise1("LEDGER_WARS_ORIGINAL_ATTACKER_TIP", "COUNTRY", Player().GetName()));
	const CLedgerCell score = Cell(CLedgerItemCells::GetWarCell, row(active), 4);
	EXPECT_EQ(score.SortKind, CLedgerCell::KIND_NUMBER);
	// The sort number is the score times 1000, seen from the attacker the row shows against the
	// defender: a score of 25 would be compared as 25000.
	EXPECT_EQ(score.Number, active->GetWarScore(Tag("SPA"), Tag("GBR")) * 1000);
	// Just the last three bytes are compared, the percent sign and the two-byte colour end,
	// because the digits and their colour depend on the score.
	EXPECT_EQ(score.Text.substr(score.Text.size() - 3), "%\xA7!");
	EXPECT_TRUE(Tip(CLedgerItemCells::GetWarCell, row(active), 0).description.empty());
}

TEST_F(LedgerItemCellsTest, AnArmyWithoutLeaderShowsADash)
{
	// The army is raised with one brigade and is given no commander, which is the case column 1
	// has to handle.
	CArmy* army = RaiseUnit<CArmy>(*Player().GetCountry(), Province(Player().GetCountry()->GetCapital()),
		{"FRA_Line_Infantry_Brigade_1805"}, "Armee du Nord");
	const CLedgerRow row = CLedgerRow::Of(*army);
	const CLedgerCell commander = Cell(CLedgerItemCells::GetArmyCell, row, 1);
	EXPECT_EQ(commander.Kind, CLedgerCell::KIND_TEXT);
	EXPECT_EQ(commander.Text, "-");
	// With no leader to compare, the dash sorts as plain text, while the strength in column 2
	// carries its raw number.
	EXPECT_EQ(commander.SortKind, CLedgerCell::KIND_TEXT);
	EXPECT_EQ(Cell(CLedgerItemCells::GetArmyCell, row, 2).Number, army->GetTotalStrength().GetRaw());
	const CTooltipInfo tip = Tip(CLedgerItemCells::GetArmyCell, row, 1);
	// The tooltip is headed by the army's name even though the pointer is on the commander's
	// column.
	EXPECT_EQ(tip.text, army->GetName());
	EXPECT_EQ(tip.description, Localise("LEDGER_ARMY_TIP_DELAYED"));
}

// The satellite's province counts for its overlord, and the tooltip still names the satellite.
TEST_F(LedgerItemCellsTest, AnObjectiveHeldByASatelliteShowsTheSelectedCountry)
{
	const int id = Player().GetCountry()->GetLandDominanceObjectives().at(0);
	const CCountryTag satellite = Tag("SPA");
	satellite.GetCountry()->SetOverlordTag(Player());
	// Only control changes hands here, so column 2 must go on showing the owner while column 3
	// answers for the controller.
	Province(id).SetController(satellite, CGameState::GetInstance()->GetDate(), false);
	// The detail is opened for the player before any cell is asked for, because the ledger passed
	// to the provider carries the selected country.
	m_Ledger->OpenVictoryDetail(Player());
	const CLedgerRow row = CLedgerRow::OfProvince(id);
	EXPECT_EQ(Cell(CLedgerItemCells::GetObjectiveCell, row, 3).Country, Player());
	EXPECT_EQ(Cell(CLedgerItemCells::GetObjectiveCell, row, 2).Country, Province(id).GetOwner());
	const CLedgerCell type = Cell(CLedgerItemCells::GetObjectiveCell, row, 0);
	EXPECT_EQ(type.Kind, CLedgerCell::KIND_DOMINANCE_TYPE);
	EXPECT_EQ(type.Category, 0);
	const CCountry& france = *Player().GetCountry();
	// Category 1 is the naval type. Provinces that are land objectives as well are passed over,
	// since the expectation holds for purely naval ones.
	for (int naval : france.GetNavalDominanceObjectives())
		if (!france.IsLandDominanceObjective(naval))
			EXPECT_EQ(Cell(CLedgerItemCells::GetObjectiveCell, CLedgerRow::OfProvince(naval), 0).Category, 1) << naval;
	const CTooltipInfo tip = Tip(CLedgerItemCells::GetObjectiveCell, row, 0);
	EXPECT_EQ(tip.text, Localise4("LEDGER_DOMINANCE_OBJECTIVE_TIP", "PROVNAME", Province(id).GetName(), "TYPE", Localise("DOM_TYPE_LAND"),
							"COUNTRY", Player().GetName(), "TAG", satellite.GetName()));
	EXPECT_TRUE(tip.description.empty());
}

TEST_F(LedgerItemCellsTest, ProvinceFiguresAndAFullyBuiltCategory)
{
	// The argument counts thousandths: 1234567 is 1234.567, which shortens to 1.23k in green, and
	// -5000 is -5 in red.
	EXPECT_EQ(CLedgerItemCells::FigureText(1234567), "\xA7G" "1.23k\xA7!");
	EXPECT_EQ(CLedgerItemCells::FigureText(-5000), "\xA7R-5\xA7!");
	const int id = Player().GetCountry()->GetCapital();
	const CLedgerRow row = CLedgerRow::OfProvince(id);
	// The provinces page is shown first, so that the ledger's current box is the one with the
	// building columns.
	m_Ledger->ShowPage(m_Ledger->GetCatalogue().ProvincesPage);
	const CLedgerCell manpower = Cell(CLedgerItemCells::GetProvinceCell, row, 1);
	EXPECT_EQ(manpower.Number, Province(id).GetTotalManpower().GetRaw());
	EXPECT_EQ(manpower.Text, CLedgerItemCells::FigureText(manpower.Number));
	EXPECT_EQ(Tip(CLedgerItemCells::GetProvinceCell, row, 1).description, Localise("LI_MANPOWER") + " = " + manpower.Text);
	// Column 4 is category 1: once its top level stands, the cell still offers its level and the tooltip says so.
	const CBuilding* top = BuildingDatabase::GetInstance()->GetTopBuildingOfSlot(1);
	ASSERT_TRUE(top->IsValid());
	// The top level is added directly, without the lower ones, and that is enough for the category
	// to count as fully built.
	Province(id).AddBuilding(top, false);
	const CLedgerCell building = Cell(CLedgerItemCells::GetProvinceCell, row, 4);
	EXPECT_EQ(building.Kind, CLedgerCell::KIND_BUILDING);
	// For a building cell the integer holds the province id, and the level stands in a field of
	// its own.
	EXPECT_EQ(building.Integer, id);
	EXPECT_EQ(building.BuildingLevel, top->GetLevel());
	const CTooltipInfo tip = Tip(CLedgerItemCells::GetProvinceCell, row, 4);
	EXPECT_EQ(tip.text, Province(id).GetName());
	EXPECT_EQ(tip.description, Localise1("BUILD_BUILDING_TIP_MAXED", "CATEGORY", top->GetCategoryName()));
	EXPECT_TRUE(Tip(CLedgerItemCells::GetProvinceCell, row, 0).description.empty());
}

// A category not yet built offers its lowest level the owner may build, and the tooltip tells what a click builds.
TEST_F(LedgerItemCellsTest, AnOpenCategoryOffersTheLevelTheOwnerMayBuild)
{
	// A large treasury keeps the price from being the reason why a building is refused.
	Player().GetCountry()->SetTreasury(CFixedPoint(100000));
	m_Ledger->ShowPage(m_Ledger->GetCatalogue().ProvincesPage);
	const std::vector<CLedgerColumn>& columns = m_Ledger->GetCurrentBoxRecord().Columns;
	for (int id : Player().GetCountry()->GetOwnedProvinces())
		for (int column = 4; column < static_cast<int>(columns.size()); ++column)
		{
			const CBuilding* top = BuildingDatabase::GetInstance()->GetTopBuildingOfSlot(columns[column].BuildingCategory);
			const CBuilding* next = CLedgerItemCells::NextBuilding(Province(id), top);
			// The null test must come first, as the last condition dereferences the next building.
			// Categories with a level already standing are passed over too, so what remains must
			// offer level 1.
			if (next == nullptr || Province(id).GetBuildingLevelInSlot(*top) != 0 || !Player().GetCountry()->CanBuildBuilding(*next, Province(id)))
				continue;
			EXPECT_EQ(next->GetLevel(), 1);
			const CTooltipInfo tip = Tip(CLedgerItemCells::GetProvinceCell, CLedgerRow::OfProvince(id), column);
			// Searching backwards from position 0 can match only at the start, so this checks the
			// first line of the tooltip and leaves the lines after it open.
			EXPECT_EQ(tip.description.rfind(Localise1("BUILD_BUILDING_TIP", "BUILDING", next->GetLocalisedName()) + "\n", 0), 0u) << tip.description;
			return;
		}
	// The search returns at the first province and column that fit, so this line is reached only
	// when none did and the tooltip was never checked.
	FAIL() << "no province of the player may build a first level";
}
