// The ledger's game pages over the sample world at 1805.3.4 played by FRA: the catalogue of sixteen pages with its
// tab starts, sub-tabs, graphs and building columns, and the cells of the country pages.

#include <gtest/gtest.h>

#include <algorithm>

#include "LedgerFixture.h"
#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "country/IdeaGroup.h"
#include "country/Ledger.h"
#include "dialogs/LedgerCountryCells.h"
#include "gamestate/GameState.h"
#include "rules/Building.h"
#include "rules/BuildingDatabase.h"
#include "rules/Localise.h"

namespace
{
// A coloured figure is its colour mark, the digits and the end mark, so the expected texts below
// are put together in that order.
const std::string PAGES_GREEN = "\xA7G";
const std::string PAGES_RED = "\xA7R";
const std::string PAGES_YELLOW = "\xA7Y";
const std::string PAGES_END = "\xA7!";

// The tests read the catalogue's records directly, or ask a country provider for one cell of one
// country's row. Figures are fixed by writing them into the country first, so the expected texts
// can be spelled out in full. HandOutObjectives does the same for ownership: it leaves a known
// number of objectives on each side for the rival status to count.
class LedgerPagesTest : public CLedgerFixture
{
protected:
	void SetUp() override { SetUpGameLedger(false); }

	const CLedgerCatalogue& Catalogue() const { return m_Ledger->GetCatalogue(); }

	// The cell starts as KIND_EMPTY, which lets a test see that a provider left a column alone.
	CLedgerCell Cell(const LedgerCellProvider& provider, const CCountryTag& tag, int column)
	{
		CLedgerCell cell;
		provider(*m_Ledger, CLedgerRow::OfCountry(tag), column, cell, nullptr);
		return cell;
	}

	// Every objective of both countries goes to the third; then the second holds three of the first's, and the
	// first one of the second's (provinces listed once, by one of them only).
	void HandOutObjectives(const CCountryTag& first, const CCountryTag& second, const CCountryTag& third)
	{
		const CDate date = CGameState::GetInstance()->GetDate();
		std::vector<int> ofFirst;
		std::vector<int> ofSecond;
		// The loop runs over addresses, so that the comparison with &first below tells whose list
		// a province came from.
		for (const CCountryTag* tag : {&first, &second})
		{
			const CCountry& country = *tag->GetCountry();
			for (const std::vector<int>* list : {&country.GetLandDominanceObjectives(), &country.GetNavalDominanceObjectives()})
				for (int id : *list)
				{
					// A province on several lists is handed over and collected once for each. The
					// owner ends up the same, and the repeated ids are sorted out below.
					Province(id).SetOwner(third, date, false, false, false);
					(tag == &first ? ofFirst : ofSecond).push_back(id);
				}
		}
		// Keeps ids that the other country does not list and that occur once in their own list, so
		// that one province cannot count twice. For example {5, 7, 7, 9} against {9} leaves {5}.
		const auto onlyIn = [](const std::vector<int>& list, const std::vector<int>& other) {
			std::vector<int> only;
			for (int id : list)
				if (std::find(other.begin(), other.end(), id) == other.end() && std::count(list.begin(), list.end(), id) == 1)
					only.push_back(id);
			return only;
		};
		const std::vector<int> firstOnly = onlyIn(ofFirst, ofSecond);
		const std::vector<int> secondOnly = onlyIn(ofSecond, ofFirst);
		// A fatal assertion returns from this function alone and needs it to return void.
		ASSERT_GE(firstOnly.size(), 3u);
		ASSERT_GE(secondOnly.size(), 1u);
		// This has to follow the round that gave everything to the third country, which would
		// otherwise undo it. The outcome is exactly three objectives against one.
		for (int k = 0; k < 3; ++k)
			Province(firstOnly[k]).SetOwner(second, date, false, false, false);
		Province(secondOnly[0]).SetOwner(first, date, false, false, false);
	}
};
}

TEST_F(LedgerPagesTest, SixteenPagesWithTheirTabStartsGraphsAndSubTabs)
{
	const CLedgerCatalogue& pages = Catalogue();
	ASSERT_EQ(pages.Pages.size(), 16u);
	// The numbers missing here, 4, 6, 8 and 11, are the second pages of sub-tab pairs, reached
	// from the page before them.
	EXPECT_EQ((std::vector<int>{pages.VictoryPage, pages.CountryPage, pages.ArmiesPage, pages.EconomyPage, pages.ManpowerPage, pages.IdeasPage,
				  pages.CoalitionsPage, pages.WarsPage, pages.ProvincesPage, pages.VictoryDetailPage, pages.CountryDetailPage, pages.AllCoalitionsPage}),
		(std::vector<int>{0, 1, 2, 3, 5, 7, 9, 10, 12, 13, 14, 15}));
	// Pages 0 to 12 are the navigable ones. The two detail pages and the list of all coalitions
	// stand behind them at 13 to 15, so a new navigable page has to go in before those.
	EXPECT_EQ(pages.NavigablePageCount, 13);
	EXPECT_TRUE(pages.Pages[13].HeaderKey.empty());
	EXPECT_TRUE(pages.Pages[14].HeaderKey.empty());
	// The graphs first show the first series of their lists.
	for (const auto& [page, series] : std::vector<std::pair<int, int>>{{3, 3}, {5, 4}, {7, 11}, {0, 8}})
	{
		const CLedgerBox& graph = pages.Pages[page].Boxes.at(1);
		EXPECT_EQ(graph.Kind, CLedgerBox::KIND_LINE_GRAPH);
		// SelectedOption is a position in the graph's list and the expected value is the series
		// found there, so this checks the order of the list as well.
		EXPECT_EQ(graph.Series.at(graph.SelectedOption), series) << "page " << page;
		EXPECT_EQ(graph.PercentScale, page == 0);
	}
	const auto targets = [&pages](int page) {
		std::vector<int> list;
		for (const CLedgerTab& tab : pages.Pages[page].SubTabs)
			list.push_back(tab.TargetPage);
		return list;
	};
	for (int page : {3, 5, 7})
	{
		// Both pages of a pair list the same two targets, the page itself and its neighbour, so
		// either leads to the other.
		EXPECT_EQ(targets(page), (std::vector<int>{page, page + 1}));
		EXPECT_EQ(targets(page + 1), targets(page));
		// The second page of a pair is the first with one more column at the end, the rival
		// status.
		EXPECT_EQ(pages.Pages[page + 1].Boxes[0].Columns.size(), pages.Pages[page].Boxes[0].Columns.size() + 1);
		EXPECT_EQ(pages.Pages[page + 1].Boxes[0].Columns.back().TitleKey, "LEDGER_RIVAL_STATUS");
	}
	EXPECT_EQ(targets(9), std::vector<int>{15});
	EXPECT_EQ(targets(10), (std::vector<int>{10, 11}));
	EXPECT_EQ(targets(11), targets(10));
	for (int page : {1, 2, 12, 13, 14, 15})
		EXPECT_TRUE(pages.Pages[page].SubTabs.empty()) << "page " << page;
}

// The sample buildings leave category 0 (the placeholder's) empty: one column fewer, and column 4 shows category 1.
// The columns keep their widths whatever the texts.
TEST_F(LedgerPagesTest, EachBuildingColumnNamesItsOwnCategory)
{
	const CLedgerCatalogue& pages = Catalogue();
	const BuildingDatabase& buildings = *BuildingDatabase::GetInstance();
	const std::vector<CLedgerColumn>& columns = pages.Pages[pages.ProvincesPage].Boxes[0].Columns;
	// Column 4 shows category 1, and 4 - 1 gives the 3.
	EXPECT_EQ(pages.BuildingColumnOffset, 3);
	// Four fixed columns plus one for each category, less the empty category 0: ten categories
	// would make 13 columns.
	ASSERT_EQ(static_cast<int>(columns.size()), 4 + buildings.GetNumSlots() - 1);
	EXPECT_EQ(columns[4].BuildingCategory, 1);
	EXPECT_EQ(columns[4].TitleKey, buildings.GetTopBuildingOfSlot(1)->GetCategoryName());
	// Name 4, manpower, tax and supply 2 each, then 3 for each building column.
	std::vector<int> widths;
	for (const CLedgerColumn& column : columns)
		widths.push_back(column.Width);
	std::vector<int> expected = {4, 2, 2, 2};
	// Resizing fills only the added places with 3, so the four fixed widths stay.
	expected.resize(columns.size(), 3);
	EXPECT_EQ(widths, expected);

	// An empty category after the first shown one shifts nothing either.
	CBuilding walls("ledger_test_walls", 1);
	walls.SetCategory(1);
	CBuilding roads("ledger_test_roads", 2);
	roads.SetCategory(4);
	// The position in this list is the category: 0 and 2 are empty, 1 has the walls and 3 the
	// roads.
	const std::vector<const CBuilding*> tops = {BuildingDatabase::GetNoBuilding(), &walls, BuildingDatabase::GetNoBuilding(), &roads};
	std::vector<CLedgerColumn> list(4);
	// The lambda takes the place of the database, so a gap can be made that the sample buildings
	// lack. It indexes without a check, so the count of 4 must match the list of tops.
	const int offset = CLedgerCatalogue::AddBuildingColumns(list, 4, [&tops](int category) { return tops[category]; });
	// Two empty categories bring the offset from 4 down to 2. Column 5 minus 2 is category 3, but
	// column 4 shows category 1, so one offset cannot serve both and each column carries its own
	// category.
	EXPECT_EQ(offset, 2);
	ASSERT_EQ(list.size(), 6u);
	EXPECT_EQ(list[4].BuildingCategory, 1);
	EXPECT_EQ(list[5].BuildingCategory, 3);
	EXPECT_EQ(list[5].TitleKey, roads.GetCategoryName());
	EXPECT_EQ(list[5].Width, 3);
}

TEST_F(LedgerPagesTest, CountryCellsShowTheirFiguresColouredAndSortByValue)
{
	const CCountryTag gbr = Tag("GBR");
	CCountry& country = *gbr.GetCountry();
	CLedger& books = country.GetLedger();
	// Clearing the books first makes the balance exactly 10.500 - 12.500 = -2.000. The month is
	// closed before any cell is read.
	books.Reset();
	books.AddIncome(INCOME_PROVINCE_TAX, CFixedPoint::FromRaw(10500));
	books.AddExpense(EXPENSE_LAND_MAINTENANCE, CFixedPoint::FromRaw(12500));
	books.MonthlyUpdate();
	country.SetTreasury(CFixedPoint());
	country.SetLandDominance(false, CFixedPoint::FromRaw(250));
	country.SetNavalDominance(false, CFixedPoint::FromRaw(750));
	struct SCase
	{
		LedgerCellProvider provider;
		int column;
		std::string text;
		int number;
	};
	// Numbers are in thousandths: 10500 reads 10.50, and a dominance of 250 is a quarter, so
	// 25.00%. Column 3 of the victory page gives 500, the mean of 250 and 750. The empty treasury
	// covers the yellow zero.
	const SCase cases[] = {
		{CLedgerCountryCells::GetEconomyCell, 1, PAGES_GREEN + "10.50" + PAGES_END, 10500},
		{CLedgerCountryCells::GetEconomyCell, 2, PAGES_RED + "12.50" + PAGES_END, 12500},
		{CLedgerCountryCells::GetEconomyCell, 3, PAGES_RED + "-2.00" + PAGES_END, -2000},
		{CLedgerCountryCells::GetEconomyCell, 4, PAGES_YELLOW + "0.00" + PAGES_END, 0},
		{CLedgerCountryCells::GetVictoryCell, 1, PAGES_GREEN + "25.00%" + PAGES_END, 250},
		{CLedgerCountryCells::GetVictoryCell, 3, PAGES_GREEN + "50.00%" + PAGES_END, 500},
	};
	for (const SCase& entry : cases)
	{
		const CLedgerCell cell = Cell(entry.provider, gbr, entry.column);
		EXPECT_EQ(cell.Kind, CLedgerCell::KIND_TEXT) << entry.text;
		// Sorting goes by the number because the text would mislead: as text, 9.00 comes after
		// 10.00, and the colour marks would come before both.
		EXPECT_EQ(cell.SortKind, CLedgerCell::KIND_NUMBER) << entry.text;
		EXPECT_EQ(cell.Text, entry.text);
		EXPECT_EQ(cell.Number, entry.number) << entry.text;
	}
	const CLedgerCell name = Cell(CLedgerCountryCells::GetCountryCell, gbr, 0);
	EXPECT_EQ(name.Kind, CLedgerCell::KIND_COUNTRY);
	EXPECT_EQ(name.Country, gbr);
	// A column the page does not have leaves the cell as it was.
	EXPECT_EQ(Cell(CLedgerCountryCells::GetCountryCell, gbr, 8).Kind, CLedgerCell::KIND_EMPTY);
}

TEST_F(LedgerPagesTest, TheRivalStatusCountsTheObjectivesEachSideHolds)
{
	// Britain now holds three of the player's objectives and the player one of Britain's.
	HandOutObjectives(Player(), Tag("GBR"), Tag("SPA"));
	for (const auto& provider : {LedgerCellProvider(CLedgerCountryCells::GetVictoryCell), LedgerCellProvider(CLedgerCountryCells::GetIdeasCell)})
	{
		const CLedgerCell rival = Cell(provider, Tag("GBR"), 4);
		// In a rival's row the green number counts the player's objectives that the rival holds,
		// and the red one the rival's that the player holds.
		EXPECT_EQ(rival.Text, "( " + PAGES_GREEN + "3" + PAGES_END + " / " + PAGES_RED + "1" + PAGES_END + " )");
		EXPECT_EQ(rival.SortKind, CLedgerCell::KIND_NUMBERED_TEXT);
		// The player is no rival of itself, so its own row has dashes in place of counts.
		EXPECT_EQ(Cell(provider, Player(), 4).Text, "---");
	}
	EXPECT_EQ(Cell(CLedgerCountryCells::GetEconomyCell, Player(), 5).Text, "---");
	// The player's own row explains its rival status on the economy page only.
	CLedgerCell cell;
	CTooltipInfo own;
	// Called directly because the helper passes no tooltip. The status is column 5 on the economy
	// and manpower pages, but column 4 on the victory and ideas pages.
	CLedgerCountryCells::GetEconomyCell(*m_Ledger, CLedgerRow::OfCountry(Player()), 5, cell, &own);
	EXPECT_EQ(own.description, Localise("LEDGER_RIVAL_STATUS_SELF"));
	CTooltipInfo manpower;
	CLedgerCountryCells::GetManpowerCell(*m_Ledger, CLedgerRow::OfCountry(Player()), 5, cell, &manpower);
	EXPECT_EQ(manpower.text, Localise("LEDGER_RIVAL_STATUS"));
	EXPECT_TRUE(manpower.description.empty());
	CTooltipInfo other;
	CLedgerCountryCells::GetManpowerCell(*m_Ledger, CLedgerRow::OfCountry(Tag("GBR")), 5, cell, &other);
	// Looks only for the digit of the three objectives, so the wording around it may change.
	EXPECT_NE(other.description.find('3'), std::string::npos);
}

TEST_F(LedgerPagesTest, TheIdeaTotalSumsTheLevelsOfEveryGroup)
{
	// A country without idea groups is needed, so that the total comes from the ideas added below
	// and nothing else. The null check in the loop keeps the first match.
	CCountry* country = nullptr;
	for (CCountry* candidate : CGameState::GetInstance()->GetCountries())
		if (country == nullptr && candidate != nullptr && candidate->GetTag().IsValid() && candidate->GetIdeaGroups().empty())
			country = candidate;
	ASSERT_NE(country, nullptr);
	std::vector<const CIdeaGroup*> groups;
	// Three ideas are the least a group may have, since the second one is filled up to its third
	// level.
	for (const CIdeaGroup* group : IdeaDatabase::GetInstance()->GetIdeaGroups())
		if (group->GetIdeaCount() >= 3 && groups.size() < 2)
			groups.push_back(group);
	ASSERT_EQ(groups.size(), 2u);
	// Two levels in the first group and three in the second make the total of 5, spread over two
	// entries in the list cell.
	for (int level = 0; level < 2; ++level)
		country->AddIdea(groups[0]->GetIdeas()[level]);
	for (int level = 0; level < 3; ++level)
		country->AddIdea(groups[1]->GetIdeas()[level]);
	const CLedgerCell total = Cell(CLedgerCountryCells::GetIdeasCell, country->GetTag(), 1);
	EXPECT_EQ(total.Text, PAGES_GREEN + "5" + PAGES_END);
	EXPECT_EQ(total.Integer, 5);
	EXPECT_EQ(total.SortKind, CLedgerCell::KIND_INTEGER);
	const CLedgerCell list = Cell(CLedgerCountryCells::GetIdeasCell, country->GetTag(), 2);
	EXPECT_EQ(list.Kind, CLedgerCell::KIND_IDEAS);
	// Stops the test here on null, as the next line follows the pointer.
	ASSERT_NE(list.IdeaLevels, nullptr);
	EXPECT_EQ(list.IdeaLevels->size(), 2u);
	// In the list cell the integer is the country's index, whereas in the total's cell it is the
	// sum.
	EXPECT_EQ(list.Integer, country->GetTag().GetIndex());
}
